#include "editor/DocumentEditor.h"

#include "blocks/LayoutOrder.h"
#include "editor/BlockTextCoordinator.h"
#include "editor/BlockTextEditor.h"
#include "editor/BlockTextView.h"
#include "editor/BlockView.h"
#include "editor/EditorBridge.h"
#include "editor/RichTextCoordinator.h"
#include "editor/SlashMenu.h"
#include "model/DocumentBlocks.h"
#include "prefs/Prefs.h"
#include "store/Merge.h"
#include "store/NoteStore.h"
#include "viewstyle/ScrollBarStyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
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

// A block not built yet: it stands at its estimated height until it scrolls near the viewport, so
// a long note opens at the cost of what shows.
class PendingBlock : public QWidget {
public:
    PendingBlock(int height, QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(height);
    }
};

constexpr int focusEndDelayMs = 80;
// The room kept between the caret and the edges of the visible part of the note.
constexpr int caretMargin = 12;
// How far beyond the viewport blocks are built, in viewport heights, and how much a new editor
// builds before it knows its size.
constexpr double buildAhead = 1.0;
constexpr int firstBuildHeight = 1800;

int estimatedHeight(const Block& block, double fontSize) {
    switch (block.kind) {
    case BlockKind::text: {
        const int lines = int(block.preview.count(u'\n')) + 1;
        return std::max(int(BlockTextCoordinator::minimumHeight), int(lines * fontSize * 1.35) + 12);
    }
    case BlockKind::checklist:
        return 8 + 30 * int(block.checklist.size() + 2);
    default:
        return int(block.height) + 12;
    }
}

} // namespace

DocumentEditor::DocumentEditor(NoteStore& store, const QUuid& noteID, QWidget* parent)
    : QScrollArea(parent)
    , m_store(store)
    , m_note(store.binding(noteID))
    , m_column(new QWidget)
    , m_layout(new QVBoxLayout(m_column)) {
    setFrameShape(QFrame::NoFrame);
    // A click on a part of a block that takes no keys (a drawing, a frame) leaves the caret in its
    // text instead of handing the keys to the scroll area, which still takes them by Tab.
    setFocusPolicy(Qt::TabFocus);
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
    m_buildBudget = firstBuildHeight;
    sync();
    m_buildBudget.reset();
    connect(&store, &NoteStore::notesChanged, this, &DocumentEditor::follow);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DocumentEditor::buildVisible);
    m_caretFollower.setSingleShot(true);
    m_caretFollower.setInterval(0);
    connect(&m_caretFollower, &QTimer::timeout, this, &DocumentEditor::revealCaret);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && m_column->isAncestorOf(now)) followCaret();
    });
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

void DocumentEditor::follow(const NoteChange& change) {
    if (!change.touches(m_note.id())) return;
    // The text view that typed it shows it already; the blocks are kept for the next pull to compare.
    if (change.isTypedInOneBlock()) {
        m_blocks = m_note.get().blocks;
        return;
    }
    sync(change.isFromOutside());
}

void DocumentEditor::sync(bool fromOutside) {
    const Note note = m_note.get();
    if (note.kind != NoteKind::text) return;
    const QList<Block>& blocks = note.blocks;
    const std::optional<QUuid> titleID = DocumentBlocks::firstTextID(blocks);
    QHash<QUuid, const Block*> before;
    if (fromOutside)
        before = firstByID(
            m_blocks, [](const Block& b) { return b.id; }, [](const Block& b) { return &b; });
    bool replaced = false;

    // One view per id: the store gives every block its own id, and should a repeat come through
    // anyway, its first holder is shown and the column never holds more views than it has places.
    QList<QUuid> order;
    order.reserve(blocks.size());
    QSet<QUuid> placed;
    placed.reserve(blocks.size());
    for (const Block& block : blocks) {
        if (placed.contains(block.id)) continue;
        placed.insert(block.id);
        order.append(block.id);
        QWidget* view = m_views.value(block.id);
        if (view && fromOutside && !reconcile(view, block, before.value(block.id))) {
            discard(m_views.take(block.id));
            view = nullptr;
            replaced = true;
        }
        if (view) {
            if (auto* frame = qobject_cast<BlockView*>(view)) frame->setBlock(block);
        } else {
            m_views.insert(block.id, makeViewOrPending(block, block.id == titleID));
            if (!m_buildBudget && block.kind != BlockKind::text) m_inserted.insert(block.id);
        }
    }
    m_blocks = blocks;
    if (m_views.size() > order.size()) removeViewsNotIn(order);
    if (order != m_order || replaced) {
        QList<QWidget*> views;
        views.reserve(order.size());
        for (const QUuid& id : std::as_const(order))
            views.append(m_views.value(id));
        LayoutOrder::place(*m_layout, views); // the end area stays below them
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

bool DocumentEditor::reconcile(QWidget* view, const Block& block, const Block* before) {
    if (!before) return true;
    if (before->kind != block.kind) return false;
    auto* editor = qobject_cast<BlockTextEditor*>(view);
    if (editor && (before->rtfd != block.rtfd || before->preview != block.preview))
        editor->reload(block.rtfd, block.preview);
    return true;
}

void DocumentEditor::removeViewsNotIn(const QList<QUuid>& order) {
    const QSet<QUuid> present(order.cbegin(), order.cend());
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        discard(it.value());
        it = m_views.erase(it);
    }
}

// The editor of a block may be the one handling the key that removed it, so it goes on the next
// turn.
void DocumentEditor::discard(QWidget* view) {
    m_layout->removeWidget(view);
    view->hide();
    view->deleteLater();
}

QWidget* DocumentEditor::makeViewOrPending(const Block& block, bool isTitleBlock) {
    if (!m_buildBudget || *m_buildBudget > 0) {
        QWidget* view = makeView(block, isTitleBlock);
        if (m_buildBudget)
            *m_buildBudget -= estimatedHeight(block, EditorBridge::shared().prefs().fontSize());
        return view;
    }
    return new PendingBlock(estimatedHeight(block, EditorBridge::shared().prefs().fontSize()), m_column);
}

QWidget* DocumentEditor::ensureView(const QUuid& id) {
    QWidget* view = m_views.value(id);
    if (!dynamic_cast<PendingBlock*>(view)) return view;
    const QList<Block> blocks = m_note.get().blocks;
    const auto block =
        std::find_if(blocks.cbegin(), blocks.cend(), [&](const Block& b) { return b.id == id; });
    if (block == blocks.cend()) return view;
    QWidget* built = makeView(*block, id == m_titleID);
    delete m_layout->replaceWidget(view, built);
    view->deleteLater();
    built->show();
    m_views.insert(id, built);
    return built;
}

void DocumentEditor::buildVisible() {
    const int top = verticalScrollBar()->value();
    const int ahead = int(viewport()->height() * buildAhead);
    const QRect wanted(0, top - ahead, m_column->width(), viewport()->height() + 2 * ahead);
    bool built = false;
    for (const QUuid& id : std::as_const(m_order)) {
        QWidget* view = m_views.value(id);
        if (dynamic_cast<PendingBlock*>(view) && view->geometry().intersects(wanted)) {
            ensureView(id);
            built = true;
        }
    }
    // Built blocks take their real heights, which moves the ones still waiting: look again once
    // the column is laid out.
    if (built) QTimer::singleShot(0, this, &DocumentEditor::buildVisible);
}

void DocumentEditor::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    QTimer::singleShot(0, this, &DocumentEditor::buildVisible);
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
    auto* editor = new BlockTextEditor({id, block.rtfd, isTitleBlock, isTitleBlock, block.preview},
                                       TextBindings::forBlock(m_note, id), &m_store, m_column);
    editor->textView()->setAccessibleName(QCoreApplication::translate("DocumentEditor", "Note"));
    editor->textCoordinator()->slashMenu = SlashMenu::shared().hooks();
    editor->update(
        TextBindings::forBlock(m_note, id), [this, id](BlockNav nav) { return navigate(id, nav); },
        [this, id] { deleteEmptyLine(id); }, isTitleBlock);
    // The caret moves as it is typed, pasted or put; the block grows or shrinks after the text.
    NimbralTextView* view = editor->textView();
    const auto follow = [this, view] {
        if (view->hasFocus()) followCaret();
    };
    connect(view, &QTextEdit::cursorPositionChanged, this, follow);
    connect(editor, &BlockTextEditor::heightChanged, this, follow);
    return editor;
}

void DocumentEditor::followCaret() {
    m_caretFollower.start();
}

void DocumentEditor::revealCaret() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !m_column->isAncestorOf(focus)) return;
    // The column takes the blocks' present heights now, so the positions below are where they show.
    QEvent layoutRequest(QEvent::LayoutRequest);
    QScrollArea::event(&layoutRequest);
    m_layout->activate();

    const QSet<QUuid> inserted = std::exchange(m_inserted, {});
    for (qsizetype i = 1; i < m_order.size(); ++i) {
        QWidget* block = m_views.value(m_order[i]);
        if (block && block->isAncestorOf(focus) && inserted.contains(m_order[i - 1]))
            ensureWidgetVisible(m_views.value(m_order[i - 1]), 0, caretMargin);
    }
    QRect caret(QPoint(), focus->size());
    QPoint origin;
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        caret = text->cursorRect();
        origin = text->viewport()->mapTo(m_column, caret.topLeft());
    } else {
        origin = focus->mapTo(m_column, QPoint());
    }
    caret.moveTopLeft(origin);
    ensureVisible(caret.center().x(), caret.center().y(), 0, caret.height() / 2 + caretMargin);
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
    ensureView(*target);
    EditorBridge::shared().focus(*target, step > 0);
    return true;
}

void DocumentEditor::deleteEmptyLine(const QUuid& id) {
    std::optional<QUuid> previous;
    editBlocks([&](QList<Block>& blocks) { previous = DocumentBlocks::removeEmptyLine(blocks, id); });
    if (!previous) return;
    QTimer::singleShot(0, this, [this, target = *previous] {
        ensureView(target);
        EditorBridge::shared().focus(target, false);
    });
}

void DocumentEditor::focusEnd() {
    editBlocks([](QList<Block>& blocks) { DocumentBlocks::endWithText(blocks); });
    QTimer::singleShot(focusEndDelayMs, this, [this] {
        if (m_order.isEmpty()) return;
        ensureView(m_order.last());
        EditorBridge::shared().focus(m_order.last(), false);
    });
}

bool DocumentEditor::eventFilter(QObject* watched, QEvent* event) {
    // A click anywhere in a block, or the keyboard focus arriving in one of its fields (an inserted
    // checklist's entry field takes it by itself), makes it the block that insertions follow.
    const bool entered = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn;
    if (entered && watched->isWidgetType()) {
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
