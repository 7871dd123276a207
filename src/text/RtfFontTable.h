#pragma once

#include "text/FontDescription.h"
#include "text/RtfControlWord.h"

#include <QHash>
#include <QString>

namespace nimbral {

// The \fonttbl destination: fonts by number with their names and character sets.
class RtfFontTable {
public:
    // \fN starts an entry, \fcharsetN gives its character set.
    void word(const RtfControlWord& word);
    // Text of the table: a font's name, ended by ";".
    void text(const QString& text);
    // Ends the entry being read (at its ";" or when the table's group closes).
    void finishEntry();

    // The code page text in a font is written in.
    int codepage(int font, int ansiCodepage) const;
    // The font a number stands for at 12 points; Helvetica for a number without a name.
    FontDescription font(int index) const;

private:
    struct Entry {
        QString name;
        int charset = -1;
    };
    QHash<int, Entry> m_entries;
    mutable QHash<int, FontDescription> m_resolved;
    int m_index = -1; // the entry being read
    int m_charset = -1;
    QString m_name;
};

} // namespace nimbral
