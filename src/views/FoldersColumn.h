#pragma once

#include "store/Alert.h"

#include <QWidget>

class QLabel;

namespace nimbral {

class FolderListView;
class LeadingSpace;
class NoteStore;
class Prefs;

// The leftmost column: the fixed views, the folder tree, the tip when there are no folders, and
// a bar to import notes and add a folder.
class FoldersColumn : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 210;
    // What the import button's menu offers.
    enum class ImportSource { appleNotes, markdownFolder, noteFiles };

    FoldersColumn(NoteStore& store, Prefs& prefs, AlertPresenter present, QWidget* parent = nullptr);

    FolderListView* list() const { return m_list; }
    LeadingSpace* leadingSpace() const { return m_leading; }

Q_SIGNALS:
    void importRequested(nimbral::FoldersColumn::ImportSource source);

private:
    NoteStore& m_store;
    FolderListView* m_list;
    LeadingSpace* m_leading;
    QLabel* m_tip;
};

} // namespace nimbral
