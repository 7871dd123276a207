#pragma once

#include "editor/BlockTextEditor.h"
#include "store/NoteStore.h"

#include <QUuid>
#include <QWidget>
#include <vector>

namespace nimbral::test {

// The text blocks of one note, one under the other, wired the way a block document wires them:
// the caret moves between neighbouring blocks and Backspace deletes an empty block.
class BlockStack : public QWidget {
    Q_OBJECT

public:
    BlockStack(NoteStore& store, const QUuid& noteID, QWidget* parent = nullptr);

    const std::vector<BlockTextEditor*>& editors() const { return m_editors; }
    BlockTextEditor* editor(int index) const { return m_editors.at(size_t(index)); }

private:
    void updateAll();
    bool navigate(BlockTextEditor* from, BlockNav direction);
    void deleteEmpty(BlockTextEditor* editor);
    int indexOf(const BlockTextEditor* editor) const;

    NoteStore& m_store;
    QUuid m_noteID;
    std::vector<BlockTextEditor*> m_editors;
};

} // namespace nimbral::test
