/*
 * Builds the sidebar column from top to bottom: a 52 px header holding the LeadingSpace, the
 * folder list taking all spare height, a wrapping tip, and a bottom bar with an import menu and a
 * new-folder button. Commands go straight to the NoteStore, except import choices, which leave
 * through importRequested. The tip's visibility follows the store's folders through
 * foldersChanged.
 */
#include "views/FoldersColumn.h"

#include "store/NoteStore.h"
#include "views/FolderListModel.h"
#include "views/FolderListView.h"
#include "views/IconButton.h"
#include "views/LeadingSpace.h"
#include "views/ViewStyle.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace nimbral {

FoldersColumn::FoldersColumn(NoteStore& store, Prefs& prefs, AlertPresenter present, QWidget* parent)
    : QWidget(parent)
    , m_store(store) {
    setFixedWidth(width);
    auto* header = new QWidget(this);
    header->setFixedHeight(52);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    m_leading = new LeadingSpace(header);
    headerRow->addWidget(m_leading);
    headerRow->addStretch();

    m_list = new FolderListView(store, prefs, this);
    // The list keeps the presenter to ask before a folder is deleted; "Organize by Content…" only
    // raises the store's organize flag.
    m_list->present = std::move(present);
    m_list->organize = [this] { m_store.setShowOrganize(true); };

    m_tip = new QLabel(QCoreApplication::translate(
                           "FoldersColumn",
                           "Make folders like Office or Personal, and folders inside them for clients "
                           "or meetings. Drag notes onto a folder to move them."),
                       this);
    m_tip->setWordWrap(true);
    m_tip->setFont(ViewStyle::font(11));
    m_tip->setContentsMargins(14, 0, 14, 8);
    ViewStyle::markSecondary(m_tip);

    auto* bottom = new QWidget(this);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(8, 4, 8, 8);
    auto* import = new IconButton(QStringLiteral("square.and.arrow.down"),
                                  QCoreApplication::translate("FoldersColumn", "Import notes"), bottom);
    auto* sources = new QMenu(import);
    const std::pair<QString, ImportSource> entries[] = {
        {QCoreApplication::translate("FoldersColumn", "From Apple Notes…"), ImportSource::appleNotes},
        {QCoreApplication::translate("FoldersColumn", "Markdown Folder…"), ImportSource::markdownFolder},
        {QCoreApplication::translate("FoldersColumn", "From Gnote or Tomboy…"), ImportSource::noteFiles},
    };
    // The init-capture copies the source into each entry's lambda, since structured bindings can't
    // be captured directly before C++20.
    for (const auto& [title, source] : entries)
        connect(sources->addAction(title), &QAction::triggered, this,
                [this, source = source] { Q_EMIT importRequested(source); });
    import->setMenu(sources);
    import->setPopupMode(QToolButton::InstantPopup);
    auto* add = new IconButton(
        QStringLiteral("folder.badge.plus"),
        QCoreApplication::translate("FoldersColumn", "New folder in the open folder (Ctrl+Shift+N)"), bottom);
    // The new folder is made inside whichever folder the store has open.
    connect(add, &QToolButton::clicked, this, [this] { m_store.newFolder(m_store.openFolder()); });
    bottomRow->addWidget(import);
    bottomRow->addStretch();
    bottomRow->addWidget(add);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_list, 1);
    column->addWidget(m_tip);
    column->addWidget(bottom);

    // The tip shows only while the store has no folders; it runs once now for the starting state
    // and again on each foldersChanged.
    const auto showTip = [this] { m_tip->setVisible(m_store.folders().isEmpty()); };
    connect(&m_store, &NoteStore::foldersChanged, this, showTip);
    showTip();
}

} // namespace nimbral
