#pragma once

#include "text/TextChange.h"

#include <optional>

// Ticking and unticking the check box of a line.
namespace nimbral::CheckBoxes {

bool isBox(QChar c);

// The change that toggles the box at `position` of `line` (one line without its line feed): the box
// swaps, keeping its attributes, and the text from two characters after it is struck through and
// dimmed when ticked, plain when unticked. Nothing when there is no box at `position`.
std::optional<TextChange> toggle(const StyledText& line, int position);

} // namespace nimbral::CheckBoxes
