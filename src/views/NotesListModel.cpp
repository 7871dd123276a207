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
    QList<NoteSection> sections = m_store.listSections();
    QList<Row> rows;
    QHash<QUuid, int> rowOfNote;
    for (int s = 0; s < sections.size(); ++s) {
        rows.append({s, -1});
        for (int n = 0; n < sections[s].notes.size(); ++n) {
            rowOfNote.insert(sections[s].notes[n].id, int(rows.size()));
            rows.append({s, n});
        }
    }
    // Rows keep their places when every section and note sits where it sat: then only the painted
    // contents change.
    const auto sameShape = [&] {
        if (sections.size() != m_sections.size() || rowOfNote != m_rowOfNote) return false;
        for (int s = 0; s < sections.size(); ++s)
            if (sections[s].id != m_sections[s].id || sections[s].title != m_sections[s].title) return false;
        return true;
    };
    const bool keepRows = sameShape();
    if (!keepRows) beginResetModel();
    m_sections = std::move(sections);
    m_rows = std::move(rows);
    m_rowOfNote = std::move(rowOfNote);
    m_noteCount = int(m_rows.size() - m_sections.size());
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
    return &m_sections[m_rows[row].section].notes[m_rows[row].note];
}

int NotesListModel::rowOf(const std::optional<QUuid>& id) const {
    return id ? m_rowOfNote.value(*id, -1) : -1;
}

QVariant NotesListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Note* shown = note(index.row());
    if (!shown) {
        const QString& title = m_sections[m_rows[index.row()].section].title;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return title;
        case IsSectionRole:
            return true;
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
