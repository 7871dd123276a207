/*
 * End-to-end test of two NoteStores whose folders are kept in step by two private syncthing
 * devices. SetUp creates both devices, starts each with the other as its peer and waits until both
 * report being connected; it skips the test when syncthing cannot run. The test edits on each
 * side, then pauses syncing so that both sides write while apart. It gives the two notes.json
 * files one date and resumes. It then waits until both stores agree, every conflict copy has been
 * merged and deleted, and no save is pending.
 */
#include "SyncTestFolder.h"
#include "SyncthingDevice.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// 90 s per wait leaves time for the daemons' rescans and reconnections.
constexpr int syncTimeoutMs = 90000;

// onTheWay is handed to waitUntil along with the condition, letting a caller observe states that
// pass before the condition holds.
bool waitForSync(const std::function<bool()>& condition, const std::function<void()>& onTheWay = {}) {
    return waitUntil(condition, syncTimeoutMs, onTheWay);
}

QStringList conflictCopiesIn(const QString& folder) {
    // Conflict copies of notes.json made by the sync engine are matched by file name only.
    return QDir(folder).entryList({QStringLiteral("notes.sync-conflict-*")}, QDir::Files);
}

// Reads the file rather than a store, to tell when the engine has delivered another side's write.
bool fileHoldsNote(const QString& folder, const QUuid& id) {
    const auto bytes = AtomicFile::read(folder + QStringLiteral("/notes.json"));
    if (!bytes) return false;
    const auto notes = NoteJson::decodeNotes(*bytes).value.value_or(QList<Note>{});
    return std::any_of(notes.cbegin(), notes.cend(), [&](const Note& n) { return n.id == id; });
}

class SyncthingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_a = std::make_unique<SyncthingDevice>(m_dir.filePath(QStringLiteral("home-a")), folderA());
        m_b = std::make_unique<SyncthingDevice>(m_dir.filePath(QStringLiteral("home-b")), folderB());
        // Both generate calls run before either start, because start writes the peer's ID and sync
        // port into the configuration.
        if (!m_a->generate() || !m_b->generate()) GTEST_SKIP() << "syncthing is not installed or cannot run";
        ASSERT_TRUE(m_a->start(*m_b)) << m_a->log().toStdString();
        ASSERT_TRUE(m_b->start(*m_a)) << m_b->log().toStdString();
        ASSERT_TRUE(waitForSync([&] { return m_a->isConnectedTo(*m_b) && m_b->isConnectedTo(*m_a); }))
            << m_a->log().toStdString() << m_b->log().toStdString();
    }
    // Stopping here ends both daemons before the temporary folder is removed.
    void TearDown() override {
        m_a->stop();
        m_b->stop();
    }

    QString folderA() const { return m_dir.filePath(QStringLiteral("notes-a")); }
    QString folderB() const { return m_dir.filePath(QStringLiteral("notes-b")); }

    QTemporaryDir m_dir;
    TestSettings m_settingsA, m_settingsB; // each computer has its own
    std::unique_ptr<SyncthingDevice> m_a, m_b;
};

TEST_F(SyncthingTest, editsOnBothSidesConvergeAndAConflictCopyIsMergedAndRemoved) {
    NoteStore a(m_settingsA.defaults, m_settingsA.prefs, folderA());
    const QUuid x = a.add(NoteKind::text);
    const QUuid y = a.add(NoteKind::text);
    const QUuid z = a.add(NoteKind::text);
    // B's store is created only once z is in B's file, so it loads all three notes at once.
    a.saveNow();
    ASSERT_TRUE(waitForSync([&] { return fileHoldsNote(folderB(), z); }));
    NoteStore b(m_settingsB.defaults, m_settingsB.prefs, folderB());

    // Edits on either side reach the other through the sync engine and the stores' watches.
    setText(a, x, QStringLiteral("x from A"));
    a.saveNow();
    ASSERT_TRUE(waitForSync([&] { return textOf(b, x) == QStringLiteral("x from A"); }));
    setText(b, y, QStringLiteral("y from B"));
    b.saveNow();
    ASSERT_TRUE(waitForSync([&] { return textOf(a, y) == QStringLiteral("y from B"); }));

    // Both write while they cannot reach each other, so the engine keeps one file as a conflict copy.
    ASSERT_TRUE(m_a->pause(*m_b));
    ASSERT_TRUE(m_b->pause(*m_a));
    // Waits until both sides see the connection gone, so neither write below can reach the other
    // side before both are made.
    ASSERT_TRUE(waitForSync([&] { return !m_a->isConnectedTo(*m_b) && !m_b->isConnectedTo(*m_a); }));
    setText(a, x, QStringLiteral("x while apart"));
    setText(a, z, QStringLiteral("z from A"));
    a.saveNow();
    setText(b, y, QStringLiteral("y while apart"));
    setText(b, z, QStringLiteral("z from B, later"));
    b.saveNow();
    // Both writes within one step of the file clock give the two files one date, as happens by
    // chance: then neither computer's "notes.json" shows the conflict by its date, only the copy.
    const std::string fileA = (folderA() + QStringLiteral("/notes.json")).toStdString();
    // Copies A's file date onto B's file, giving both files the same date.
    std::filesystem::last_write_time((folderB() + QStringLiteral("/notes.json")).toStdString(),
                                     std::filesystem::last_write_time(fileA));
    // Right after the date is copied, B's store reports no change, since the date equals that of
    // its own last save.
    EXPECT_FALSE(b.pullFromDisk()) << "B's store takes the shared date as that of its own write";
    ASSERT_TRUE(m_a->resume(*m_b));
    ASSERT_TRUE(m_b->resume(*m_a));

    // A conflict copy can appear and be removed between two checks, so every check while waiting
    // records whether one was present.
    bool sawConflictCopy = false;
    const auto lookForCopies = [&] {
        sawConflictCopy |= !conflictCopiesIn(folderA()).isEmpty() || !conflictCopiesIn(folderB()).isEmpty();
    };
    const auto converged = [&] {
        lookForCopies();
        // Each side's edits made while apart must survive in both stores; for z, written on both
        // sides, B's later text is the one kept.
        for (NoteStore* store : {&a, &b}) {
            if (textOf(*store, x) != QStringLiteral("x while apart") ||
                textOf(*store, y) != QStringLiteral("y while apart") ||
                textOf(*store, z) != QStringLiteral("z from B, later"))
                return false;
        }
        // Convergence also requires no conflict copy left and no save waiting in either store, so
        // nothing is about to change.
        return conflictCopiesIn(folderA()).isEmpty() && conflictCopiesIn(folderB()).isEmpty() &&
               !a.hasPendingSave() && !b.hasPendingSave();
    };
    EXPECT_TRUE(waitForSync(converged, lookForCopies))
        << "A: " << textOf(a, x).toStdString() << " / " << textOf(a, y).toStdString() << " / "
        << textOf(a, z).toStdString() << "; B: " << textOf(b, x).toStdString() << " / "
        << textOf(b, y).toStdString() << " / " << textOf(b, z).toStdString()
        << "; copies: " << conflictCopiesIn(folderA()).join(u' ').toStdString() << " | "
        << conflictCopiesIn(folderB()).join(u' ').toStdString();
    // Confirms that the conflict-copy path actually ran, not only ordinary syncing.
    EXPECT_TRUE(sawConflictCopy);
    // Both stores end with the same number of notes.
    EXPECT_EQ(a.notes().size(), b.notes().size());
}

} // namespace
