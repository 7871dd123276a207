/*
 * Turns a note into the status bar's two strings. info counts what the note holds according to its
 * kind, and edited words the time since a date in the coarsest unit that fits. Every string goes
 * through translate under the "StatusInfo" context.
 */
#include "views/StatusInfo.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace nimbral::StatusInfo {

namespace {

// Words are runs of non-whitespace: "  a b " splits into "", "a", "b", "", and SkipEmptyParts
// keeps 2, so empty or blank text counts 0.
qsizetype wordCount(const QString& text) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return text.split(whiteSpace, Qt::SkipEmptyParts).size();
}

// "1 hour ago", "3 hours ago", "yesterday": `one` and `many` are marked for translation where they
// are written; `many` holds the count's place.
QString ago(qint64 count, const char* one, const char* many) {
    // A count of exactly 1 uses `one`, which has no placeholder; any other count fills %1 of
    // `many`.
    return count == 1 ? QCoreApplication::translate("StatusInfo", one)
                      : QCoreApplication::translate("StatusInfo", many).arg(count);
}

} // namespace

QString info(const Note& note) {
    switch (note.kind) {
    case NoteKind::text: {
        const QString text = note.plainText();
        return QCoreApplication::translate("StatusInfo", "%1 words · %2 characters")
            .arg(wordCount(text))
            .arg(text.size());
    }
    case NoteKind::checklist: {
        const auto done = std::count_if(note.checklist.cbegin(), note.checklist.cend(),
                                        [](const ChecklistItem& item) { return item.done; });
        return QCoreApplication::translate("StatusInfo", "%1 of %2 done")
            .arg(done)
            .arg(note.checklist.size());
    }
    case NoteKind::board: {
        // Cards are summed over every column, so empty columns add to the column count only.
        qsizetype cards = 0;
        for (const BoardColumn& column : note.columns)
            cards += column.cards.size();
        return QCoreApplication::translate("StatusInfo", "%1 columns · %2 cards")
            .arg(note.columns.size())
            .arg(cards);
    }
    case NoteKind::mindmap:
        return QCoreApplication::translate("StatusInfo", "%1 ideas · double-click to edit, drag to move")
            .arg(note.nodes.size());
    case NoteKind::drawing:
        return QCoreApplication::translate("StatusInfo", "%1 strokes").arg(note.strokes.size());
    }
    // Any kind not listed in the switch gets an empty string.
    return {};
}

QString edited(Date date, const QDateTime& now) {
    // Converted to local time so that the day count below follows the local calendar.
    const QDateTime when = Dates::toDateTime(date).toLocalTime();
    // A date in the future gives a negative count, which falls into "now".
    const qint64 seconds = when.secsTo(now);
    // This counts calendar-day boundaries, not 24-hour spans: an edit at 22:00 seen at 01:00 the
    // next day is 10800 seconds and 1 day, so it reads "yesterday".
    const qint64 days = when.date().daysTo(now.date());
    QString words;
    // The tests run from short to long, and minutes come before days: an edit at 23:50 seen at
    // 00:10 reads "20 minutes ago". Weeks and months are rounded down, so 10 days is "last week",
    // 30 days "4 weeks ago", 45 days "last month" and 400 days "last year".
    if (seconds < 60)
        words = QCoreApplication::translate("StatusInfo", "now");
    else if (seconds < 3600)
        words = ago(seconds / 60, QT_TRANSLATE_NOOP("StatusInfo", "1 minute ago"),
                    QT_TRANSLATE_NOOP("StatusInfo", "%1 minutes ago"));
    else if (days == 0)
        words = ago(seconds / 3600, QT_TRANSLATE_NOOP("StatusInfo", "1 hour ago"),
                    QT_TRANSLATE_NOOP("StatusInfo", "%1 hours ago"));
    else if (days < 7)
        words = ago(days, QT_TRANSLATE_NOOP("StatusInfo", "yesterday"),
                    QT_TRANSLATE_NOOP("StatusInfo", "%1 days ago"));
    else if (days < 31)
        words = ago(days / 7, QT_TRANSLATE_NOOP("StatusInfo", "last week"),
                    QT_TRANSLATE_NOOP("StatusInfo", "%1 weeks ago"));
    else if (days < 365)
        words = ago(days / 30, QT_TRANSLATE_NOOP("StatusInfo", "last month"),
                    QT_TRANSLATE_NOOP("StatusInfo", "%1 months ago"));
    else
        words = ago(days / 365, QT_TRANSLATE_NOOP("StatusInfo", "last year"),
                    QT_TRANSLATE_NOOP("StatusInfo", "%1 years ago"));
    return QCoreApplication::translate("StatusInfo", "Edited %1").arg(words);
}

} // namespace nimbral::StatusInfo
