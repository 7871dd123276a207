#pragma once

#include "model/Note.h"

#include <QPointer>
#include <functional>

namespace nimbral {

class NoteStore;

// A two-way binding to one note of a store: reads the stored note, writes through the store. It
// never holds a copy that could go stale, and does nothing once the store is gone.
class NoteBinding {
public:
    NoteBinding(NoteStore* store, const QUuid& id);

    // The stored note, or a fresh text note (never stored) when it or the store is gone.
    Note get() const;
    // Stores a changed note, refreshing its date (and a text note's title) and scheduling a save.
    // An unchanged note changes nothing.
    void set(Note note) const;
    // Edits one block of the note in place (see NoteStore::editBlock).
    void editBlock(const QUuid& blockID, const std::function<void(Block&)>& edit) const;

    const QUuid& id() const { return m_id; }

private:
    QPointer<NoteStore> m_store;
    QUuid m_id;
};

} // namespace nimbral
