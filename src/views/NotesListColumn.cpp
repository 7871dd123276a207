/*
 * Builds the middle column: a header with the list's title, the note count and an organize button,
 * above a stacked body. The body shows either the list view or a "No Notes" label. The column
 * creates the list model and view itself and forwards the view's openEditor signal. It recomputes
 * the whole header from the store and the model whenever one of them signals a change the header
 * reads.
 */
#include "views/NotesListColumn.h"

#include "prefs/Prefs.h"
#include "store/NoteStore.h"
#include "views/IconButton.h"
#include "views/LeadingSpace.h"
#include "views/NoteRow.h"
#include "views/NotesListModel.h"
#include "views/NotesListView.h"
#include "views/ViewStyle.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace nimbral {

NotesListColumn::NotesListColumn(NoteMenu menu, QWidget* parent)
    : QWidget(parent)
    , m_store(menu.store) {
    // The column is fixed at the class's 270-pixel width.
    setFixedWidth(width);
    m_model = new NotesListModel(m_store, this);
    m_list = new NotesListView(*m_model, menu, this);
    connect(m_list, &NotesListView::openEditor, this, &NotesListColumn::openEditor);

    auto* header = new QWidget(this);
    header->setFixedHeight(52);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 16, 0);
    // The header row holds the leading space first, then a 16-pixel gap, then the titles, which
    // take all the stretch, then the organize button.
    m_leading = new LeadingSpace(header);
    headerRow->addWidget(m_leading);
    headerRow->addSpacing(16);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    m_title = new QLabel(header);
    m_title->setFont(ViewStyle::font(15, QFont::Bold));
    m_count = new QLabel(header);
    m_count->setFont(ViewStyle::font(11));
    ViewStyle::markSecondary(m_count);
    // Stretches above and below centre the title and the count vertically within the 52-pixel
    // header.
    titles->addStretch();
    titles->addWidget(m_title);
    titles->addWidget(m_count);
    titles->addStretch();
    headerRow->addLayout(titles, 1);
    m_organize =
        new IconButton(QStringLiteral("wand.and.stars"),
                       QCoreApplication::translate("NotesListColumn",
                                                   "Organize by content: sort these notes into subfolders"),
                       header);
    m_organize->setAccessibleName(QCoreApplication::translate("NotesListColumn", "Organize by content"));
    // The button only sets the store's flag for showing the organizer.
    connect(m_organize, &QToolButton::clicked, this, [this] { m_store.setShowOrganize(true); });
    headerRow->addWidget(m_organize);

    m_empty = new QLabel(QCoreApplication::translate("NotesListColumn", "No Notes"), this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(ViewStyle::font(13));
    auto* bodyHolder = new QWidget(this);
    m_body = new QStackedLayout(bodyHolder);
    m_body->addWidget(m_list);
    m_body->addWidget(m_empty);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(bodyHolder, 1);

    // The header reads only the search query, the filter title and the model's note count. It is
    // therefore refreshed on each model or store signal that can change one of them.
    connect(m_model, &QAbstractItemModel::modelReset, this, &NotesListColumn::updateHeader);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &NotesListColumn::updateHeader);
    connect(m_model, &NotesListModel::rowsRearranged, this, &NotesListColumn::updateHeader);
    connect(&m_store, &NoteStore::searchQueryChanged, this, &NotesListColumn::updateHeader);
    connect(&m_store, &NoteStore::folderFilterChanged, this, &NotesListColumn::updateHeader);
    updateHeader();
}

QString NotesListColumn::title() const {
    return m_title->text();
}

QString NotesListColumn::countText() const {
    return m_count->text();
}

void NotesListColumn::updateHeader() {
    // While a search is running, the title becomes "Search Results" and the organize button is
    // hidden.
    const bool searching = !m_store.searchQuery().isEmpty();
    m_title->setText(searching ? QCoreApplication::translate("NotesListColumn", "Search Results")
                               : m_store.filterTitle());
    m_count->setText(NoteRow::countText(m_model->noteCount()));
    m_organize->setVisible(!searching);
    // With zero notes the label replaces the list. The cast gives both branches of the conditional
    // the QWidget* type.
    m_body->setCurrentWidget(m_model->noteCount() == 0 ? static_cast<QWidget*>(m_empty) : m_list);
}

} // namespace nimbral
