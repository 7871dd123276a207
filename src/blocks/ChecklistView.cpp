/*
 * Shows a note's checklist as a header, one ChecklistRow per item and an entry field, and keeps
 * the rows in step with the stored note. Each row signal, header command and Return in the entry
 * becomes a ChecklistEdits call run through editItems, which writes the note and then calls
 * reload. reload reuses widgets: rows are keyed by item id in m_rows and listed in m_order, so an
 * unchanged row keeps its widget and its focus. Caret moves between rows go through shownRows, so
 * rows hidden as completed are skipped.
 */
#include "blocks/ChecklistView.h"

#include "blocks/BlockStyle.h"
#include "blocks/ChecklistEdits.h"
#include "blocks/ChecklistHeader.h"
#include "blocks/ChecklistProgress.h"
#include "blocks/ChecklistRow.h"
#include "blocks/Glyphs.h"
#include "blocks/LayoutOrder.h"
#include "viewstyle/ScrollBarStyle.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace nimbral {

ChecklistView::ChecklistView(BoundNote note, bool embedded, const Prefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_note(std::move(note))
    , m_embedded(embedded)
    , m_accent(BlockStyle::accent(prefs, palette()))
    , m_header(new ChecklistHeader(m_accent, this))
    , m_rowsBox(new QWidget)
    , m_rowsLayout(new QVBoxLayout(m_rowsBox))
    , m_entryRow(new QWidget)
    , m_entry(new QLineEdit) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_header);

    m_rowsLayout->setContentsMargins(12, 8, 12, 8);
    m_rowsLayout->setSpacing(2);

    auto* entryLayout = new QHBoxLayout(m_entryRow);
    entryLayout->setContentsMargins(6, 6, 6, 6);
    entryLayout->setSpacing(8);
    entryLayout->addSpacing(12);
    auto* plus = new QLabel;
    plus->setPixmap(Glyphs::icon(Glyphs::plusCircle, BlockStyle::secondary(palette()), 17).pixmap(17, 17));
    entryLayout->addWidget(plus);
    m_entry->setFrame(false);
    m_entry->setFont(BlockStyle::font(16));
    m_entry->setPlaceholderText(QCoreApplication::translate("ChecklistView", "Add an item and press Return"));
    m_entry->setAccessibleName(QCoreApplication::translate("ChecklistView", "New item"));
    QPalette entryPalette = m_entry->palette();
    entryPalette.setColor(QPalette::Base, Qt::transparent);
    m_entry->setPalette(entryPalette);
    // The filter lets Up and Down in the entry field move into the rows (see eventFilter).
    m_entry->installEventFilter(this);
    entryLayout->addWidget(m_entry, 1);
    m_rowsLayout->addWidget(m_entryRow);

    // Embedded, the rows box goes straight into the view and the fixed vertical policy holds the
    // view to its content's height; otherwise the stretch keeps the rows at the top of a scroll
    // area that takes the remaining height.
    if (m_embedded) {
        outer->addWidget(m_rowsBox);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    } else {
        m_rowsLayout->addStretch(1);
        auto* scroll = new QScrollArea;
        scroll->setAccessibleName(QCoreApplication::translate("ChecklistView", "Checklist items"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(m_rowsBox);
        ScrollBarStyle::makeThin(*scroll);
        scroll->viewport()->setAutoFillBackground(false);
        m_rowsBox->setAutoFillBackground(false);
        outer->addWidget(scroll, 1);
    }

    connect(m_entry, &QLineEdit::returnPressed, this, &ChecklistView::add);
    // Hiding completed items is not a checklist edit, so it writes hideCompleted directly and
    // reloads itself instead of going through editItems.
    connect(m_header, &ChecklistHeader::hideCompletedToggled, this, [this](bool hide) {
        m_note.edit([hide](Note& note) { note.hideCompleted = hide; });
        reload();
    });
    connect(m_header, &ChecklistHeader::uncheckAll, this, [this] { editItems(ChecklistEdits::uncheckAll); });
    connect(m_header, &ChecklistHeader::moveCompletedToBottom, this,
            [this] { editItems(ChecklistEdits::moveCompletedToBottom); });
    connect(m_header, &ChecklistHeader::removeCompleted, this,
            [this] { editItems(ChecklistEdits::removeCompleted); });
    reload();
}

QList<ChecklistRow*> ChecklistView::rows() const {
    return m_order;
}

// Each handler captures the item's id, not the row or an index, so it still finds its item after
// reorders; the inner lambdas capture by reference because editItems runs them before returning.
ChecklistRow* ChecklistView::makeRow(const ChecklistItem& item) {
    auto* row = new ChecklistRow(item, m_accent, m_rowsBox);
    const QUuid id = item.id;
    connect(row, &ChecklistRow::toggled, this,
            [this, id] { editItems([&](auto& items) { return ChecklistEdits::toggle(items, id); }); });
    connect(row, &ChecklistRow::deleteRequested, this,
            [this, id] { editItems([&](auto& items) { return ChecklistEdits::remove(items, id); }); });
    connect(row, &ChecklistRow::textEdited, this, [this, id](const QString& text) {
        editItems([&](auto& items) { return ChecklistEdits::setText(items, id, text); });
    });
    connect(row, &ChecklistRow::dropped, this, [this, id](const QUuid& dragged) {
        editItems([&](auto& items) { return ChecklistEdits::move(items, dragged, id); });
    });
    connect(row, &ChecklistRow::submitted, this, [this, id] { insertAfter(id); });
    connect(row, &ChecklistRow::backspacedAtStart, this, [this, id] { backspaceAtStart(id); });
    connect(row, &ChecklistRow::navigated, this, [this, id](BlockNav nav) { navigate(id, nav); });
    return row;
}

// Each id still in the list takes its row out of m_rows and updates it, and new ids get a new row,
// so whatever is left in m_rows afterwards belongs to items that are gone. A row is hidden when
// hideCompleted is set and its item is done.
void ChecklistView::reload() {
    const Note note = m_note.get();
    const QList<ChecklistItem>& items = note.checklist;

    QHash<QUuid, ChecklistRow*> kept;
    kept.reserve(items.size());
    QList<ChecklistRow*> order;
    order.reserve(items.size());
    for (const ChecklistItem& item : items) {
        // One row per id: a repeated id (the store renews them) shows its first item only.
        if (kept.contains(item.id)) continue;
        ChecklistRow* row = m_rows.take(item.id);
        if (row)
            row->setItem(item);
        else
            row = makeRow(item);
        row->setHidden(note.hideCompleted && item.done);
        kept.insert(item.id, row);
        order.append(row);
    }
    // Example: old rows a, b, c and new list c, a, b: all three are taken, m_rows ends empty and
    // both counts are 3, so only the order changes and geometry is not recomputed; with new list
    // a, b, d, row c stays behind and the flag is set.
    const bool rowsCameOrWent = !m_rows.isEmpty() || order.size() != m_order.size();
    // Rows of items that are gone; later, since one of them may be the sender of this change.
    for (ChecklistRow* gone : std::as_const(m_rows)) {
        m_rowsLayout->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    m_rows = std::move(kept);
    LayoutOrder::place(*m_rowsLayout, order);
    m_order = std::move(order);

    // The header shows only when the list has items; its progress counts the full list, hidden
    // items included.
    m_header->setVisible(!items.isEmpty());
    m_header->showProgress(ChecklistProgress::of(items), note.hideCompleted);
    if (rowsCameOrWent) updateGeometry();
}

void ChecklistView::editItems(const std::function<bool(QList<ChecklistItem>&)>& change) {
    m_note.edit([&](Note& note) { change(note.checklist); });
    reload();
}

// The text is cleared only when ChecklistEdits::add returned an id; otherwise it stays. Focus
// returns to the entry either way.
void ChecklistView::add() {
    const QString typed = m_entry->text();
    bool added = false;
    editItems([&](auto& items) { return added = ChecklistEdits::add(items, typed).has_value(); });
    if (added) m_entry->clear();
    m_entry->setFocus();
}

// Return on a blank row does not add another row below it; it sends the caret to the entry field
// instead.
void ChecklistView::insertAfter(const QUuid& id) {
    const Note note = m_note.get();
    if (ChecklistEdits::isBlank(note.checklist, id)) {
        m_entry->setFocus();
        return;
    }
    std::optional<QUuid> inserted;
    editItems([&](auto& items) { return (inserted = ChecklistEdits::insertAfter(items, id)).has_value(); });
    // The new row's field takes the focus once it is laid out.
    if (inserted) QTimer::singleShot(0, this, [this, id = *inserted] { focusRow(id, 0); });
}

// Backspace at the start of a row: an empty row goes and the caret moves to the row above (or
// below, or the entry field); a row with text joins the row above.
void ChecklistView::backspaceAtStart(const QUuid& id) {
    const QList<ChecklistRow*> shown = shownRows();
    const qsizetype index = shown.indexOf(m_rows.value(id));
    if (index < 0) return;
    ChecklistRow* above = index > 0 ? shown[index - 1] : nullptr;
    ChecklistRow* below = index + 1 < shown.size() ? shown[index + 1] : nullptr;
    // A row with text merges into the shown row above, and the caret goes to the joint position
    // mergeInto returns; on the first shown row nothing happens.
    if (!shown[index]->item().text.isEmpty()) {
        if (!above) return;
        std::optional<qsizetype> joint;
        const QUuid into = above->id();
        editItems(
            [&](auto& items) { return (joint = ChecklistEdits::mergeInto(items, id, into)).has_value(); });
        if (joint) focusRow(into, int(*joint));
        return;
    }
    // above and below were taken before the edit; reload keeps the widgets of ids that remain, so
    // both still point to live rows. Example: above holds "milk", so the caret lands at 4, after
    // its last letter.
    editItems([&](auto& items) { return ChecklistEdits::remove(items, id); });
    if (above)
        focusRow(above->id(), int(above->item().text.size()));
    else if (below)
        focusRow(below->id(), 0);
    else
        m_entry->setFocus();
}

QList<ChecklistRow*> ChecklistView::shownRows() const {
    QList<ChecklistRow*> shown;
    for (ChecklistRow* row : m_order)
        if (!row->isHidden()) shown.append(row);
    return shown;
}

void ChecklistView::focusRow(const QUuid& id, int caret) {
    ChecklistRow* row = m_rows.value(id);
    if (!row) return;
    row->field()->setFocus();
    row->field()->setCursorPosition(caret);
}

// The entry field counts as the row after the last one; up from the first row and down from the
// entry field leave the list.
void ChecklistView::navigate(const std::optional<QUuid>& from, BlockNav nav) {
    // An empty from means the entry field, index shown.size(). Example with three shown rows: down
    // from index 2 gives 3, the entry; down from the entry gives 4 and up from index 0 gives -1,
    // both passed to onNavigate.
    const QList<ChecklistRow*> shown = shownRows();
    const qsizetype index = from ? shown.indexOf(m_rows.value(*from)) : shown.size();
    const qsizetype target = nav == BlockNav::up ? index - 1 : index + 1;
    if (target < 0 || target > shown.size()) {
        if (onNavigate) onNavigate(nav);
        return;
    }
    if (target == shown.size()) {
        m_entry->setFocus();
        return;
    }
    // Moving up puts the caret at the end of the row's text, moving down at its start.
    focusRow(shown[target]->id(), nav == BlockNav::up ? int(shown[target]->item().text.size()) : 0);
}

void ChecklistView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // std::exchange sets the flag and yields its old value, so only the first show of an empty
    // checklist focuses the entry, once the show has finished.
    if (std::exchange(m_shownOnce, true) || !m_note.get().checklist.isEmpty()) return;
    QTimer::singleShot(0, m_entry, [this] { m_entry->setFocus(); });
}

bool ChecklistView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_entry || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Other keys return false so the line edit still handles them; Up and Down are consumed.
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    navigate(std::nullopt, key == Qt::Key_Up ? BlockNav::up : BlockNav::down);
    return true;
}

} // namespace nimbral
