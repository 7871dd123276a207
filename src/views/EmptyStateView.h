#pragma once

#include <QWidget>

namespace nimbral {

class NoteStore;

// What the editor column shows with no note selected: a prompt and a button per kind of note.
class EmptyStateView : public QWidget {
    Q_OBJECT

public:
    explicit EmptyStateView(NoteStore& store, QWidget* parent = nullptr);
};

} // namespace nimbral
