#pragma once

#include "views/NoteRowElisions.h"

#include <QStyledItemDelegate>

namespace nimbral {

class NoteStore;
class Prefs;

// Paints the notes list: small section titles and note rows of a title line, a date and snippet
// line and, where the list shows it, the folder's name. Sizes come from the row kind alone, so
// laying out thousands of rows never reads a note's text.
class NoteRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    NoteRowDelegate(NoteStore& store, Prefs& prefs, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintSection(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintNote(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    NoteStore& m_store;
    Prefs& m_prefs;
    mutable NoteRowElisions m_elisions; // painting keeps what it measured
};

} // namespace nimbral
