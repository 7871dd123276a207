#include "views/NotesListModel.h"

#include "store/FolderDrop.h"
#include "store/NoteStore.h"
#include "views/NoteRow.h"

#include <QMimeData>

namespace nimbral {

NotesListModel::NotesListModel(NoteStore& store, QObject* parent)
    : QAbstractListModel(parent)
    , m_store(store) {
    for (auto changed : {&NoteStore::notesChanged, &NoteStore::foldersChanged, &NoteStore::searchQueryChanged,
                         &NoteStore::folderFilterChanged})
        connect(&m_store, changed, this, &NotesListModel::refresh);
    refresh();
}

void NotesListModel::refresh() {
    NoteListing listing = m_store.listing();
    QList<Row> rows;
    rows.reserve(listing.notes.size() + listing.sections.size());
    for (int s = 0; s < listing.sections.size(); ++s) {
        rows.append({s, -1});
        for (int n = 0; n < listing.sections[s].notes.size(); ++n)
            rows.append({s, n});
    }
    // Rows keep their places when every section and note sits where it sat: then only the painted
    // contents change.
    const auto sameShape = [&] {
        if (rows.size() != m_rows.size() || listing.sections.size() != m_listing.sections.size())
            return false;
        for (int s = 0; s < listing.sections.size(); ++s) {
            const NoteListing::Section& now = listing.sections[s];
            const NoteListing::Section& before = m_listing.sections[s];
            if (now.id != before.id || now.title != before.title || now.notes.size() != before.notes.size())
                return false;
            for (int n = 0; n < now.notes.size(); ++n)
                if (listing.note(s, n).id != m_listing.note(s, n).id) return false;
        }
        return true;
    };
    const bool keepRows = sameShape();
    if (!keepRows) beginResetModel();
    m_listing = std::move(listing);
    m_rows = std::move(rows);
    if (!keepRows) m_rowOfNote.clear();
    m_noteCount = int(m_rows.size() - m_listing.sections.size());
    m_folderNames.clear();
    const bool showsFolders = !m_store.searchQuery().trimmed().isEmpty() ||
                              m_store.folderFilter().kind() == FolderFilter::Kind::all;
    if (showsFolders)
        for (const Folder& folder : m_store.folders())
            m_folderNames.insert(folder.id, folder.name);
    if (keepRows) {
        if (!m_rows.isEmpty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    } else {
        endResetModel();
    }
}

int NotesListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool NotesListModel::isSection(int row) const {
    return row >= 0 && row < m_rows.size() && m_rows[row].note < 0;
}

const Note* NotesListModel::note(int row) const {
    if (row < 0 || row >= m_rows.size() || m_rows[row].note < 0) return nullptr;
    return &m_listing.note(m_rows[row].section, m_rows[row].note);
}

int NotesListModel::rowOf(const std::optional<QUuid>& id) const {
    if (!id) return -1;
    // Made when first asked after the rows change, not on every keystroke of a search.
    if (m_rowOfNote.isEmpty())
        for (int row = 0; row < m_rows.size(); ++row)
            if (const Note* listed = note(row)) m_rowOfNote.insert(listed->id, row);
    return m_rowOfNote.value(*id, -1);
}

QVariant NotesListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Note* shown = note(index.row());
    if (!shown) {
        const QString& title = m_listing.sections[m_rows[index.row()].section].title;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return title;
        case IsSectionRole:
            return true;
        case LineCountRole:
            return 0;
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return NoteRow::displayTitle(*shown);
    case Qt::AccessibleDescriptionRole:
        return NoteRow::shortDate(shown->updated) + u' ' + NoteRow::snippet(*shown);
    case IsSectionRole:
        return false;
    case NoteIDRole:
        return shown->id;
    case SnippetRole:
        return NoteRow::snippet(*shown);
    case DateRole:
        return NoteRow::shortDate(shown->updated);
    case FolderNameRole: {
        if (!shown->folderID) return {};
        const auto name = m_folderNames.constFind(*shown->folderID);
        return name == m_folderNames.cend() ? QVariant() : QVariant(*name);
    }
    case LineCountRole:
        return shown->folderID && m_folderNames.contains(*shown->folderID) ? 3 : 2;
    case PinnedRole:
        return shown->pinned;
    case KindRole:
        return int(shown->kind);
    default:
        return {};
    }
}

Qt::ItemFlags NotesListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || isSection(index.row())) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList NotesListModel::mimeTypes() const {
    return {QStringLiteral("text/plain")};
}

QMimeData* NotesListModel::mimeData(const QModelIndexList& indexes) const {
    QStringList payloads;
    for (const QModelIndex& index : indexes)
        if (const Note* dragged = note(index.row()))
            payloads.append(FolderDrop{FolderDrop::Kind::note, dragged->id}.payload());
    auto* data = new QMimeData;
    data->setText(payloads.join(u'\n'));
    return data;
}

} // namespace nimbral
