#pragma once

#include "views/NoteMenu.h"

#include <QWidget>

class QLabel;
class QStackedLayout;
class QToolButton;

namespace nimbral {

class LeadingSpace;
class NotesListModel;
class NotesListView;

// The middle column: a header with the list's title and count, then the notes, or "No Notes".
class NotesListColumn : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 270;

    NotesListColumn(NoteMenu menu, QWidget* parent = nullptr);

    NotesListView* list() const { return m_list; }
    NotesListModel* model() const { return m_model; }
    LeadingSpace* leadingSpace() const { return m_leading; }
    QString title() const;
    QString countText() const;

Q_SIGNALS:
    void openEditor();

private:
    void updateHeader();

    NoteStore& m_store;
    NotesListModel* m_model;
    NotesListView* m_list;
    LeadingSpace* m_leading;
    QLabel* m_title;
    QLabel* m_count;
    QToolButton* m_organize;
    QLabel* m_empty;
    QStackedLayout* m_body;
};

} // namespace nimbral
