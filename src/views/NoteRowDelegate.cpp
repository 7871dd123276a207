/*
 * Paints each row of the notes list and sizes it from model roles alone. A section row gets a
 * small title aligned to its bottom. A note row gets a rounded card with a kind symbol, a title, a
 * date and snippet line and, where given, a folder line. Elided texts are reused through the
 * NoteRowElisions cache. The selection uses the accent only while the store reports the list pane
 * as focused and the preferences have a colour accent.
 */
#include "views/NoteRowDelegate.h"

#include "model/NoteKind.h"
#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "views/NotesListModel.h"
#include "views/ViewStyle.h"
#include "viewstyle/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbral {

namespace {

// Heights are in pixels. A section after the first leaves 18 pixels above its 13-pixel title, the
// first section only 4, so the list does not open with a gap.
constexpr int sectionHeight = 18 + 13 + 4; // space above, the title, space below
constexpr int firstSectionHeight = 4 + 13 + 4;
// A note row of n lines is 2 × 8 + 17 × n pixels high: two lines give 50 and three lines give 67.
constexpr int lineHeight = 17;
constexpr int rowPadding = 8;
constexpr int horizontalInset = 8;

// Text notes get an empty name, so paintNote draws no icon for them and their title starts at the
// card's inset.
QString kindSymbol(NoteKind kind) {
    switch (kind) {
    case NoteKind::checklist:
        return QStringLiteral("checklist");
    case NoteKind::board:
        return QStringLiteral("rectangle.split.3x1");
    case NoteKind::mindmap:
        return QStringLiteral("point.3.connected.trianglepath.dotted");
    case NoteKind::drawing:
        return QStringLiteral("scribble.variable");
    case NoteKind::text:
        break;
    }
    return {};
}

} // namespace

NoteRowDelegate::NoteRowDelegate(NoteStore& store, Prefs& prefs, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_store(store)
    , m_prefs(prefs) {}

QSize NoteRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // One question per row: layout asks this of every row the list holds.
    const int lines = index.data(NotesListModel::LineCountRole).toInt();
    // Only section rows report 0 lines, so the row number alone decides whether a section gets the
    // shorter top height.
    if (lines == 0) return {option.rect.width(), index.row() == 0 ? firstSectionHeight : sectionHeight};
    return {option.rect.width(), 2 * rowPadding + lineHeight * lines};
}

void NoteRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // Saving and restoring the painter keeps the fonts, pens, opacity and render hint set below
    // from carrying over to the next row the view paints.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(NotesListModel::IsSectionRole).toBool())
        paintSection(painter, option, index);
    else
        paintNote(painter, option, index);
    painter->restore();
}

void NoteRowDelegate::paintSection(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    painter->setFont(ViewStyle::font(11, QFont::DemiBold));
    painter->setPen(ViewStyle::secondary(option.palette));
    // The title is inset 4 pixels more than the cards and sits 4 pixels above the row's bottom,
    // just over the notes it heads.
    const QRect text = option.rect.adjusted(horizontalInset + 4, 0, -horizontalInset, -4);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignBottom, index.data().toString());
}

void NoteRowDelegate::paintNote(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    // The list counts as focused only when both hold: the list pane has focus and the preferences
    // have a colour accent. Without either, a selected row is filled grey.
    const bool focused = m_store.focusedPane() == Pane::list && m_prefs.hasColorAccent();
    const QRect card = option.rect.adjusted(horizontalInset, 1, -horizontalInset, -1);
    QColor textColor = ViewStyle::primary(option.palette);
    QColor secondary = ViewStyle::secondary(option.palette);
    if (selected) {
        // A focused list shows the selection in the accent; otherwise a quiet grey.
        QColor fill = focused ? m_prefs.accent() : ViewStyle::primary(option.palette, 0.12);
        QPainterPath path;
        path.addRoundedRect(card, 8, 8);
        painter->fillPath(path, fill);
        if (focused) {
            // White text reads on the accent fill; secondary text keeps alpha 200 of 255 so that
            // it stays a step fainter.
            textColor = Qt::white;
            secondary = QColor(255, 255, 255, 200);
        }
    } else if (option.state & QStyle::State_MouseOver) {
        QPainterPath path;
        path.addRoundedRect(card, 8, 8);
        painter->fillPath(path, ViewStyle::primary(option.palette, 0.05));
    }

    int x = card.left() + 10;
    const int right = card.right() - 10;
    // Text starts one pixel above the padding. Each later line moves down by lineHeight, so the
    // title, date and folder lines sit at y, y + 17 and y + 34.
    int y = card.top() + rowPadding - 1;
    const QString symbol = kindSymbol(NoteKind(index.data(NotesListModel::KindRole).toInt()));
    if (!symbol.isEmpty()) {
        Symbols::icon(symbol).paint(painter, QRect(x, y + 3, 11, 11));
        x += 15;
    }
    int titleRight = right;
    // A pinned note keeps 14 pixels at the right for its 9-pixel pin, and the title's width
    // shrinks by that amount.
    if (index.data(NotesListModel::PinnedRole).toBool()) {
        painter->setOpacity(0.6);
        Symbols::icon(QStringLiteral("pin.fill")).paint(painter, QRect(right - 9, y + 4, 9, 9));
        painter->setOpacity(1.0);
        titleRight -= 14;
    }
    const QFont titleFont = ViewStyle::font(13, QFont::Bold);
    painter->setFont(titleFont);
    painter->setPen(textColor);
    const QUuid id = index.data(NotesListModel::NoteIDRole).toUuid();
    // Line numbers 0, 1 and 2 keep the title, the snippet and the folder text of one note apart in
    // the elision cache.
    const QString title = m_elisions.elided(id, 0, index.data().toString(), titleFont, titleRight - x);
    painter->drawText(QRect(x, y, titleRight - x, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, title);

    y += lineHeight;
    x = card.left() + 10;
    const QFont small = ViewStyle::font(12);
    const QFontMetrics metrics(small);
    painter->setFont(small);
    const QString date = index.data(NotesListModel::DateRole).toString();
    painter->drawText(QRect(x, y, right - x, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, date);
    // The snippet starts 8 pixels after the date's measured width and takes whatever width is left
    // up to the right edge.
    const int snippetLeft = x + metrics.horizontalAdvance(date) + 8;
    painter->setPen(secondary);
    const QString snippet = m_elisions.elided(id, 1, index.data(NotesListModel::SnippetRole).toString(),
                                              small, right - snippetLeft);
    painter->drawText(QRect(snippetLeft, y, right - snippetLeft, lineHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, snippet);

    const QVariant folderName = index.data(NotesListModel::FolderNameRole);
    // The model counts a third line only for a note whose folder name it holds, which is the same
    // test FolderNameRole makes. So a row without a folder name was also sized for two lines.
    if (folderName.isNull()) return;
    y += lineHeight;
    painter->setOpacity(0.7);
    Symbols::icon(QStringLiteral("folder")).paint(painter, QRect(x, y + 3, 11, 11));
    painter->setOpacity(1.0);
    painter->setFont(ViewStyle::font(11));
    painter->drawText(QRect(x + 15, y, right - x - 15, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      m_elisions.elided(id, 2, folderName.toString(), small, right - x - 15));
}

} // namespace nimbral
