#include "views/StatusInfo.h"

#include <QRegularExpression>

namespace nimbral::StatusInfo {

namespace {

qsizetype wordCount(const QString& text) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return text.split(whiteSpace, Qt::SkipEmptyParts).size();
}

// "1 hour ago", "3 hours ago".
QString ago(qint64 count, const char* unit) {
    return QStringLiteral("%1 %2%3 ago").arg(count).arg(QLatin1String(unit)).arg(count == 1 ? "" : "s");
}

// A named unit for one step back ("yesterday", "last week"), else the count.
QString named(qint64 count, const char* unit, const char* lastOne) {
    return count == 1 ? QLatin1String(lastOne) : ago(count, unit);
}

} // namespace

QString info(const Note& note) {
    switch (note.kind) {
    case NoteKind::text: {
        const QString text = note.plainText();
        return QStringLiteral("%1 words · %2 characters").arg(wordCount(text)).arg(text.size());
    }
    case NoteKind::checklist: {
        const auto done = std::count_if(note.checklist.cbegin(), note.checklist.cend(),
                                        [](const ChecklistItem& item) { return item.done; });
        return QStringLiteral("%1 of %2 done").arg(done).arg(note.checklist.size());
    }
    case NoteKind::board: {
        qsizetype cards = 0;
        for (const BoardColumn& column : note.columns)
            cards += column.cards.size();
        return QStringLiteral("%1 columns · %2 cards").arg(note.columns.size()).arg(cards);
    }
    case NoteKind::mindmap:
        return QStringLiteral("%1 ideas · double-click to edit, drag to move").arg(note.nodes.size());
    case NoteKind::drawing:
        return QStringLiteral("%1 strokes").arg(note.strokes.size());
    }
    return {};
}

QString edited(Date date, const QDateTime& now) {
    const QDateTime when = Dates::toDateTime(date).toLocalTime();
    const qint64 seconds = when.secsTo(now);
    const qint64 days = when.date().daysTo(now.date());
    QString words;
    if (seconds < 60)
        words = QStringLiteral("now");
    else if (seconds < 3600)
        words = ago(seconds / 60, "minute");
    else if (days == 0)
        words = ago(seconds / 3600, "hour");
    else if (days < 7)
        words = named(days, "day", "yesterday");
    else if (days < 31)
        words = named(days / 7, "week", "last week");
    else if (days < 365)
        words = named(days / 30, "month", "last month");
    else
        words = named(days / 365, "year", "last year");
    return QStringLiteral("Edited ") + words;
}

} // namespace nimbral::StatusInfo
