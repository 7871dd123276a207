/*
 * Tests FolderTree, which orders and flattens a list of folders by their parent links, and the
 * store operations built on it: listing, counting notes, moving, adding, deleting, renaming and
 * naming the filter. Small helpers make folders with fresh ids and turn results into "name:depth"
 * rows or name lists. The tree walks are fed cycles, self-parents, missing parents and a chain
 * 300,000 folders deep, and each walk must still end.
 */
#include "store/FolderTree.h"

#include "StoreFixture.h"

using namespace nimbral;
using nimbral::test::StoreFixture;

namespace {

// Colour index 0. Folders are expanded unless told otherwise.
Folder folder(const QString& name, std::optional<QUuid> parent = std::nullopt, bool expanded = true) {
    return {QUuid::createUuid(), name, parent, 0, expanded};
}

QStringList rows(const QList<FolderItem>& items) {
    QStringList out;
    for (const FolderItem& item : items)
        out.append(QStringLiteral("%1:%2").arg(item.folder.name).arg(item.depth));
    return out;
}

QStringList names(const QList<Folder>& folders) {
    QStringList out;
    for (const Folder& f : folders)
        out.append(f.name);
    return out;
}

TEST(FolderTree, listsChildrenInFileManagerOrderKeepingEqualNamesInListOrder) {
    const Folder first = folder(QStringLiteral("same")), second = folder(QStringLiteral("SAME"));
    const QList<Folder> folders = {folder(QStringLiteral("b")),     first,
                                   folder(QStringLiteral("A")),     folder(QStringLiteral("a 10")),
                                   folder(QStringLiteral("a 9")),   second,
                                   folder(QStringLiteral("file2")), folder(QStringLiteral("File10"))};
    const QList<Folder> children = FolderTree(folders).childFolders(std::nullopt);
    // Names are ordered ignoring case, and runs of digits compare as numbers: "a 9" comes before
    // "a 10", and "file2" before "File10".
    EXPECT_EQ(names(children), (QStringList{"A", "a 9", "a 10", "b", "file2", "File10", "same", "SAME"}));
    // "same" and "SAME" compare equal, so they keep the order they had in the input list.
    EXPECT_EQ(children[6].id, first.id);
    EXPECT_EQ(children[7].id, second.id);
}

TEST(FolderTree, walksThatMeetCyclesAndMissingParentsEnd) {
    // A and B are each other's parent, Self is its own parent, and Orphan's parent id names no
    // folder.
    Folder a = folder(QStringLiteral("A")), b = folder(QStringLiteral("B"), a.id);
    a.parent = b.id;
    Folder self = folder(QStringLiteral("Self"));
    self.parent = self.id;
    const Folder orphan = folder(QStringLiteral("Orphan"), QUuid::createUuid());
    const Folder top = folder(QStringLiteral("Top"));
    const FolderTree tree({a, b, self, orphan, top});

    // Only Top is reached from the top level: the cycle and Self never lead back to the top, and
    // Orphan's parent is missing.
    EXPECT_EQ(rows(tree.folderTree(false, std::nullopt, 0)), QStringList{"Top:0"});
    // Under A the walk lists B and stops instead of returning to A.
    EXPECT_EQ(rows(tree.folderTree(false, a.id, 0)), QStringList{"B:0"});
    EXPECT_TRUE(tree.folderTree(false, self.id, 0).isEmpty());
    // The descendants include the folder itself, and the cycle is counted once: {A, B}.
    EXPECT_EQ(tree.folderDescendants(a.id), (QSet<QUuid>{a.id, b.id}));
    EXPECT_EQ(tree.folderDescendants(self.id), QSet<QUuid>{self.id});
    // The path from A never meets Top and circles the A–B cycle until it stops at 50 names.
    EXPECT_EQ(tree.path(a.id, top.id).split(QStringLiteral(" \u203A ")).size(), 50);
    // Orphan's parent is missing, so its path is just its own name.
    EXPECT_EQ(tree.path(orphan.id, top.id), QStringLiteral("Orphan"));
}

// A chain nested far deeper than the call stack could follow, as a synced file may hold.
TEST(FolderTree, walksAChainOfThreeHundredThousandFolders) {
    QList<Folder> chain;
    std::optional<QUuid> parent;
    for (int i = 0; i < 300'000; ++i) {
        chain.append(folder(QString::number(i), parent));
        // Each folder is the child of the previous one, so folder i sits at depth i.
        parent = chain.last().id;
    }
    const FolderTree tree(chain);
    const QList<FolderItem> items = tree.folderTree(false, std::nullopt, 0);
    ASSERT_EQ(items.size(), chain.size());
    // Spot-checks the first, the second and the last row.
    for (qsizetype depth : {qsizetype(0), qsizetype(1), chain.size() - 1}) {
        EXPECT_EQ(items[depth].folder.id, chain[depth].id);
        EXPECT_EQ(items[depth].depth, depth);
    }
    // The descendant set includes the first folder itself, so its size equals the chain's.
    EXPECT_EQ(tree.folderDescendants(chain.first().id).size(), chain.size());
}

class FolderOperations : public StoreFixture {};

TEST_F(FolderOperations, flattensTheTreeForTheSidebarAndForTheList) {
    const Library l = addLibrary();
    // With true, Notes, which sits under Acme, is left out. With false, every folder is listed.
    EXPECT_EQ(rows(store->folderTree(true)), (QStringList{"Work:0", "Clients:1", "Acme:2"}));
    EXPECT_EQ(rows(store->folderTree(false)), (QStringList{"Work:0", "Clients:1", "Acme:2", "Notes:3"}));
    // Starting below Clients at depth 2, depths count on from 2.
    EXPECT_EQ(rows(store->folderTree(false, l.clients, 2)), (QStringList{"Acme:2", "Notes:3"}));
    // The path leaves out the ancestor it is measured from, and it is empty when the folder is
    // that ancestor.
    EXPECT_EQ(store->path(l.acme, l.work), QStringLiteral("Clients \u203A Acme"));
    EXPECT_EQ(store->path(l.work, l.work), QString());
    EXPECT_EQ(store->folderDescendants(l.clients), (QSet<QUuid>{l.clients, l.acme, l.notes}));
    EXPECT_EQ(store->folder(l.acme)->name, QStringLiteral("Acme"));
    EXPECT_FALSE(store->folder(std::nullopt));
    EXPECT_FALSE(store->folder(QUuid::createUuid()));
}

TEST_F(FolderOperations, countsNotesDirectlyAndThroughSubfolders) {
    const Library l = addLibrary();
    // This adds one note each to Work and Acme, two to Notes, and two unfiled notes.
    for (const auto& folder : {std::optional(l.work), std::optional(l.acme), std::optional(l.notes),
                               std::optional(l.notes), std::optional<QUuid>(), std::optional<QUuid>()})
        addNote(QStringLiteral("n"), folder);
    const Folder other{QUuid::createUuid(), QStringLiteral("Other"), std::nullopt, 0, false};
    // Other is never added to the store, so this note's folder is unknown.
    addNote(QStringLiteral("elsewhere"), other.id);

    // The note with an unknown folder does not count as unfiled.
    EXPECT_EQ(store->noteCount(std::nullopt), 2);
    EXPECT_EQ(store->noteCount(l.work), 1);
    EXPECT_EQ(store->noteCount(l.clients), 0);
    // Work holds 1 note directly, Acme 1 and Notes 2, for a total of 4. Acme's total is 1 + 2 = 3.
    EXPECT_EQ(store->totalNoteCount(l.work), 4);
    EXPECT_EQ(store->totalNoteCount(l.acme), 3);
    const FolderCounts counts = store->folderCounts();
    // Clients holds none directly but 3 through Acme and Notes.
    EXPECT_EQ(counts.totalNoteCount(l.clients), 3);
    EXPECT_EQ(counts.noteCount(l.notes), 2);
    EXPECT_EQ(counts.noteCount(std::nullopt), 2);
}

TEST_F(FolderOperations, movesFoldersButNeverIntoTheirOwnSubtree) {
    const Library l = addLibrary();
    const QList<Folder> before = store->folders();
    // Acme lies in Work's subtree, and Work cannot be its own parent, so both moves are ignored.
    store->moveFolder(l.work, l.acme);
    store->moveFolder(l.work, l.work);
    EXPECT_EQ(store->folders(), before);

    store->moveFolder(l.acme, std::nullopt);
    // Acme, with Notes below it, becomes top-level, and name order puts it before Work.
    EXPECT_EQ(rows(store->folderTree(false)), (QStringList{"Acme:0", "Notes:1", "Work:0", "Clients:1"}));

    store->setFolderExpanded(l.clients, false);
    // Moving a folder into a collapsed folder expands the target.
    store->moveFolder(l.acme, l.clients);
    EXPECT_TRUE(store->folder(l.clients)->expanded);
    EXPECT_EQ(store->folder(l.acme)->parent, l.clients);
    EXPECT_TRUE(store->hasPendingSave());
}

TEST_F(FolderOperations, newChildrenInheritTheColourAndAreShown) {
    // The fixture's addFolder takes a name, parent, expanded flag and colour index: here a
    // collapsed top-level folder with colour 3.
    const QUuid parent = addFolder(QStringLiteral("Red"), std::nullopt, false, 3);
    const QUuid child = store->addFolder(parent, QStringLiteral("Child"));
    EXPECT_EQ(store->folder(child)->colorIndex, 3);
    EXPECT_TRUE(store->folder(child)->expanded);
    EXPECT_EQ(store->folder(child)->parent, parent);
    // The collapsed parent is expanded so the new child shows.
    EXPECT_TRUE(store->folder(parent)->expanded);
    // A top-level folder has no colour to inherit and gets 0.
    EXPECT_EQ(store->folder(store->addFolder(std::nullopt, QStringLiteral("Top")))->colorIndex, 0);
    EXPECT_TRUE(store->hasPendingSave());
}

TEST_F(FolderOperations, newFolderShowsTheParentOrTheNewFolderByPreference) {
    const QUuid parent = addFolder(QStringLiteral("Parent"));
    store->setFolderFilter(FolderFilter::unfiled());
    // newFolder starts editing a "New Folder" under parent. With focusFolders on, it filters to
    // the parent.
    store->newFolder(parent);
    const QUuid first = *store->editingFolder();
    EXPECT_EQ(store->folder(first)->name, QStringLiteral("New Folder"));
    EXPECT_EQ(store->folderFilter(), FolderFilter::folder(parent));

    store->newFolder(std::nullopt);
    // Without a parent, the filter returns to All.
    EXPECT_EQ(store->folderFilter(), FolderFilter::all());

    // With the preference off, the filter shows the new folder itself.
    settings.prefs.setFocusFolders(false);
    store->newFolder(parent);
    EXPECT_NE(*store->editingFolder(), first);
    EXPECT_EQ(store->folderFilter(), FolderFilter::folder(*store->editingFolder()));
}

TEST_F(FolderOperations, deletingAFolderKeepsItsNotesOneLevelUp) {
    const Library l = addLibrary();
    const Date then = Dates::now() - 1000;
    const QUuid inAcme = addNote(QStringLiteral("acme"), l.acme, then);
    addNote(QStringLiteral("notes"), l.notes, then);
    store->setFolderFilter(FolderFilter::folder(l.acme));

    // Deleting Clients removes Acme and Notes too. Both notes move to Clients' parent, Work, with
    // their dates unchanged, and the filter on the removed Acme moves to Work.
    store->deleteFolder(l.clients);
    EXPECT_EQ(names(store->folders()), QStringList{"Work"});
    EXPECT_EQ(store->notes().size(), 2);
    for (const Note& note : store->notes()) {
        EXPECT_EQ(note.folderID, l.work);
        EXPECT_EQ(note.updated, then);
    }
    EXPECT_EQ(store->folderFilter(), FolderFilter::folder(l.work));

    // Work has no parent, so its notes go unfiled and the filter returns to All. The note selected
    // when the filter moved to Acme stays selected.
    store->deleteFolder(l.work);
    EXPECT_TRUE(store->folders().isEmpty());
    EXPECT_EQ(store->noteCount(std::nullopt), 2);
    EXPECT_EQ(store->folderFilter(), FolderFilter::all());
    EXPECT_TRUE(store->hasPendingSave());
    EXPECT_EQ(store->selectedID(), inAcme);
}

TEST_F(FolderOperations, deletingAFolderInACycleLeavesItsNotesUnfiled) {
    const QUuid a = addFolder(QStringLiteral("A"));
    const QUuid b = addFolder(QStringLiteral("B"), a);
    QList<Folder> folders = store->folders();
    // Here folders[0] is A, so A and B become each other's parent.
    folders[0].parent = b;
    store->setFolders(folders);
    addNote(QStringLiteral("in b"), b);
    store->setFolderFilter(FolderFilter::folder(b));

    // A and B have no top-level ancestor to take the notes, so they end up unfiled.
    store->deleteFolder(a);
    EXPECT_TRUE(store->folders().isEmpty());
    EXPECT_EQ(store->noteCount(std::nullopt), 1);
    EXPECT_EQ(store->folderFilter(), FolderFilter::all());
}

TEST_F(FolderOperations, deletingAnUnknownFolderChangesNothing) {
    addLibrary();
    const QList<Folder> before = store->folders();
    store->deleteFolder(QUuid::createUuid());
    EXPECT_EQ(store->folders(), before);
    // Nothing changed, so no save is scheduled.
    EXPECT_FALSE(store->hasPendingSave());
}

TEST_F(FolderOperations, filterTitleNamesTheShownNotes) {
    const Library l = addLibrary();
    EXPECT_EQ(store->filterTitle(), QStringLiteral("All Notes"));
    store->setFolderFilter(FolderFilter::unfiled());
    EXPECT_EQ(store->filterTitle(), QStringLiteral("Notes"));
    store->setFolderFilter(FolderFilter::folder(l.acme));
    EXPECT_EQ(store->filterTitle(), QStringLiteral("Acme"));
    EXPECT_EQ(store->openFolder(), l.acme);
    // Deleted on another machine: the files arrive without it.
    QList<Folder> folders = store->folders();
    folders.removeIf([&](const Folder& f) { return f.id == l.acme; });
    store->setFolders(folders);
    // The filter still names Acme's id, but that folder is gone, so the title falls back to
    // "Folder".
    EXPECT_EQ(store->filterTitle(), QStringLiteral("Folder"));
}

TEST_F(FolderOperations, renamingRecolouringAndExpandingSchedulesASave) {
    const QUuid id = addFolder(QStringLiteral("Old"));
    store->renameFolder(id, QStringLiteral("New"));
    store->setFolderColor(id, 5);
    store->setFolderExpanded(id, false);
    // Folder equality compares every field, including parent, colour and the expanded flag.
    EXPECT_EQ(*store->folder(id), (Folder{id, QStringLiteral("New"), std::nullopt, 5, false}));
    EXPECT_TRUE(store->hasPendingSave());
}

TEST_F(FolderOperations, movingANoteKeepsItsDate) {
    const QUuid folder = addFolder(QStringLiteral("F"));
    const QUuid note = addNote(QStringLiteral("n"), std::nullopt, 1234);
    store->moveNote(note, folder);
    EXPECT_EQ(store->notes().first().folderID, folder);
    // Moving a note leaves its update time as it was.
    EXPECT_EQ(store->notes().first().updated, 1234);
    EXPECT_EQ(store->notes(FolderFilter::folder(folder)).size(), 1);
    EXPECT_TRUE(store->notes(FolderFilter::unfiled()).isEmpty());
    store->moveNote(note, std::nullopt);
    EXPECT_EQ(store->notes(FolderFilter::unfiled()).size(), 1);
}

} // namespace
