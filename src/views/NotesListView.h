#pragma once

#include "views/NoteMenu.h"

#include <QListView>

namespace nimbral {

class NotesListModel;

// The list of notes: a click or a key selects a note in the store and takes the list's focus;
// Return hands the keyboard to the editor, Delete asks before deleting, rows drag as "note:" items.
class NotesListView : public QListView {
    Q_OBJECT

public:
    NotesListView(NotesListModel& model, NoteMenu menu, QWidget* parent = nullptr);

Q_SIGNALS:
    void openEditor();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void showSelection();
    // The nearest note row from `row` going by `step`, or -1.
    int noteRowFrom(int row, int step) const;

    NotesListModel& m_model;
    NoteMenu m_menu;
};

} // namespace nimbral
