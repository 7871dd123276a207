/*
 * Checks that undoing an organize after a pull of another computer's change loses no note and
 * leaves no note in a removed folder. A store puts notes x and y into an Inbox folder, then
 * applyOrganize moves them into a new "Made" folder and the store saves. A second store on the
 * same sync folder applies one RemoteChange and saves. The first store then pulls and undoes, and
 * each case states whether "Made" survives and where x ends up.
 */
#include "SyncTestFolder.h"
#include "organizeview/OrganizeOperations.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// Ids made in the test body and handed to each change lambda; made is known only after
// applyOrganize.
struct Library {
    QUuid inbox, made, x, y;
};

// What another computer did to the organized notes before this one undid the organizing.
struct RemoteChange {
    const char* name;
    std::function<void(NoteStore& other, const Library& l)> change;
    // Whether the folder that applyOrganize created should still exist after the undo.
    bool madeFolderStays;
    enum class X { inInbox, outside, gone } x; // where x ends up
};

class OrganizeUndoPullTest : public testing::TestWithParam<RemoteChange> {
protected:
    // Each call opens a new store on the same sync folder, which stands for another computer.
    std::unique_ptr<NoteStore> store() {
        return std::make_unique<NoteStore>(m_settings.defaults, m_settings.prefs, m_folder.path());
    }

    TestSettings m_settings;
    SyncTestFolder m_folder;
};

// Returns nullopt both for a missing note and for a note in no folder, so the test checks holds
// before asking where x is.
std::optional<QUuid> folderOf(const NoteStore& store, const QUuid& id) {
    for (const Note& note : store.notes())
        if (note.id == id) return note.folderID;
    return std::nullopt;
}

} // namespace

TEST_P(OrganizeUndoPullTest, undoAfterAPullKeepsEveryNoteAndEveryFilledFolder) {
    auto here = store();
    Library l;
    l.inbox = here->addFolder(std::nullopt, QStringLiteral("Inbox"));
    l.x = here->add(NoteKind::text);
    l.y = here->add(NoteKind::text);
    setText(*here, l.x, QStringLiteral("x"));
    setText(*here, l.y, QStringLiteral("y"));
    here->moveNote(l.x, l.inbox);
    here->moveNote(l.y, l.inbox);
    const OrganizeUndo undo = applyOrganize(*here, {{QStringLiteral("Made"), {l.x, l.y}}}, l.inbox);
    // The first created folder; value(0) gives a null QUuid if the organize created none.
    l.made = undo.createdFolders.value(0);
    here->saveNow();

    auto other = store();
    // Gives the other store's save a later file date than this one's, so pullFromDisk sees a
    // change.
    m_folder.letFileTimeAdvance();
    GetParam().change(*other, l);
    other->saveNow();
    here->pullFromDisk();
    undoOrganize(*here, undo);

    EXPECT_EQ(GetParam().madeFolderStays, here->folder(l.made).has_value());
    using X = RemoteChange::X;
    EXPECT_EQ(GetParam().x != X::gone, holds(*here, l.x));
    if (GetParam().x != X::gone)
        EXPECT_EQ(GetParam().x == X::inInbox ? std::optional(l.inbox) : std::nullopt, folderOf(*here, l.x));
    // Nothing the other computer kept is lost, and no note points at a folder that is gone.
    for (const Note& note : other->notes()) {
        EXPECT_TRUE(holds(*here, note.id)) << textOf(*other, note.id).toStdString();
        EXPECT_TRUE(!folderOf(*here, note.id) || here->folder(folderOf(*here, note.id)))
            << textOf(*here, note.id).toStdString();
    }
    // Together with the loop above, equal counts mean this store holds exactly the other store's
    // notes and none besides.
    EXPECT_EQ(other->notes().size(), here->notes().size());
}

using X = RemoteChange::X;

// Only filledMadeFolder keeps "Made", because the other computer put a new note in it. Deleting
// Inbox leaves x in no folder, and deleting x leaves it gone.
INSTANTIATE_TEST_SUITE_P(
    RemoteChanges, OrganizeUndoPullTest,
    testing::Values(RemoteChange{"editedMovedNote",
                                 [](NoteStore& other, const Library& l) {
                                     setText(other, l.x, QStringLiteral("x elsewhere"));
                                 },
                                 false, X::inInbox},
                    RemoteChange{"deletedMovedNote",
                                 [](NoteStore& other, const Library& l) { other.deleteNote(l.x); }, false,
                                 X::gone},
                    RemoteChange{"filledMadeFolder",
                                 [](NoteStore& other, const Library& l) {
                                     other.moveNote(other.add(NoteKind::text), l.made);
                                 },
                                 true, X::inInbox},
                    RemoteChange{"deletedMadeFolder",
                                 [](NoteStore& other, const Library& l) { other.deleteFolder(l.made); },
                                 false, X::inInbox},
                    RemoteChange{"deletedScopeFolder",
                                 [](NoteStore& other, const Library& l) { other.deleteFolder(l.inbox); },
                                 false, X::outside}),
    [](const auto& info) { return std::string(info.param.name); });
