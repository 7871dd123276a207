#pragma once

#include "model/Note.h"

#include <QString>
#include <optional>

namespace nimbral {

// What the open note's editor does with the text of a finished dictation, for the parts that need
// no editor widgets.
namespace DictatedText {

// The words to put into the note: the final text trimmed of white space and newlines, or none when
// nothing is left.
std::optional<QString> words(const QString& finalText);

// What replaces the selection of a text view in a text note: the words and a space, with a space
// before them when they follow a character that is not white space (`before`; null at the start).
QString textViewInsertion(const QString& words, QChar before = QChar());

// Adds the words to a checklist (a new open item at the end), a board (a new card of the first
// colour at the end of the first column) or a mind map (a new idea placed as the root's next child)
// by the note's kind when dictation started; returns whether the note changed. Text notes are left
// to their text view, and a board without columns or a drawing stays as it is.
bool addToNote(Note& note, NoteKind kindAtStart, const QString& words);

} // namespace DictatedText
} // namespace nimbral
