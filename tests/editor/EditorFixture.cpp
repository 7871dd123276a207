/*
 * Helpers for editor tests. open builds a shown, focused view whose coordinator writes into a
 * shared recorder. The other helpers type, press keys, place the caret and read back the view's
 * text or the last stored write.
 */
#include "EditorFixture.h"

#include "text/RichTextEditor.h"
#include "text/TextConventions.h"

#include <QTest>

namespace nimbral::test {

TextBindings bindings(const std::shared_ptr<WriteRecorder>& recorder) {
    // Each binding captures the shared pointer by value, so the recorder stays alive for writes
    // from a view that outlives the test.
    return {[recorder](const std::optional<QByteArray>& data) {
                ++recorder->rtfdWrites;
                recorder->rtfd = data;
            },
            [recorder](const QString& text) {
                ++recorder->previewWrites;
                recorder->preview = text;
            }};
}

void EditorFixture::open(const StyledText& text) {
    view = new NimbralTextView;
    view->resize(500, 400);
    view->setStyledText(text);
    // Typing continues in the style of the last character, or in the default attributes when the
    // text is empty.
    view->setTypingAttributes(text.isEmpty() ? RichTextEditor::defaultAttributes(NimbralTextView::fontSize())
                                             : text.attributesAt(text.length() - 1));
    coordinator = new RichTextCoordinator(view, bindings(recorder));
    view->show();
    view->activateWindow();
    view->setFocus();
    view->moveCursor(QTextCursor::End);
}

void EditorFixture::TearDown() {
    delete view;
    // Handles events still pending after the view is deleted before the next test starts.
    QCoreApplication::processEvents();
}

StyledText EditorFixture::body(const QString& text) {
    return StyledText(text, RichTextEditor::defaultAttributes(NimbralTextView::fontSize()));
}

StyledText EditorFixture::code(const QString& text) {
    Attributes a = RichTextEditor::defaultAttributes(NimbralTextView::fontSize());
    a.font = TextConventions::monoFont(NimbralTextView::fontSize());
    return StyledText(text, a);
}

void EditorFixture::type(const QString& text) {
    QTest::keyClicks(view, text);
}

void EditorFixture::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(view, key, modifiers);
}

void EditorFixture::caretAt(int position) {
    view->setSelectedRange({position, 0});
}

QString EditorFixture::text() const {
    return view->styledText().string();
}

StyledText EditorFixture::stored() const {
    // Empty when nothing has been written or when the written data fails to load.
    if (!recorder->rtfd) return {};
    return RichTextEditor::load(*recorder->rtfd).value_or(StyledText());
}

} // namespace nimbral::test
