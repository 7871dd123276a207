#include "editor/DocumentEditor.h"

#include "editor/BlockTextCoordinator.h"
#include "editor/BlockTextEditor.h"
#include "editor/BlockTextView.h"
#include "editor/BlockView.h"
#include "editor/EditorBridge.h"
#include "editor/RichTextCoordinator.h"
#include "editor/SlashMenu.h"
#include "model/DocumentBlocks.h"
#include "store/NoteStore.h"
#include "viewstyle/ScrollBarStyle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace nimbral {

namespace {

// The empty space under the last block; a click there continues the document.
class EndArea : public QWidget {
public:
    EndArea(std::function<void()> clicked, QWidget* parent)
        : QWidget(parent)
        , m_clicked(std::move(clicked)) {
        setMinimumHeight(160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setCursor(Qt::IBeamCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

constexpr int focusEndDelayMs = 80;

} // namespace

DocumentEditor::DocumentEditor(NoteStore& store, const QUuid& noteID, QWidget* parent)
    : QScrollArea(parent)
    , m_store(store)
    , m_note(store.binding(noteID))
    , m_column(new QWidget)
    , m_layout(new QVBoxLayout(m_column)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBarStyle::makeThin(*this);
    viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);
    m_layout->setContentsMargins(0, 6, 0, 6);
    m_layout->setSpacing(8);
    m_endArea = new EndArea([this] { focusEnd(); }, m_column);
    m_layout->addWidget(m_endArea);
    setWidget(m_column);

    Note note = m_note.get();
    if (note.blocks.isEmpty()) {
        note.ensureBlocks();
        if (note.blocks.isEmpty()) note.blocks = {Block(BlockKind::text)};
        m_note.set(note);
    }
    sync();
    connect(&store, &NoteStore::notesChanged, this, &DocumentEditor::sync);
    // A click on a structured block makes it the block the next insertion goes after.
    qApp->installEventFilter(this);
}

DocumentEditor::~DocumentEditor() {
    qApp->removeEventFilter(this);
}

BlockTextEditor* DocumentEditor::textEditor(const QUuid& id) const {
    return qobject_cast<BlockTextEditor*>(m_views.value(id));
}

BlockView* DocumentEditor::blockView(const QUuid& id) const {
    return qobject_cast<BlockView*>(m_views.value(id));
}

void DocumentEditor::sync() {
    const Note note = m_note.get();
    if (note.kind != NoteKind::text) return;
    const QList<Block>& blocks = note.blocks;
    const std::optional<QUuid> titleID = DocumentBlocks::firstTextID(blocks);

    QList<QUuid> order;
    order.reserve(blocks.size());
    QSet<QUuid> present;
    for (const Block& block : blocks) {
        order.append(block.id);
        present.insert(block.id);
        if (QWidget* view = m_views.value(block.id)) {
            if (auto* frame = qobject_cast<BlockView*>(view)) frame->setBlock(block);
        } else {
            m_views.insert(block.id, makeView(block, block.id == titleID));
        }
    }
    // Views of blocks that went; the editor of a block may be the one handling the key that
    // removed it, so it goes on the next turn.
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        m_layout->removeWidget(it.value());
        it.value()->hide();
        it.value()->deleteLater();
        it = m_views.erase(it);
    }
    if (order != m_order) {
        for (QWidget* view : std::as_const(m_views))
            m_layout->removeWidget(view);
        for (qsizetype i = 0; i < order.size(); ++i)
            m_layout->insertWidget(int(i), m_views.value(order[i]));
        m_order = order;
    }
    if (titleID != m_titleID) {
        for (const std::optional<QUuid>& id : {m_titleID, titleID}) {
            if (!id) continue;
            if (BlockTextEditor* editor = textEditor(*id))
                editor->coordinator()->setTitleBlock(id == titleID);
        }
        m_titleID = titleID;
    }
}

QWidget* DocumentEditor::makeView(const Block& block, bool isTitleBlock) {
    const QUuid id = block.id;
    if (block.kind != BlockKind::text) {
        auto* frame = new BlockView(block, m_note, m_column);
        frame->onMove = [this, id](int offset) { move(id, offset); };
        frame->onDelete = [this, id] { remove(id); };
        frame->onNavigate = [this, id](BlockNav nav) { return navigate(id, nav); };
        return frame;
    }
    auto* editor = new BlockTextEditor({id, block.rtfd, isTitleBlock, isTitleBlock},
                                       TextBindings::forBlock(m_note, id), &m_store, m_column);
    editor->textView()->setAccessibleName(QStringLiteral("Note"));
    editor->textCoordinator()->slashMenu = SlashMenu::shared().hooks();
    editor->update(
        TextBindings::forBlock(m_note, id), [this, id](BlockNav nav) { return navigate(id, nav); },
        [this, id] { deleteEmptyLine(id); }, isTitleBlock);
    return editor;
}

void DocumentEditor::editBlocks(const std::function<void(QList<Block>&)>& change) {
    Note note = m_note.get();
    change(note.blocks);
    m_note.set(note);
}

void DocumentEditor::move(const QUuid& id, int offset) {
    editBlocks([&](QList<Block>& blocks) { DocumentBlocks::move(blocks, id, offset); });
}

void DocumentEditor::remove(const QUuid& id) {
    editBlocks([&](QList<Block>& blocks) { DocumentBlocks::remove(blocks, id); });
}

bool DocumentEditor::navigate(const QUuid& from, BlockNav nav) {
    const int step = nav == BlockNav::down || nav == BlockNav::right ? +1 : -1;
    const std::optional<QUuid> target = DocumentBlocks::neighbourText(m_note.get().blocks, from, step);
    if (!target) return false;
    EditorBridge::shared().focus(*target, step > 0);
    return true;
}

void DocumentEditor::deleteEmptyLine(const QUuid& id) {
    std::optional<QUuid> previous;
    editBlocks([&](QList<Block>& blocks) { previous = DocumentBlocks::removeEmptyLine(blocks, id); });
    if (!previous) return;
    QTimer::singleShot(0, this, [target = *previous] { EditorBridge::shared().focus(target, false); });
}

void DocumentEditor::focusEnd() {
    editBlocks([](QList<Block>& blocks) { DocumentBlocks::endWithText(blocks); });
    QTimer::singleShot(focusEndDelayMs, this, [this] {
        if (!m_order.isEmpty()) EditorBridge::shared().focus(m_order.last(), false);
    });
}

bool DocumentEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        for (QWidget* w = static_cast<QWidget*>(watched); w && w != m_column; w = w->parentWidget()) {
            auto* frame = qobject_cast<BlockView*>(w);
            if (frame && m_views.value(frame->blockID()) == frame) {
                EditorBridge::shared().setFocusedBlockID(frame->blockID());
                break;
            }
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace nimbral
