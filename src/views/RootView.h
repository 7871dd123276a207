#pragma once

#include "store/Alert.h"
#include "store/NoteChange.h"

#include <QWidget>

class QLabel;
class QStackedLayout;

namespace nimbral {

class ColumnTransition;
class DictationOverlay;
class EditorContainer;
class EditorToolbar;
class EmptyStateView;
class FoldersColumn;
class NoteStore;
class NotesListColumn;
class Prefs;
class SlidingColumn;
class SpeechAlert;
class SpeechCenter;
class StatusBar;

// Fills the main window: the folders, notes list and editor columns over the tinted background,
// shown by the window's width, and floating at the bottom the activity capsule and, while dictation
// listens, its overlay. It shows the speech service's problems in an alert.
class RootView : public QWidget {
    Q_OBJECT

public:
    static constexpr int sidebarMinimumWidth = 600;
    static constexpr int foldersMinimumWidth = 820;

    RootView(NoteStore& store, Prefs& prefs, SpeechCenter& speech, AlertPresenter present,
             QWidget* parent = nullptr);

    // The window's own buttons, kept in the leading column's first 92 points.
    void setWindowButtons(QWidget* buttons);

    FoldersColumn* foldersColumn() const { return m_folders; }
    NotesListColumn* notesColumn() const { return m_notes; }
    EditorToolbar* toolbar() const { return m_toolbar; }
    StatusBar* statusBar() const { return m_status; }
    EmptyStateView* emptyState() const { return m_empty; }
    EditorContainer* editor() const { return m_editor; }
    QWidget* activityCapsule() const { return m_capsule; }
    DictationOverlay* dictationOverlay() const { return m_dictation; }
    SpeechAlert* speechAlert() const { return m_speechAlert; }
    // Whether the columns are still moving to where the last change sent them.
    bool columnsMoving() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateColumns(bool animated);
    // Gives the leading column's space, and `buttons` when not null.
    void lead(QWidget* buttons);
    void placeWindowButtons();
    void updateEditor();
    // Only a change of the selected note can make it come or go; typing cannot.
    void followChange(const NoteChange& change);
    void updateActivity();
    void updateDictation();
    void updateLook();
    void toggleSidebar();

    NoteStore& m_store;
    Prefs& m_prefs;
    SpeechCenter& m_speech;
    FoldersColumn* m_folders;
    QWidget* m_foldersDivider;
    NotesListColumn* m_notes;
    QWidget* m_notesDivider;
    SlidingColumn* m_foldersSlot;
    SlidingColumn* m_notesSlot;
    ColumnTransition* m_transition;
    bool m_showsSidebar = false;
    bool m_showsFolders = false;
    EditorToolbar* m_toolbar;
    QStackedLayout* m_editorStack;
    EditorContainer* m_editor;
    EmptyStateView* m_empty;
    StatusBar* m_status;
    QWidget* m_capsule;
    QLabel* m_activity;
    DictationOverlay* m_dictation;
    SpeechAlert* m_speechAlert;
    QWidget* m_windowButtons = nullptr;
};

} // namespace nimbral
