#pragma once

#include "text/StyledText.h"

// How the editor tells code paragraphs apart: by their fonts alone, unlike the auto-format engine,
// which reads a line's text.
namespace nimbral::EditorCodeLines {

// The editor's code-line test: over a paragraph range without its final line feed (a lone line
// feed is tested itself), every font run must be fixed-pitch.
bool isFixedPitchParagraph(const StyledText& text, TextRange paragraph);

// The code colouring of loaded text: paragraphs that are code by the editor's test are coloured
// with colorCode, one comment flag carried along; any other paragraph resets the flag and gives
// its fixed-pitch runs labelColor.
void colorCodeParagraphs(StyledText& text);

} // namespace nimbral::EditorCodeLines
