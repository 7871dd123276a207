/*
 * Keeps the one bridge between commands and text views: the current view, a weak registry of views
 * by block id, the preferences and the flush callback. Commands go through run or runOnWholeText
 * to runOn, which gives a command the styled text of a range and the selection made relative to
 * that range, then applies the returned change at the range's start as one named undo step. The
 * formatting commands wrap their EditorCommands call in runWithTyping, which reads the view's
 * typing attributes and the body font size before the command runs. Registry entries are
 * QPointers, so a destroyed view reads as null until the next registration prunes it.
 */
#include "editor/EditorBridge.h"

#include "editor/NimbralTextView.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "text/AutoFormat.h"
#include "text/EditorCommands.h"
#include "text/TextConventions.h"

#include <QApplication>

namespace nimbral {

EditorBridge& EditorBridge::shared() {
    // Made on the first call and never deleted, so the bridge is not destroyed while windows and
    // views are torn down.
    static EditorBridge* bridge = new EditorBridge;
    return *bridge;
}

NimbralTextView* EditorBridge::textView() const {
    return m_textView;
}

void EditorBridge::setTextView(NimbralTextView* view) {
    // Setting the same view again emits nothing, so listeners refresh only on a real change.
    if (m_textView == view) return;
    m_textView = view;
    Q_EMIT textViewChanged();
}

void EditorBridge::flush() const {
    // With no handler set, a flush does nothing.
    if (flushHandler) flushHandler();
}

void EditorBridge::attach(NoteStore& store) {
    // Capturing `this` holds because the shared bridge is never deleted.
    store.setFlushHandler([this] { flush(); });
}

void EditorBridge::setPrefs(const Prefs& prefs) {
    m_prefs = &prefs;
}

const Prefs& EditorBridge::prefs() const {
    // m_prefs is a QPointer, so it is null both when no preferences were handed over and when they
    // were destroyed; the assertion reports that in debug builds.
    Q_ASSERT_X(m_prefs, "EditorBridge::prefs", "no preferences were handed to the editors");
    return *m_prefs;
}

void EditorBridge::registerView(const QUuid& blockID, NimbralTextView* view) {
    // Dead entries are pruned before the insert, so views that were destroyed do not pile up;
    // inserting an id that is already there replaces its view.
    m_registry.removeIf([](const auto& entry) { return entry.value().isNull(); });
    m_registry.insert(blockID, view);
}

NimbralTextView* EditorBridge::view(const QUuid& blockID) const {
    return m_registry.value(blockID);
}

std::optional<QUuid> EditorBridge::blockOf(const NimbralTextView* view) const {
    if (!view) return std::nullopt;
    // A linear search over the hash; a view registered under two ids yields whichever id the hash
    // iterates first.
    for (auto it = m_registry.cbegin(); it != m_registry.cend(); ++it)
        if (it.value() == view) return it.key();
    return std::nullopt;
}

void EditorBridge::focus(const QUuid& blockID, bool atStart) {
    NimbralTextView* v = view(blockID);
    if (!v) return;
    v->setFocus(Qt::OtherFocusReason);
    // A collapsed selection at offset 0 or at the text length puts the caret at the start or the
    // end.
    v->setSelectedRange({atStart ? 0 : v->textLength(), 0});
    v->ensureCursorVisible();
}

NimbralTextView* EditorBridge::activeTextView() const {
    // The current view is used only while it exists and its window is visible; otherwise the
    // longest text among visible registered views wins, and on a tie the one met first stays
    // (lengths 5, 12, 12 give the first 12).
    if (m_textView && m_textView->window()->isVisible()) return m_textView;
    NimbralTextView* longest = nullptr;
    for (const QPointer<NimbralTextView>& v : m_registry) {
        if (!v || !v->window()->isVisible()) continue;
        if (!longest || v->textLength() > longest->textLength()) longest = v;
    }
    return longest;
}

bool EditorBridge::run(const QString& name, const ParagraphCommand& command) {
    NimbralTextView* v = m_textView;
    // The command gets the whole paragraphs that cover the selection, not just the selected
    // characters.
    return v && runOn(v, v->paragraphRange(v->selectedRange()), name, command);
}

bool EditorBridge::runOnWholeText(const QString& name, const ParagraphCommand& command) {
    NimbralTextView* v = m_textView;
    return v && runOn(v, {0, v->textLength()}, name, command);
}

bool EditorBridge::runOn(NimbralTextView* view, TextRange range, const QString& name,
                         const ParagraphCommand& command) {
    const TextRange selection = view->selectedRange();
    std::optional<TextChange> change =
        command(view->styledText(range), {selection.location - range.location, selection.length});
    if (!change) return false;
    // A change that names its own undo step keeps that name; `name` is only the fallback.
    if (change->undoName.isEmpty()) change->undoName = name;
    // A refused apply returns false and skips the repaint.
    if (!view->apply(*change, range.location)) return false;
    view->viewport()->update(); // the empty code line at the caret may have come or gone
    return true;
}

void EditorBridge::autoFormat() {
    NimbralTextView* view = activeTextView();
    if (!view || view->textLength() == 0) {
        QApplication::beep();
        return;
    }
    // Making the found view current is needed because runOnWholeText acts on m_textView, which may
    // have been null or in a hidden window.
    setTextView(view);
    const double fontSize = NimbralTextView::fontSize();
    // The font size is read once and captured by value for the command.
    runOnWholeText(tr("Auto Format"), [fontSize](const StyledText& text, TextRange selection) {
        return EditorCommands::autoFormat(text, selection, fontSize);
    });
    // Keyboard focus goes back to the view once the command ran.
    view->setFocus(Qt::OtherFocusReason);
}

} // namespace nimbral

namespace nimbral {

void EditorBridge::runWithTyping(const QString& name, const TypingCommand& command) {
    NimbralTextView* view = m_textView;
    if (!view) return;
    // Typing attributes and font size are read before run; capturing them by reference is fine
    // because run calls the command before it returns.
    const Attributes typing = view->typingAttributes();
    const double fontSize = NimbralTextView::fontSize();
    run(name, [&](const StyledText& paragraphs, TextRange selection) {
        return command(paragraphs, selection, typing, fontSize);
    });
}

void EditorBridge::setParagraphFont(const FontDescription& font) {
    runWithTyping(tr("Font"),
                  [&](const StyledText& text, TextRange selection, const Attributes& typing, double) {
                      return EditorCommands::setParagraphFont(text, selection, typing, font);
                  });
}

void EditorBridge::toggleList(ListStyle style) {
    // Every style other than bullet and numbered is named as a checkbox list.
    const QString name = style == ListStyle::bullet     ? tr("Bulleted List")
                         : style == ListStyle::numbered ? tr("Numbered List")
                                                        : tr("Checkbox List");
    runWithTyping(name,
                  [style](const StyledText& text, TextRange selection, const Attributes& typing, double) {
                      return EditorCommands::toggleList(text, selection, typing, style);
                  });
}

void EditorBridge::codeBlock() {
    // EditorCommands::codeBlock already has the TypingCommand signature, so it is passed as is.
    runWithTyping(tr("Code Block"), &EditorCommands::codeBlock);
}

void EditorBridge::insertDate() {
    NimbralTextView* view = m_textView;
    if (!view) return;
    view->setFocus(Qt::OtherFocusReason);
    runWithTyping(
        tr("Insert Date"), [](const StyledText&, TextRange selection, const Attributes& typing, double) {
            // The time is read when the command runs, and the result is always wrapped, so this
            // command never declines to change.
            return std::optional(EditorCommands::insertDate(selection, typing, QDateTime::currentDateTime()));
        });
}

void EditorBridge::toggleTrait(AutoFormat::FontTrait trait, const QString& name) {
    runWithTyping(name, [trait](const StyledText& text, TextRange selection, const Attributes& typing,
                                double fontSize) {
        // Bold and italic are the only trait toggles here that use the font size.
        return EditorCommands::toggleTrait(text, selection, typing, trait, fontSize);
    });
}

void EditorBridge::toggleBold() {
    toggleTrait(AutoFormat::FontTrait::bold, tr("Bold"));
}

void EditorBridge::toggleItalic() {
    toggleTrait(AutoFormat::FontTrait::italic, tr("Italic"));
}

void EditorBridge::toggleLineAttribute(AttributeKey key, const QString& name) {
    runWithTyping(name, [key](const StyledText& text, TextRange selection, const Attributes& typing, double) {
        return EditorCommands::toggleLineAttribute(text, selection, typing, key);
    });
}

void EditorBridge::toggleUnderline() {
    toggleLineAttribute(AttributeKey::underline, tr("Underline"));
}

void EditorBridge::toggleStrikethrough() {
    toggleLineAttribute(AttributeKey::strikethrough, tr("Strikethrough"));
}

void EditorBridge::adjustSize(double points) {
    runWithTyping(
        points < 0 ? tr("Smaller") : tr("Bigger"),
        [points](const StyledText& text, TextRange selection, const Attributes& typing, double fontSize) {
            return EditorCommands::adjustSize(text, selection, typing, points, fontSize);
        });
}

void EditorBridge::align(TextAlignment alignment) {
    runWithTyping(tr("Align"),
                  [alignment](const StyledText& text, TextRange selection, const Attributes& typing, double) {
                      return EditorCommands::align(text, selection, typing, alignment);
                  });
}

void EditorBridge::clearFormatting() {
    runWithTyping(tr("Clear Formatting"),
                  [](const StyledText& text, TextRange selection, const Attributes&, double fontSize) {
                      return EditorCommands::clearFormatting(text, selection, fontSize);
                  });
}

void EditorBridge::adjustLineSpacing(double points) {
    runWithTyping(tr("Line Spacing"),
                  [points](const StyledText& text, TextRange selection, const Attributes& typing, double) {
                      return EditorCommands::adjustLineSpacing(text, selection, typing, points);
                  });
}

void EditorBridge::indent() {
    runWithTyping(tr("Indent"), [](const StyledText& text, TextRange selection, const Attributes& typing,
                                   double) { return EditorCommands::indent(text, selection, typing, true); });
}

void EditorBridge::outdent() {
    runWithTyping(tr("Outdent"),
                  [](const StyledText& text, TextRange selection, const Attributes& typing, double) {
                      return EditorCommands::indent(text, selection, typing, false);
                  });
}

void EditorBridge::apply(AttributeKey key, const AttributeValue& value, const QString& name) {
    // key and value are captured by reference; they outlive the call because run is synchronous.
    runWithTyping(name, [&](const StyledText& text, TextRange selection, const Attributes& typing, double) {
        return EditorCommands::apply(text, selection, typing, key, value);
    });
}

void EditorBridge::setHighlight(const std::optional<Color>& color) {
    // No colour is passed on as a default-constructed AttributeValue.
    apply(AttributeKey::backgroundColor, color ? AttributeValue(*color) : AttributeValue(), tr("Highlight"));
}

void EditorBridge::setTextColor(const std::optional<Color>& color) {
    apply(AttributeKey::foregroundColor, color ? AttributeValue(*color) : AttributeValue(), tr("Text Color"));
}

void EditorBridge::setFont(const FontDescription& font) {
    apply(AttributeKey::font, font, tr("Font"));
}

void EditorBridge::insertAsTyped(const QString& text) {
    NimbralTextView* view = m_textView;
    if (!view) return;
    view->setFocus(Qt::OtherFocusReason);
    const TextRange selection = view->selectedRange();
    // The caret lands after the inserted text: selection {10, 4} replaced by "abc" puts it at 13;
    // the result of apply is not checked.
    const int end = selection.location + int(text.size());
    view->apply(
        TextChange{selection, StyledText(text, view->typingAttributes()), {end, 0}, {}, std::nullopt});
    view->ensureCursorVisible();
}

} // namespace nimbral
