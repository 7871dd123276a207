#include "editor/BlockInsertion.h"

#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"
#include "store/NoteStore.h"

#include <QTimer>

namespace nimbral::BlockInsertion {

namespace {

// The caret goes on to the text block that always follows a new block, where typing continues. An
// empty checklist takes the caret into its own entry field instead, for its first item.
void continueAfter(NoteStore& store, const QUuid& inserted, BlockKind kind) {
    const std::optional<Note> note = store.selectedNote();
    if (!note || kind == BlockKind::checklist) return;
    const QList<Block>& blocks = note->blocks;
    for (qsizetype i = 0; i + 1 < blocks.size(); ++i) {
        if (blocks[i].id != inserted) continue;
        QTimer::singleShot(0, &store,
                           [next = blocks[i + 1].id] { EditorBridge::shared().focus(next, true); });
        return;
    }
}

} // namespace

void insertAfterFocus(NoteStore& store, BlockKind kind) {
    continueAfter(store, store.insertBlock(kind, std::nullopt, EditorBridge::shared().focusedBlockID()),
                  kind);
}

void insertAtCursor(NoteStore& store, BlockKind kind) {
    EditorBridge& bridge = EditorBridge::shared();
    NimbralTextView* view = bridge.textView();
    // The block being split is the one whose text holds the caret, whatever block was clicked since.
    const std::optional<QUuid> focused = bridge.blockOf(view);
    if (!view || !view->isVisible() || !focused) return insertAfterFocus(store, kind);

    const int length = view->textLength();
    int caret = view->selectedRange().location;
    StyledText tail = view->styledText({caret, length - caret});
    if (tail.string().startsWith(u'\n')) tail.remove({0, 1});
    // The line break that ends the kept part goes too.
    if (caret > 0 && view->styledText({caret - 1, 1}).string() == QLatin1String("\n")) --caret;
    if (caret < length) {
        view->apply(TextChange{{caret, length - caret}, StyledText(), {caret, 0}, {}, std::nullopt});
        view->clearUndoHistory();
    }
    continueAfter(store, store.insertBlock(kind, tail, focused), kind);
}

} // namespace nimbral::BlockInsertion
