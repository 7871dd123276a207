/*
 * Tests organizeScope, applyOrganize and undoOrganize against a NoteStore that StoreFixture fills
 * through its addFolder and addNote helpers. Each test lays out folders and notes, runs the
 * operation, and reads the result back through store queries and the returned OrganizeUndo. That
 * record's createdFolders lists the folders apply made, and its moves map each moved note to the
 * folder it was in before. The undo tests depend on calling apply before undo, and the last test
 * changes the store between the two calls to see what undo keeps.
 */
#include "organizeview/OrganizeOperations.h"

#include "store/StoreFixture.h"

#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// Adds two lookups over the fixture's store so tests compare plain values instead of walking the
// store each time.
class OrganizeOperationsTest : public StoreFixture {
protected:
    // Returns the folder of the note with that id. A missing note is reported with ADD_FAILURE
    // because the nullopt returned then also means no folder, so a missing note could not be told
    // from an unfiled one.
    std::optional<QUuid> folderOf(const QUuid& note) const {
        for (const Note& n : store->notes())
            if (n.id == note) return n.folderID;
        ADD_FAILURE() << "no note " << note.toString().toStdString();
        return std::nullopt;
    }
    QStringList childNames(const std::optional<QUuid>& parent) const {
        QStringList names;
        for (const Folder& f : store->childFolders(parent))
            names.append(f.name);
        // Sorted so expectations do not depend on the order childFolders returns.
        names.sort();
        return names;
    }
};

// Which notes a filter offers: only those directly in the folder, in display order.
TEST_F(OrganizeOperationsTest, scopeFollowsTheListFilter) {
    const QUuid work = addFolder(QStringLiteral("Work"));
    const QUuid sub = addFolder(QStringLiteral("Sub"), work);
    // The expected Work order lists the note added with 200 before the one added with 100. The all
    // and unfiled cases list the pinned note (10) before loose (50), so pinning outranks that
    // value.
    const QUuid older = addNote(QStringLiteral("older"), work, 100);
    const QUuid newer = addNote(QStringLiteral("newer"), work, 200);
    // This note is filed in Sub, a child of Work; its absence from the Work case shows the scope
    // takes only notes directly in the folder.
    addNote(QStringLiteral("below"), sub, 300);
    const QUuid loose = addNote(QStringLiteral("loose"), std::nullopt, 50);
    const QUuid pinned = addNote(QStringLiteral("pinned"), std::nullopt, 10, true);

    struct Case {
        FolderFilter filter;
        QString title;
        std::optional<QUuid> parent;
        QList<QUuid> notes;
    };
    // No folder has this id: the scope keeps it as the parent, falls back to the title Folder and
    // offers no notes.
    const QUuid gone = QUuid::createUuid();
    // all() and unfiled() give the same scope: the top level, titled Notes, holding only the notes
    // that are in no folder.
    const std::vector<Case> cases{
        {FolderFilter::folder(work), QStringLiteral("Work"), work, {newer, older}},
        {FolderFilter::all(), QStringLiteral("Notes"), std::nullopt, {pinned, loose}},
        {FolderFilter::unfiled(), QStringLiteral("Notes"), std::nullopt, {pinned, loose}},
        {FolderFilter::folder(gone), QStringLiteral("Folder"), gone, {}},
    };
    for (const Case& c : cases) {
        store->setFolderFilter(c.filter);
        const OrganizeScope scope = organizeScope(*store);
        QList<QUuid> ids;
        for (const Note& note : scope.notes)
            ids.append(note.id);
        EXPECT_EQ(c.title, scope.title);
        EXPECT_EQ(c.parent, scope.parent);
        EXPECT_EQ(c.notes, ids) << c.title.toStdString();
    }
}

// A group named like an existing child folder (ignoring case) fills that folder; the others get new
// folders; unknown ids and empty groups are passed over; notes keep their `updated` time. Undo puts
// every note back, removes the made folders and leaves the existing one.
TEST_F(OrganizeOperationsTest, applyThenUndoRestoresEverything) {
    const QUuid inbox = addFolder(QStringLiteral("Inbox"));
    const QUuid money = addFolder(QStringLiteral("Money"), inbox);
    const QUuid elsewhere = addFolder(QStringLiteral("Elsewhere"));
    const QUuid a = addNote(QStringLiteral("a"), inbox, 1000);
    const QUuid b = addNote(QStringLiteral("b"), inbox, 2000);
    const QUuid c = addNote(QStringLiteral("c"), inbox, 3000);
    const QUuid d = addNote(QStringLiteral("d"), elsewhere, 4000);
    const QList<Note> before = store->notes();
    const QList<Folder> foldersBefore = store->folders();

    // money matches the existing Money child of Inbox despite the case, and the random id matches
    // no note. Travel gets a new folder and takes d from another folder, and the empty Nothing
    // group makes no folder. So createdFolders has one entry.
    const QList<OrganizeGroup> groups{
        {QStringLiteral("money"), {a, QUuid::createUuid()}},
        {QStringLiteral("Travel"), {b, d}},
        {QStringLiteral("Nothing"), {}},
    };
    const OrganizeUndo undo = applyOrganize(*store, groups, inbox);

    EXPECT_EQ(money, folderOf(a));
    EXPECT_EQ(1, undo.createdFolders.size());
    EXPECT_EQ((QStringList{QStringLiteral("Money"), QStringLiteral("Travel")}), childNames(inbox));
    // The only created folder is Travel, since Money already existed.
    const QUuid travel = undo.createdFolders.value(0);
    EXPECT_EQ(travel, folderOf(b));
    EXPECT_EQ(travel, folderOf(d));
    // c was in no group, so it stays in Inbox.
    EXPECT_EQ(inbox, folderOf(c));
    // moves maps each moved note to its folder before apply. c is absent because it did not move,
    // and the unknown id is absent too.
    const QHash<QUuid, std::optional<QUuid>> moves{{a, inbox}, {b, inbox}, {d, elsewhere}};
    EXPECT_EQ(moves, undo.moves);
    // indexOf finds each note at its own position in the current list, so comparing with before at
    // that index assumes apply keeps the notes in the same order.
    for (const Note& note : store->notes())
        EXPECT_EQ(before[store->notes().indexOf(note)].updated, note.updated);
    // Apply leaves the store with a save pending.
    EXPECT_TRUE(store->hasPendingSave());

    undoOrganize(*store, undo);
    // Whole notes compare equal to the snapshot, so folder ids and every other field are as they
    // were.
    EXPECT_EQ(before, store->notes());
    EXPECT_EQ(foldersBefore.size(), store->folders().size());
    // The made folder is gone, while the existing Money folder, which only received a note, is
    // kept.
    EXPECT_FALSE(store->folder(travel));
    EXPECT_TRUE(store->folder(money));
}

// Groups renamed to names that differ only in case share one new folder, and undo removes it.
TEST_F(OrganizeOperationsTest, groupsNamedAlikeIgnoringCaseShareOneFolder) {
    const QUuid inbox = addFolder(QStringLiteral("Inbox"));
    const QUuid a = addNote(QStringLiteral("a"), inbox, 1000);
    const QUuid b = addNote(QStringLiteral("b"), inbox, 2000);
    const QUuid c = addNote(QStringLiteral("c"), inbox, 3000);
    // Three spellings of one name: the first group makes the folder and the next two match it
    // ignoring case. The folder keeps the first group's spelling.
    const OrganizeUndo undo = applyOrganize(
        *store,
        {{QStringLiteral("Travel"), {a}}, {QStringLiteral("travel"), {b}}, {QStringLiteral("TRAVEL"), {c}}},
        inbox);
    ASSERT_EQ(1, undo.createdFolders.size());
    EXPECT_EQ((QStringList{QStringLiteral("Travel")}), childNames(inbox));
    for (const QUuid& note : {a, b, c})
        EXPECT_EQ(undo.createdFolders[0], folderOf(note));
    undoOrganize(*store, undo);
    // Undo removes the shared folder and returns every note, b included, to Inbox.
    EXPECT_TRUE(childNames(inbox).isEmpty());
    EXPECT_EQ(inbox, folderOf(b));
}

// Organizing the notes outside any folder makes top-level folders, and undo returns the notes to
// no folder.
TEST_F(OrganizeOperationsTest, topLevelScopeMakesTopLevelFolders) {
    const QUuid a = addNote(QStringLiteral("a"));
    const QUuid b = addNote(QStringLiteral("b"));
    // A nullopt parent puts the made folder at the top level.
    const OrganizeUndo undo = applyOrganize(*store, {{QStringLiteral("Ideas"), {a, b}}}, std::nullopt);
    ASSERT_EQ(1, undo.createdFolders.size());
    EXPECT_EQ(std::nullopt, store->folder(undo.createdFolders[0])->parent);
    undoOrganize(*store, undo);
    EXPECT_EQ(std::nullopt, folderOf(a));
    EXPECT_EQ(std::nullopt, folderOf(b));
    // The one made folder is removed, leaving none, since both notes started outside any folder.
    EXPECT_TRUE(store->folders().isEmpty());
}

// What the user did between applying and undoing: undo restores what it can and never empties a
// folder the user filled or loses a note.
TEST_F(OrganizeOperationsTest, undoAfterLocalChanges) {
    // Each case names a change made between apply and undo, and whether the made folder should
    // survive the undo.
    struct Case {
        const char* name;
        std::function<void(const QUuid& made, const QUuid& note)> meanwhile;
        bool madeFolderStays;
    };
    // A note that apply did not move, or a new subfolder, keeps the made folder. After a moved
    // note is deleted, undo can still empty the folder, so it is removed.
    const std::vector<Case> cases{
        {"nothing", [](const QUuid&, const QUuid&) {}, false},
        {"anotherNoteFiled",
         [this](const QUuid& made, const QUuid&) { addNote(QStringLiteral("new"), made); }, true},
        {"subfolderAdded",
         [this](const QUuid& made, const QUuid&) { addFolder(QStringLiteral("Sub"), made); }, true},
        {"movedNoteDeleted", [this](const QUuid&, const QUuid& note) { store->deleteNote(note); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is emptied each round so the cases don't see each other's folders and notes.
        store->setNotes({});
        store->setFolders({});
        const QUuid inbox = addFolder(QStringLiteral("Inbox"));
        const QUuid x = addNote(QStringLiteral("x"), inbox);
        const QUuid y = addNote(QStringLiteral("y"), inbox);
        const OrganizeUndo undo = applyOrganize(*store, {{QStringLiteral("Made"), {x, y}}}, inbox);
        const QUuid made = undo.createdFolders.value(0);
        // y is one of the notes apply moved, so in movedNoteDeleted undo has one note less to
        // return.
        c.meanwhile(made, y);

        undoOrganize(*store, undo);
        EXPECT_EQ(c.madeFolderStays, store->folder(made).has_value());
        // x is never touched by any change, so in every case it goes back to Inbox.
        EXPECT_EQ(inbox, folderOf(x));
        // No remaining note may point at a folder that undo removed.
        for (const Note& note : store->notes())
            EXPECT_TRUE(!note.folderID || store->folder(note.folderID)) << note.title.toStdString();
    }
}

} // namespace
