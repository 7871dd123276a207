/*
 * Splits notes that are already sorted into one section per folder, for a folder and every folder
 * below it. A hash groups the notes by folder id, keeping their given order. FolderTree then
 * supplies the order of the folders and the path titles.
 */
#include "store/FolderSections.h"

#include "model/Uuid.h"

namespace nimbral {

QList<NoteSection> folderSections(const QList<Note>& sortedNotes, const FolderTree& tree, const QUuid& id) {
    QHash<QUuid, QList<Note>> byFolder;
    // Notes without a folder fall out here. Each folder's list keeps the order of sortedNotes.
    for (const Note& note : sortedNotes)
        if (note.folderID) byFolder[*note.folderID].append(note);

    QList<NoteSection> sections;
    auto addSection = [&](const QUuid& folder, const QString& title) {
        const auto notes = byFolder.constFind(folder);
        if (notes != byFolder.cend()) sections.append({uuidString(folder), title, *notes});
    };
    // An id that names no known folder gets no section of its own, but the walk below still lists
    // any folders whose parent is that id.
    if (const Folder* top = tree.folder(id)) addSection(id, top->name);
    // Passing false walks into collapsed folders too, so the sections never depend on what is
    // expanded in the sidebar.
    for (const FolderItem& item : tree.folderTree(false, id, 0))
        addSection(item.folder.id, tree.path(item.folder.id, id));
    return sections;
}

} // namespace nimbral
