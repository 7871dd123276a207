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

// What replaces the selection of the focused text view in a text note.
QString textViewInsertion(const QString& words);

// Adds the words to a checklist (a new open item at the end) or a board (a new card of the first
// colour at the end of the first column) by the note's kind when dictation started; returns whether
// the note changed. Text notes and mind maps are left to their editors.
bool addToNote(Note& note, NoteKind kindAtStart, const QString& words);

} // namespace DictatedText
} // namespace nimbral
