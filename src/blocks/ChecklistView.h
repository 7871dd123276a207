#pragma once

#include "blocks/BlockNav.h"
#include "blocks/BoundNote.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace nimbral {

class ChecklistHeader;
class ChecklistRow;
class Prefs;

// A checklist bound to a note: progress header, one row per item and an entry field for new
// items. Inside a block (`embedded`) it takes the height of its rows; on a full page they scroll.
// It edits only the note's `checklist` and `hideCompleted`, and after every change shows the note
// again touching only the rows that differ.
class ChecklistView : public QWidget {
    Q_OBJECT

public:
    ChecklistView(BoundNote note, bool embedded, const Prefs* prefs = nullptr, QWidget* parent = nullptr);

    // Shows the note as it now is after a change made elsewhere; keeps the row being edited.
    void reload();

    // Asked when up or down leaves the first or last row; false or unset keeps the caret here.
    std::function<bool(BlockNav)> onNavigate;

    ChecklistHeader* header() const { return m_header; }
    QLineEdit* entryField() const { return m_entry; }
    ChecklistRow* row(const QUuid& id) const { return m_rows.value(id); }
    // The rows in list order, hidden ones included.
    QList<ChecklistRow*> rows() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChecklistRow* makeRow(const ChecklistItem& item);
    void editItems(const std::function<bool(QList<ChecklistItem>&)>& change);

    void add();
    void insertAfter(const QUuid& id);
    void backspaceAtStart(const QUuid& id);
    void navigate(const std::optional<QUuid>& from, BlockNav nav);
    QList<ChecklistRow*> shownRows() const;
    void focusRow(const QUuid& id, int caret);

    BoundNote m_note;
    bool m_embedded;
    QColor m_accent;
    ChecklistHeader* m_header;
    QWidget* m_rowsBox;
    QVBoxLayout* m_rowsLayout;
    QWidget* m_entryRow;
    QLineEdit* m_entry;
    QHash<QUuid, ChecklistRow*> m_rows;
    QList<ChecklistRow*> m_order;
    bool m_shownOnce = false;
};

} // namespace nimbral
