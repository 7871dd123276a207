#pragma once

#include "blocks/BlockNav.h"
#include "store/NoteBinding.h"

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
// block being typed in keeps its view, its caret and its undo history. It scrolls to keep the caret
// in sight, and a block just inserted above it.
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
    // Brings the column in line with the note's blocks.
    void sync();
    QWidget* makeView(const Block& block, bool isTitleBlock);
    // While the document is first built, views up to a height; later blocks wait to be seen.
    QWidget* makeViewOrPending(const Block& block, bool isTitleBlock);
    void buildVisible();
    void removeViewsNotIn(const QList<QUuid>& order);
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
    std::optional<QUuid> m_titleID;
    std::optional<int> m_buildBudget; // set while the document is first built
    QTimer m_caretFollower;
    QSet<QUuid> m_inserted; // structured blocks added since the caret was last shown
};

} // namespace nimbral
