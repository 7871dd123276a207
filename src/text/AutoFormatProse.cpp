/*
 * Restyles one written line in a fixed order: a divider becomes a rule, a line already styled as a
 * heading is left alone, fonts are normalized, then the first of check box, bullet and number to
 * match replaces its marker and reports the marker's length. A line with no marker may instead
 * become a markdown or inferred heading and stop there. Inline bold and code marks and a leading
 * label are then styled only after the marker, and the helpers below are shared by these steps.
 */
#include "text/AutoFormatProse.h"

#include "text/TextConventions.h"

#include <QStringList>

namespace nimbral::AutoFormat {
namespace {

using namespace TextConventions;

bool isLineSpace(QChar c) {
    // Tabs and Unicode space separators, so a no-break space is trimmed too.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

std::optional<ParagraphStyle> paragraphStyleAtStart(const StyledText& line) {
    if (line.isEmpty()) return std::nullopt;
    return line.attributesAt(0).paragraphStyle;
}

// Step 1: a divider becomes the rule of twenty box-drawing lines.
bool styleRule(StyledText& line, const FontDescription& body) {
    if (!dividerLine().matches(line.string())) return false;
    Attributes a = line.attributesAt(0);
    a.font = body;
    a.foregroundColor = secondaryLabelColor();
    // The whole line is replaced, keeping the first character's other attributes.
    line = StyledText(ruleText(), a);
    return true;
}

// Step 2: a line that already is a heading stays as it is, so formatting is repeatable.
bool isKeptHeading(const StyledText& line, const FontDescription& body, const QString& t) {
    if (line.isEmpty()) return false;
    const std::optional<FontDescription> font = line.fontAt(0);
    // Example with a 13 point body: a bold 14 point line of up to 80 characters is kept.
    return font && font->pointSize() >= body.pointSize() + 1 && font->isBold() && t.size() <= 80;
}

// Step 4. Returns the marker length, or nothing when the line is no check item.
std::optional<int> styleCheckBox(StyledText& line, const FontDescription& body) {
    const Regex::Match match = checkItem().firstMatch(line.string());
    if (!match.found()) return std::nullopt;
    const QString box = match.captured(line.string(), 2);
    // Ticked when the box holds x or X or the line already carries the checked glyph.
    const bool ticked = match.captured(line.string(), 3) == QChar(checkedBox) || box == QLatin1String("x") ||
                        box == QLatin1String("X");
    const QString marker = QString(QChar(ticked ? checkedBox : uncheckedBox)) + QLatin1Char(' ');
    const int depth = listDepth(line, match, QString());
    const int m = replaceMarker(line, match, marker, depth, std::nullopt, body);
    // The text after the marker is struck through and dimmed; a tick with nothing after it changes
    // only the marker.
    if (ticked && line.length() > m) {
        const TextRange rest{m, line.length() - m};
        line.addAttribute(AttributeKey::strikethrough, 1, rest);
        line.addAttribute(AttributeKey::foregroundColor, secondaryLabelColor(), rest);
    }
    return m;
}

// Step 5: a typed smart glyph stays; otherwise the first rule that matches the item's text picks
// one; otherwise the plain glyph of the depth.
std::optional<int> styleBullet(StyledText& line, const FontDescription& body, int nest) {
    const Regex::Match match = bulletItem().firstMatch(line.string());
    if (!match.found()) return std::nullopt;
    const QString typed = match.captured(line.string(), 2);
    // Nesting from the surrounding list adds to the depth read from the line.
    const int depth = listDepth(line, match, typed) + nest;
    QChar glyph = typed.front();
    std::optional<Color> color = kindColor(glyph);
    // A typed glyph with a kind colour is kept; otherwise the text after the marker may pick a
    // smart glyph, and failing that the depth's plain glyph is used.
    if (!color) {
        const std::optional<QChar> smart = smartGlyph(line.string().mid(match.range().end()));
        glyph = smart ? *smart : levelGlyph(depth).front();
        if (smart) color = kindColor(*smart);
    }
    return replaceMarker(line, match, QString(glyph) + QLatin1Char(' '), depth, color, body);
}

// Step 6: "1)" and "1." both become the number as typed, a full stop and a space.
std::optional<int> styleNumber(StyledText& line, const FontDescription& body) {
    const Regex::Match match = numberItem().firstMatch(line.string());
    if (!match.found()) return std::nullopt;
    const QString marker = match.captured(line.string(), 2) + QStringLiteral(". ");
    return replaceMarker(line, match, marker, listDepth(line, match, QString()), std::nullopt, body);
}

// Step 7.
bool styleMarkdownHeading(StyledText& line, const FontDescription& body) {
    const Regex::Match match = markdownHeading().firstMatch(line.string());
    if (!match.found()) return false;
    const int marks = match.range(1).length;
    line.remove(match.range());
    // One mark gives 22 points, two give 18, more give the body size.
    setHeading(line, marks == 1 ? 22 : marks == 2 ? 18 : body.pointSize());
    return true;
}

// Step 10: a short label before a colon is bold with its colon.
void styleLabel(StyledText& line, int from) {
    const Regex::Match match = label().firstMatch(line.string(), {from, line.length() - from});
    if (!match.found()) return;
    const TextRange l = match.range(1);
    const QString name = line.string().mid(l.location, l.length);
    // Labels of more than four words or holding a full stop or comma stay plain.
    if (wordCount(name, false) > 4 || name.contains(QLatin1Char('.')) || name.contains(QLatin1Char(',')))
        return;
    // The length plus one takes in the colon after the label.
    setTrait(line, FontTrait::bold, {l.location, l.length + 1});
}

} // namespace

QString trimmedLine(QStringView s) {
    qsizetype start = 0, end = s.size();
    while (start < end && isLineSpace(s[start]))
        ++start;
    while (end > start && isLineSpace(s[end - 1]))
        --end;
    return s.mid(start, end - start).toString();
}

// Counts starts of words: "a  b" gives 2, and "a\tb" gives 1 unless tabs separate.
int wordCount(QStringView s, bool tabsSeparate) {
    int words = 0;
    bool inWord = false;
    for (QChar c : s) {
        const bool separator = c == QLatin1Char(' ') || (tabsSeparate && c == QLatin1Char('\t'));
        if (!separator && !inWord) ++words;
        inWord = !separator;
    }
    return words;
}

void styleProse(StyledText& line, const FontDescription& body, const FontDescription& mono, bool prevBlank,
                bool nextFilled, bool afterSentence, bool nextIsList, int nest) {
    const QString t = trimmedLine(line.string());
    if (styleRule(line, body)) return;
    if (isKeptHeading(line, body, t)) return;
    normalizeFonts(line, body, mono);
    std::optional<int> m = styleCheckBox(line, body);
    if (!m) m = styleBullet(line, body, nest);
    if (!m) m = styleNumber(line, body);
    if (!m) {
        if (styleMarkdownHeading(line, body)) return;
        if (const std::optional<double> size =
                headingSize(t, prevBlank, nextFilled, afterSentence, nextIsList)) {
            setHeading(line, *size);
            return;
        }
        m = 0;
    }
    inlineMarks(line, *m, mono);
    styleLabel(line, *m);
}

std::optional<double> headingSize(const QString& t, bool prevBlank, bool nextFilled, bool afterSentence,
                                  bool nextIsList) {
    const int words = wordCount(t, true);
    // Needs a filled next line, at most 6 words and 40 characters, and no lowercase or marker-like
    // first character.
    if (!nextFilled || words > 6 || t.size() > 40) return std::nullopt;
    if (t.isEmpty() || t.front().isLower() || QStringLiteral("-*\u2022\u2013+[(\"'").contains(t.front()))
        return std::nullopt;
    const QChar colon = QLatin1Char(':');
    // Example: "Ingredients:" before a filled line gives 18, but a second colon earlier rejects
    // it.
    if (t.endsWith(colon)) {
        if (t.chopped(1).contains(colon)) return std::nullopt;
        return 18;
    }
    if (QStringLiteral(".,;!?\u2026").contains(t.back())) return std::nullopt;
    if (t.endsWith(QLatin1Char(')')) && !t.contains(QLatin1Char('('))) return std::nullopt;
    if (t.contains(colon)) return std::nullopt;
    QString letters;
    for (QChar c : t)
        if (c.isLetter()) letters += c;
    // At least three letters all in capitals, such as "SUMMARY", give 22; otherwise a blank line
    // above gives 22, and after a sentence 18 when a list follows or there are fewer than 5 words.
    if (letters.size() >= 3 && letters.toUpper() == letters && letters.toLower() != letters) return 22;
    if (prevBlank) return 22;
    if (afterSentence && (nextIsList || words < 5)) return 18;
    return std::nullopt;
}

int listDepth(const StyledText& line, const Regex::Match& match, const QString& glyph) {
    const QString w = match.captured(line.string(), 1);
    const qsizetype tabs = w.count(QLatin1Char('\t'));
    // Tabs win over spaces: one tab is depth 0 and each further tab adds one; without tabs two
    // spaces make a level, so "\t\t- x" and "  - x" are both depth 1.
    int count = tabs > 0 ? int(tabs) - 1 : int(w.size()) / 2;
    const std::optional<ParagraphStyle> style = paragraphStyleAtStart(line);
    // A stored indent raises the depth only when the style has no text lists.
    if (style && style->textLists.isEmpty())
        count = std::max(count, listDepthFromIndent(style->firstLineHeadIndent));
    // A glyph found among the level glyphs raises the depth to at least its index.
    if (const qsizetype k = levelGlyphs().indexOf(glyph); k >= 0) count = std::max(count, int(k));
    return std::max(count, 0);
}

int replaceMarker(StyledText& line, const Regex::Match& match, const QString& marker, int depth,
                  const std::optional<Color>& color, const FontDescription& body) {
    const TextRange matched = match.range();
    // Attributes come from the first character after the match, or from the start when the match
    // reaches the end.
    const int after = matched.end() < line.length() ? matched.end() : 0;
    Attributes a = line.isEmpty() ? Attributes{} : line.attributesAt(after);
    // The marker must not inherit strike, attachment or paragraph style from the text it sits
    // beside.
    a.strikethrough.reset();
    a.attachment.reset();
    a.paragraphStyle.reset();
    if (!a.font) a.font = body;
    StyledText markerText(marker, a);
    Attributes measured = a;
    if (color) {
        // The glyph is every character but the trailing space; the paragraph style is then
        // measured with its bold coloured attributes.
        const TextRange glyph{0, int(marker.size()) - 1};
        markerText.addAttribute(AttributeKey::foregroundColor, *color, glyph);
        setTrait(markerText, FontTrait::bold, glyph);
        measured = markerText.attributesAt(0);
    }
    // Computed before the replace so the line's existing paragraph style feeds in.
    const ParagraphStyle style = listParagraphStyle(depth, marker, measured, paragraphStyleAtStart(line));
    line.replace(matched, markerText);
    line.addAttribute(AttributeKey::paragraphStyle, style, {0, line.length()});
    return int(marker.size());
}

void setHeading(StyledText& line, double pointSize) {
    // An existing paragraph style is kept and only its spacing before changes.
    ParagraphStyle style = paragraphStyleAtStart(line).value_or(ParagraphStyle{});
    style.paragraphSpacingBefore = 8;
    const TextRange all{0, line.length()};
    line.addAttribute(AttributeKey::font, FontDescription::system(pointSize, FontDescription::bold), all);
    line.addAttribute(AttributeKey::paragraphStyle, style, all);
}

void inlineMarks(StyledText& line, int from, const FontDescription& mono) {
    const auto unwrap = [&](const Regex& pattern, const std::function<void(StyledText&)>& style) {
        const std::vector<Regex::Match> matches =
            pattern.allMatches(line.string(), {from, line.length() - from});
        // Matches are replaced from last to first so earlier ranges stay valid; bold runs first,
        // so code marks are found in the unwrapped text.
        for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
            StyledText inner = line.substring(it->range(1));
            style(inner);
            line.replace(it->range(), inner);
        }
    };
    unwrap(boldMarks(), [](StyledText& s) { setTrait(s, FontTrait::bold, {0, s.length()}); });
    unwrap(codeMarks(), [&](StyledText& s) {
        Attributes code;
        code.font = mono;
        code.foregroundColor = labelColor();
        s.addAttributes(code, {0, s.length()});
    });
}

void setTrait(StyledText& text, FontTrait trait, TextRange range) {
    text.transformAttributes(range, [trait](const Attributes& a) {
        if (!a.font) return a;
        Attributes r = a;
        r.font = trait == FontTrait::bold ? a.font->withBold() : a.font->withItalic();
        return r;
    });
}

void normalizeFonts(StyledText& line, const FontDescription& body, const FontDescription& mono) {
    line.transformAttributes({0, line.length()}, [&](const Attributes& a) {
        Attributes r = a;
        // Fixed-pitch runs become the mono font in the label colour; all others take the body font
        // keeping only bold and italic, and runs with no font get the body font.
        if (a.font && a.font->isFixedPitch()) {
            r.font = mono;
            r.foregroundColor = labelColor();
            return r;
        }
        FontDescription font = body;
        if (a.font && a.font->isBold()) font = font.withBold();
        if (a.font && a.font->isItalic()) font = font.withItalic();
        r.font = font;
        return r;
    });
}

} // namespace nimbral::AutoFormat
