#pragma once

#include <QFont>
#include <QHash>
#include <QUuid>

namespace nimbral {

// The elided texts of the notes list's rows, kept per note and line and reused while the text, the
// font and the width stay the same: eliding shapes the whole text, which costs most of a row's
// paint, and the same rows are painted again on every scroll step and search keystroke.
class NoteRowElisions {
public:
    QString elided(const QUuid& note, int line, const QString& text, const QFont& font, int width);

private:
    struct Entry {
        QString text;
        QFont font;
        int width = 0;
        QString elided;
    };

    QHash<std::pair<QUuid, int>, Entry> m_entries;
};

} // namespace nimbral
