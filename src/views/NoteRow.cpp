/*
 * Turns a note and its dates into the short strings the notes list shows: a snippet line, a
 * relative date, a note count and a title with an "Untitled" fallback. Each function stands alone
 * and translates its text in the "NoteRow" context.
 */
#include "views/NoteRow.h"

#include <QCoreApplication>
#include <QLocale>

namespace nimbral::NoteRow {

QString snippet(const Note& note) {
    QStringList lines;
    for (const QString& line : note.plainText().split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) lines.append(trimmed);
    }
    // Only the first non-blank line is tested, and it only has to start with the title: with the
    // title "Shopping", a first line "Shopping list" is dropped as well.
    if (!lines.isEmpty() && lines.first().startsWith(note.title)) lines.removeFirst();
    return lines.isEmpty() ? QCoreApplication::translate("NoteRow", "No additional text") : lines.first();
}

QString shortDate(Date date, const QDateTime& now) {
    const QDateTime when = Dates::toDateTime(date).toLocalTime();
    const QLocale locale;
    // Counts calendar days from the note's local date to today's date. 0 means today, 1 means
    // yesterday, and 2 to 6 days back show a weekday name. A negative count or one of 7 or more
    // shows a short date.
    const qint64 days = when.date().daysTo(now.date());
    if (days == 0) return locale.toString(when.time(), QLocale::ShortFormat);
    if (days == 1) return QCoreApplication::translate("NoteRow", "Yesterday");
    if (days > 1 && days < 7) return locale.dayName(when.date().dayOfWeek(), QLocale::LongFormat);
    return locale.toString(when.date(), QLocale::ShortFormat);
}

QString countText(int count) {
    return count == 1 ? QCoreApplication::translate("NoteRow", "1 note")
                      : QCoreApplication::translate("NoteRow", "%1 notes").arg(count);
}

QString displayTitle(const Note& note) {
    const QString title = note.shownTitle();
    return title.isEmpty() ? QCoreApplication::translate("NoteRow", "Untitled") : title;
}

} // namespace nimbral::NoteRow
