/*
 * Builds the search row and keeps its field and the store's query in step both ways. Edits go to
 * the store as they are typed, and every change of the store's query comes back through showQuery,
 * which also shows or hides the clear button. The glass pixmap is looked up again whenever the
 * widget is shown or its palette changes, so it follows the current icon theme.
 */
#include "views/SearchField.h"

#include "store/NoteStore.h"
#include "views/IconButton.h"
#include "views/ViewStyle.h"
#include "viewstyle/Symbols.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace nimbral {

SearchField::SearchField(NoteStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_glass(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 2, 0);
    row->setSpacing(4);
    m_field = new QLineEdit(this);
    m_field->setFrame(false);
    m_field->setPlaceholderText(QCoreApplication::translate("SearchField", "Search"));
    m_field->setAccessibleName(QCoreApplication::translate("SearchField", "Search"));
    m_field->setFont(ViewStyle::font(13));
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_field->setStyleSheet(QStringLiteral("background: transparent"));
    m_clear = new IconButton(QStringLiteral("xmark.circle.fill"),
                             QCoreApplication::translate("SearchField", "Clear search"), this);
    m_clear->setFixedSize(20, 20);
    row->addWidget(m_glass);
    row->addWidget(m_field, 1);
    row->addWidget(m_clear);
    setFixedHeight(28);
    // textEdited fires only for the user's own edits, not for setText, so showQuery writing the
    // field never sends the query back to the store.
    connect(m_field, &QLineEdit::textEdited, &m_store, &NoteStore::setSearchQuery);
    // Clearing goes through the store alone; the field empties when searchQueryChanged brings the
    // empty query back to showQuery.
    connect(m_clear, &QToolButton::clicked, this, [this] { m_store.setSearchQuery({}); });
    connect(&m_store, &NoteStore::searchQueryChanged, this, &SearchField::showQuery);
    // Matches the field and the button to whatever query the store already holds when the row is
    // built.
    showQuery();
}

void SearchField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) showGlass();
}

void SearchField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showGlass();
}

void SearchField::showGlass() {
    m_glass->setPixmap(Symbols::icon(QStringLiteral("magnifyingglass")).pixmap(14, 14));
}

void SearchField::showQuery() {
    // Comparing first leaves the field alone while typing, when the store's query already equals
    // its text, so setText does not move the cursor mid-edit.
    if (m_field->text() != m_store.searchQuery()) m_field->setText(m_store.searchQuery());
    // An empty query hides the button, since there is nothing to clear.
    m_clear->setVisible(!m_store.searchQuery().isEmpty());
}

} // namespace nimbral
