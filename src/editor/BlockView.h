#pragma once

#include "blocks/BoundNote.h"
#include "editor/StructuredView.h"
#include "model/Block.h"
#include "store/NoteBinding.h"

#include <QWidget>
#include <functional>

class QToolButton;
class QVBoxLayout;

namespace nimbral {

class ResizeHandle;

// The frame of a structured block in a document: its view on a rounded, faintly filled card, the
// block menu at the top-trailing corner while the pointer is over it, and for boards, mind maps and
// drawings the handle that sets the block's height.
class BlockView : public QWidget {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 16;

    BlockView(const Block& block, NoteBinding note, QWidget* parent = nullptr);

    const QUuid& blockID() const { return m_block.id; }
    // The block as the store now holds it: the view re-reads it when its content changed.
    void setBlock(const Block& block);
    // The block presented as a note of `kind`; writing takes the content back into the block and
    // stores it only when it changed.
    BoundNote proxy(NoteKind kind) const;

    QWidget* embedded() const { return m_embedded.widget; }
    ResizeHandle* resizeHandle() const { return m_handle; }
    QToolButton* blockMenu() const { return m_menuButton; }

    std::function<void(int)> onMove;
    std::function<void()> onDelete;
    std::function<bool(BlockNav)> onNavigate; // the caret leaving the embedded view

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Stores a changed block of the note; nothing when the block is gone or unchanged.
    void store(const std::function<void(Block&)>& change) const;
    void applyHeight();
    void setHovered(bool hovered);
    QRect card() const;

    Block m_block;
    NoteBinding m_note;
    StructuredView m_embedded;
    ResizeHandle* m_handle = nullptr;
    QToolButton* m_menuButton;
    bool m_hovered = false;
};

} // namespace nimbral
