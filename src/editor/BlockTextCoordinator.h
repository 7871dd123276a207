#pragma once

#include "blocks/BlockNav.h"
#include "editor/EditorCommand.h"

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>

namespace nimbral {

class BlockTextView;
class NimbralTextView;
class RichTextCoordinator;

// What one text block adds to the editing core: the title line's look and its Return, moving the
// caret out of the block, deleting an empty block, and the block's height. Lives as long as its
// view (it is the view's child).
class BlockTextCoordinator : public QObject {
    Q_OBJECT

public:
    static constexpr double minimumHeight = 34;

    BlockTextCoordinator(BlockTextView* view, RichTextCoordinator* text, const QUuid& blockID);

    RichTextCoordinator* text() const;
    const QUuid& blockID() const { return m_blockID; }
    double height() const { return m_height; }
    bool isTitleBlock() const { return m_isTitleBlock; }
    void setTitleBlock(bool isTitleBlock);

    std::function<void(double)> setHeight; // the block's height binding
    std::function<bool(BlockNav)> onNavigate;
    std::function<void()> onDeleteEmpty;

    // The command hook of the editing core.
    bool handle(NimbralTextView& view, EditorCommand command);
    void styleTitle(NimbralTextView& view);
    void observe(NimbralTextView& view);
    void measure();
    void didFocus();
    static bool isOnFirstLine(const NimbralTextView& view);
    static bool isOnLastLine(const NimbralTextView& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool returnInTitle(NimbralTextView& view);
    int titleLineEnd(const NimbralTextView& view) const;

    QPointer<BlockTextView> m_textView;
    QPointer<RichTextCoordinator> m_text;
    QUuid m_blockID;
    double m_height = minimumHeight;
    bool m_isTitleBlock = false;
};

} // namespace nimbral
