/*
 * Hosts one rich text view that fills the widget, loads the stored styled text into it and hands
 * it to a coordinator that writes back through the bindings. Creating the view makes it the shared
 * bridge's text view and flush target. A deferred step then focuses it with the caret at the end.
 */
#include "editor/RichTextEditorView.h"

#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "editor/RichTextCoordinator.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"

#include <QTimer>
#include <QVBoxLayout>

namespace nimbral {

RichTextEditorView::RichTextEditorView(const std::optional<QByteArray>& rtfd, TextBindings bindings,
                                       NoteStore* store, QWidget* parent)
    : QWidget(parent)
    , m_view(new NimbralTextView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_view->loadStored(rtfd);

    m_coordinator = new RichTextCoordinator(m_view, std::move(bindings));
    EditorBridge& bridge = EditorBridge::shared();
    bridge.setTextView(m_view);
    bridge.flushHandler = [coordinator = QPointer(m_coordinator)] {
        if (coordinator) coordinator->flush();
    };
    // Deferred to the event loop. It skips focusing when a store says another pane has focus, and
    // focuses anyway when there is no store.
    QTimer::singleShot(0, m_view, [view = m_view, store = QPointer(store)] {
        if (store && store->focusedPane() != Pane::editor) return;
        view->setFocus(Qt::OtherFocusReason);
        view->moveCursor(QTextCursor::End);
    });
}

void RichTextEditorView::update(TextBindings bindings) {
    m_coordinator->setParent(std::move(bindings));
    m_view->setInsertionPointColor(EditorBridge::shared().prefs().accent());
}

} // namespace nimbral
