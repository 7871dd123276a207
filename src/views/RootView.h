#pragma once

#include "store/Alert.h"

#include <QWidget>

class QLabel;
class QStackedLayout;

namespace nimbral {

class EditorContainer;
class EditorToolbar;
class EmptyStateView;
class FoldersColumn;
class NoteStore;
class NotesListColumn;
class Prefs;
class StatusBar;

// Fills the main window: the folders, notes list and editor columns over the tinted background,
// shown by the window's width, and the activity capsule at the bottom.
class RootView : public QWidget {
    Q_OBJECT

public:
    static constexpr int sidebarMinimumWidth = 600;
    static constexpr int foldersMinimumWidth = 820;

    RootView(NoteStore& store, Prefs& prefs, AlertPresenter present, QWidget* parent = nullptr);

    // The window's own buttons, kept in the leading column's first 92 points.
    void setWindowButtons(QWidget* buttons);

    FoldersColumn* foldersColumn() const { return m_folders; }
    NotesListColumn* notesColumn() const { return m_notes; }
    EditorToolbar* toolbar() const { return m_toolbar; }
    StatusBar* statusBar() const { return m_status; }
    EmptyStateView* emptyState() const { return m_empty; }
    EditorContainer* editor() const { return m_editor; }
    QWidget* activityCapsule() const { return m_capsule; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateColumns();
    void updateEditor();
    void updateActivity();
    void updateLook();
    void toggleSidebar();

    NoteStore& m_store;
    Prefs& m_prefs;
    FoldersColumn* m_folders;
    QWidget* m_foldersDivider;
    NotesListColumn* m_notes;
    QWidget* m_notesDivider;
    EditorToolbar* m_toolbar;
    QStackedLayout* m_editorStack;
    EditorContainer* m_editor;
    EmptyStateView* m_empty;
    StatusBar* m_status;
    QWidget* m_capsule;
    QLabel* m_activity;
    QWidget* m_windowButtons = nullptr;
};

} // namespace nimbral
