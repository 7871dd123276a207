/*
 * Checks drag-and-drop payloads. FolderDrop::parse reads strings of the form "note:<uuid>" or
 * "folder:<uuid>", and payload() writes them back. The store's handleDrop applies a list of such
 * payloads to a target folder, or to the top level when the target is nullopt. handleDrop's
 * boolean result reports whether the list named anything, in the cases the tests pin down.
 */
#include "store/FolderDrop.h"

#include "StoreFixture.h"
#include "model/Uuid.h"

using namespace nimbral;
using nimbral::test::StoreFixture;

namespace {

// A fixed upper-case id, so the lower-case form below can be checked against the same uuid.
const QString id = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

TEST(FolderDrop, readsTheTwoPayloadFormsOnly) {
    const auto uuid = *parseUuid(id);
    EXPECT_EQ(FolderDrop::parse(QStringLiteral("note:") + id)->id, uuid);
    // The id part is read in either letter case, but the prefix is not: "Note:" is refused below.
    EXPECT_EQ(FolderDrop::parse(QStringLiteral("note:") + id.toLower())->kind, FolderDrop::Kind::note);
    EXPECT_EQ(FolderDrop::parse(QStringLiteral("folder:") + id)->kind, FolderDrop::Kind::folder);
    EXPECT_EQ(FolderDrop::parse(QStringLiteral("folder:") + id)->payload(), QStringLiteral("folder:") + id);
    // Refused forms: no colon, no prefix, no id, a bad id, an unknown prefix, a braced id, a
    // capitalised prefix, text after the id, and the empty string.
    for (const QString& bad :
         {QStringLiteral("note"), QStringLiteral(":") + id, QStringLiteral("note:"),
          QStringLiteral("note:xyz"), QStringLiteral("card:") + id, QStringLiteral("note:{") + id + u'}',
          QStringLiteral("Note:") + id, QStringLiteral("note:") + id + QStringLiteral(":x"), QString()})
        EXPECT_FALSE(FolderDrop::parse(bad)) << qPrintable(bad);
}

class HandleDrop : public StoreFixture {};

TEST_F(HandleDrop, movesDroppedNotesAndFolders) {
    const Library l = addLibrary();
    const QUuid note = addNote(QStringLiteral("n"));
    const QUuid loose = addFolder(QStringLiteral("Loose"));

    // A single drop can carry notes and folders together, and both land in Acme.
    EXPECT_TRUE(store->handleDrop(
        {QStringLiteral("note:") + uuidString(note), QStringLiteral("folder:") + uuidString(loose)}, l.acme));
    EXPECT_EQ(store->notes().first().folderID, l.acme);
    EXPECT_EQ(store->folder(loose)->parent, l.acme);

    // A nullopt target means the top level: the note becomes unfiled and the folder loses its
    // parent.
    EXPECT_TRUE(store->handleDrop({QStringLiteral("note:") + uuidString(note)}, std::nullopt));
    EXPECT_EQ(store->notes().first().folderID, std::nullopt);
    EXPECT_TRUE(store->handleDrop({QStringLiteral("folder:") + uuidString(loose)}, std::nullopt));
    EXPECT_EQ(store->folder(loose)->parent, std::nullopt);
}

TEST_F(HandleDrop, answersWhetherAnythingWasNamed) {
    const Library l = addLibrary();
    const QList<Folder> folders = store->folders();
    const QString work = QStringLiteral("folder:") + uuidString(l.work);
    // A refused move and an unknown note still count as named.
    EXPECT_TRUE(store->handleDrop({work}, l.notes));
    EXPECT_TRUE(store->handleDrop({QStringLiteral("note:") + id}, l.work));
    EXPECT_EQ(store->folders(), folders);

    EXPECT_FALSE(store->handleDrop({QStringLiteral("no colon")}, l.work));
    // Dropping Work onto itself answers false, unlike the refused move into its own subtree above.
    EXPECT_FALSE(store->handleDrop({work}, l.work));
    // Neither payload parses, so nothing is named.
    EXPECT_FALSE(store->handleDrop({QStringLiteral("card:") + id, QStringLiteral("note:bad")}, l.work));
    EXPECT_FALSE(store->handleDrop({}, l.work));
    EXPECT_EQ(store->folders(), folders);
}

} // namespace
