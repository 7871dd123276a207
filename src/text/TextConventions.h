#pragma once

#include "text/Regex.h"
#include "text/StyledText.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The styled-text conventions: fonts, colours, the list paragraph style and the static
// tables and patterns by which lines are recognised. Read-only data, built once on first use.
namespace nimbral::TextConventions {

// The default of the preference "fontSize".
constexpr double defaultFontSize = 17;

FontDescription bodyFont(double fontSize = defaultFontSize);
FontDescription titleFont(double fontSize = defaultFontSize); // system, fontSize + 9, bold
FontDescription headingFont(int level,
                            double fontSize = defaultFontSize); // 1: 22, 2: 18, 3-6: body size; bold
FontDescription promotedHeadingFont(bool main, double fontSize = defaultFontSize); // main 22, sub 18
FontDescription monoFont(double fontSize = defaultFontSize); // monospaced, max(fontSize - 2, 10)

// Body attributes: the body font and labelColor.
Attributes bodyAttributes(double fontSize = defaultFontSize);

// The line kinds as stored.
enum class LineKind {
    title,
    heading,
    bullet,
    checkBox,
    numberedItem,
    rule,
    labelLine,
    codeLine,
    prose,
    blank
};

// The rule line: exactly twenty U+2500.
QString ruleText();
constexpr char16_t uncheckedBox = 0x2610; // ☐
constexpr char16_t checkedBox = 0x2611;   // ☑

// "•", "∘", "‣": the glyph of a bullet at a depth (again "•" at depth 3 and so on).
const QStringList& levelGlyphs();
QString levelGlyph(int depth);

// The colour of a smart glyph ("✓" systemGreen, "?" systemPurple, "!" systemRed, "★" systemOrange,
// "✦" systemTeal, "→" systemBlue), or nothing for another character.
std::optional<Color> kindColor(QChar glyph);

struct PointKind {
    QChar glyph;
    QString meaning; // "done", "question", "warning", "important", "idea", "to do"
    const Regex* pattern;
};
// The smart-glyph rules in the order they are tried.
const std::vector<PointKind>& pointKinds();
// The glyph of the first rule whose pattern finds a match in the trimmed text, or nothing.
std::optional<QChar> smartGlyph(const QString& textAfterBullet);

// The line and inline patterns.
const Regex& dividerLine();
const Regex& checkItem();
const Regex& bulletItem();
const Regex& numberItem();
const Regex& markdownHeading();
const Regex& label();
const Regex& boldMarks();
const Regex& codeMarks();
const Regex& leadingWhitespace();

// The list paragraph style of a line at a depth: alignment from the previous style (natural when
// none), first-line head indent (depth + 1) x 18, head indent that plus the typeset width of the
// marker text in its own attributes; everything else default. Lengths are kept to a twip so that
// the stored form holds them exactly.
ParagraphStyle listParagraphStyle(int depth, const QString& markerText, const Attributes& markerAttributes,
                                  const std::optional<ParagraphStyle>& previous = std::nullopt);

// Depth read back from a first-line head indent: round(indent / 18) - 1.
int listDepth(const ParagraphStyle& style);

} // namespace nimbral::TextConventions
