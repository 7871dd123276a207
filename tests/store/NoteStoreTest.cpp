/*
 * Tests NoteStore against a real data folder: loading and migrating the notes and folders files,
 * backing up files that do not decode, file modes, selection after deletes and filter changes,
 * display order, bindings and every save path. The fixture empties the local data folder and
 * captures log lines before each test, and TestSettings gives each test its own defaults and
 * prefs. Saves are checked in three ways: by reading the file back, by watching its inode change
 * as each write renames a new file into place, and by letting the event loop run queued and
 * background saves. The last tests use StoreFixture to check where insertBlock puts new blocks and
 * when it makes a new note.
 */
#include "store/NoteStore.h"

#include "StoreFixture.h"
#include "base/SystemLog.h"
#include "model/NoteJson.h"
#include "model/Uuid.h"
#include "platform/AtomicFile.h"
#include "platform/UserDefaults.h"
#include "store/DataFolders.h"
#include "store/DisplayOrder.h"
#include "store/NotePreload.h"
#include "support/TestSettings.h"
#include "support/Wait.h"
#include "text/RichTextEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace nimbral;

namespace {

// Every test starts from an empty local data folder and user defaults of its own.
class NoteStoreTest : public testing::Test {
protected:
    // Routes SystemLog into logLines so tests can count the lines a load or save writes. Some
    // tests call SetUp again to give each case a fresh folder.
    void SetUp() override {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        SystemLog::setHandler([this](const QString& line) { logLines.append(line); });
    }
    // Clears the handler so the lambda, which captures this fixture, is not called once the
    // fixture is gone.
    void TearDown() override { SystemLog::setHandler({}); }

    static QString folder() { return DataFolders::localFolder(); }
    static QString notesPath() { return folder() + QStringLiteral("/notes.json"); }

    // An ASSERT in a void helper returns only from the helper, so a failed open records a failure
    // and the test carries on without the file.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Uses the same encoder as the store, so the file is valid unless a test writes raw bytes
    // itself.
    static void writeNotes(const QList<Note>& notes) { writeFile(notesPath(), NoteJson::encodeNotes(notes)); }

    // Text notes "note 0", "note 1", ... as the notes file.
    static void writeTextNotes(int count) {
        // Note i gets date i, so later notes in the file are newer.
        QList<Note> notes;
        for (int i = 0; i < count; ++i)
            notes.append(textNote(QStringLiteral("note %1").arg(i), i));
        writeNotes(notes);
    }

    // Returns 0 when the file is missing. A new inode means a new file was renamed over the path,
    // i.e. one finished save.
    static ino_t inode(const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    }

    // A missing file gives an empty list; a file that exists must decode, or the test fails with
    // the decoder's error.
    static QList<Note> notesOnDisk() {
        const auto bytes = AtomicFile::read(notesPath());
        if (!bytes) return {};
        auto decoded = NoteJson::decodeNotes(*bytes);
        EXPECT_TRUE(decoded.value) << decoded.error.toStdString();
        return decoded.value.value_or(QList<Note>{});
    }

    static Note textNote(const QString& text, Date updated) {
        Note note(NoteKind::text);
        note.blocks.first().preview = text;
        // The title comes from the text's first line, so these notes look as the store would leave
        // them.
        note.title = note.derivedTitle();
        note.updated = updated;
        return note;
    }

    // Members initialize in declaration order, so settings exists before defaults and prefs bind
    // to its members.
    test::TestSettings settings;
    UserDefaults& defaults = settings.defaults;
    Prefs& prefs = settings.prefs;
    QStringList logLines;
};

} // namespace

TEST_F(NoteStoreTest, freshFolderStartsWithOneSelectedNewNote) {
    NoteStore store(defaults, prefs);
    ASSERT_EQ(store.notes().size(), 1);
    EXPECT_EQ(store.notes().first().kind, NoteKind::text);
    EXPECT_EQ(store.notes().first().title, QStringLiteral("New Note"));
    EXPECT_EQ(store.selectedID(), store.notes().first().id);
    // The new note is already on disk when the constructor returns.
    EXPECT_EQ(notesOnDisk(), store.notes());
    QFile folders(folder() + QStringLiteral("/folders.json"));
    ASSERT_TRUE(folders.open(QIODevice::ReadOnly));
    EXPECT_EQ(folders.readAll(), QByteArray("[]"));
    EXPECT_FALSE(store.isSynced());
}

// An existing but empty list is kept as it is: unlike a missing file, it gets no new note and
// nothing is selected.
TEST_F(NoteStoreTest, emptyNotesFileStaysEmpty) {
    writeFile(notesPath(), "[]");
    NoteStore store(defaults, prefs);
    EXPECT_TRUE(store.notes().isEmpty());
    EXPECT_EQ(store.selectedID(), std::nullopt);
}

// Damaged files: backup with the same bytes, one log line, an empty store; the next save writes
// a valid file and the backup keeps the old bytes.
TEST_F(NoteStoreTest, unreadableNotesFileIsBackedUpAndLeftForTheNextSave) {
    const char* id = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    // Each entry breaks the format a different way. The cases are: not JSON, cut off, missing id,
    // missing kind, unknown kind, a title that is not a string, an id that is not a UUID, a date
    // that is not a date, and an rtfd value that does not decode.
    const QList<QByteArray> damaged = {
        "not json at all",
        QByteArray(R"([{"id":")") + id + R"(","kind":"text"},{"id":")",
        R"([{"kind":"text"}])",
        QByteArray(R"([{"id":")") + id + R"("}])",
        QByteArray(R"([{"id":")") + id + R"(","kind":"poem"}])",
        QByteArray(R"([{"id":")") + id + R"(","kind":"text","title":42}])",
        R"([{"id":"not-a-uuid","kind":"text"}])",
        QByteArray(R"([{"id":")") + id + R"(","kind":"text","updated":"yesterday"}])",
        QByteArray(R"([{"id":")") + id + R"(","kind":"text","rtfd":"%%%="}])",
    };
    for (const QByteArray& bytes : damaged) {
        // Resets the folder, so each case finds exactly one backup, its own.
        SetUp();
        writeFile(notesPath(), bytes);
        NoteStore store(defaults, prefs);
        EXPECT_TRUE(store.notes().isEmpty()) << bytes.constData();
        const QStringList backups = QDir(folder()).entryList({QStringLiteral("notes-unreadable-*.json")});
        ASSERT_EQ(backups.size(), 1) << bytes.constData();
        const QString backup = folder() + u'/' + backups.first();
        EXPECT_EQ(AtomicFile::read(backup), bytes);
        ASSERT_EQ(logLines.size(), 1);
        EXPECT_TRUE(logLines.first().startsWith(QStringLiteral("Nimbral: could not read notes (")));
        EXPECT_TRUE(logLines.first().endsWith(QStringLiteral("); backup saved to ") + backup));

        // After the failed load the store is empty. Saving must write a valid file over the
        // damaged one while the backup keeps the damaged bytes.
        store.add(NoteKind::checklist);
        store.saveNow();
        EXPECT_EQ(notesOnDisk(), store.notes());
        EXPECT_EQ(AtomicFile::read(backup), bytes);
        logLines.clear();
    }
}

// A folders file that does not decode is kept aside before the next save writes over it.
TEST_F(NoteStoreTest, unreadableFoldersFileIsBackedUpAndGivesNoFolders) {
    writeNotes({textNote(QStringLiteral("a"), 1)});
    // The entry has no "expanded" field, so the folders file fails to decode while the notes file
    // still loads.
    const QByteArray bytes =
        R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"no expanded","colorIndex":0}])";
    writeFile(folder() + QStringLiteral("/folders.json"), bytes);
    NoteStore store(defaults, prefs);
    EXPECT_TRUE(store.folders().isEmpty());
    EXPECT_EQ(store.notes().size(), 1);
    const QStringList backups = QDir(folder()).entryList({QStringLiteral("folders-unreadable-*.json")});
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(AtomicFile::read(folder() + u'/' + backups.first()), bytes);
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines.first().startsWith(QStringLiteral("Nimbral: could not read folders (")));
}

// Under the usual umask of 022, folders and files made with the default modes would be readable by
// every local user.
TEST_F(NoteStoreTest, firstStartMakesFoldersAndFilesOnlyTheUserCanRead) {
    // With this mask, a file created with mode 0666 would come out 0644. The test checks that the
    // store narrows modes itself, and it restores the old mask afterwards.
    const mode_t umaskBefore = ::umask(022);
    QDir(folder()).removeRecursively();
    QTemporaryDir settingsHome;
    const QString settingsFolder = settingsHome.filePath(QStringLiteral("Nimbral"));
    {
        UserDefaults fresh(settingsFolder + QStringLiteral("/defaults.json"));
        // Writing a value makes UserDefaults create its folder and defaults.json, whose modes are
        // checked too.
        fresh.set(QStringLiteral("shown"), true);
        // The first store writes notes.json and folders.json, and keeps the first version under
        // versions/.
        NoteStore store(defaults, prefs);
    }
    // A damaged notes file makes the second store write a backup, so the backup's mode can be
    // checked too.
    writeFile(notesPath(), "[{");
    { NoteStore store(defaults, prefs); }
    ::umask(umaskBefore);

    // lstat reads a link itself rather than its target. The 07777 mask keeps the permission,
    // setuid, setgid and sticky bits and drops the file type.
    const auto modeOf = [](const QString& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 07777;
    };
    const QString versions = folder() + QStringLiteral("/versions");
    const QStringList versionFolders = QDir(versions).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(versionFolders.size(), 1);
    const QString version = versions + u'/' + versionFolders.first();
    const QStringList backups = QDir(folder()).entryList({QStringLiteral("notes-unreadable-*.json")});
    ASSERT_EQ(backups.size(), 1);
    for (const QString& path : {folder(), versions, version, settingsFolder})
        EXPECT_EQ(modeOf(path), 0700u) << path.toStdString();
    for (const QString& path :
         {notesPath(), folder() + QStringLiteral("/folders.json"), version + QStringLiteral("/notes.json"),
          version + QStringLiteral("/folders.json"), folder() + u'/' + backups.first(),
          settingsFolder + QStringLiteral("/defaults.json")})
        EXPECT_EQ(modeOf(path), 0600u) << path.toStdString();
}

TEST_F(NoteStoreTest, loadingMigratesOldNotesAndDropsWelcomeNotesThenSaves) {
    // Loading drops this note, which is titled as a welcome note.
    Note welcome = textNote(QStringLiteral("Welcome to Nimbral"), 1);
    Note typedTitle = textNote(QStringLiteral("Packing list"), 2);
    typedTitle.title = QStringLiteral("Trip");
    // A false titleMigrated marks the typed title "Trip" as not yet moved, so loading puts it
    // above the text as the first line: "Trip\nPacking list".
    typedTitle.titleMigrated = false;
    Note legacy;
    legacy.id = QUuid::createUuid();
    legacy.kind = NoteKind::text;
    // The text sits on the note-level preview; loading must turn it into one block holding "old
    // body" with height 320.
    legacy.preview = QStringLiteral("old body");
    legacy.titleMigrated = true;
    writeNotes({welcome, typedTitle, legacy});

    // The font size is read during loading, so it must be set before the store is made.
    prefs.setFontSize(23);
    NoteStore store(defaults, prefs);
    ASSERT_EQ(store.notes().size(), 2);
    EXPECT_EQ(store.notes()[0].blocks.first().preview, QStringLiteral("Trip\nPacking list"));
    EXPECT_TRUE(store.notes()[0].titleMigrated);
    // The moved title takes the preferred text size.
    const auto body = RichTextEditor::load(store.notes()[0].blocks.first().rtfd.value_or(QByteArray()));
    ASSERT_TRUE(body && body->attributesAt(0).font);
    EXPECT_EQ(body->attributesAt(0).font->size, 23);
    ASSERT_EQ(store.notes()[1].blocks.size(), 1);
    EXPECT_EQ(store.notes()[1].blocks.first().preview, QStringLiteral("old body"));
    EXPECT_EQ(store.notes()[1].blocks.first().height, 320);

    // The rewrite is queued, not done during loading.
    EXPECT_EQ(notesOnDisk().size(), 3);
    EXPECT_TRUE(test::waitUntil([] { return notesOnDisk().size() == 2; }));
    EXPECT_EQ(notesOnDisk(), store.notes());
}

TEST_F(NoteStoreTest, deletingTheSelectedNoteSelectsTheNextInDisplayOrder) {
    const Note a = textNote(QStringLiteral("A"), 30), b = textNote(QStringLiteral("B"), 20),
               c = textNote(QStringLiteral("C"), 10);
    // By date the display order is A, B, C although the file order is C, A, B; the store starts
    // with A selected.
    writeNotes({c, a, b});
    NoteStore store(defaults, prefs);
    ASSERT_EQ(store.selectedID(), a.id);

    store.setSelectedID(b.id);
    store.deleteNote(b.id);
    // Deleting the selected B moves the selection to the next note in display order, C.
    EXPECT_EQ(store.selectedID(), c.id);
    store.deleteNote(c.id);
    // With C gone, A is the only note left and takes the selection.
    EXPECT_EQ(store.selectedID(), a.id);

    // A note that is not selected goes without moving the selection.
    store.add(NoteKind::text);
    const auto added = store.selectedID();
    store.deleteNote(a.id);
    EXPECT_EQ(store.selectedID(), added);

    store.deleteNote(*added);
    // Deleting the last note leaves nothing to select.
    EXPECT_EQ(store.selectedID(), std::nullopt);
    EXPECT_TRUE(store.notes().isEmpty());
}

// For each case, first must pick the note that sorted puts first. The rules are: pinned notes
// before others, newer dates before older, and equal keys in file order; with all dated 4, the
// list's first note wins.
TEST(DisplayOrder, firstIsTheHeadOfTheSortedList) {
    const auto note = [](Date updated, bool pinned) {
        Note n(NoteKind::checklist);
        n.updated = updated;
        n.pinned = pinned;
        return n;
    };
    const struct {
        const char* name;
        QList<Note> notes;
    } cases[] = {
        {"latest change first", {note(1, false), note(3, false), note(2, false)}},
        {"pinned before newer", {note(9, false), note(1, true), note(5, false)}},
        {"ties keep file order", {note(4, false), note(4, false), note(4, false)}},
        {"pinned ties keep file order", {note(1, false), note(4, true), note(4, true)}},
    };
    for (const auto& c : cases) {
        const Note* first = DisplayOrder::first(c.notes);
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_EQ(first->id, DisplayOrder::sorted(c.notes).first().id) << c.name;
    }
    // An empty list has no first note and gives null.
    EXPECT_EQ(DisplayOrder::first({}), nullptr);
}

TEST_F(NoteStoreTest, duplicatePinAndDisplayOrder) {
    Note pinned = textNote(QStringLiteral("Pinned"), 5);
    pinned.pinned = true;
    const Note older = textNote(QStringLiteral("Older"), 10), newer = textNote(QStringLiteral("Newer"), 20);
    const Note sameDate = textNote(QStringLiteral("Same"), 10);
    writeNotes({older, pinned, sameDate, newer});
    NoteStore store(defaults, prefs);

    QStringList order;
    for (const Note& note : store.sortedNotes())
        order.append(note.title);
    // Pinned leads although it is the oldest; Older and Same share date 10 and keep their file
    // order.
    EXPECT_EQ(order, (QStringList{"Pinned", "Newer", "Older", "Same"}));

    // The copy is appended, selected, titled with " copy", unpinned and given a new id and the
    // same blocks. Being second in display order means it is dated after Newer's 20.
    store.duplicate(pinned.id);
    const Note copy = store.notes().last();
    EXPECT_EQ(store.selectedID(), copy.id);
    EXPECT_EQ(copy.title, QStringLiteral("Pinned copy"));
    EXPECT_FALSE(copy.pinned);
    EXPECT_NE(copy.id, pinned.id);
    EXPECT_EQ(copy.blocks, pinned.blocks);
    EXPECT_EQ(store.sortedNotes()[1].id, copy.id);

    store.togglePin(older.id);
    // Pinning leaves the note in place in the stored list and keeps its date at 10, so pinning
    // alone is not an edit.
    EXPECT_TRUE(store.notes().first().pinned);
    EXPECT_EQ(store.notes().first().updated, 10);

    const auto before = store.notes();
    // Ids that name no note leave the notes untouched.
    store.duplicate(QUuid::createUuid());
    store.togglePin(QUuid::createUuid());
    EXPECT_EQ(store.notes(), before);
}

TEST_F(NoteStoreTest, filterChangesFollowTheListAndPersist) {
    const QUuid work = QUuid::createUuid(), empty = QUuid::createUuid();
    // Work is written expanded and Empty not; no note is filed in Empty.
    writeFile(folder() + QStringLiteral("/folders.json"),
              NoteJson::encodeFolders({{work, QStringLiteral("Work"), {}, 0, true},
                                       {empty, QStringLiteral("Empty"), {}, 1, false}}));
    Note inWork = textNote(QStringLiteral("In work"), 5);
    inWork.folderID = work;
    const Note loose = textNote(QStringLiteral("Loose"), 10);
    writeNotes({inWork, loose});

    NoteStore store(defaults, prefs);
    // Loose is newer (10 against 5), so it is selected first.
    EXPECT_EQ(store.selectedID(), loose.id);
    store.setSearchQuery(QStringLiteral("x"));
    // Choosing a folder clears the search and selects the first note shown in it; choosing an
    // empty folder leaves nothing selected.
    store.setFolderFilter(FolderFilter::folder(work));
    EXPECT_EQ(store.selectedID(), inWork.id);
    EXPECT_EQ(store.searchQuery(), QString());
    store.setFolderFilter(FolderFilter::folder(empty));
    EXPECT_EQ(store.selectedID(), std::nullopt);

    store.setSearchQuery(QStringLiteral("x"));
    // Adding under a folder filter files the note in that folder, clears the search, selects the
    // note and moves focus to the editor.
    const QUuid added = store.add(NoteKind::text);
    EXPECT_EQ(store.notes().last().folderID, empty);
    EXPECT_EQ(store.searchQuery(), QString());
    EXPECT_EQ(store.selectedID(), added);
    EXPECT_EQ(store.focusedPane(), Pane::editor);

    // A new store reads the filter and the selection back.
    store.saveNow();
    // A second store on the same defaults and files reads back the filter and the selected note.
    NoteStore reopened(defaults, prefs);
    EXPECT_EQ(reopened.folderFilter(), FolderFilter::folder(empty));
    EXPECT_EQ(reopened.selectedID(), added);
}

TEST_F(NoteStoreTest, storedFilterNamingAMissingFolderFallsBackToAll) {
    writeNotes({textNote(QStringLiteral("a"), 1)});
    // The stored filter names a UUID that no folder has.
    defaults.set(QStringLiteral("folderFilter"), uuidString(QUuid::createUuid()));
    NoteStore store(defaults, prefs);
    EXPECT_EQ(store.folderFilter(), FolderFilter::all());
    // The fallback is written back to defaults as "all".
    EXPECT_EQ(defaults.get<QString>(QStringLiteral("folderFilter")), QStringLiteral("all"));
}

TEST_F(NoteStoreTest, bindingWritesOnlyRealChanges) {
    const Note note = textNote(QStringLiteral("Hello"), 100);
    writeNotes({note});
    NoteStore store(defaults, prefs);
    NoteBinding binding = store.binding(note.id);

    // Writing back an unchanged note queues no save and keeps its date.
    binding.set(binding.get());
    EXPECT_FALSE(store.hasPendingSave());
    EXPECT_EQ(store.notes().first().updated, 100);

    Note edited = binding.get();
    // A text note's title is its first line, trimmed: "  Renamed " gives "Renamed"; the date moves
    // forward.
    edited.blocks.first().preview = QStringLiteral("  Renamed \nbody");
    binding.set(edited);
    EXPECT_TRUE(store.hasPendingSave());
    EXPECT_EQ(store.notes().first().title, QStringLiteral("Renamed"));
    EXPECT_GT(store.notes().first().updated, 100);

    // A note of another kind keeps the title the user typed.
    const QUuid board = store.add(NoteKind::board);
    Note typed = store.binding(board).get();
    typed.title = QStringLiteral("Sprint");
    store.binding(board).set(typed);
    EXPECT_EQ(store.binding(board).get().title, QStringLiteral("Sprint"));

    // Unknown ids read a fresh note and write nothing.
    const auto before = store.notes();
    // A binding to an unknown id reads a new default note, and its set does nothing.
    NoteBinding missing = store.binding(QUuid::createUuid());
    EXPECT_EQ(missing.get().title, QStringLiteral("New Note"));
    missing.set(edited);
    EXPECT_EQ(store.notes(), before);
}

// Typing edits one block in place: the change names the note and the block, dates the note and
// derives its title; an edit that changes nothing, or of a block or note that is gone, is no change.
TEST_F(NoteStoreTest, editingOneBlockTellsWhichBlockAndWritesOnlyRealChanges) {
    Note note = textNote(QStringLiteral("Hello"), 100);
    note.blocks.append(Block(BlockKind::checklist));
    writeNotes({note});
    NoteStore store(defaults, prefs);
    const QUuid title = note.blocks.first().id;
    QList<NoteChange> changes;
    QObject::connect(&store, &NoteStore::notesChanged, [&](const NoteChange& c) { changes.append(c); });
    // Returns an edit that sets a block's preview, capturing the text by value so each case keeps
    // its own.
    const auto setPreview = [](const QString& text) { return [text](Block& b) { b.preview = text; }; };
    struct Case {
        const char* what;
        QUuid note, block;
        QString preview;
        bool changes;
    };
    // Only the last case changes anything. The others write the same text or name a block or note
    // that does not exist, and must neither queue a save nor emit notesChanged.
    const std::vector<Case> cases = {
        {"the same text", note.id, title, QStringLiteral("Hello"), false},
        {"a missing block", note.id, QUuid::createUuid(), QStringLiteral("Other"), false},
        {"a missing note", QUuid::createUuid(), title, QStringLiteral("Other"), false},
        {"new text", note.id, title, QStringLiteral("Renamed\nbody"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changes.clear();
        store.binding(c.note).editBlock(c.block, setPreview(c.preview));
        EXPECT_EQ(store.hasPendingSave(), c.changes);
        ASSERT_EQ(changes.size(), c.changes ? 1 : 0);
    }
    // The one change, from the new text, names the note and the edited block and is not marked as
    // coming from outside.
    const NoteChange& change = changes.first();
    EXPECT_EQ(change.notes, QSet<QUuid>{note.id});
    EXPECT_FALSE(change.isFromOutside());
    EXPECT_EQ(change.block, title);
    const Note stored = store.binding(note.id).get();
    EXPECT_EQ(stored.title, QStringLiteral("Renamed"));
    EXPECT_GT(stored.updated, 100);
    // The checklist block is left exactly as it was written.
    EXPECT_EQ(stored.blocks.last(), note.blocks.last());

    // A change of the whole note names no block: any of its blocks may have changed.
    changes.clear();
    Note edited = stored;
    edited.blocks.last().checklist.append(ChecklistItem{QUuid::createUuid(), QStringLiteral("milk"), false});
    // set replaces the whole note, so the change cannot point to one block.
    store.binding(note.id).set(edited);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_FALSE(changes.first().isTypedInOneBlock());
}

TEST_F(NoteStoreTest, bindingOutlivingItsStoreDoesNothing) {
    std::optional<NoteBinding> binding;
    {
        NoteStore store(defaults, prefs);
        // The binding is kept after its store is destroyed: reading gives a default "New Note",
        // and writing must do nothing.
        binding.emplace(store.binding(store.notes().first().id));
    }
    EXPECT_EQ(binding->get().title, QStringLiteral("New Note"));
    binding->set(Note(NoteKind::board));
}

// Views read their note through a binding while others hold the store's list: the read must not
// make the store copy every note.
TEST_F(NoteStoreTest, readingThroughABindingCopiesNoOtherNote) {
    writeNotes({textNote(QStringLiteral("one"), 1), textNote(QStringLiteral("two"), 2)});
    NoteStore store(defaults, prefs);
    // held shares the store's array, so any write into the store's list would detach it and change
    // constData.
    const QList<Note> held = store.notes();
    const Note* before = store.notes().constData();
    EXPECT_EQ(store.binding(held.last().id).get().title, QStringLiteral("two"));
    EXPECT_EQ(store.notes().constData(), before);
    // Writing back what it holds changes nothing, and copies nothing either.
    store.binding(held.last().id).set(held.last());
    EXPECT_EQ(store.notes().constData(), before);
    EXPECT_FALSE(store.hasPendingSave());
}

// Ten changes within half a second are written once, after the last of them. Each save renames a
// new file into place, so every write shows as a new inode; the file is looked at before every
// change and at every turn of the event loop, and each write is noted with the changes before it.
TEST_F(NoteStoreTest, burstOfChangesIsWrittenOnceAfterTheLast) {
    NoteStore store(defaults, prefs);
    const QUuid id = store.notes().first().id;
    QList<ino_t> files{inode(notesPath())};
    QList<int> changesBeforeWrite;
    int changes = 0;
    // Records each new inode together with the number of changes made before it appeared.
    const auto look = [&] {
        if (const ino_t now = inode(notesPath()); now != files.last()) {
            files.append(now);
            changesBeforeWrite.append(changes);
        }
    };

    QTimer typing;
    // Ten changes 50 ms apart make about half a second of typing.
    typing.setInterval(50);
    QObject::connect(&typing, &QTimer::timeout, [&] {
        look();
        Note note = store.binding(id).get();
        note.blocks.first().preview = QStringLiteral("edit %1").arg(changes);
        store.binding(id).set(note);
        // changes counts the edits made; the timer stops after the tenth.
        if (++changes == 10) typing.stop();
    });
    typing.start();

    // waitUntil calls look on every poll, so a write between ticks is still seen. A result of {10}
    // means no write came mid-burst and one came after the last change; no pending save means no
    // second write is due.
    ASSERT_TRUE(test::waitUntil([&] { return !changesBeforeWrite.isEmpty(); }, 5000, look));
    EXPECT_EQ(changesBeforeWrite, QList<int>{10});
    EXPECT_EQ(notesOnDisk().first().blocks.first().preview, QStringLiteral("edit 9"));
    EXPECT_FALSE(store.hasPendingSave()) << "another write is still to come";
}

// A reader polling the file while the store saves again and again sees whole files only.
TEST_F(NoteStoreTest, readersNeverSeeAHalfWrittenFile) {
    NoteStore store(defaults, prefs);
    QList<Note> notes;
    // 300 notes of 2000 characters make the file large, so each write lasts long enough for the
    // reader to poll during it.
    for (int i = 0; i < 300; ++i)
        notes.append(textNote(QString(2000, QChar(u'a' + i % 26)), i));
    store.setNotes(notes);
    store.saveNow();

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, broken{0};
    // Polls from another thread. A read that gets bytes but fails to decode counts as broken; a
    // missing file counts as neither.
    std::thread reader([&] {
        while (!stop) {
            if (const auto bytes = AtomicFile::read(notesPath())) {
                if (!NoteJson::decodeNotes(*bytes).value) ++broken;
                ++reads;
            }
        }
    });
    // Forty synchronous saves, each changing one more title.
    for (int i = 0; i < 40; ++i) {
        notes[i].title = QStringLiteral("changed %1").arg(i);
        store.setNotes(notes);
        store.saveNow();
    }
    stop = true;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(broken, 0);
}

TEST_F(NoteStoreTest, saveFailureIsLoggedAndTheNextSaveSucceeds) {
    NoteStore store(defaults, prefs);
    // fileURL gives the path the store writes, so a folder at that path blocks the save.
    const QString blocked = store.fileURL();
    QFile::remove(blocked);
    QDir().mkdir(blocked); // a folder where the file should be makes the write fail
    store.add(NoteKind::text);
    store.saveNow();
    // The failed save logs one line. Once the folder is removed, the next saveNow writes the
    // notes.
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines.first().startsWith(QStringLiteral("Nimbral: save failed: ")));
    QDir().rmdir(blocked);
    store.saveNow();
    EXPECT_EQ(notesOnDisk(), store.notes());
}

TEST_F(NoteStoreTest, savingReencodesOnlyChangedNotesAndStaysExact) {
    // After a first save, one note is edited, one deleted and one added; the next file must decode
    // to exactly the store's notes.
    writeTextNotes(50);
    NoteStore store(defaults, prefs);
    store.saveNow();
    Note edited = store.notes()[7];
    edited.blocks.first().preview = QStringLiteral("edited");
    store.binding(edited.id).set(edited);
    store.deleteNote(store.notes()[3].id);
    store.add(NoteKind::mindmap);
    store.saveNow();
    EXPECT_EQ(notesOnDisk(), store.notes());
}

// A save in the background writes the notes as they were when it started, whole; edits made while
// it runs are written by one more save after it.
TEST_F(NoteStoreTest, aBackgroundSaveWritesTheStateItStartedFromAndTheNextOneTheEditsMadeMeanwhile) {
    writeTextNotes(200);
    NoteStore store(defaults, prefs);
    // Edits go through a binding as typing does, so each one marks the store for saving.
    const auto edit = [&](qsizetype index, const QString& text) {
        Note note = store.notes()[index];
        note.blocks.first().preview = text;
        store.binding(note.id).set(note);
    };
    edit(1, QStringLiteral("before the save"));
    // Snapshot of what the background save starts from; the version it keeps must equal this.
    const QList<Note> started = store.notes();
    store.saveInBackground();
    ASSERT_TRUE(store.isSaving());
    // These edits come after the save began: they must stay out of it and be written by the next
    // save.
    edit(1, QStringLiteral("while it runs"));
    edit(2, QStringLiteral("while it runs"));
    store.deleteNote(store.notes()[3].id);
    store.saveInBackground();
    // Asking again while a save runs leaves a save pending instead of writing now.
    EXPECT_TRUE(store.hasPendingSave());
    // Waits until the first save ends and the follow-up save has written the remaining changes.
    ASSERT_TRUE(test::waitUntil([&] { return !store.isSaving() && !store.hasPendingSave(); }));
    EXPECT_EQ(notesOnDisk(), store.notes());
    // The first save of the hour keeps a version of what it wrote.
    const QDir versions(folder() + QStringLiteral("/versions"));
    const QStringList kept = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(kept.size(), 1);
    const auto version = AtomicFile::read(versions.filePath(kept.first() + QStringLiteral("/notes.json")));
    ASSERT_TRUE(version);
    // The kept version is what the first save wrote, so it holds the snapshot and none of the
    // later edits.
    EXPECT_EQ(NoteJson::decodeNotes(*version).value, started);
}

// The failure comes back to the main thread as a synchronous one does, and the next change writes.
TEST_F(NoteStoreTest, aFailedBackgroundSaveIsReportedOnTheMainThreadAndTheNextChangeTriesAgain) {
    NoteStore store(defaults, prefs);
    const QString blocked = store.fileURL();
    QFile::remove(blocked);
    QDir().mkdir(blocked); // a folder where the file should be makes the write fail
    QList<bool> reportedOnMainThread;
    QObject::connect(&store, &NoteStore::saveFailureChanged, [&] {
        // Records, for each notice, whether it came on the application's main thread.
        reportedOnMainThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
    });
    store.setNotes(store.notes() + QList<Note>{Note(NoteKind::text)});
    store.saveInBackground();
    // The failure comes back through the event loop, so the test waits for it.
    ASSERT_TRUE(test::waitUntil([&] { return store.saveFailure().has_value(); }));
    EXPECT_EQ(reportedOnMainThread, QList<bool>{true});
    EXPECT_FALSE(store.isSaving());
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines.first().startsWith(QStringLiteral("Nimbral: save failed: ")));

    QDir().rmdir(blocked);
    // A change after the failure starts another save by itself; its success clears the failure and
    // sends the notice a second time.
    store.add(NoteKind::checklist);
    ASSERT_TRUE(test::waitUntil([&] { return !store.saveFailure(); }));
    EXPECT_EQ(reportedOnMainThread, (QList<bool>{true, true}));
    EXPECT_EQ(notesOnDisk(), store.notes());
}

TEST_F(NoteStoreTest, saveNowWaitsForTheBackgroundSaveThenWritesWhatIsLeft) {
    NoteStore store(defaults, prefs);
    store.saveInBackground();
    // This change is made while the background save runs; saveNow must wait for that save, then
    // write the change.
    store.add(NoteKind::board);
    store.saveNow();
    EXPECT_FALSE(store.isSaving());
    EXPECT_FALSE(store.hasPendingSave());
    EXPECT_EQ(notesOnDisk(), store.notes());
    const ino_t written = inode(notesPath());
    // Letting queued events run shows that the background save's finish notice starts no further
    // save, since the inode stays the same.
    QCoreApplication::processEvents();
    EXPECT_FALSE(store.isSaving()) << "the background save's late notice started another";
    EXPECT_EQ(inode(notesPath()), written);
}

// What quitting and the system's sleep call: nothing is lost, and nothing is written twice.
TEST_F(NoteStoreTest, saveIfPendingWaitsForTheBackgroundSaveAndWritesOnlyWhatIsLeft) {
    // Runs once without an edit during the background save and once with one.
    for (const bool editMeanwhile : {false, true}) {
        SCOPED_TRACE(editMeanwhile ? "an edit while the save ran" : "no edit while the save ran");
        NoteStore store(defaults, prefs);
        store.add(NoteKind::text);
        store.saveInBackground();
        if (editMeanwhile) store.add(NoteKind::checklist);
        store.saveIfPending();
        EXPECT_FALSE(store.isSaving());
        EXPECT_FALSE(store.hasPendingSave());
        EXPECT_EQ(notesOnDisk(), store.notes());
        // With nothing waiting any more, the next save point leaves the files alone.
        ASSERT_TRUE(QFile::remove(notesPath()));
        store.saveIfPending();
        EXPECT_FALSE(QFile::exists(notesPath()));
    }
}

TEST_F(NoteStoreTest, preloadIsUsedOnceAndLaterStoresReadTheFile) {
    writeNotes({textNote(QStringLiteral("preloaded"), 1)});
    // startPreload reads the notes file before the first store is made.
    NoteStore::startPreload(defaults);
    EXPECT_TRUE(NotePreload::started());
    NoteStore first(defaults, prefs);
    ASSERT_EQ(first.notes().size(), 1);
    EXPECT_EQ(first.notes().first().title, QStringLiteral("preloaded"));
    // The preload is spent: a second store reads the file itself instead of waiting for it.
    NoteStore second(defaults, prefs);
    EXPECT_EQ(second.notes(), first.notes());
}

namespace nimbral::test {
namespace {

using InsertBlock = StoreFixture;

// Kinds of a note's blocks, in order.
QList<BlockKind> blockKinds(const Note& note) {
    QList<BlockKind> kinds;
    for (const Block& block : note.blocks)
        kinds.append(block.kind);
    return kinds;
}

TEST_F(InsertBlock, flushesTheEditorAndGoesAfterTheFocusedBlockOfTheSelectedNote) {
    const QUuid id = store->add(NoteKind::text);
    const QUuid title = store->selectedNote()->blocks[0].id;
    int flushes = 0;
    // insertBlock must call the flush handler once for each insert.
    store->setFlushHandler([&] { ++flushes; });

    // With no focused block the board goes after the last block, with a text block after it, and
    // the new board has three columns and height 300.
    store->insertBlock(BlockKind::board, std::nullopt, std::nullopt);
    Note note = *store->selectedNote();
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(note.id, id);
    EXPECT_EQ(blockKinds(note), (QList<BlockKind>{BlockKind::text, BlockKind::board, BlockKind::text}));
    EXPECT_EQ(note.blocks[1].columns.size(), 3);
    EXPECT_EQ(note.blocks[1].height, 300);
    EXPECT_TRUE(store->hasPendingSave());

    // After the title, a structured block follows, so an empty text block comes between them.
    store->insertBlock(BlockKind::drawing, std::nullopt, title);
    note = *store->selectedNote();
    EXPECT_EQ(blockKinds(note), (QList<BlockKind>{BlockKind::text, BlockKind::drawing, BlockKind::text,
                                                  BlockKind::board, BlockKind::text}));

    // A focused block of another note is ignored: the block goes to the end.
    store->insertBlock(BlockKind::checklist, StyledText(QStringLiteral("tail")), QUuid::createUuid());
    note = *store->selectedNote();
    // The checklist and a text block holding "tail" are added at the end, taking the note from
    // five blocks to seven.
    EXPECT_EQ(note.blocks.size(), 7);
    EXPECT_EQ(note.blocks[5].kind, BlockKind::checklist);
    EXPECT_EQ(note.blocks[6].preview, QStringLiteral("tail"));
}

// With a checklist note selected or nothing selected, insertBlock leaves existing notes untouched
// and makes a new text note holding text, mindmap, text.
TEST_F(InsertBlock, neverChangesAnOlderSingleKindNote) {
    for (const std::optional<NoteKind> selected :
         {std::optional(NoteKind::checklist), std::optional<NoteKind>()}) {
        // Empties the store first, so before holds only this case's notes.
        store->setNotes({});
        if (selected) store->add(*selected);
        const QList<Note> before = store->notes();

        store->insertBlock(BlockKind::mindmap, std::nullopt, std::nullopt);
        ASSERT_EQ(store->notes().size(), before.size() + 1);
        for (const Note& old : before)
            EXPECT_TRUE(store->notes().contains(old));
        const Note fresh = *store->selectedNote();
        EXPECT_EQ(fresh.kind, NoteKind::text);
        EXPECT_EQ(blockKinds(fresh),
                  (QList<BlockKind>{BlockKind::text, BlockKind::mindmap, BlockKind::text}));
    }
}

} // namespace
} // namespace nimbral::test
