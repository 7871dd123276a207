/*
 * Checks StyledText from several sides: how runs merge and compare, how attributes and their
 * effective ranges are looked up and enumerated, and how replacing, taking substrings and finding
 * paragraphs work. A randomized test applies 3000 edits to both a StyledText and a plain
 * per-character model and requires the two to agree. The last tests cover font traits, typeset
 * widths and how colours resolve to sRGB. Most texts here are built with bodyAttributes, so equal
 * sizes give equal attribute sets.
 */
#include "text/StyledText.h"

#include <gtest/gtest.h>
#include <random>

using namespace nimbral;

namespace {
// Builds the base attributes of most tests: a system font of the given size (17 by default) in the
// label colour.
Attributes bodyAttributes(double size = 17) {
    Attributes a;
    a.font = FontDescription::system(size);
    a.foregroundColor = labelColor();
    return a;
}
} // namespace

// Two appends with equal attributes must merge into one run, so the text equals one built in a
// single piece. Striking {0, 5} splits it into a struck "hello" and a plain " world" (two runs),
// and removing the strike merges them back.
TEST(StyledText, runsAreCoalescedSoEqualityIsStructural) {
    StyledText a(QStringLiteral("hello world"), bodyAttributes());
    StyledText b;
    b.append(QStringLiteral("hello "), bodyAttributes());
    b.append(QStringLiteral("world"), bodyAttributes());
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.runCount(), 1);

    b.addAttribute(AttributeKey::strikethrough, 1, {0, 5});
    EXPECT_NE(a, b);
    EXPECT_EQ(b.runCount(), 2);
    b.removeAttribute(AttributeKey::strikethrough, {0, 5});
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.runCount(), 1);

    // Strikethrough 0 and a default paragraph style are the same as none.
    b.addAttribute(AttributeKey::strikethrough, 0, {2, 3});
    b.addAttribute(AttributeKey::paragraphStyle, ParagraphStyle{}, {0, 11});
    EXPECT_EQ(a, b);
}

TEST(StyledText, attributesAtWithEffectiveRangeAndEnumeration) {
    StyledText t(QStringLiteral("abcdef"), bodyAttributes());
    t.addAttribute(AttributeKey::foregroundColor, Color::named(SemanticColor::systemBlue), {2, 2});
    t.addAttribute(AttributeKey::strikethrough, 1, {1, 4});
    TextRange r;
    // The effective range of the whole attribute set at 2 is {2, 2}: position 1 is struck but not
    // blue and position 4 is neither, so only positions 2 and 3 share the set.
    const Attributes& at = t.attributesAt(2, &r);
    EXPECT_EQ(r, (TextRange{2, 2}));
    EXPECT_EQ(at.foregroundColor, Color::named(SemanticColor::systemBlue));
    // For a single key the range is wider, {1, 4}, because the change of colour inside it does not
    // split the strikethrough.
    const AttributeValue v = t.attributeAt(AttributeKey::strikethrough, 3, &r);
    EXPECT_EQ(std::get<int>(v), 1);
    EXPECT_EQ(r, (TextRange{1, 4}));
    std::vector<TextRange> fontRuns;
    // Only colour and strikethrough differ across the text, so the font reports one range for all
    // six characters.
    t.enumerateAttribute(AttributeKey::font, {0, 6},
                         [&](const AttributeValue&, TextRange rr) { fontRuns.push_back(rr); });
    EXPECT_EQ(fontRuns.size(), 1u);
    std::vector<TextRange> colorRuns;
    // Ranges are clipped to the range asked for: within positions 1 to 4 the colour is label, then
    // blue at 2 and 3, then label again at 4.
    t.enumerateAttribute(AttributeKey::foregroundColor, {1, 4},
                         [&](const AttributeValue&, TextRange rr) { colorRuns.push_back(rr); });
    ASSERT_EQ(colorRuns.size(), 3u);
    EXPECT_EQ(colorRuns[0], (TextRange{1, 1}));
    EXPECT_EQ(colorRuns[1], (TextRange{2, 2}));
    EXPECT_EQ(colorRuns[2], (TextRange{4, 1}));
}

TEST(StyledText, replaceSubstringAndParagraphs) {
    StyledText t(QStringLiteral("one\ntwo\nthree"), bodyAttributes());
    Attributes bold = bodyAttributes();
    bold.font = bold.font->withBold();
    // Replaces "two" (positions 4 to 6) with the bold "TWO!", giving "one\n" at 0 to 3, "TWO!" at
    // 4 to 7, the newline at 8 and "three" from 9.
    t.replace({4, 3}, StyledText(QStringLiteral("TWO!"), bold));
    EXPECT_EQ(t.string(), QStringLiteral("one\nTWO!\nthree"));
    EXPECT_TRUE(t.fontAt(5)->isBold());
    EXPECT_FALSE(t.fontAt(9)->isBold());
    // A paragraph range includes its trailing newline: {4, 5} covers "TWO!\n". A range that
    // crosses a newline takes in both paragraphs ({0, 9}), and the last paragraph, which has no
    // newline, is {9, 5}.
    EXPECT_EQ(t.paragraphRange({5, 0}), (TextRange{4, 5}));
    EXPECT_EQ(t.paragraphRange({0, 5}), (TextRange{0, 9}));
    EXPECT_EQ(t.paragraphRange({10, 0}), (TextRange{9, 5}));
    const StyledText sub = t.substring({2, 5});
    EXPECT_EQ(sub.string(), QStringLiteral("e\nTWO"));
    // "e\n" is plain and "TWO" is bold, so the substring keeps two runs.
    EXPECT_EQ(sub.runCount(), 2);
    t.replace({0, 3}, QStringLiteral("ONE"));
    EXPECT_FALSE(t.fontAt(0)->isBold());
    std::vector<TextRange> contents;
    // The second argument is the paragraph's content without its newline, so the second
    // paragraph's content is {4, 4} where its full range is {4, 5}.
    t.enumerateParagraphs({0, t.length()}, [&](TextRange, TextRange c) { contents.push_back(c); });
    ASSERT_EQ(contents.size(), 3u);
    EXPECT_EQ(contents[1], (TextRange{4, 4}));
}

// Random edits against a naive model: one attribute set per character.
TEST(StyledText, randomEditsMatchANaiveModel) {
    // A fixed seed gives the same edit sequence on every run, so a failing step can be reproduced.
    std::mt19937 rng(7);
    StyledText t;
    QString chars;
    std::vector<Attributes> model;
    // k from 0 to 4 gives five distinct sets: sizes 10, 11, 12, 10, 11, with strikethrough on for
    // odd k.
    auto attrs = [&](int k) {
        Attributes a = bodyAttributes(10 + k % 3);
        if (k % 2) a.strikethrough = 1;
        return a;
    };
    for (int step = 0; step < 3000; ++step) {
        const int len = int(chars.size());
        // a lies in [0, len] and b is at most 5 past it, clamped to len. The edit range {a, b - a}
        // therefore always lies inside the text and may be empty.
        const int a = len ? int(rng() % (len + 1)) : 0;
        const int b = std::min(len, a + int(rng() % 6));
        switch (rng() % 4) {
        case 0: { // insert styled text
            const int k = int(rng() % 5);
            const int n = 1 + int(rng() % 4);
            const QString s(n, QChar(u'a' + k));
            t.replace({a, b - a}, StyledText(s, attrs(k)));
            chars.replace(a, b - a, s);
            model.erase(model.begin() + a, model.begin() + b);
            // The model stores the normalized form, since that is what attributesAt is expected to
            // return.
            model.insert(model.begin() + a, size_t(n), attrs(k).normalized());
            break;
        }
        case 1: { // set attributes
            const int k = int(rng() % 5);
            t.setAttributes(attrs(k), {a, b - a});
            for (int i = a; i < b; ++i)
                model[size_t(i)] = attrs(k).normalized();
            break;
        }
        case 2: { // remove
            t.remove({a, b - a});
            chars.remove(a, b - a);
            model.erase(model.begin() + a, model.begin() + b);
            break;
        }
        case 3: { // add one attribute
            const Color c = Color::named(SemanticColor::systemRed);
            t.addAttribute(AttributeKey::foregroundColor, c, {a, b - a});
            for (int i = a; i < b; ++i)
                model[size_t(i)].foregroundColor = c;
            break;
        }
        }
        ASSERT_EQ(t.string(), chars);
        // The full per-character check runs on every 50th step and on each of the last 49 steps.
        if (step % 50 == 0 || step > 2950) {
            StyledText rebuilt;
            for (int i = 0; i < chars.size(); ++i) {
                ASSERT_EQ(t.attributesAt(i), model[size_t(i)]) << "step " << step << " at " << i;
                // Appending one character at a time merges equal neighbours, so the comparison
                // only holds if the runs of t are merged the same way.
                rebuilt.append(StyledText(QString(chars[i]), model[size_t(i)]));
            }
            ASSERT_EQ(t, rebuilt);
        }
    }
}

TEST(StyledText, fontTraitsAndFixedPitch) {
    const FontDescription body = FontDescription::system(17);
    EXPECT_TRUE(body.withBold().isBold());
    EXPECT_FALSE(body.withBold().withBold(false).isBold());
    EXPECT_TRUE(body.withItalic().isItalic());
    EXPECT_FALSE(body.isFixedPitch());
    EXPECT_TRUE(FontDescription::monospacedSystem(15).isFixedPitch());
    EXPECT_TRUE(FontDescription::named(QStringLiteral("Menlo"), 12).isFixedPitch());
    EXPECT_FALSE(FontDescription::named(QStringLiteral("Helvetica"), 12).isFixedPitch());
    const double w1 = typesetWidth(QStringLiteral("• "), body);
    const double w2 = typesetWidth(QStringLiteral("• • "), body);
    EXPECT_GT(w1, 3);
    // Width is expected to add up: two copies of "• " measure about twice one copy, within half a
    // unit.
    EXPECT_NEAR(w2, 2 * w1, 0.5);
    const double m = typesetWidth(QStringLiteral("0"), FontDescription::monospacedSystem(15));
    // In a fixed-pitch font a narrow "i" takes the width of a "0", so four of them measure four
    // times that.
    EXPECT_NEAR(typesetWidth(QStringLiteral("iiii"), FontDescription::monospacedSystem(15)), 4 * m, 0.01);
}

TEST(StyledText, colorsResolveToSrgb) {
    const Rgba blue = Color::named(SemanticColor::systemBlue).srgbComponents(Appearance::light);
    EXPECT_NEAR(blue.blue, 1.0, 1e-9);
    const Rgba dark = labelColor().srgbComponents(Appearance::dark);
    EXPECT_NEAR(dark.red, 1.0, 1e-9);
    const Color half = Color::named(SemanticColor::systemYellow, 0.35);
    EXPECT_NEAR(half.srgbComponents().alpha, 0.35, 1e-9);
    EXPECT_EQ(Color::semanticFromName(QStringLiteral("systemBlue")), SemanticColor::systemBlue);
    EXPECT_EQ(Color::semanticFromName(QStringLiteral("labelColor")), SemanticColor::labelColor);
    // Exact equality is expected here: an explicit sRGB colour returns its components unchanged.
    EXPECT_EQ(Color::srgb(0.5, 0.25, 1).srgbComponents().green, 0.25);
}
