/*
 * Turns exported note HTML into StyledText. attributed reads the HTML, rescales every font against
 * a 12-point base, then trims trailing white space and leading blank lines.
 */
#include "import/AppleNotesHtml.h"

#include "text/HtmlReader.h"
#include "text/RichTextEditor.h"

namespace nimbral::AppleNotesHtml {
namespace {

// Line feed through carriage return, next line, line separator and paragraph separator.
bool isNewline(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isWhitespaceOrNewline(QChar c) {
    return c.isSpace() || isNewline(c);
}

void scaleFonts(StyledText& text, double fontSize) {
    text.transformAttributes({0, text.length()}, [fontSize](const Attributes& a) {
        const FontDescription old = a.font.value_or(FontDescription::system(12));
        Attributes r = a;
        // Example with fontSize 14: a 24-point heading becomes 28, a 9-point run becomes max(14,
        // 10.5) = 14, and a run with no font counts as 12 and becomes 14.
        r.font = FontDescription::system(std::max(fontSize, fontSize * old.pointSize() / 12))
                     .withBold(old.isBold())
                     .withItalic(old.isItalic());
        return r;
    });
}

void trimTrailingWhitespace(StyledText& text) {
    int end = text.length();
    while (end > 0 && isWhitespaceOrNewline(text.string()[end - 1]))
        --end;
    text.remove({end, text.length() - end});
}

} // namespace

StyledText attributed(const QString& html, double fontSize) {
    std::optional<StyledText> read = HtmlReader::read(html);
    if (!read) return StyledText(html, RichTextEditor::defaultAttributes(fontSize));
    StyledText text = std::move(*read);
    scaleFonts(text, fontSize);
    trimTrailingWhitespace(text);
    trimLeadingBlankLines(text);
    return text;
}

void trimLeadingBlankLines(StyledText& text) {
    const QString& s = text.string();
    int cut = 0;
    // The scan stops at the first character that is not white space, or at a surrogate. cut moves
    // past the last newline seen, so "\n \n  text" keeps "  text".
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isSurrogate() || !isWhitespaceOrNewline(c)) break;
        if (isNewline(c)) cut = i + 1;
    }
    text.remove({0, cut});
}

} // namespace nimbral::AppleNotesHtml
