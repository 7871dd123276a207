#pragma once

#include "model/Note.h"
#include "store/Alert.h"
#include "text/StyledText.h"

class QWidget;

namespace nimbral::NoteActions {

// The title, a blank line and the text; the text alone for a note without a title.
QString shareText(const Note& note);
// The title with "/" made "-" and trimmed, or "Note": the name a saved or shared file is given.
QString fileBaseName(const QString& title);
// The note's blocks as one styled text: stored text where it loads, else plain text in the system
// font at `fontSize`; a newline after every block.
StyledText attributed(Note note, double fontSize);

// Write the note to `path` atomically; false when the file could not be written.
bool writeText(const Note& note, const QString& path);
bool writeRtf(const Note& note, double fontSize, const QString& path);
// The Markdown file, and its drawings as new PNG files beside it named after it ("<name>-N.png",
// skipping names already taken); nothing else beside it is replaced.
bool writeMarkdown(const Note& note, const QString& path);

// Ask for a file and write the note there; a failed write shows nothing.
void exportText(const Note& note, QWidget* parent);
void exportRtf(const Note& note, double fontSize, QWidget* parent);
void exportMarkdown(const Note& note, QWidget* parent);
// Writes the note for sharing into the user's private "NimbralShare" folder: the RTF rendering for a
// text note, else the share text. The file's path, or nothing when it could not be written.
std::optional<QString> shareFile(const Note& note, double fontSize);
// Put the share text on the clipboard.
void copyAsText(const Note& note);

// The question asked before a note is deleted; only "Delete" runs `deleteNote`.
Alert deleteAlert(const Note& note, std::function<void()> deleteNote);

} // namespace nimbral::NoteActions
