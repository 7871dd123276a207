#pragma once

#include "store/Alert.h"

#include <QListView>
#include <QMouseEvent>

namespace nimbral {

class FolderListModel;
class FolderRowDelegate;
class NoteStore;
class Prefs;

// The sidebar's list: clicks select views and folders, a chevron click folds a branch, rows take
// dropped notes and folders, a folder row drags as a "folder:" item and renames in place.
class FolderListView : public QListView {
    Q_OBJECT

public:
    FolderListView(NoteStore& store, Prefs& prefs, QWidget* parent = nullptr);

    FolderListModel* folderModel() const { return m_model; }
    // Runs when the user picks "Organize by Content…" (after the filter is set).
    std::function<void()> organize;
    // Shows the question before a folder is deleted; the store's alert.
    AlertPresenter present;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Two quick clicks are two clicks: the second one renames the selected folder.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void editNamedFolder();
    void setTarget(int row);
    void dragFolder(const QModelIndex& index);

    NoteStore& m_store;
    Prefs& m_prefs;
    FolderListModel* m_model;
    FolderRowDelegate* m_delegate;
    // Where the left button went down on a folder row: the list selects nothing, so the item
    // view's own drag start (which drags selected rows) never fires and the drag starts here.
    QPoint m_pressPoint;
    QPersistentModelIndex m_pressedFolder;
};

} // namespace nimbral
