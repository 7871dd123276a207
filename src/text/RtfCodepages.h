#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

struct UConverter;

namespace nimbral {

// Decodes the bytes of RTF text in a Windows or Mac code page through ICU. Converters are opened on
// first use and kept for the life of one reading; an unknown code page reads as 1252.
class RtfCodepages {
public:
    RtfCodepages() = default;
    RtfCodepages(const RtfCodepages&) = delete;
    RtfCodepages& operator=(const RtfCodepages&) = delete;
    ~RtfCodepages();

    QString decode(const QByteArray& bytes, int codepage);

    // The code page of a font's \fcharset, or `ansi` for the default and unknown character sets.
    static int ofCharset(int charset, int ansi);

private:
    UConverter* converter(int codepage);

    QHash<int, UConverter*> m_byPage; // null for a code page ICU does not know
    std::vector<UConverter*> m_open;
};

} // namespace nimbral
