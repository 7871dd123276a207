/*
 * Restyles pasted or imported text into the note's look in a fixed order of passes. Trailing
 * blanks go first. Every run is then rebuilt in the body font and label colour, keeping links,
 * strikethrough, attachments and relative heading sizes. Next, the imported list and table styles
 * are read from the cleaned copy to space paragraphs and collect list items, which are applied
 * last to first. Last, trailing line feeds and blank lines before code go and code paragraphs get
 * the code style.
 */
#include "text/PasteConversion.h"

#include "text/CodeLines.h"
#include "text/TextConventions.h"

#include <map>

namespace nimbral::AutoFormat {
namespace {

const Regex& trailingJunk() {
    static const Regex regex(QStringLiteral("[ \\t\\u00A0\\u2028]+(?=\\n|$)"));
    return regex;
}

const Regex& emptyLine() {
    static const Regex regex(QStringLiteral("(?m)^\\n"));
    return regex;
}

const Regex& listMarker() {
    // Matches a tab-framed marker such as tab, bullet, tab, after any leading tabs.
    static const Regex regex(QStringLiteral("^\\t*[^\\t]*\\t"));
    return regex;
}

// A list paragraph, collected before any change is made.
struct Item {
    // p is the whole paragraph, marker its old marker's length, glyph the new marker without its
    // space (none for code items, whose marker is only dropped), indent the first-line indent,
    // above the spacing before.
    TextRange p;
    int marker = 0;
    std::optional<QString> glyph;
    double indent = 0;
    double above = 0;
};

StyledText cleaned(const StyledText& source) {
    StyledText text = source;
    const std::vector<Regex::Match> junk = trailingJunk().allMatches(text.string());
    // Removed last to first so earlier match ranges stay valid.
    for (auto it = junk.rbegin(); it != junk.rend(); ++it)
        text.remove(it->range());
    return text;
}

double baseSize(const StyledText& text) {
    std::map<double, int> lengths;
    text.enumerateAttribute(AttributeKey::font, {0, text.length()},
                            [&](const AttributeValue& v, TextRange r) {
                                const FontDescription* font = std::get_if<FontDescription>(&v);
                                // The base is the size covering the most characters, fontless text
                                // counting as 12; on a tie the smaller size wins. Example: 300
                                // characters at 11 and 50 at 22 give 11.
                                lengths[font ? font->pointSize() : 12] += r.length;
                            });
    double base = 12;
    int most = 0;
    for (const auto& [size, length] : lengths)
        if (length > most) {
            base = size;
            most = length;
        }
    return base;
}

FontDescription styledFont(const std::optional<FontDescription>& font, double base,
                           const FontDescription& body, const FontDescription& mono) {
    if (font && font->isFixedPitch()) return mono;
    const double r = (font ? font->pointSize() : 12) / base;
    // With base 11, 22 points (ratio 2) becomes 28 bold and 14 points (1.27) becomes 18 bold;
    // below 1.12 the body font stays.
    FontDescription out = r >= 1.7    ? FontDescription::system(28, FontDescription::bold)
                          : r >= 1.35 ? FontDescription::system(22, FontDescription::bold)
                          : r >= 1.12 ? FontDescription::system(18, FontDescription::bold)
                                      : body;
    if (font && font->isBold()) out = out.withBold();
    if (font && font->isItalic()) out = out.withItalic();
    return out;
}

// Steps 2 to 4: the characters in the body font and colour, fonts mapped run by run.
StyledText restyledFonts(const StyledText& text, const FontDescription& body, const FontDescription& mono) {
    const double base = baseSize(text);
    Attributes plain;
    plain.font = body;
    plain.foregroundColor = labelColor();
    StyledText out(text.string(), plain);
    // Background, underline and colours are dropped. The string is unchanged, so source ranges
    // apply to out directly.
    text.enumerateRuns({0, text.length()}, [&](const Attributes& a, TextRange r) {
        Attributes kept;
        kept.font = styledFont(a.font, base, body, mono);
        kept.link = a.link;
        kept.strikethrough = a.strikethrough;
        kept.attachment = a.attachment;
        out.addAttributes(kept, r);
    });
    return out;
}

// Numbers of the ordered items, per list and nesting level; a paragraph outside a list ends it.
class ListNumbers {
public:
    void enter(const QList<TextList>& lists) {
        // Counters survive only for leading levels whose list is equal. Example: items 1 and 2, a
        // nested item, then a third outer item: the outer count survives, giving 3, and a later
        // nested list restarts.
        size_t keep = 0;
        while (keep < m_counters.size() && keep < size_t(lists.size()) &&
               m_counters[keep].first == lists[qsizetype(keep)])
            ++keep;
        m_counters.resize(keep);
    }
    int next(const QList<TextList>& lists) {
        const size_t level = size_t(lists.size()) - 1;
        const TextList& list = lists.back();
        const int number =
            m_counters.size() > level ? m_counters[level].second + 1 : std::max(list.startingItemNumber, 1);
        m_counters.resize(level + 1, {list, 0});
        m_counters[level] = {list, number};
        return number;
    }

private:
    std::vector<std::pair<TextList, int>> m_counters;
};

bool allDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

Item listItem(const StyledText& text, TextRange p, TextRange content, const QList<TextList>& lists, double o,
              ListNumbers& numbers) {
    const Regex::Match marker = listMarker().firstMatch(text.string(), content);
    const int f = marker.found() ? marker.range().length : 0;
    const double level = double(lists.size());
    // Code after the marker gets no glyph and 18 more points of indent.
    if (isFixedPitch(text, {content.location + f, content.length - f}))
        return {p, f, std::nullopt, level * 18 + 18, o};
    QString typed = text.string().mid(content.location, f);
    while (!typed.isEmpty() && QStringLiteral("\t.)").contains(typed.front()))
        typed.remove(0, 1);
    while (!typed.isEmpty() && QStringLiteral("\t.)").contains(typed.back()))
        typed.chop(1);
    // Only when isOrdered is false and the old marker has no digits is it a bullet; otherwise next
    // runs and the counters advance.
    const QString glyph = !lists.back().isOrdered() && !allDigits(typed)
                              ? QStringLiteral("\u2022")
                              : QString::number(numbers.next(lists)) + QLatin1Char('.');
    // 18 points per level, so a level-2 item starts at 36; items get at least 4 points above.
    return {p, f, glyph, level * 18, std::max(o, 4.0)};
}

void setParagraphStyle(StyledText& text, TextRange range, const ParagraphStyle& style) {
    text.addAttribute(AttributeKey::paragraphStyle, style, range);
}

// Step 5: table rows joined, list paragraphs collected, other paragraphs spaced.
std::vector<Item> layParagraphs(const StyledText& text, StyledText& out) {
    std::vector<Item> items;
    ListNumbers numbers;
    double prevSpacing = 0;
    bool prevWasList = false;
    text.enumerateParagraphs({0, text.length()}, [&](TextRange p, TextRange content) {
        // Skipped empty paragraphs neither end numbering nor pass on their spacing.
        if (content.length == 0) return;
        const ParagraphStyle style = text.attributesAt(p.location).paragraphStyle.value_or(ParagraphStyle{});
        const double o = std::min(prevSpacing, 12.0);
        // A cell past the first column joins its row: the line feed before it becomes a tab, one
        // character for one, so ranges stay valid.
        if (!style.textBlocks.isEmpty() && style.textBlocks.back().column > 0 && p.location > 0)
            out.replace({p.location - 1, 1}, QStringLiteral("\t"));
        numbers.enter(style.textLists);
        if (!style.textLists.isEmpty()) {
            items.push_back(listItem(text, p, content, style.textLists, o, numbers));
        } else {
            ParagraphStyle spaced;
            const bool large = out.fontAt(p.location) && out.fontAt(p.location)->pointSize() >= 18;
            // After a list, or before text now 18 points or larger, at least 8 points go above.
            spaced.paragraphSpacingBefore = prevWasList || large ? std::max(o, 8.0) : o;
            setParagraphStyle(out, p, spaced);
        }
        prevWasList = !style.textLists.isEmpty();
        prevSpacing = style.paragraphSpacing;
    });
    return items;
}

// Step 6, last item first so the ranges of earlier items hold.
void applyItems(StyledText& out, const std::vector<Item>& items, const FontDescription& body) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        ParagraphStyle style;
        style.paragraphSpacingBefore = it->above;
        style.firstLineHeadIndent = style.headIndent = it->indent;
        StyledText marker;
        if (it->glyph) {
            Attributes a;
            a.font = body;
            a.foregroundColor = labelColor();
            marker = StyledText(*it->glyph + QLatin1Char(' '), a);
            // Wrapped lines start past the marker: its typeset width is added, rounded to a twip.
            style.headIndent = roundToTwips(style.headIndent + typesetWidth(marker.string(), a));
        }
        out.replace({it->p.location, it->marker}, marker);
        setParagraphStyle(out, {it->p.location, it->p.length - it->marker + marker.length()}, style);
    }
}

void removeTrailingLineFeeds(StyledText& out) {
    int end = out.length();
    while (end > 0 && out.string()[end - 1] == QLatin1Char('\n'))
        --end;
    out.remove({end, out.length() - end});
}

// Step 8: an empty line right before a code paragraph goes.
void removeBlankLinesBeforeCode(StyledText& out) {
    const std::vector<Regex::Match> empties = emptyLine().allMatches(out.string());
    for (auto it = empties.rbegin(); it != empties.rend(); ++it) {
        const int next = it->range().end();
        if (next >= out.length()) continue;
        const TextRange following = out.paragraphRange({next, 0});
        int contentEnd = following.end();
        // The line feed is left out so only the paragraph's characters decide whether it is code.
        if (contentEnd > following.location && out.string()[contentEnd - 1] == QLatin1Char('\n'))
            --contentEnd;
        if (isFixedPitch(out, {following.location, contentEnd - following.location})) out.remove(it->range());
    }
}

// Step 9: code paragraphs in the code style, indented as far as they already were.
void styleCode(StyledText& out, const FontDescription& mono) {
    bool inComment = false;
    std::vector<std::pair<TextRange, TextRange>> paragraphs;
    out.enumerateParagraphs({0, out.length()},
                            [&](TextRange p, TextRange content) { paragraphs.emplace_back(p, content); });
    for (const auto& [p, content] : paragraphs) {
        // Prose resets the comment state and shows inline code in the label colour.
        if (!isFixedPitch(out, content)) {
            inComment = false;
            out.enumerateAttribute(AttributeKey::font, content, [&](const AttributeValue& v, TextRange r) {
                const FontDescription* font = std::get_if<FontDescription>(&v);
                if (font && font->isFixedPitch())
                    out.addAttribute(AttributeKey::foregroundColor, labelColor(), r);
            });
            continue;
        }
        const double already =
            out.attributesAt(p.location).paragraphStyle.value_or(ParagraphStyle{}).firstLineHeadIndent;
        ParagraphStyle style = codeParagraph(mono, out.string().mid(content.location, content.length));
        // The code style's indents add to any already there, such as a code list item's.
        style.firstLineHeadIndent += already;
        style.headIndent += already;
        setParagraphStyle(out, p, style);
        out.addAttribute(AttributeKey::font, mono, p);
        // inComment passes from one code paragraph to the next; only a prose paragraph resets it.
        colorCode(out, content, inComment);
    }
}

} // namespace

StyledText noteStyled(const StyledText& source, const FontDescription& body) {
    const FontDescription mono = TextConventions::monoFont(body.pointSize());
    const StyledText text = cleaned(source);
    StyledText out = restyledFonts(text, body, mono);
    const std::vector<Item> items = layParagraphs(text, out);
    applyItems(out, items, body);
    removeTrailingLineFeeds(out);
    removeBlankLinesBeforeCode(out);
    styleCode(out, mono);
    return out;
}

QString preparePastedHtml(QString html) {
    // Each occurrence of "<pre" gets a <br> before it; the match is case-sensitive.
    return html.replace(QStringLiteral("<pre"), QStringLiteral("<br><pre"));
}

} // namespace nimbral::AutoFormat
