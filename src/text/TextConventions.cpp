/*
 * Supplies the shared styling rules for note text: fonts per role, body attributes, the rule and
 * bullet glyphs, smart-glyph colours and line patterns, and the list paragraph style. Every
 * pattern and table is a function-local static, so it is built on the first call and then returned
 * by reference. smartGlyph tries pointKinds in table order and takes the first match, so that
 * order sets precedence, and kindColor maps the same glyphs to colours. listParagraphStyle stores
 * a depth as a first-line indent of (depth + 1) × 18, and listDepth reads it back from that
 * indent.
 */
#include "text/TextConventions.h"

#include <algorithm>

namespace nimbral::TextConventions {

FontDescription bodyFont(double fontSize) {
    return FontDescription::system(fontSize);
}
FontDescription titleFont(double fontSize) {
    return FontDescription::system(fontSize + 9, FontDescription::bold);
}

FontDescription headingFont(int level, double fontSize) {
    // Levels 1 and 2 use fixed sizes whatever fontSize is. Zero and negative levels count as level
    // 1, and every level from 3 up takes the body size.
    if (level <= 1) return FontDescription::system(22, FontDescription::bold);
    if (level == 2) return FontDescription::system(18, FontDescription::bold);
    return FontDescription::system(fontSize, FontDescription::bold);
}

FontDescription promotedHeadingFont(bool main, double fontSize) {
    return headingFont(main ? 1 : 2, fontSize);
}

FontDescription monoFont(double fontSize) {
    // Two points below the body size, with a floor of 10: fontSize 17 gives 15, and fontSize 11
    // gives 10.
    return FontDescription::monospacedSystem(std::max(fontSize - 2, 10.0));
}

Attributes bodyAttributes(double fontSize) {
    Attributes a;
    a.font = bodyFont(fontSize);
    a.foregroundColor = labelColor();
    return a;
}

QString ruleText() {
    return QString(20, QChar(0x2500));
}

const QStringList& levelGlyphs() {
    static const QStringList glyphs{QStringLiteral("\u2022"), QStringLiteral("\u2218"),
                                    QStringLiteral("\u2023")};
    return glyphs;
}

QString levelGlyph(int depth) {
    // Negative depths clamp to 0 and the three glyphs cycle, so depth 4 gives 4 % 3 = 1, the
    // second glyph.
    return levelGlyphs()[std::max(depth, 0) % 3];
}

std::optional<Color> kindColor(QChar glyph) {
    switch (glyph.unicode()) {
    case 0x2713:
        return Color::named(SemanticColor::systemGreen); // ✓
    case u'?':
        return Color::named(SemanticColor::systemPurple);
    case u'!':
        return Color::named(SemanticColor::systemRed);
    case 0x2605:
        return Color::named(SemanticColor::systemOrange); // ★
    case 0x2726:
        return Color::named(SemanticColor::systemTeal); // ✦
    case 0x2192:
        return Color::named(SemanticColor::systemBlue); // →
    default:
        return std::nullopt;
    }
}

// Defines an accessor that compiles its pattern once, in a function-local static that C++
// initialises thread-safely, and returns the same Regex on every call.
#define NIMBRAL_PATTERN(name, text)                                                                          \
    const Regex& name() {                                                                                    \
        static const Regex regex(QString::fromUtf16(text));                                                  \
        return regex;                                                                                        \
    }

// The backreference makes the first mark repeat at least twice more, so a divider needs three or
// more of the same character. Spaces may sit between them, as in "- - -".
NIMBRAL_PATTERN(dividerLine, uR"re(^\s*([-*_=─])(\s*\1){2,}\s*$)re")
NIMBRAL_PATTERN(checkItem, uR"re(^(\s*)(?:[-*•]\s*)?(?:\[([ xX])\]|([☐☑]))\s*)re")
NIMBRAL_PATTERN(bulletItem, uR"re(^(\s*)([-*–+]|[•∘‣→✓★✦?!])\s+(?=\S))re")
NIMBRAL_PATTERN(numberItem, uR"re(^(\s*)(\d{1,3})[.)]\s+(?=\S))re")
NIMBRAL_PATTERN(markdownHeading, uR"re(^\s*(#{1,6})\s+(?=\S))re")
NIMBRAL_PATTERN(label, uR"re(^([A-Z0-9][^:\n]{0,28}):\s+\S)re")
NIMBRAL_PATTERN(boldMarks, uR"re(\*\*([^*\n]+?)\*\*)re")
NIMBRAL_PATTERN(codeMarks, uR"re(`([^`\n]+)`)re")
NIMBRAL_PATTERN(leadingWhitespace, uR"re(^[ \t]*)re")

const std::vector<PointKind>& pointKinds() {
    // These Regex objects are statics, so the addresses stored in the table below stay valid for
    // the whole program.
    static const Regex done(QString::fromUtf16(
        uR"re((?i)^(done|completed?|finished|fixed|resolved)\b|\b(done|completed)\W*$)re"));
    static const Regex question(QString::fromUtf16(uR"re([?？፧]["'”’)]*$)re"));
    static const Regex warning(QString::fromUtf16(
        uR"re((?i)^(warning|caution|careful|watch out|risk|issue|problem|bug|error|blocker|blocked|avoid|never|don'?t|do not)\b|\b(risks?|blockers?)\b)re"));
    static const Regex important(QString::fromUtf16(
        uR"re((?i)\b(important|critical|urgent|asap|must|deadline|priority|remember)\b|!$)re"));
    static const Regex idea(
        QString::fromUtf16(uR"re((?i)^(idea|maybe|perhaps|consider|what if|how about|could|might)\b)re"));
    static const Regex todo(QString::fromUtf16(
        uR"re((?i)^(to ?do|call|email|send|buy|get|book|fix|check|review|update|follow up|schedule|ask|prepare|finish|write|create|add|remove|set up|plan|pay|reply|contact|clean|install|deploy|submit|pick up|research|share|confirm|cancel|renew|print|sign|bring|pack|visit|finalize|draft|try|talk to|remind)\b)re"));
    // Table order is precedence for smartGlyph. For example, "check the risk" matches the warning
    // rule on "risk" before the to-do rule on "check" is tried, so it gets "!".
    static const std::vector<PointKind> kinds{
        {QChar(0x2713), QStringLiteral("done"), &done},
        {QChar(u'?'), QStringLiteral("question"), &question},
        {QChar(u'!'), QStringLiteral("warning"), &warning},
        {QChar(0x2605), QStringLiteral("important"), &important},
        {QChar(0x2726), QStringLiteral("idea"), &idea},
        {QChar(0x2192), QStringLiteral("to do"), &todo},
    };
    return kinds;
}

std::optional<QChar> smartGlyph(const QString& textAfterBullet) {
    // Trimming lets the ^ and $ anchors land on the first and last visible characters, so trailing
    // spaces after a "?" still count as a question.
    const QString t = textAfterBullet.trimmed();
    for (const PointKind& kind : pointKinds())
        if (kind.pattern->matches(t)) return kind.glyph;
    return std::nullopt;
}

ParagraphStyle listParagraphStyle(int depth, const QString& markerText, const Attributes& markerAttributes,
                                  const std::optional<ParagraphStyle>& previous) {
    ParagraphStyle style;
    // Only the alignment carries over from the previous style; every other field starts at its
    // default.
    style.alignment = previous ? previous->alignment : TextAlignment::natural;
    // Depth 0 indents the first line by 18 points, and depth 2 by 54.
    style.firstLineHeadIndent = (depth + 1) * 18.0;
    // Wrapped lines line up under the text after the marker. For example, depth 0 with a marker 12
    // points wide gives a head indent of 30, kept to a twip.
    style.headIndent = roundToTwips(style.firstLineHeadIndent + typesetWidth(markerText, markerAttributes));
    return style;
}

int listDepth(const ParagraphStyle& style) {
    // Inverts the (depth + 1) × 18 indent that listParagraphStyle sets, so the two formulas must
    // change together.
    return listDepthFromIndent(style.firstLineHeadIndent);
}

} // namespace nimbral::TextConventions
