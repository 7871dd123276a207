/*
 * Builds a column of one text editor per text block of a note, and wires each editor's arrow-key
 * navigation and empty-block Backspace to its neighbours. The constructor lays the editors out and
 * then calls updateAll. updateAll hands every editor its store binding, a navigate closure and a
 * deleteEmpty closure. deleteEmpty rewrites the note in the store and calls updateAll again, so
 * every closure and the first-editor flag follow the new order.
 */
#include "BlockStack.h"

#include "editor/BlockTextCoordinator.h"
#include "editor/EditorBridge.h"
#include "editor/NimbralTextView.h"

#include <QVBoxLayout>

namespace nimbral::test {

BlockStack::BlockStack(NoteStore& store, const QUuid& noteID, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_noteID(noteID) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const Note note = store.binding(noteID).get();
    bool first = true;
    // Only text blocks get an editor, so an editor's index in m_editors need not equal its block's
    // index in the note.
    for (const Block& block : note.blocks) {
        if (block.kind != BlockKind::text) continue;
        auto* editor =
            new BlockTextEditor({block.id, block.rtfd, first, false},
                                TextBindings::forBlock(store.binding(noteID), block.id), &store, this);
        layout->addWidget(editor);
        m_editors.push_back(editor);
        first = false;
    }
    // The stretch after the editors keeps them packed at the top when the stack is taller than its
    // text.
    layout->addStretch();
    updateAll();
}

void BlockStack::updateAll() {
    for (size_t i = 0; i < m_editors.size(); ++i) {
        BlockTextEditor* editor = m_editors[i];
        const QUuid id = editor->coordinator()->blockID();
        // i == 0 is worked out again on every call, so after a deletion whichever editor is now
        // first gets the flag.
        editor->update(
            TextBindings::forBlock(m_store.binding(m_noteID), id),
            [this, editor](BlockNav direction) { return navigate(editor, direction); },
            [this, editor] { deleteEmpty(editor); }, i == 0);
    }
}

int BlockStack::indexOf(const BlockTextEditor* editor) const {
    const auto it = std::find(m_editors.begin(), m_editors.end(), editor);
    return it == m_editors.end() ? -1 : int(it - m_editors.begin());
}

bool BlockStack::navigate(BlockTextEditor* from, BlockNav direction) {
    const bool back = direction == BlockNav::up || direction == BlockNav::left;
    // Up and Left step back one editor, Down and Right forward one. Returning false at either end
    // leaves the key to the editor, and the tests then see the caret stay in its block.
    const int target = indexOf(from) + (back ? -1 : 1);
    if (target < 0 || target >= int(m_editors.size())) return false;
    // The flag is true when moving forward. The tests expect the caret at the start of the next
    // block, and at the end of the previous one when going back.
    EditorBridge::shared().focus(editor(target)->coordinator()->blockID(), !back);
    return true;
}

void BlockStack::deleteEmpty(BlockTextEditor* editor) {
    const int index = indexOf(editor);
    // Index 0 is the title block and is never removed. -1, an editor not in the stack, is ignored
    // as well.
    if (index <= 0) return;
    const QUuid id = editor->coordinator()->blockID();
    Note note = m_store.binding(m_noteID).get();
    note.blocks.removeIf([&](const Block& b) { return b.id == id; });
    m_store.binding(m_noteID).set(note);
    m_editors.erase(m_editors.begin() + index);
    // index - 1 is valid because index is at least 1, and the erase leaves the entries before
    // index where they were.
    EditorBridge::shared().focus(m_editors[size_t(index - 1)]->coordinator()->blockID(), false);
    // This runs from the editor's own callback, so the editor is destroyed later through the event
    // loop and not while its code is still on the stack.
    editor->deleteLater();
    updateAll();
}

} // namespace nimbral::test
