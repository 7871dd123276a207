#include "store/FolderTree.h"

#include <QCollator>
#include <algorithm>
#include <vector>

namespace nimbral {
namespace {

constexpr int pathStepLimit = 50;
const QString pathSeparator = QStringLiteral(" \u203A ");

// Sorts folder indexes by name the way a file manager does. Sort keys are made once per name, so
// a sort costs n keys and n log n byte comparisons rather than n log n collations.
void sortByName(QList<qsizetype>& indexes, const QList<Folder>& folders, QCollator& collator) {
    if (indexes.size() < 2) return;
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keyed;
    keyed.reserve(size_t(indexes.size()));
    for (qsizetype index : indexes)
        keyed.emplace_back(collator.sortKey(folders[index].name), index);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        indexes[qsizetype(i)] = keyed[i].second;
}

// The user's collation with digit runs compared as numbers. The C locale collates by code point
// and ignores the numeric mode, so it falls back to the neutral English order.
QCollator fileManagerCollator() {
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

FolderTree::FolderTree(const QList<Folder>& folders)
    : m_folders(folders) {
    m_firstIndex.reserve(folders.size());
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const Folder& folder = folders[i];
        if (!m_firstIndex.contains(folder.id)) m_firstIndex.insert(folder.id, i);
        if (folder.parent)
            m_children[*folder.parent].append(i);
        else
            m_topLevel.append(i);
    }
    QCollator collator = fileManagerCollator();
    sortByName(m_topLevel, m_folders, collator);
    for (QList<qsizetype>& children : m_children)
        sortByName(children, m_folders, collator);
}

const Folder* FolderTree::folder(const std::optional<QUuid>& id) const {
    if (!id) return nullptr;
    const auto found = m_firstIndex.constFind(*id);
    return found == m_firstIndex.cend() ? nullptr : &m_folders[*found];
}

const QList<qsizetype>* FolderTree::childIndexes(const std::optional<QUuid>& parent) const {
    if (!parent) return &m_topLevel;
    const auto found = m_children.constFind(*parent);
    return found == m_children.cend() ? nullptr : &*found;
}

QList<Folder> FolderTree::childFolders(const std::optional<QUuid>& parent) const {
    QList<Folder> children;
    if (const QList<qsizetype>* indexes = childIndexes(parent)) {
        children.reserve(indexes->size());
        for (qsizetype index : *indexes)
            children.append(m_folders[index]);
    }
    return children;
}

QSet<QUuid> FolderTree::folderDescendants(const QUuid& id) const {
    QSet<QUuid> found{id};
    QList<QUuid> pending{id};
    while (!pending.isEmpty()) {
        const QUuid parent = pending.takeLast();
        if (const QList<qsizetype>* indexes = childIndexes(parent)) {
            for (qsizetype index : *indexes) {
                const QUuid& child = m_folders[index].id;
                if (!found.contains(child)) {
                    found.insert(child);
                    pending.append(child);
                }
            }
        }
    }
    return found;
}

QList<FolderItem> FolderTree::folderTree(bool onlyExpanded, const std::optional<QUuid>& under,
                                         int startDepth) const {
    QList<FolderItem> out;
    QList<bool> visited(m_folders.size(), false);
    // The starting folder never shows up inside its own subtree, even through a cycle.
    if (under) {
        for (qsizetype i = 0; i < m_folders.size(); ++i)
            if (m_folders[i].id == *under) visited[i] = true;
    }
    appendSubtree(out, visited, under, startDepth, onlyExpanded);
    return out;
}

void FolderTree::appendSubtree(QList<FolderItem>& out, QList<bool>& visited,
                               const std::optional<QUuid>& under, int depth, bool onlyExpanded) const {
    // Depth first with a stack of its own: a file from elsewhere may nest folders deeper than the
    // call stack reaches.
    struct Level {
        const QList<qsizetype>* indexes;
        qsizetype next;
        int depth;
    };
    std::vector<Level> levels;
    if (const QList<qsizetype>* top = childIndexes(under)) levels.push_back({top, 0, depth});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.indexes->size()) {
            levels.pop_back();
            continue;
        }
        const qsizetype index = (*level.indexes)[level.next++];
        if (visited[index]) continue;
        visited[index] = true;
        const Folder& child = m_folders[index];
        const int childDepth = level.depth;
        out.append({child, childDepth});
        if (onlyExpanded && !child.expanded) continue;
        if (const QList<qsizetype>* children = childIndexes(child.id))
            levels.push_back({children, 0, childDepth + 1});
    }
}

QString FolderTree::path(const QUuid& id, const QUuid& root) const {
    QStringList names;
    const Folder* current = folder(id);
    for (int steps = 0; current && current->id != root && steps < pathStepLimit; ++steps) {
        names.prepend(current->name);
        current = folder(current->parent);
    }
    return names.join(pathSeparator);
}

} // namespace nimbral
