#pragma once

#include <QString>

// The command-line modes that move the whole library out and notes in. Each prints its report.
namespace nimbral::LibraryCommandLine {

// Writes every note as Markdown under `directory`, or hands that to the running program, which
// then shows the report. 0 when every note was written.
int exportMarkdown(const QString& directory);

// Imports what `path` holds into the library, or hands it to the running program, which then
// shows the report. 1 with the reason when nothing could be read.
int importPath(const QString& path);

} // namespace nimbral::LibraryCommandLine
