#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace nimbral {

enum class TextAlignment : std::uint8_t { natural, left, center, right, justified };

struct TextTab {
    TextAlignment alignment = TextAlignment::left;
    double location = 0; // points
    bool operator==(const TextTab&) const = default;
};

// A list a paragraph belongs to (from pasted or imported HTML): its marker format as the platform
// names it ("{disc}", "{circle}", "{square}", "{hyphen}", "{decimal}"...) and its first number.
struct TextList {
    QString markerFormat;
    int startingItemNumber = 1;
    bool isOrdered() const;
    bool operator==(const TextList&) const = default;
};

// A table cell a paragraph belongs to (from pasted or imported HTML).
struct TextBlock {
    int table = 0; // identifies the table within one text
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    bool operator==(const TextBlock&) const = default;
};

// The paragraph settings of styled text. All lengths in points. A paragraph style equal to the
// default one is the same as none.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::natural;
    double firstLineHeadIndent = 0;
    double headIndent = 0;
    double paragraphSpacingBefore = 0;
    double paragraphSpacing = 0; // after
    double lineSpacing = 0;
    QList<TextTab> tabStops;
    double defaultTabInterval = 0;
    QList<TextList> textLists;
    QList<TextBlock> textBlocks;

    bool isDefault() const { return *this == ParagraphStyle{}; }
    bool operator==(const ParagraphStyle&) const = default;
};

size_t qHash(const ParagraphStyle& style, size_t seed = 0) noexcept;

// Depth of a list line read back from its first-line head indent:
// round(first-line head indent / 18) - 1.
int listDepthFromIndent(double firstLineHeadIndent);

// Lengths the stored form keeps exactly: rounded to a twip (1/20 point).
double roundToTwips(double points);

} // namespace nimbral
