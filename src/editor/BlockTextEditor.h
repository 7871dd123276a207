#pragma once

#include "blocks/BlockNav.h"
#include "editor/TextBindings.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>

namespace nimbral {

class BlockTextCoordinator;
class BlockTextView;
class NoteStore;
class RichTextCoordinator;

// The editor of one text block: makes the block's text view with its editing core and block
// coordinator, lays itself out exactly as high as its text (at least 34 points), and keeps the view
// while the block stays in the document; the view, not the stored data, is then the source of the
// text. `store` (optional) says whether the editor pane has the focus.
class BlockTextEditor : public QWidget {
    Q_OBJECT

public:
    struct Block {
        QUuid id;
        std::optional<QByteArray> rtfd;
        bool isTitleBlock = false;
        bool autoFocus = false;
        QString preview; // shown when the stored text does not load
    };

    BlockTextEditor(const Block& block, TextBindings bindings, NoteStore* store = nullptr,
                    QWidget* parent = nullptr);

    // A new update of the view: current bindings, callbacks and whether this is the title block.
    void update(TextBindings bindings, std::function<bool(BlockNav)> onNavigate,
                std::function<void()> onDeleteEmpty, bool isTitleBlock);

    // Shows the block's stored text as changed elsewhere: one undo step, written nowhere, with the
    // caret where it was as far as the new text reaches. Edits not yet written back are dropped,
    // as the stored text replaced them.
    void reload(const std::optional<QByteArray>& rtfd, const QString& preview);

    BlockTextView* textView() const { return m_view; }
    BlockTextCoordinator* coordinator() const { return m_block; }
    RichTextCoordinator* textCoordinator() const { return m_text; }
    double height() const;

Q_SIGNALS:
    void heightChanged(double height);

private:
    BlockTextView* m_view;
    RichTextCoordinator* m_text;
    BlockTextCoordinator* m_block;
};

} // namespace nimbral
