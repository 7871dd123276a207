/*
 * Finds an address link in the word just finished. linkEndingAt scans back from the typed break to
 * the previous break, trims sentence punctuation and rejects code and already linked text. urlOf
 * then turns the word into a URL.
 */
#include "text/LinkDetection.h"

#include "text/Regex.h"

namespace nimbral::LinkDetection {
namespace {

bool isBreak(QChar c) {
    return c.isSpace() || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Trailing characters that end a sentence rather than an address.
int withoutTrailingPunctuation(QStringView word) {
    // Trims ., ;, :, !, ?, quotes and a ) that has no ( before it. Example: example.com). becomes
    // example.com.
    int length = int(word.size());
    while (length > 0) {
        const QChar c = word[length - 1];
        const bool unbalancedClose = c == QLatin1Char(')') && !word.left(length).contains(QLatin1Char('('));
        if (!unbalancedClose && !QStringLiteral(".,;:!?'\"").contains(c)) break;
        --length;
    }
    return length;
}

std::optional<QString> urlOf(const QString& word) {
    static const Regex web(QStringLiteral("(?i)^(?:https?|ftp)://[^\\s/?#]+\\S*$"));
    static const Regex www(QStringLiteral("(?i)^www\\.[\\w-]+(?:\\.[\\w-]+)+(?:[/?#]\\S*)?$"));
    static const Regex mail(QStringLiteral("^[\\w.%+-]+@[\\w-]+(?:\\.[\\w-]+)*\\.[A-Za-z]{2,}$"));
    if (web.matches(word)) return word;
    if (www.matches(word)) return QStringLiteral("http://") + word;
    if (mail.matches(word)) return QStringLiteral("mailto:") + word;
    return std::nullopt;
}

} // namespace

std::optional<Link> linkEndingAt(const StyledText& text, int end) {
    const QString& s = text.string();
    if (end <= 0 || end > s.size()) return std::nullopt;
    int start = end;
    while (start > 0 && !isBreak(s[start - 1]))
        --start;
    const int length = withoutTrailingPunctuation(QStringView(s).mid(start, end - start));
    if (length == 0) return std::nullopt;
    const TextRange range{start, length};
    const std::optional<FontDescription> font = text.fontAt(start);
    if (font && font->isFixedPitch()) return std::nullopt;
    bool linked = false;
    // A linked run anywhere in the word blocks the link, not only at its start.
    text.enumerateRuns(range, [&](const Attributes& a, TextRange) { linked = linked || a.link.has_value(); });
    if (linked) return std::nullopt;
    const std::optional<QString> url = urlOf(s.mid(start, length));
    if (!url) return std::nullopt;
    return Link{range, *url};
}

} // namespace nimbral::LinkDetection
