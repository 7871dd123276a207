// The RTF of a note with every line kind, compared whole with the reference file
// tests/text/fixtures/conventions.rtf (regenerate with scripts/update-fixtures).
#include "Samples.h"
#include "support/Fixture.h"
#include "text/Rtf.h"
#include "text/Rtfd.h"

#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// Fixed lengths in place of measured widths: 5 points per marker character, and for code 9 points
// per leading space and 36 per tab.
test::SampleStyles fixedStyles() {
    test::SampleStyles styles;
    styles.list = [](int depth, const QString& marker, const Attributes&) {
        ParagraphStyle style;
        style.firstLineHeadIndent = (depth + 1) * 18.0;
        style.headIndent = style.firstLineHeadIndent + 5.0 * double(marker.size());
        return style;
    };
    styles.code = [](const FontDescription&, const QString& line) {
        ParagraphStyle style;
        style.defaultTabInterval = 36;
        for (QChar c : line) {
            if (c == QLatin1Char(' '))
                style.headIndent += 9;
            else if (c == QLatin1Char('\t'))
                style.headIndent += 36;
            else
                break;
        }
        return style;
    };
    return styles;
}

} // namespace

TEST(RtfGolden, everyLineKindIsWrittenAsTheReferenceFile) {
    const StyledText note = test::conventionsSample(17, fixedStyles());
    const std::optional<QByteArray> data = RichTextEditor::data(note);
    ASSERT_TRUE(data);
    const auto entries = Rtfd::unflatten(*data);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    ASSERT_EQ(entries->back().name, QStringLiteral("TXT.rtf"));
    const QByteArray rtf = entries->back().contents;
    test::Fixture::expectMatches(QStringLiteral(NIMBRAL_TEXT_FIXTURES "/conventions.rtf"), rtf);
    // Export writes the very RTF the stored form holds.
    EXPECT_EQ(Rtf::write(note), rtf);
    const std::optional<StyledText> back = RichTextEditor::load(*data);
    ASSERT_TRUE(back);
    test::expectSame(note, *back);
}
