#pragma once

#include "import/ImportedLibrary.h"

// A folder of Markdown (".md", ".markdown") and plain-text (".txt") files: each subfolder a folder,
// each file a note. Hidden files and folders (an editor's settings, a version history) are passed
// over. Text that is not UTF-8 is read as Latin-1, so no file is refused for its encoding.
namespace nimbral::MarkdownFolderReader {

ImportedLibrary read(const QString& root, double fontSize);

} // namespace nimbral::MarkdownFolderReader
