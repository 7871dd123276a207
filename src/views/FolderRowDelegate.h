#pragma once

#include <QStyledItemDelegate>

namespace nimbral {

class NoteStore;
class Prefs;

// Paints the sidebar's rows (icon, name, count, the chevron of a folder with subfolders, the
// selection in the accent) and gives a folder's name field while it is renamed.
class FolderRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    FolderRowDelegate(NoteStore& store, Prefs& prefs, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Where the chevron of a folder row sits, for clicks on it.
    static QRect chevronRect(const QRect& row, int depth);
    void setTargetRow(int row) { m_targetRow = row; }

private:
    static int leading(int depth) { return 8 + 16 * depth + 4; }

    NoteStore& m_store;
    Prefs& m_prefs;
    int m_targetRow = -1;
};

} // namespace nimbral
