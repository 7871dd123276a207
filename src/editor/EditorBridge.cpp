#include "editor/EditorBridge.h"

#include "editor/NimbralTextView.h"
#include "store/NoteStore.h"
#include "text/AutoFormat.h"
#include "text/EditorCommands.h"
#include "text/TextConventions.h"

#include <QApplication>

namespace nimbral {

EditorBridge& EditorBridge::shared() {
    static EditorBridge* bridge = new EditorBridge;
    return *bridge;
}

NimbralTextView* EditorBridge::textView() const {
    return m_textView;
}

void EditorBridge::setTextView(NimbralTextView* view) {
    if (m_textView == view) return;
    m_textView = view;
    Q_EMIT textViewChanged();
}

void EditorBridge::flush() const {
    if (flushHandler) flushHandler();
}

void EditorBridge::attach(NoteStore& store) {
    store.setFlushHandler([this] { flush(); });
}

const Prefs& EditorBridge::prefs() const {
    Q_ASSERT_X(m_prefs, "EditorBridge::prefs", "no preferences were handed to the editors");
    return *m_prefs;
}

void EditorBridge::registerView(const QUuid& blockID, NimbralTextView* view) {
    m_registry.removeIf([](const auto& entry) { return entry.value().isNull(); });
    m_registry.insert(blockID, view);
}

NimbralTextView* EditorBridge::view(const QUuid& blockID) const {
    return m_registry.value(blockID);
}

void EditorBridge::focus(const QUuid& blockID, bool atStart) {
    NimbralTextView* v = view(blockID);
    if (!v) return;
    v->setFocus(Qt::OtherFocusReason);
    v->setSelectedRange({atStart ? 0 : v->textLength(), 0});
    v->ensureCursorVisible();
}

NimbralTextView* EditorBridge::activeTextView() const {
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
    if (change->undoName.isEmpty()) change->undoName = name;
    return view->apply(*change, range.location);
}

void EditorBridge::autoFormat() {
    NimbralTextView* view = activeTextView();
    if (!view || view->textLength() == 0) {
        QApplication::beep();
        return;
    }
    setTextView(view);
    const double fontSize = NimbralTextView::fontSize();
    runOnWholeText(tr("Auto Format"), [fontSize](const StyledText& text, TextRange selection) {
        return EditorCommands::autoFormat(text, selection, fontSize);
    });
    view->setFocus(Qt::OtherFocusReason);
}

} // namespace nimbral
