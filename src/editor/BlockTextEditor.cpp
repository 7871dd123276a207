/*
 * Builds a text block's editor: a text view in a zero-margin layout, loaded from the stored text.
 * It adds a rich text coordinator for editing and a block coordinator for title styling,
 * navigation and height. The widget's fixed height follows the coordinator's measured height, and
 * heightChanged announces it. The first measurement and the autofocus wait one pass of the event
 * loop.
 */
#include "editor/BlockTextEditor.h"

#include "editor/BlockTextCoordinator.h"
#include "editor/BlockTextView.h"
#include "editor/EditorBridge.h"
#include "editor/RichTextCoordinator.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"

#include <QTimer>
#include <QVBoxLayout>

namespace nimbral {

BlockTextEditor::BlockTextEditor(const Block& block, TextBindings bindings, NoteStore* store, QWidget* parent)
    : QWidget(parent)
    , m_view(new BlockTextView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->resize(400, 34);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setTextInsets(18, 6);
    setFixedHeight(int(BlockTextCoordinator::minimumHeight));

    m_view->loadStored(block.rtfd, block.preview);

    m_text = new RichTextCoordinator(m_view, std::move(bindings));
    m_block = new BlockTextCoordinator(m_view, m_text, block.id);
    m_block->setHeight = [this](double h) {
        setFixedHeight(int(std::ceil(h)));
        Q_EMIT heightChanged(h);
    };
    m_block->observe(*m_view);
    // The guarded pointer makes a focus event after the coordinator is gone do nothing.
    m_view->onFocus = [coordinator = QPointer(m_block)] {
        if (coordinator) coordinator->didFocus();
    };
    // Styling the title of the loaded text is part of loading, not an edit.
    m_view->loadQuietly([&] { m_block->setTitleBlock(block.isTitleBlock); });
    EditorBridge::shared().registerView(block.id, m_view);

    // With the coordinator as context, the call is dropped if the coordinator is destroyed first.
    // The focus is taken only when no store was given or the editor pane has the focus, and then
    // the caret goes to the end.
    QTimer::singleShot(0, m_block, [this, autoFocus = block.autoFocus, store = QPointer(store)] {
        m_block->measure();
        if (autoFocus && (!store || store->focusedPane() == Pane::editor)) {
            m_view->setFocus(Qt::OtherFocusReason);
            m_view->moveCursor(QTextCursor::End);
        }
    });
}

void BlockTextEditor::update(TextBindings bindings, std::function<bool(BlockNav)> onNavigate,
                             std::function<void()> onDeleteEmpty, bool isTitleBlock) {
    m_text->setParent(std::move(bindings));
    m_block->onNavigate = std::move(onNavigate);
    m_block->onDeleteEmpty = std::move(onDeleteEmpty);
    m_block->setTitleBlock(isTitleBlock);
    m_view->setInsertionPointColor(EditorBridge::shared().prefs().accent());
}

void BlockTextEditor::reload(const std::optional<QByteArray>& rtfd, const QString& preview) {
    m_text->dropPendingWriteBack();
    // Restyling the title is part of the replacement, so the reloaded text keeps the title font.
    m_view->replaceWithStored(rtfd, preview, [this] {
        if (m_block->isTitleBlock()) m_block->styleTitle(*m_view);
    });
}

double BlockTextEditor::height() const {
    return m_block->height();
}

} // namespace nimbral
