/*
 * Shared sample notes for the text tests. It provides a tiny in-memory PNG for attachments, a
 * conventions sample holding every line kind, and expectSame, which reports where two styled texts
 * first differ. The sample takes its list and code paragraph styles from SampleStyles, whose
 * defaults call TextConventions and AutoFormat but which a caller can replace with fixed lengths.
 * Code lines are appended first and coloured afterwards, carrying comment state from line to line.
 */
#pragma once

#include "text/CodeLines.h"
#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QBuffer>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace nimbral::test {

// A 6×4 red image saved as PNG into memory through a QBuffer. The stored-form tests call it again
// and compare the bytes with the attachment entry.
inline QByteArray smallPng() {
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Where the sample's list and code paragraph styles come from. Both measure text in the installed
// fonts; a golden file takes fixed ones instead, so that its bytes do not depend on the machine.
struct SampleStyles {
    // Receives the nesting depth, the marker with its trailing space, and the attributes the
    // marker is drawn in.
    std::function<ParagraphStyle(int depth, const QString& marker, const Attributes& markerAttributes)> list =
        [](int depth, const QString& marker, const Attributes& markerAttributes) {
            return TextConventions::listParagraphStyle(depth, marker, markerAttributes);
        };
    // Receives the mono font and one code line, which may begin with spaces or tabs.
    std::function<ParagraphStyle(const FontDescription& mono, const QString& line)> code =
        AutoFormat::codeParagraph;
};

// A styled text made of every line kind of the conventions, code lines with their
// paragraph style and colours, a link and an image attachment.
inline StyledText conventionsSample(double size = 17, const SampleStyles& styles = {}) {
    using namespace TextConventions;
    // Every attribute derives from the body at size, so a call with 12 or 30 scales the whole
    // note.
    const Attributes body = bodyAttributes(size);
    StyledText t;
    // Appends in order. Each string carries its own newline, so paragraphs end exactly where the
    // strings say.
    auto line = [&](const QString& s, const Attributes& a) { t.append(s, a); };
    Attributes title = body;
    title.font = titleFont(size);
    line(QStringLiteral("Trip plan\n"), title);
    Attributes heading = body;
    heading.font = headingFont(1, size);
    ParagraphStyle headingStyle;
    // Headings get 8 points before. The second heading reuses this style with a smaller heading
    // font.
    headingStyle.paragraphSpacingBefore = 8;
    heading.paragraphStyle = headingStyle;
    line(QStringLiteral("Budget\n"), heading);
    heading.font = headingFont(2, size);
    line(QStringLiteral("Days\n"), heading);
    // Bullets at depth 0, 1 and 2 and a smart glyph.
    for (int depth = 0; depth < 3; ++depth) {
        // levelGlyph gives each depth its own marker glyph.
        const QString marker = levelGlyph(depth) + QLatin1Char(' ');
        Attributes a = body;
        a.paragraphStyle = styles.list(depth, marker, body);
        line(marker + QStringLiteral("passport %1\n").arg(depth), a);
    }
    {
        Attributes glyph = body;
        glyph.font = body.font->withBold();
        // The glyph is bold and in its kind colour. The rest of the line keeps the body font but
        // reuses the glyph's paragraph style, so the whole line has one paragraph style.
        glyph.foregroundColor = *kindColor(QChar(0x2192));
        const QString marker = QStringLiteral("\u2192 ");
        glyph.paragraphStyle = styles.list(0, marker, glyph);
        Attributes rest = body;
        rest.paragraphStyle = glyph.paragraphStyle;
        line(QStringLiteral("\u2192"), glyph);
        line(QStringLiteral(" call the bank\n"), rest);
    }
    // Check boxes, one ticked.
    {
        Attributes a = body;
        a.paragraphStyle = styles.list(0, QStringLiteral("\u2610 "), body);
        line(QStringLiteral("\u2610 charger\n"), a);
        // The ticked box keeps the list attributes, its text is struck through in the secondary
        // colour, and the newline goes back to the list attributes.
        line(QStringLiteral("\u2611 "), a);
        Attributes done = a;
        done.strikethrough = 1;
        done.foregroundColor = secondaryLabelColor();
        line(QStringLiteral("tickets"), done);
        line(QStringLiteral("\n"), a);
    }
    {
        Attributes a = body;
        // A numbered item that begins at 3 rather than 1.
        a.paragraphStyle = styles.list(0, QStringLiteral("3. "), body);
        line(QStringLiteral("3. pack\n"), a);
    }
    {
        Attributes a = body;
        a.foregroundColor = secondaryLabelColor();
        line(ruleText() + QLatin1Char('\n'), a);
    }
    {
        Attributes bold = body;
        bold.font = body.font->withBold();
        line(QStringLiteral("Sam:"), bold);
        line(QStringLiteral(" call back "), body);
        Attributes italic = body;
        // italic is set through the font optional, which already holds the body font copied from
        // body.
        italic.font->italic = true;
        line(QStringLiteral("soon"), italic);
        line(QStringLiteral(", "), body);
        line(QStringLiteral("Total"), bold);
        line(QStringLiteral(" is 40, run "), body);
        Attributes mono = body;
        mono.font = monoFont(size);
        line(QStringLiteral("npm i"), mono);
        line(QStringLiteral(" and read "), body);
        Attributes link = body;
        // A link with a query, percent codes and braces, which tests how the URL is escaped in the
        // field instruction.
        link.link = QStringLiteral("https://example.org/a?b=c&d=%22e%22#{x}");
        line(QStringLiteral("the site"), link);
        // Accented and wide characters, one character beyond U+FFFF, literal braces, a backslash
        // and a tab: each needs escaping or encoding in RTF.
        line(QStringLiteral(" caf\u00e9 \u65e5\u672c \U0001F600 {x} \\ \ttab\n"), body);
    }
    // Code lines with the code paragraph style, coloured.
    {
        const FontDescription mono = monoFont(size);
        // The empty string makes a blank code line, and the block comment spans two lines.
        const QStringList code{QStringLiteral("SELECT id, f(x) FROM t -- note"), QStringLiteral("/* start"),
                               QStringLiteral("  inside */"), QString(),
                               QStringLiteral("\tgit commit -m \"x\"")};
        // Marks where the code begins, so the colouring below touches only these lines.
        const int start = t.length();
        for (const QString& c : code) {
            Attributes a = body;
            a.font = mono;
            a.paragraphStyle = styles.code(mono, c);
            line(c + QLatin1Char('\n'), a);
        }
        // inComment carries an open block comment into the next line, so lines must be coloured in
        // order.
        bool inComment = false;
        for (const AutoFormat::Line& l : AutoFormat::lines(t))
            if (l.full.location >= start) AutoFormat::colorCode(t, l.content, inComment);
    }
    {
        Attributes a = body;
        Attachment image;
        image.fileName = QStringLiteral("Pasted Graphic.png");
        image.contents = smallPng();
        // 120×80 is the display size, separate from the 6×4 pixels of the image.
        image.width = 120;
        image.height = 80;
        a.attachment = image;
        // The object replacement character carries the attachment attribute.
        line(QString(QChar(0xFFFC)), a);
        // The leading newline ends the attachment's paragraph, and the last line has no newline.
        line(QStringLiteral("\nlast line"), body);
    }
    return t;
}

inline void expectSame(const StyledText& expected, const StyledText& actual) {
    EXPECT_EQ(expected.string(), actual.string());
    if (expected == actual) return;
    // Splitting the debug descriptions at each closing brace gives one piece per run, so the first
    // unequal piece shows the first differing run.
    const QStringList a = expected.debugDescription().split(QLatin1Char('}'));
    const QStringList b = actual.debugDescription().split(QLatin1Char('}'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i)) {
            ADD_FAILURE() << "first difference:\nexpected " << a.value(i).toStdString() << "\nactual   "
                          << b.value(i).toStdString();
            return;
        }
    }
    // Equal descriptions can still hide unequal attributes, so each character is compared, and the
    // failure names which fields differ.
    for (int i = 0; i < expected.length(); ++i) {
        const Attributes& x = expected.attributesAt(i);
        const Attributes& y = actual.attributesAt(i);
        if (!(x == y)) {
            ADD_FAILURE() << "attributes differ at " << i << ": font " << (x.font == y.font) << " fg "
                          << (x.foregroundColor == y.foregroundColor) << " bg "
                          << (x.backgroundColor == y.backgroundColor) << " para "
                          << (x.paragraphStyle == y.paragraphStyle) << " strike "
                          << (x.strikethrough == y.strikethrough) << " ul " << (x.underline == y.underline)
                          << " link " << (x.link == y.link) << " att " << (x.attachment == y.attachment);
            return;
        }
    }
    // Reached when every character's attributes match, so the texts differ only in where their
    // runs break.
    ADD_FAILURE() << "texts differ in their runs only";
}

} // namespace nimbral::test
