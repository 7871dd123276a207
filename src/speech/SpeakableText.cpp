/*
 * Builds the text read aloud for a note, with one builder per kind that joins the title and the
 * items into sentences ending in periods.
 */
#include "speech/SpeakableText.h"

#include <QCoreApplication>
#include <QStringList>

namespace nimbral {
namespace {

QString checklistText(const Note& note) {
    QStringList open, done;
    for (const ChecklistItem& item : note.checklist)
        (item.done ? done : open).append(item.text);
    QStringList pieces{note.title + u'.'};
    if (!open.isEmpty())
        pieces.append(QCoreApplication::translate("SpeakableText", "To do: ") +
                      open.join(QStringLiteral(". ")) + u'.');
    if (!done.isEmpty())
        pieces.append(QCoreApplication::translate("SpeakableText", "Done: ") +
                      done.join(QStringLiteral(". ")) + u'.');
    return pieces.join(u' ');
}

QString boardText(const Note& note) {
    QStringList pieces{note.title + u'.'};
    for (const BoardColumn& column : note.columns) {
        QStringList cards;
        for (const BoardCard& card : column.cards)
            cards.append(card.text);
        // A column with no cards is read as "empty", so a column "Later" gives "Later: empty."
        const QString content = cards.isEmpty() ? QCoreApplication::translate("SpeakableText", "empty")
                                                : cards.join(QStringLiteral(". "));
        pieces.append(column.title + QStringLiteral(": ") + content + u'.');
    }
    return pieces.join(u' ');
}

QString mindMapText(const Note& note) {
    QStringList ideas;
    for (const MindNode& node : note.nodes)
        ideas.append(node.text);
    // With no nodes this gives the title followed by ". " and nothing more.
    return note.title + QStringLiteral(". ") + ideas.join(QStringLiteral(". "));
}

} // namespace

QString speakableText(const Note& note) {
    switch (note.kind) {
    case NoteKind::text:
        // Text notes use shownTitle() rather than title, and a newline separates the title from
        // the body.
        return note.shownTitle() + QStringLiteral(".\n") + note.plainText();
    case NoteKind::checklist:
        return checklistText(note);
    case NoteKind::board:
        return boardText(note);
    case NoteKind::mindmap:
        return mindMapText(note);
    case NoteKind::drawing:
        // Drawings have nothing readable but their title.
        return note.title;
    }
    return note.title;
}

} // namespace nimbral
