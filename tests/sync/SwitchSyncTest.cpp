/*
 * Tests how a NoteStore switches between the local data folder and a cloud folder under
 * NIMBRAL_CLOUD. The cases are: turning sync on when the cloud root is missing, reporting a folder
 * it cannot create, merging notes and folders from both sides when sync turns on, and keeping that
 * union locally when it turns off. Each test builds its stores on the fixture's TestSettings. It
 * reads the stored sync preference through DataFolders::syncKey and reads notes.json directly to
 * compare what is on disk with what the store holds. TearDown deletes the whole cloud root, so
 * every test starts with no cloud folder.
 */
#include "SyncTestFolder.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "platform/CloudFolder.h"
#include "store/DataFolders.h"
#include "store/NoteStore.h"
#include "store/SyncTexts.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// The cloud folder is NIMBRAL_CLOUD, which the test home points at a folder that does not exist
// until a test makes it.
class SwitchSyncTest : public testing::Test {
protected:
    // Removing the cloud root returns the test home to its starting state, so a folder made by one
    // test cannot make the next one sync.
    void TearDown() override { QDir(cloudRoot()).removeRecursively(); }
    static QString cloudRoot() { return qEnvironmentVariable("NIMBRAL_CLOUD"); }
    static QString cloudNimbral() { return cloudRoot() + QStringLiteral("/Nimbral"); }
    // Empty when nothing has written the preference yet; callers fall back with value_or(false)
    // where no write is expected.
    std::optional<bool> syncPreference() const { return defaults.get<bool>(DataFolders::syncKey); }
    // Reads notes.json from disk without going through any store. A missing file and bytes that do
    // not decode both give an empty list, so a comparison with a non-empty store then fails.
    static QList<Note> notesIn(const QString& folder) {
        const auto bytes = AtomicFile::read(folder + QStringLiteral("/notes.json"));
        return bytes ? NoteJson::decodeNotes(*bytes).value.value_or(QList<Note>{}) : QList<Note>{};
    }

    TestSettings settings;
    UserDefaults& defaults = settings.defaults;
    Prefs& prefs = settings.prefs;
};

TEST_F(SwitchSyncTest, withoutACloudFolderTheStoreStaysLocal) {
    NoteStore store(defaults, prefs);
    // With no cloud root the switch returns the no-cloud-folder text instead of nullopt. The store
    // keeps its local folder and the preference is not set to true.
    EXPECT_EQ(SyncTexts::noCloudFolder(), store.setICloudSync(true));
    EXPECT_FALSE(store.isSynced());
    EXPECT_EQ(DataFolders::localFolder(), store.folderPath());
    EXPECT_FALSE(syncPreference().value_or(false));
    // Turning sync off while it is already off is accepted with no message.
    EXPECT_EQ(std::nullopt, store.setICloudSync(false));
}

TEST_F(SwitchSyncTest, aFolderThatCannotBeMadeIsExplained) {
    // An empty file named like the Nimbral folder stands where the store must create its
    // directory, so creating that directory fails.
    ASSERT_TRUE(QDir().mkpath(cloudRoot()));
    QFile blocker(cloudNimbral());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    NoteStore store(defaults, prefs);
    const auto message = store.setICloudSync(true);
    ASSERT_TRUE(message);
    // The message starts with the fixed text and carries more after it; only the extra length is
    // checked, not its wording.
    EXPECT_TRUE(message->startsWith(SyncTexts::couldNotMakeFolder())) << message->toStdString();
    EXPECT_GT(message->size(), SyncTexts::couldNotMakeFolder().size());
    EXPECT_FALSE(store.isSynced());
    EXPECT_FALSE(syncPreference().value_or(false));
}

TEST_F(SwitchSyncTest, turningOnUnitesBothSidesAndTurningOffKeepsTheUnionLocally) {
    // The cloud folder exists before the other store writes into it. That store is scoped, so it
    // has saved and is gone before the local store switches.
    ASSERT_TRUE(QDir().mkpath(cloudNimbral()));
    QUuid theirs;
    Folder theirFolder{QUuid::createUuid(), QStringLiteral("From elsewhere")};
    {
        NoteStore elsewhere(defaults, prefs, cloudNimbral());
        theirs = elsewhere.add(NoteKind::text);
        setText(elsewhere, theirs, QStringLiteral("written elsewhere"));
        elsewhere.setFolders({theirFolder});
        elsewhere.saveNow();
    }

    // The local store gets its own note and folder, so the merge has to keep entries from both
    // sides.
    NoteStore store(defaults, prefs);
    const QUuid mine = store.add(NoteKind::text);
    const Folder myFolder{QUuid::createUuid(), QStringLiteral("Mine")};
    store.setFolders({myFolder});

    EXPECT_EQ(std::nullopt, store.setICloudSync(true));
    EXPECT_TRUE(store.isSynced());
    EXPECT_EQ(cloudNimbral(), store.folderPath());
    EXPECT_EQ(std::optional(true), syncPreference());
    EXPECT_TRUE(holds(store, mine));
    EXPECT_EQ(QStringLiteral("written elsewhere"), textOf(store, theirs));
    // The local folders come first, then those from the cloud.
    EXPECT_EQ((QList<Folder>{myFolder, theirFolder}), store.folders());
    // After the switch the merged notes are already in the cloud's notes.json, so pulling from
    // disk finds nothing new and returns false.
    EXPECT_EQ(store.notes(), notesIn(cloudNimbral()));
    EXPECT_FALSE(store.pullFromDisk());
    // Turning sync on again while already synced is accepted with no message.
    EXPECT_EQ(std::nullopt, store.setICloudSync(true));

    EXPECT_EQ(std::nullopt, store.setICloudSync(false));
    EXPECT_FALSE(store.isSynced());
    EXPECT_EQ(std::optional(false), syncPreference());
    // Turning off writes the union to the local folder, including the note that existed only in
    // the cloud.
    EXPECT_EQ(store.notes(), notesIn(DataFolders::localFolder()));
    EXPECT_TRUE(holds(store, theirs));
}

// dataFolder checks that the cloud root exists: while it is missing, a stored true is rewritten to
// false and the local folder is returned.
TEST_F(SwitchSyncTest, aMissingCloudFolderTurnsThePreferenceOff) {
    defaults.set(DataFolders::syncKey, true);
    EXPECT_EQ(DataFolders::localFolder(), DataFolders::dataFolder(defaults));
    EXPECT_EQ(std::optional(false), syncPreference());

    ASSERT_TRUE(QDir().mkpath(cloudRoot()));
    // The preference is set again because the call above rewrote it to false; with the root
    // present, it now selects the cloud's Nimbral folder.
    defaults.set(DataFolders::syncKey, true);
    EXPECT_EQ(cloudNimbral(), DataFolders::dataFolder(defaults));
}

} // namespace
