/*
 * Draws each sidebar row by its kind. A label row gets a small bold caption at its bottom edge. A
 * folder or view row gets a rounded background for selection, drop target or hover, then a
 * chevron, a tinted icon, the name and an optional count from left to right. The list view calls
 * setTargetRow while a drag hovers so that paint can outline that row, and its click test calls
 * the static chevronRect, so clicks hit where the chevron is drawn. createEditor and
 * updateEditorGeometry lay a line edit over the name area while a folder is renamed.
 */
#include "views/FolderRowDelegate.h"

#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "views/FolderListModel.h"
#include "views/ViewStyle.h"
#include "viewstyle/Symbols.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace nimbral {

namespace {

// Item rows and label rows differ in height; sizeHint picks one of these by the row's kind and
// keeps the view's width.
constexpr int rowHeight = 28;
constexpr int labelHeight = 30;

} // namespace

FolderRowDelegate::FolderRowDelegate(NoteStore& store, Prefs& prefs, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_store(store)
    , m_prefs(prefs) {}

QSize FolderRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The width comes from option.rect, so every row spans the list.
    const auto kind = FolderListModel::RowKind(index.data(FolderListModel::KindRole).toInt());
    return {option.rect.width(), kind == FolderListModel::RowKind::label ? labelHeight : rowHeight};
}

QRect FolderRowDelegate::chevronRect(const QRect& row, int depth) {
    // A 12×12 square, vertically centred, starting leading(depth) = 12 + 16·depth from the row's
    // left. For example, depth 1 in a row at left 0, top 0 and height 28 gives (28, 8, 12, 12).
    return {row.left() + leading(depth), row.top() + (row.height() - 12) / 2, 12, 12};
}

void FolderRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const auto kind = FolderListModel::RowKind(index.data(FolderListModel::KindRole).toInt());
    // The highlight shape is inset 6 px at the sides and 1 px at the top and bottom, so the
    // highlights of neighbouring rows never touch.
    const QRect row = option.rect.adjusted(6, 1, -6, -1);
    // m_targetRow is -1 while no drag hovers, so no row matches.
    const bool targeted = index.row() == m_targetRow;
    // A label row only gets a light tint when targeted and its caption placed 8 px in and 4 px
    // above its bottom. The early return skips chevron, icon and count, and restore balances the
    // save above.
    if (kind == FolderListModel::RowKind::label) {
        if (targeted) painter->fillRect(row, ViewStyle::primary(option.palette, 0.1));
        painter->setFont(ViewStyle::font(11, QFont::DemiBold));
        painter->setPen(ViewStyle::secondary(option.palette));
        painter->drawText(row.adjusted(8, 0, 0, -4), Qt::AlignLeft | Qt::AlignBottom,
                          index.data().toString());
        painter->restore();
        return;
    }
    const bool selected = index.data(FolderListModel::SelectedRole).toBool();
    const bool accent = m_prefs.hasColorAccent();
    QColor text = accent ? m_prefs.accent() : ViewStyle::primary(option.palette);
    QPainterPath shape;
    shape.addRoundedRect(row, 6, 6);
    if (selected) {
        // The full accent fill with white text appears only when the folders pane has focus and an
        // accent is set. An accent without focus is drawn at 20% alpha with accent text, and with
        // no accent the fill is a faint primary tint.
        const bool focused = m_store.focusedPane() == Pane::folders && accent;
        QColor fill = accent ? m_prefs.accent() : ViewStyle::primary(option.palette, 0.12);
        if (accent && !focused) fill.setAlphaF(0.2f);
        painter->fillPath(shape, fill);
        if (focused) text = Qt::white;
    } else if (targeted) {
        painter->fillPath(shape, ViewStyle::primary(option.palette, 0.15));
        painter->setPen(QPen(m_prefs.accent(), 1.5));
        painter->drawPath(shape);
    } else if (option.state & QStyle::State_MouseOver) {
        painter->fillPath(shape, ViewStyle::primary(option.palette, 0.05));
    }
    // Unselected rows always fall back to the primary colour, overriding the accent picked at the
    // start.
    if (!selected) text = ViewStyle::primary(option.palette);

    const int depth = index.data(FolderListModel::DepthRole).toInt();
    // The chevron rect is computed for every row, even one without children, so the icon and name
    // of rows at the same depth line up.
    const QRect chevron = chevronRect(option.rect, depth);
    if (index.data(FolderListModel::HasChildrenRole).toBool()) {
        const bool expanded = index.data(FolderListModel::ExpandedRole).toBool();
        Symbols::icon(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"))
            .paint(painter, chevron);
    }
    int x = chevron.right() + 4;
    const QRect icon(x, row.top() + (row.height() - 14) / 2, 14, 14);
    const QColor folderColor = index.data(FolderListModel::ColorRole).value<QColor>();
    // SourceIn repaints every opaque pixel of the 14×14 pixmap in folderColor and keeps its alpha,
    // so the symbol's shape survives. An invalid colour or a null pixmap draws the pixmap as it
    // is.
    QPixmap tinted = Symbols::icon(index.data(FolderListModel::SymbolRole).toString()).pixmap(14, 14);
    if (folderColor.isValid() && !tinted.isNull()) {
        // A folder's icon takes its own colour.
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), folderColor);
        tint.end();
        painter->drawPixmap(icon, tinted);
    } else {
        painter->drawPixmap(icon, tinted);
    }
    x = icon.right() + 8;
    painter->setPen(text);
    painter->setFont(ViewStyle::font(13));
    const QVariant count = index.data(FolderListModel::CountRole);
    // A count reserves 32 px at the right; a null CountRole gives the name that space too.
    const int countWidth = count.isNull() ? 0 : 32;
    if (!count.isNull()) {
        // On a selected row the count shares the row's text colour (white when focused); otherwise
        // it is secondary.
        painter->setPen(selected ? text : ViewStyle::secondary(option.palette));
        painter->drawText(QRect(row.right() - 8 - countWidth, row.top(), countWidth, row.height()),
                          Qt::AlignRight | Qt::AlignVCenter, count.toString());
        painter->setPen(text);
    }
    // The name fills from the icon to 8 px before the count and is elided with an ellipsis when it
    // doesn't fit.
    const QRect name(x, row.top(), row.right() - 8 - countWidth - x, row.height());
    painter->drawText(
        name, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, name.width()));
    painter->restore();
}

QWidget* FolderRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(QCoreApplication::translate("FolderRowDelegate", "Folder name"));
    field->setAccessibleName(QCoreApplication::translate("FolderRowDelegate", "Folder name"));
    field->setFont(ViewStyle::font(13));
    return field;
}

void FolderRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    const int depth = index.data(FolderListModel::DepthRole).toInt();
    // The left edge is past the chevron, a 4 px gap, the 14 px icon and 6 px, one pixel left of
    // the painted name. The editor keeps 44 px free at the right and is inset 2 px at the top and
    // bottom.
    const int left = chevronRect(option.rect, depth).right() + 4 + 14 + 6;
    editor->setGeometry(
        QRect(left, option.rect.top() + 2, option.rect.right() - 44 - left, option.rect.height() - 4));
}

} // namespace nimbral
