#pragma once

#include "blocks/BlockNav.h"
#include "store/NoteBinding.h"
#include "store/NoteChange.h"

#include <QHash>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QUuid>
#include <optional>

class QVBoxLayout;

namespace nimbral {

class BlockTextEditor;
class BlockView;
class NoteStore;

// A text note as a column of blocks: an editor per text block, a frame per structured block, and
// below them an area whose click puts the caret at the end of the document. It follows the store:
// blocks that come, go or move are added, dropped or moved without touching the others, so the
// block being typed in keeps its view, its caret and its undo history. A change from outside (a
// pull) updates changed structured blocks in place and gives changed text blocks their new text as
// one undo step; the text views are otherwise the source of their text. It scrolls to keep the
// caret in sight, and a block just inserted above it.
class DocumentEditor : public QScrollArea {
    Q_OBJECT

public:
    DocumentEditor(NoteStore& store, const QUuid& noteID, QWidget* parent = nullptr);
    ~DocumentEditor() override;

    // The widget of a block: a BlockTextEditor or a BlockView.
    QWidget* blockWidget(const QUuid& id) const { return m_views.value(id); }
    BlockTextEditor* textEditor(const QUuid& id) const;
    BlockView* blockView(const QUuid& id) const;
    QWidget* endArea() const { return m_endArea; }
    // Builds the block's view now if it is still waiting to scroll into sight.
    QWidget* ensureView(const QUuid& id);

    void move(const QUuid& id, int offset);
    void remove(const QUuid& id);
    bool navigate(const QUuid& from, BlockNav nav);
    void deleteEmptyLine(const QUuid& id);
    void focusEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow(const NoteChange& change);
    // Brings the column in line with the note's blocks; `fromOutside`, text blocks whose stored
    // text changed since the last look take it.
    void sync(bool fromOutside = false);
    // Brings the view of a block to what a change from outside made of it (`before`, when known);
    // false when the block changed its kind and needs another view.
    bool reconcile(QWidget* view, const Block& block, const Block* before);
    QWidget* makeView(const Block& block, bool isTitleBlock);
    // While the document is first built, views up to a height; later blocks wait to be seen.
    QWidget* makeViewOrPending(const Block& block, bool isTitleBlock);
    void buildVisible();
    // Views of blocks that went.
    void removeViewsNotIn(const QList<QUuid>& order);
    void discard(QWidget* view);
    void editBlocks(const std::function<void(QList<Block>&)>& change);
    // Scrolls the caret of the focused view into sight on the next turn, when the blocks have taken
    // their new heights.
    void followCaret();
    void revealCaret();

    NoteStore& m_store;
    NoteBinding m_note;
    QWidget* m_column;
    QVBoxLayout* m_layout;
    QWidget* m_endArea;
    QHash<QUuid, QWidget*> m_views;
    QList<QUuid> m_order;
    QList<Block> m_blocks; // as stored when last synced
    std::optional<QUuid> m_titleID;
    std::optional<int> m_buildBudget; // set while the document is first built
    QTimer m_caretFollower;
    QSet<QUuid> m_inserted; // structured blocks added since the caret was last shown
};

} // namespace nimbral
