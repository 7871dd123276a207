/*
 * Runs two self-test groups of the text engine against the real functions. One sends mixed styled
 * text through the stored form and back and compares the result; the other colours code lines and
 * asks which lines open a block. The two helpers in the anonymous namespace build inputs and read
 * results. Each check names what it tests, and a failing check ends its group.
 */
#include "text/TextSelfTestGroups.h"

#include "base/SelfTestCheck.h"
#include "text/CodeLines.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

namespace nimbral::TextSelfTestGroups {
namespace {

// Reads the foreground colour in force at a position, giving "none" when that run carries no
// colour, so the colour checks can compare plain strings.
QString colorName(const StyledText& text, int position) {
    const std::optional<Color> color = text.attributesAt(position).foregroundColor;
    return color ? color->name() : QStringLiteral("none");
}

// One run of the editor's default attributes at the default size, with only the font swapped for
// the monospaced one.
StyledText monoText(const QString& s) {
    Attributes a = RichTextEditor::defaultAttributes(TextConventions::defaultFontSize);
    a.font = TextConventions::monoFont(TextConventions::defaultFontSize);
    return StyledText(s, a);
}

} // namespace

// Puts in each kind of attribute the stored form must keep: a title font, a list paragraph style,
// a struck-through recoloured run inside a list line, a paragraph with line spacing 4, and a last
// line in plain body attributes.
void storedFormRoundTrip() {
    using namespace TextConventions;
    const Attributes body = bodyAttributes(17);
    StyledText text(QStringLiteral("Title\n"), [&] {
        Attributes a = body;
        a.font = titleFont(17);
        return a;
    }());
    Attributes bullet = body;
    bullet.paragraphStyle = listParagraphStyle(1, QStringLiteral("\u2218 "), body);
    text.append(QStringLiteral("\u2218 item\n"), bullet);
    Attributes ticked = bullet;
    ticked.strikethrough = 1;
    ticked.foregroundColor = secondaryLabelColor();
    text.append(QStringLiteral("\u2611 "), bullet);
    text.append(QStringLiteral("done"), ticked);
    text.append(QStringLiteral("\n"), bullet);
    Attributes spaced = body;
    ParagraphStyle lineSpacing;
    lineSpacing.lineSpacing = 4;
    spaced.paragraphStyle = lineSpacing;
    text.append(QStringLiteral("\ta\n"), spaced);
    text.append(QStringLiteral("b"), body);
    // A failing check throws, so the dereferences of data and back are reached only when both are
    // present.
    const std::optional<QByteArray> data = RichTextEditor::data(text);
    expectTrue(QStringLiteral("stored form is made"), data.has_value());
    const std::optional<StyledText> back = RichTextEditor::load(*data);
    expectTrue(QStringLiteral("stored form loads"), back.has_value());
    expectEqual(QStringLiteral("stored form characters"), text.string(), back->string());
    // Equality of the whole styled text covers every attribute, not only the characters checked
    // just above.
    expectTrue(QStringLiteral("stored form attributes"), text == *back);
    const int spacedLine = int(text.string().indexOf(QLatin1Char('\t')));
    expectEqual(QStringLiteral("line spacing of the spaced line"), 4.0,
                back->attributesAt(spacedLine).paragraphStyle.value_or(ParagraphStyle{}).lineSpacing);
    // Expecting 0 on the last line shows that the spacing of the tab line does not spread to the
    // paragraph after it.
    expectEqual(QStringLiteral("line spacing of the last line"), 0.0,
                back->attributesAt(back->length() - 1).paragraphStyle.value_or(ParagraphStyle{}).lineSpacing);
}

void commentColouring() {
    {
        // Positions checked below: 0 is "select", 7 the "4" of "42", 11 the "f" of the call, and
        // 17 the second dash of "-- hi".
        StyledText line = monoText(QStringLiteral("select 42, f(x) -- hi"));
        bool inComment = false;
        AutoFormat::colorCode(line, {0, line.length()}, inComment);
        expectEqual(QStringLiteral("colour of \"select\""), QStringLiteral("systemPurpleColor"),
                    colorName(line, 0));
        expectEqual(QStringLiteral("colour of \"42\""), QStringLiteral("systemOrangeColor"),
                    colorName(line, 7));
        expectEqual(QStringLiteral("colour of \"f\""), QStringLiteral("systemBlueColor"),
                    colorName(line, 11));
        expectEqual(QStringLiteral("colour of \"-- hi\""), QStringLiteral("secondaryLabelColor"),
                    colorName(line, 17));
        expectEqual(QStringLiteral("no open comment after a line comment"), false, inComment);
    }
    {
        // The block comment opens on the first line and closes on the third; position 3 is the "C"
        // of CREATE, and the last position is the "D" of END.
        StyledText block = monoText(QStringLiteral("/*\nCREATE TABLE `T` (\n*/\nEND"));
        bool inComment = false;
        // inComment carries over from one call to the next, so colouring line by line lets the
        // open comment reach CREATE and end before END.
        for (const AutoFormat::Line& line : AutoFormat::lines(block))
            AutoFormat::colorCode(block, line.content, inComment);
        expectEqual(QStringLiteral("colour of \"CREATE\" inside a block comment"),
                    QStringLiteral("secondaryLabelColor"), colorName(block, 3));
        expectEqual(QStringLiteral("colour of \"END\" after the block comment"),
                    QStringLiteral("systemPurpleColor"), colorName(block, block.length() - 1));
        expectEqual(QStringLiteral("block comment closed"), false, inComment);
    }
    expectTrue(QStringLiteral("opensBlock(\"ThisProc: BEGIN\")"),
               AutoFormat::opensBlock(QStringLiteral("ThisProc: BEGIN")));
    expectTrue(QStringLiteral("opensBlock(\"if (a) {\")"),
               AutoFormat::opensBlock(QStringLiteral("if (a) {")));
    expectTrue(QStringLiteral("opensBlock(\"def f(x):\")"),
               AutoFormat::opensBlock(QStringLiteral("def f(x):")));
    // The "(" lies inside a trailing comment, so it must not count as opening a block.
    expectTrue(QStringLiteral("not opensBlock(\"SELECT 1; -- (\")"),
               !AutoFormat::opensBlock(QStringLiteral("SELECT 1; -- (")));
}

} // namespace nimbral::TextSelfTestGroups
