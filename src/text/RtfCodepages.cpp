/*
 * Decodes RTF text bytes in a given code page through ICU converters that are opened once and
 * cached by page number. A page ICU cannot open is cached as null, so the lookup is not repeated.
 * Decoding then falls back to 1252, and after that to Latin-1. The destructor closes every
 * converter that was opened.
 */
#include "text/RtfCodepages.h"

#include <QByteArrayList>
#include <unicode/ucnv.h>

namespace nimbral {

RtfCodepages::~RtfCodepages() {
    for (UConverter* c : m_open)
        ucnv_close(c);
}

QString RtfCodepages::decode(const QByteArray& bytes, int codepage) {
    // UTF-8 does not go through ICU.
    if (codepage == 65001) return QString::fromUtf8(bytes);
    UConverter* conv = converter(codepage);
    if (!conv) conv = converter(1252);
    if (!conv) return QString::fromLatin1(bytes);
    // The buffer holds two UTF-16 units per byte plus two. If the output does not fit, ICU reports
    // a failure and the bytes are read as Latin-1.
    QString out(bytes.size() * 2 + 2, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    // Converters are shared between calls, so any state left over from the previous decode is
    // cleared first.
    ucnv_reset(conv);
    const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                    bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status)) return QString::fromLatin1(bytes);
    out.truncate(n);
    return out;
}

UConverter* RtfCodepages::converter(int codepage) {
    auto it = m_byPage.constFind(codepage);
    if (it != m_byPage.constEnd()) return it.value();
    UConverter* conv = nullptr;
    // Names are tried in order until one opens. For example, page 10000 tries "macintosh" first
    // and then "windows-10000", "cp10000" and "ibm-10000".
    if (codepage > 0 && codepage < 100000) {
        QByteArrayList names;
        if (codepage == 10000) names << "macintosh";
        names << "windows-" + QByteArray::number(codepage) << "cp" + QByteArray::number(codepage)
              << "ibm-" + QByteArray::number(codepage);
        for (const QByteArray& name : names) {
            UErrorCode status = U_ZERO_ERROR;
            conv = ucnv_open(name.constData(), &status);
            if (U_SUCCESS(status) && conv) break;
            if (conv) ucnv_close(conv);
            conv = nullptr;
        }
    }
    if (conv) {
        UErrorCode status = U_ZERO_ERROR;
        // Bytes that cannot be mapped become substitution characters, so the decode does not fail
        // on them.
        ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
        m_open.push_back(conv);
    }
    m_byPage.insert(codepage, conv);
    return conv;
}

int RtfCodepages::ofCharset(int charset, int ansi) {
    static const QHash<int, int> pages = {
        {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950}, {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {255, 437},
    };
    // A charset that is not in the table gives the document's ansi code page.
    return pages.value(charset, ansi);
}

} // namespace nimbral
