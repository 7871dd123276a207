/*
 * Pastes and copies through a text view opened by the editor fixture, driving Ctrl+V,
 * pasteWithFormatting and copy against the system clipboard. Plain Ctrl+V takes only the
 * clipboard's plain text or image and gives it the attributes of the text around it, body or code.
 * Pasting with formatting reads HTML, then RTF, and falls back to plain text. The cases also check
 * that one Undo takes a paste back.
 */
#include "EditorFixture.h"
#include "text/RichTextEditor.h"
#include "text/Rtf.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>

using namespace nimbral;
using namespace nimbral::test;

namespace {

class Paste : public EditorFixture {
protected:
    // The clipboard takes ownership of the mime data, which is why each case passes a new
    // QMimeData and never deletes it.
    static void setClipboard(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }
    void paste() { key(Qt::Key_V, Qt::ControlModifier); }
};

TEST_F(Paste, plainTextIntoCodeStaysCodeAndIsOneUndoStep) {
    const StyledText before = code(QStringLiteral("let x = 1"));
    open(before);
    auto* data = new QMimeData;
    // The CRLF becomes a single newline and the HTML is ignored, as the expected string shows.
    data->setText(QStringLiteral(" + 2\r\nlet y = x"));
    data->setHtml(QStringLiteral("<b>ignored</b>"));
    setClipboard(data);
    paste();
    const StyledText after = view->styledText();
    ASSERT_EQ(after.string(), QStringLiteral("let x = 1 + 2\nlet y = x"));
    // Every character, old and pasted, must stay fixed-pitch.
    for (int i = 0; i < after.length(); ++i)
        EXPECT_TRUE(after.fontAt(i)->isFixedPitch()) << i;
    EXPECT_EQ(view->selectedRange(), (TextRange{after.length(), 0}));
    EXPECT_EQ(view->undoActionName(), QStringLiteral("Paste"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->styledText(), before);
}

TEST_F(Paste, plainTextIntoProseTakesTheBodyAttributes) {
    StyledText before = body(QStringLiteral("Title "));
    // The title is 26-point bold; the pasted lines must not inherit that but take plain body
    // attributes.
    before.addAttribute(AttributeKey::font, FontDescription::system(26, FontDescription::bold), {0, 6});
    open(before);
    QGuiApplication::clipboard()->setText(QStringLiteral("two\nlines"));
    paste();
    EXPECT_EQ(view->styledText(), before + body(QStringLiteral("two\nlines")));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->styledText(), before);
}

TEST_F(Paste, anImageBecomesAnAttachment) {
    open(body(QStringLiteral("Photo: ")));
    QImage image(12, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setText(QStringLiteral("not this"));
    setClipboard(data);
    paste();
    const StyledText after = view->styledText();
    // The image becomes one object replacement character at position 7 that carries the
    // attachment; the clipboard's text is not pasted.
    ASSERT_EQ(after.string(), QStringLiteral("Photo: ") + QChar(0xFFFC));
    const std::optional<Attachment> attachment = after.attributesAt(7).attachment;
    ASSERT_TRUE(attachment);
    EXPECT_EQ(QImage::fromData(attachment->contents).size(), QSize(12, 8));
    EXPECT_EQ(attachment->width, 12);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), QStringLiteral("Photo: "));
}

TEST_F(Paste, withFormattingReadsHtmlThenRtfAsNoteText) {
    struct Case {
        const char* type;
        QByteArray data;
        QString expected;
    };
    // RTF written from a 24-point bold heading, to check that the heading's size survives the trip
    // through the clipboard.
    StyledText rtfSource(QStringLiteral("Heading\nbody text"), RichTextEditor::defaultAttributes(12));
    rtfSource.addAttribute(AttributeKey::font, FontDescription::system(24, FontDescription::bold), {0, 7});
    const std::vector<Case> cases = {
        {"text/html", "<h2>Logins</h2><ul><li>one</li></ul><ol><li>first</li></ol>",
         QStringLiteral("Logins\n• one\n1. first")},
        {"text/rtf", Rtf::write(rtfSource), QStringLiteral("Heading\nbody text")},
        {"application/rtf", Rtf::write(rtfSource), QStringLiteral("Heading\nbody text")},
    };
    for (const Case& c : cases) {
        open(body(QStringLiteral("x")));
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(c.type), c.data);
        data->setText(QStringLiteral("plain fallback"));
        setClipboard(data);
        view->pasteWithFormatting();
        EXPECT_EQ(text(), QStringLiteral("x") + c.expected) << c.type;
        // Position 1 is the first pasted character, just after "x".
        EXPECT_GE(view->styledText().fontAt(1)->pointSize(), 18) << c.type; // the heading keeps its size
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), QStringLiteral("x")) << c.type;
        delete view;
    }
}

TEST_F(Paste, withFormattingFallsBackToPlainText) {
    open(body(QString()));
    QGuiApplication::clipboard()->setText(QStringLiteral("just text"));
    view->pasteWithFormatting();
    EXPECT_EQ(view->styledText(), body(QStringLiteral("just text")));
}

TEST_F(Paste, copyOffersPlainTextHtmlAndRtf) {
    StyledText t = body(QStringLiteral("bold and code"));
    t.addAttribute(AttributeKey::font,
                   FontDescription::system(NimbralTextView::fontSize(), FontDescription::bold), {0, 4});
    open(t);
    view->selectAll();
    view->copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), QStringLiteral("bold and code"));
    EXPECT_TRUE(data->html().contains(QStringLiteral("bold")));
    const std::optional<StyledText> rtf = Rtf::read(data->data(QStringLiteral("text/rtf")));
    ASSERT_TRUE(rtf);
    // The RTF read back equals the original styled text, so the bold survives the copy.
    EXPECT_EQ(*rtf, t);
    // Pasting our own copy back with plain Ctrl+V gives plain text.
    caretAt(t.length());
    paste();
    EXPECT_EQ(view->styledText(), t + body(QStringLiteral("bold and code")));
}

} // namespace
