/*
 * Turns the store's NoteListing into a flat model of section-title rows and note rows, with its
 * own roles for the row delegate. Store signals lead to take(), which compares the new rows with
 * the shown ones. It then either repaints only the changed rows, moves rows one at a time through
 * moveRows, or resets the model. Alongside the rows it keeps m_rowAt (listing position to row), a
 * line count per note, folder names and cached snippets. A timer checks each minute whether the
 * day has changed, so that relative dates are redrawn.
 */
#include "views/NotesListModel.h"

#include "blocks/DragPayload.h"
#include "store/FolderDrop.h"
#include "store/NoteStore.h"
#include "store/SameText.h"
#include "views/NoteRow.h"

namespace nimbral {

NotesListModel::NotesListModel(NoteStore& store, QObject* parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_dayCheck(new QTimer(this))
    , m_today(QDate::currentDate()) {
    // A coarse timer is enough here, because a day check that fires a little late does no harm.
    m_dayCheck->setTimerType(Qt::VeryCoarseTimer);
    connect(m_dayCheck, &QTimer::timeout, this, &NotesListModel::checkTheDay);
    m_dayCheck->start(60 * 1000);
    connect(&m_store, &NoteStore::notesChanged, this, &NotesListModel::followChange);
    for (auto changed :
         {&NoteStore::foldersChanged, &NoteStore::searchQueryChanged, &NoteStore::folderFilterChanged})
        connect(&m_store, changed, this, &NotesListModel::refresh);
    refresh();
}

void NotesListModel::checkTheDay() {
    if (QDate::currentDate() == m_today) return;
    m_today = QDate::currentDate();
    refresh();
    // refresh may keep every row as it is, so after a change of day all rows are marked changed
    // anyway to repaint their relative dates.
    if (!m_rows.isEmpty()) emit dataChanged(index(0), index(rowCount() - 1));
}

void NotesListModel::refresh() {
    take(m_store.listing(), {});
}

void NotesListModel::followChange(const NoteChange& change) {
    // A change that names no notes leaves the list as it is.
    if (!change.notes.isEmpty()) take(m_store.listing(), change.notes);
}

void NotesListModel::take(NoteListing listing, const QSet<QUuid>& changed) {
    // Line counts must be recomputed before rowsOf, which reads them for each note.
    const bool foldersChanged = updateFolderLines(listing.notes);
    QList<Row> rows = rowsOf(listing);
    // Equal rows can still list different notes, so the notes themselves are compared too.
    if (rows != m_rows || !sameNotesListed(listing)) {
        // Moving rows one at a time is tried only when the change names notes and the folder lines
        // stayed the same. Otherwise, or when moveRows declines, the model resets.
        if (!changed.isEmpty() && !foldersChanged && moveRows(listing, rows, changed)) return;
        beginResetModel();
        m_listing = std::move(listing);
        m_rows = std::move(rows);
        indexRows();
        // Every row that is not a section is a note: 2 sections and 5 notes make 7 rows and a
        // count of 5.
        m_noteCount = int(m_rows.size() - m_listing.sections.size());
        endResetModel();
        return;
    }
    // The rows keep their places and heights: only the rows whose contents changed are repainted.
    const auto [first, last] =
        foldersChanged && !m_rows.isEmpty() ? std::pair(0, int(m_rows.size()) - 1) : changedRows(listing);
    m_listing = std::move(listing);
    indexRows();
    if (first >= 0) Q_EMIT dataChanged(index(first), index(last));
}

bool NotesListModel::moveRows(NoteListing& listing, const QList<Row>& rows, const QSet<QUuid>& changed) {
    // Beyond this many rows coming, going or moving, one reset lays the list out sooner.
    constexpr qsizetype mostRearranged = 64;
    // Rows are matched by key: a section by its section id, a note by its note id. So positions in
    // the old and new listings need not agree.
    const QList<RowKey> before = keysOf(m_listing, m_rows);
    const QList<RowKey> after = keysOf(listing, rows);
    QHash<RowKey, qsizetype> placeAfter;
    placeAfter.reserve(after.size());
    for (qsizetype i = 0; i < after.size(); ++i)
        placeAfter.insert(after[i], i);
    const QSet<RowKey> listedBefore(before.cbegin(), before.cend());
    // Section titles and changed notes may move; every other row keeps its order.
    const auto mayMove = [&](const RowKey& key) { return key.note.isNull() || changed.contains(key.note); };
    QList<RowKey> keptBefore, keptAfter;
    for (const RowKey& key : before)
        if (!mayMove(key) && placeAfter.contains(key)) keptBefore.append(key);
    for (const RowKey& key : after)
        if (!mayMove(key) && listedBefore.contains(key)) keptAfter.append(key);
    // The plan holds only if the fixed rows come in the same order in both lists. Rows that come,
    // go or move number before + after − 2 × kept; for example 10 + 11 − 2 × 9 = 3. More than 128
    // such rows means a reset instead.
    if (keptBefore != keptAfter || before.size() + after.size() - 2 * keptBefore.size() > 2 * mostRearranged)
        return false;

    // The flag stays true through the whole series of row signals and is cleared only after
    // indexRows has rebuilt the index.
    m_changingRows = true;
    QList<RowKey> shown = before;
    // Removals run from the end so that the indices still to be visited are not shifted.
    for (qsizetype i = shown.size() - 1; i >= 0; --i) {
        if (placeAfter.contains(shown[i])) continue;
        beginRemoveRows({}, int(i), int(i));
        shown.removeAt(i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // Every row left is listed anew, so from here on rows read the new listing.
    m_listing = std::move(listing);
    // The rows that remain take their new Row values, whose section and note indices point into
    // the new listing.
    for (qsizetype i = 0; i < shown.size(); ++i)
        m_rows[i] = rows[placeAfter.value(shown[i])];
    // Walks the target order: a row already in place is skipped, a missing row is inserted, and a
    // movable row is brought up from further down.
    for (qsizetype i = 0; i < after.size();) {
        if (i < shown.size() && shown[i] == after[i]) {
            ++i;
            continue;
        }
        // The search starts at i, because the rows before i already match the target.
        const qsizetype from = shown.indexOf(after[i], i);
        if (from < 0) {
            beginInsertRows({}, int(i), int(i));
            shown.insert(i, after[i]);
            // rows and after share their order, so rows[i] is the Row for the key at i.
            m_rows.insert(i, rows[i]);
            endInsertRows();
            ++i;
        } else if (mayMove(after[i])) {
            // Here from is greater than i, since an equal index would have matched above. For an
            // upward move, Qt takes i itself as the destination.
            beginMoveRows({}, int(from), int(from), {}, int(i));
            shown.move(from, i);
            m_rows.move(from, i);
            endMoveRows();
            ++i;
        } else {
            // A kept row is due here, so the row in its way belongs further down: it waits at the
            // end until its place comes. Kept rows never move, and no row waits twice.
            beginMoveRows({}, int(i), int(i), {}, int(shown.size()));
            shown.move(i, shown.size() - 1);
            m_rows.move(i, m_rows.size() - 1);
            endMoveRows();
        }
    }
    indexRows();
    m_noteCount = int(m_rows.size() - m_listing.sections.size());
    m_changingRows = false;
    // Rows that moved keep their items in the view, so the changed notes are repainted explicitly.
    for (const QUuid& id : changed)
        if (const int row = rowOf(id); row >= 0) Q_EMIT dataChanged(index(row), index(row));
    Q_EMIT rowsRearranged();
    return true;
}

QList<NotesListModel::RowKey> NotesListModel::keysOf(const NoteListing& listing,
                                                     const QList<Row>& rows) const {
    QList<RowKey> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows)
        keys.append(row.note < 0 ? RowKey{listing.sections[row.section].id, {}}
                                 : RowKey{{}, listing.note(row.section, row.note).id});
    return keys;
}

// Folder lines are shown during a search or when the filter lists all notes. The store's folders
// and notes are compared by shared data pointer and size, which detects a new list without
// comparing its items.
bool NotesListModel::updateFolderLines(const QList<Note>& notes) {
    const bool showsFolders = !m_store.searchQuery().trimmed().isEmpty() ||
                              m_store.folderFilter().kind() == FolderFilter::Kind::all;
    const QList<Folder>& folders = m_store.folders();
    const bool foldersChanged = showsFolders != m_showsFolders ||
                                folders.constData() != m_linedFolders.constData() ||
                                folders.size() != m_linedFolders.size();
    if (foldersChanged) {
        m_folderNames.clear();
        if (showsFolders)
            for (const Folder& folder : folders)
                m_folderNames.insert(folder.id, folder.name);
        m_linedFolders = folders;
        m_showsFolders = showsFolders;
    }
    const bool notesChanged =
        notes.constData() != m_listing.notes.constData() || notes.size() != m_listing.notes.size();
    if (foldersChanged || notesChanged) {
        m_noteLines.resize(size_t(notes.size()));
        for (qsizetype i = 0; i < notes.size(); ++i) {
            const std::optional<QUuid>& folder = notes[i].folderID;
            // A note gets a third line only when it has a folder whose name is held, and names are
            // held only while folder lines are shown.
            m_noteLines[size_t(i)] = folder && m_folderNames.contains(*folder) ? 3 : 2;
        }
    }
    return foldersChanged;
}

QList<NotesListModel::Row> NotesListModel::rowsOf(const NoteListing& listing) const {
    QList<Row> rows;
    rows.reserve(listing.notes.size() + listing.sections.size());
    for (int s = 0; s < listing.sections.size(); ++s) {
        // A section row has note −1 and 0 lines; each note row takes the line count stored for its
        // listing position.
        rows.append({s, -1, 0});
        const QList<qsizetype>& notes = listing.sections[s].notes;
        for (int n = 0; n < notes.size(); ++n)
            rows.append({s, n, m_noteLines[size_t(notes[n])]});
    }
    return rows;
}

void NotesListModel::indexRows() {
    // m_rowAt maps a position in listing.notes to its row, or to −1 for a note that no section
    // shows.
    m_rowAt.assign(size_t(m_listing.notes.size()), -1);
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].note >= 0)
            m_rowAt[size_t(m_listing.sections[m_rows[row].section].notes[m_rows[row].note])] = row;
}

// Requires every section to keep its id, its title and the same notes in the same order.
bool NotesListModel::sameNotesListed(const NoteListing& listing) const {
    if (listing.sections.size() != m_listing.sections.size()) return false;
    // Positions in the same list of notes name the same notes, without reading them.
    const bool sameList = listing.notes.constData() == m_listing.notes.constData() &&
                          listing.notes.size() == m_listing.notes.size();
    for (int s = 0; s < listing.sections.size(); ++s) {
        const NoteListing::Section& now = listing.sections[s];
        const NoteListing::Section& before = m_listing.sections[s];
        if (now.id != before.id || now.title != before.title || now.notes.size() != before.notes.size())
            return false;
        if (sameList) {
            if (now.notes != before.notes) return false;
            continue;
        }
        for (int n = 0; n < now.notes.size(); ++n)
            if (listing.note(s, n).id != m_listing.note(s, n).id) return false;
    }
    return true;
}

std::pair<int, int> NotesListModel::changedRows(const NoteListing& listing) const {
    std::pair<int, int> changed{-1, -1};
    // The same shared notes array means the notes did not change, so the pair stays −1, −1.
    if (listing.notes.constData() == m_listing.notes.constData() &&
        listing.notes.size() == m_listing.notes.size())
        return changed;
    for (int row = 0; row < m_rows.size(); ++row) {
        const Row& at = m_rows[row];
        // Notes are compared in full at the same section and position, which the caller has
        // already found to hold the same notes.
        if (at.note < 0 || listing.note(at.section, at.note) == m_listing.note(at.section, at.note)) continue;
        if (changed.first < 0) changed.first = row;
        changed.second = row;
    }
    return changed;
}

const QString& NotesListModel::snippet(const Note& note) const {
    // Enough for every row a window shows many times over; dropped whole rather than aged.
    constexpr qsizetype keptSnippets = 1000;
    const auto found = m_snippets.constFind(note.id);
    // The cache is keyed by note id, and an entry is reused while sameText finds the stored note's
    // text unchanged.
    if (found != m_snippets.cend() && sameText(found->source, note)) return found->text;
    if (m_snippets.size() >= keptSnippets) m_snippets.clear();
    // The returned reference points into the hash and stays valid only until the cache is next
    // changed.
    return m_snippets.insert(note.id, {note, NoteRow::snippet(note)})->text;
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
    // A keystroke looks up one row, the selected note's: one pass over the notes in their stored
    // order finds it, which costs far less than hashing the id of every listed note first.
    const QList<Note>& notes = m_listing.notes;
    for (qsizetype i = 0; i < notes.size(); ++i)
        if (notes[i].id == *id) return m_rowAt[size_t(i)];
    return -1;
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
        // Accessibility reads the date and the snippet together, for example "Yesterday Milk and
        // eggs".
        return NoteRow::shortDate(shown->updated) + u' ' + snippet(*shown);
    case IsSectionRole:
        return false;
    case NoteIDRole:
        return shown->id;
    case SnippetRole:
        return snippet(*shown);
    case DateRole:
        return NoteRow::shortDate(shown->updated);
    case FolderNameRole: {
        if (!shown->folderID) return {};
        const auto name = m_folderNames.constFind(*shown->folderID);
        // No name is returned while folder lines are off, since m_folderNames is then empty.
        return name == m_folderNames.cend() ? QVariant() : QVariant(*name);
    }
    case LineCountRole:
        return m_rows[index.row()].lines;
    case PinnedRole:
        return shown->pinned;
    case KindRole:
        return int(shown->kind);
    default:
        return {};
    }
}

Qt::ItemFlags NotesListModel::flags(const QModelIndex& index) const {
    // Section rows can be neither selected nor dragged.
    if (!index.isValid() || isSection(index.row())) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList NotesListModel::mimeTypes() const {
    return {DragPayload::mimeType(DragPayload::Kind::libraryItems)};
}

QMimeData* NotesListModel::mimeData(const QModelIndexList& indexes) const {
    QStringList payloads;
    // Section rows in the selection are skipped. Each dragged note becomes one payload line, and
    // the lines are joined with newlines.
    for (const QModelIndex& index : indexes)
        if (const Note* dragged = note(index.row()))
            payloads.append(FolderDrop{FolderDrop::Kind::note, dragged->id}.payload());
    return DragPayload::of(DragPayload::Kind::libraryItems, payloads.join(u'\n'));
}

} // namespace nimbral
