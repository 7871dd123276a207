#pragma once

#include "model/Note.h"
#include "store/Alert.h"

class QMenu;
class QWidget;

namespace nimbral {

class NoteStore;
class Prefs;

// The actions on one note, shared by a row's context menu and the toolbar's "Note actions".
struct NoteMenu {
    NoteStore& store;
    Prefs& prefs;
    AlertPresenter present;
    QWidget* parent = nullptr;

    // Adds the note's items to `menu`, in their order.
    void fill(QMenu& menu, const Note& note) const;
    // Asks, then deletes the note when the answer is "Delete".
    void confirmDelete(const Note& note) const;
};

} // namespace nimbral
