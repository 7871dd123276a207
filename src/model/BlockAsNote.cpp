#include "model/BlockAsNote.h"

namespace nimbral::BlockAsNote {

namespace {

// The six fields a structured view edits, copied between any two records that have them.
template <class To, class From> void copyContent(To& to, const From& from) {
    to.checklist = from.checklist;
    to.hideCompleted = from.hideCompleted;
    to.columns = from.columns;
    to.nodes = from.nodes;
    to.strokes = from.strokes;
    to.showGrid = from.showGrid;
}

} // namespace

Note present(const Block& block, NoteKind kind) {
    Note note(kind);
    note.id = block.id;
    copyContent(note, block);
    return note;
}

bool takeBack(Block& block, const Note& note) {
    Block changed = block;
    copyContent(changed, note);
    if (changed == block) return false;
    block = std::move(changed);
    return true;
}

bool sameContent(const Block& a, const Block& b) {
    Block content = a;
    copyContent(content, b);
    return content == a;
}

} // namespace nimbral::BlockAsNote
