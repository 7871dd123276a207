/*
 * Turns a dictation's final text into note content: it trims the text, pads it with spaces for a
 * text view, or adds it as a new item, card or mind map child, depending on the note's kind.
 */
#include "speech/DictatedText.h"

#include "model/MindMap.h"

namespace nimbral::DictatedText {

std::optional<QString> words(const QString& finalText) {
    QString trimmed = finalText.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

QString textViewInsertion(const QString& words, QChar before) {
    // For example, "hello" after "x" becomes " hello ", while after a space or at the start it
    // becomes "hello ".
    const bool joins = !before.isNull() && !before.isSpace() && before != QChar::ParagraphSeparator;
    return (joins ? QStringLiteral(" ") : QString()) + words + u' ';
}

bool addToNote(Note& note, NoteKind kindAtStart, const QString& words) {
    switch (kindAtStart) {
    case NoteKind::checklist:
        note.checklist.append(ChecklistItem{QUuid::createUuid(), words, false});
        return true;
    case NoteKind::board:
        if (note.columns.isEmpty()) return false;
        note.columns.first().cards.append(BoardCard{QUuid::createUuid(), words, 0});
        return true;
    case NoteKind::mindmap:
        MindMap::addChild(note.nodes, std::nullopt, words);
        return true;
    // Text notes, drawings and any other kind are left unchanged and report false.
    default:
        return false;
    }
}

} // namespace nimbral::DictatedText
