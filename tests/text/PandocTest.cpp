// Interoperability with an independent peer: Debian's pandoc reads the RTF we write and writes RTF
// we read.
#include "Samples.h"
#include "text/Rtf.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

QByteArray pandoc(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral("pandoc"), arguments);
    if (!process.waitForStarted(10000)) return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QString withoutWhitespace(const QString& s) {
    QString out;
    for (QChar c : s)
        if (!c.isSpace()) out += c;
    return out;
}

// The sample without what pandoc 2.17 cannot read: its RTF reader leaves characters beyond U+FFFF
// (surrogate pairs) as U+FFFD and writes attachment groups' file names as text.
StyledText pandocSample() {
    StyledText t = test::conventionsSample();
    const QString s = t.string();
    for (int i = t.length() - 1; i >= 0; --i) {
        if (s[i] == QChar(0xFFFC))
            t.remove({i, 1});
        else if (s[i].isLowSurrogate() && i > 0)
            t.remove({i - 1, 2}), --i;
    }
    return t;
}

} // namespace

TEST(Pandoc, readsOurRtfAsTheSameCharacters) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
        << "pandoc is not installed";
    const StyledText t = pandocSample();
    const QByteArray plain = pandoc({QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                     QStringLiteral("plain-strikeout"), QStringLiteral("--wrap=none")},
                                    Rtf::write(t));
    EXPECT_EQ(withoutWhitespace(QString::fromUtf8(plain)).toStdString(),
              withoutWhitespace(t.string()).toStdString());
}

// Like the macOS text system, we end a paragraph with "\\" and a line feed, which pandoc reads as a
// line break: each paragraph arrives as one line.
TEST(Pandoc, ourRtfKeepsLinesForPandoc) {
    StyledText t(QStringLiteral("first paragraph\nsecond \u2192 one\nthird \u20ac\n"),
                 RichTextEditor::defaultAttributes());
    const QByteArray plain =
        pandoc({QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("plain")},
               Rtf::write(t));
    const QStringList paragraphs = QString::fromUtf8(plain).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(paragraphs.size(), 3) << plain.toStdString();
    EXPECT_EQ(paragraphs[1].trimmed(), QStringLiteral("second \u2192 one"));
}

TEST(Pandoc, rtfThatPandocWritesLoadsWithBoldItalicsAndParagraphs) {
    const QByteArray markdown =
        "Hello **bold** and *italic* words.\n\n"
        "Second paragraph with caf\xc3\xa9, \xe2\x86\x92 and \xe6\x97\xa5\xe6\x9c\xac.\n\n"
        "A [link](https://example.org/) here.\n";
    const QByteArray rtf = pandoc({QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"),
                                   QStringLiteral("rtf"), QStringLiteral("-s")},
                                  markdown);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    const std::optional<StyledText> t = RichTextEditor::load(rtf);
    ASSERT_TRUE(t);
    const QString s = t->string();
    const QStringList paragraphs = s.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(paragraphs.size(), 3) << s.toStdString();
    EXPECT_EQ(paragraphs[0], QStringLiteral("Hello bold and italic words."));
    EXPECT_EQ(paragraphs[1], QStringLiteral("Second paragraph with caf\u00e9, \u2192 and \u65e5\u672c."));
    EXPECT_TRUE(t->fontAt(int(s.indexOf(QLatin1String("bold"))))->isBold());
    EXPECT_FALSE(t->fontAt(int(s.indexOf(QLatin1String("bold"))))->isItalic());
    EXPECT_TRUE(t->fontAt(int(s.indexOf(QLatin1String("italic"))))->isItalic());
    EXPECT_FALSE(t->fontAt(int(s.indexOf(QLatin1String("Hello"))))->isBold());
    EXPECT_FALSE(t->fontAt(int(s.indexOf(QLatin1String("words"))))->isItalic());
    EXPECT_EQ(t->attributesAt(int(s.indexOf(QLatin1String("link")))).link,
              QStringLiteral("https://example.org/"));
    // pandoc's paragraphs have 9 points of spacing after (\sa180).
    EXPECT_EQ(t->attributesAt(0).paragraphStyle.value_or(ParagraphStyle{}).paragraphSpacing, 9);
}
