#include "SyncTestFolder.h"
#include "base/SystemLog.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "store/ConflictCopies.h"
#include "store/DataFolders.h"
#include "store/NoteStore.h"
#include "support/StandInTranslator.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

class PullTest : public testing::Test {
protected:
    void SetUp() override {
        SystemLog::setHandler([this](const QString& line) { m_logLines.append(line); });
    }
    void TearDown() override { SystemLog::setHandler({}); }

    std::unique_ptr<NoteStore> store(const std::optional<QString>& folder) {
        return std::make_unique<NoteStore>(m_settings.defaults, m_settings.prefs, folder);
    }
    std::unique_ptr<NoteStore> store() { return store(m_folder.path()); }
    // Another computer's write: the notes on disk with one note's text changed.
    void editOnDisk(const QUuid& id, const QString& text) {
        NoteStore other(m_settings.defaults, m_settings.prefs, m_folder.path());
        m_folder.letFileTimeAdvance();
        setText(other, id, text);
        other.saveNow();
    }

    TestSettings m_settings;
    SyncTestFolder m_folder;
    QStringList m_logLines;
};

TEST_F(PullTest, pullRightAfterOwnSaveChangesNothing) {
    auto a = store();
    a->add(NoteKind::text);
    a->saveNow();
    const QList<Note> before = a->notes();
    EXPECT_FALSE(a->pullFromDisk());
    EXPECT_EQ(before, a->notes());
}

// A background save's file is the base of the next merge, not what changed in memory while the save
// ran: an edit made meanwhile survives another computer's change to another note.
TEST_F(PullTest, anEditMadeWhileASaveRunsSurvivesTheNextPull) {
    auto a = store();
    const QUuid x = a->add(NoteKind::text);
    const QUuid y = a->add(NoteKind::text);
    setText(*a, x, QStringLiteral("x saved"));
    setText(*a, y, QStringLiteral("y saved"));
    a->saveNow();
    setText(*a, x, QStringLiteral("x in the background save"));
    a->saveInBackground();
    setText(*a, x, QStringLiteral("x typed while it ran"));
    EXPECT_FALSE(a->pullFromDisk()) << "its own file taken for another computer's";
    EXPECT_FALSE(a->isSaving());

    editOnDisk(y, QStringLiteral("y elsewhere"));
    EXPECT_TRUE(a->pullFromDisk());
    EXPECT_EQ(textOf(*a, x), QStringLiteral("x typed while it ran"));
    EXPECT_EQ(textOf(*a, y), QStringLiteral("y elsewhere"));
    a->saveNow();
    const auto b = store();
    EXPECT_EQ(textOf(*b, x), QStringLiteral("x typed while it ran"));
    EXPECT_EQ(textOf(*b, y), QStringLiteral("y elsewhere"));
}

// A new note made on a computer in another language reaches one in the source language with the
// title that computer shows, since only the showing is translated.
TEST_F(PullTest, aNewNoteKeepsItsTitleReadableInEachComputersLanguage) {
    const auto english = store();
    const auto shownTitle = [](const NoteStore& store, const QUuid& id) {
        const QList<Note>& notes = store.notes();
        const auto found =
            std::find_if(notes.cbegin(), notes.cend(), [&](const Note& n) { return n.id == id; });
        return found == notes.cend() ? QString() : found->shownTitle();
    };
    QUuid added;
    {
        const StandInTranslator german({{"Note", "New Note", QStringLiteral("Neue Notiz")}});
        const auto other = store();
        added = other->add(NoteKind::text);
        EXPECT_EQ(shownTitle(*other, added), QStringLiteral("Neue Notiz"));
        m_folder.letFileTimeAdvance();
        other->saveNow();
    }
    english->pullFromDisk();
    ASSERT_TRUE(holds(*english, added));
    EXPECT_EQ(shownTitle(*english, added), QStringLiteral("New Note"));
    const QList<Note> onDisk = m_folder.notesOnDisk();
    EXPECT_TRUE(std::any_of(onDisk.cbegin(), onDisk.cend(), [&](const Note& note) {
        return note.id == added && note.title == QStringLiteral("New Note");
    }));
}

TEST_F(PullTest, storeOnTheLocalFolderNeverPulls) {
    const auto local = store(std::nullopt);
    ASSERT_EQ(DataFolders::localFolder(), local->folderPath());
    EXPECT_FALSE(local->isSynced());
    const auto other = store(DataFolders::localFolder());
    const QUuid added = other->add(NoteKind::text);
    letFileTimeAdvance(local->fileURL());
    other->saveNow();
    EXPECT_FALSE(local->pullFromDisk());
    EXPECT_FALSE(holds(*local, added));
}

// Two writes a millisecond apart within one second have different dates, in their order.
TEST_F(PullTest, modificationDatesTellApartWritesWithinOneSecond) {
    EXPECT_EQ(std::nullopt, NoteStore::modified(m_folder.notesFile()));
    m_folder.writeNotes({});
    const std::string file = m_folder.notesFile().toStdString();
    const auto second = std::chrono::floor<std::chrono::seconds>(std::filesystem::last_write_time(file));
    std::filesystem::last_write_time(file, second + std::chrono::milliseconds(1));
    const auto first = NoteStore::modified(m_folder.notesFile());
    std::filesystem::last_write_time(file, second + std::chrono::milliseconds(2));
    const auto next = NoteStore::modified(m_folder.notesFile());
    ASSERT_TRUE(first && next);
    EXPECT_EQ(first->seconds, next->seconds);
    EXPECT_LT(*first, *next);
}

// Open editors reload only what the change names, and only for a change from outside.
TEST_F(PullTest, aPullNamesTheNotesItChangedWithinOneSecond) {
    auto a = store();
    const QUuid x = a->add(NoteKind::text);
    const QUuid y = a->add(NoteKind::text);
    a->saveNow();
    QList<NoteChange> changes;
    QObject::connect(a.get(), &NoteStore::notesChanged, [&](const NoteChange& c) { changes.append(c); });

    editOnDisk(x, QStringLiteral("x elsewhere"));
    EXPECT_FALSE(a->pullFromDisk());
    EXPECT_EQ(QStringLiteral("x elsewhere"), textOf(*a, x));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.last().notes, QSet<QUuid>{x});
    EXPECT_TRUE(changes.last().isFromOutside());

    editOnDisk(y, QStringLiteral("y elsewhere"));
    changes.clear();
    a->pullFromDisk();
    EXPECT_EQ(QStringLiteral("y elsewhere"), textOf(*a, y));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.last().notes, QSet<QUuid>{y});

    changes.clear();
    setText(*a, x, QStringLiteral("x here"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.last().notes, QSet<QUuid>{x});
    EXPECT_FALSE(changes.last().isFromOutside());
}

TEST_F(PullTest, pullWithNothingSelectedSelectsTheFirstInDisplayOrder) {
    auto a = store();
    a->saveNow();
    a->setSelectedID(std::nullopt);

    auto b = store();
    const QUuid pinned = b->add(NoteKind::checklist);
    b->togglePin(pinned);
    b->add(NoteKind::text);
    m_folder.letFileTimeAdvance();
    b->saveNow();

    a->pullFromDisk();
    EXPECT_EQ(pinned, a->selectedID());
}

TEST_F(PullTest, deletionOnOneSideRemovesTheNoteAndReselects) {
    auto a = store();
    const QUuid x = a->add(NoteKind::text);
    const QUuid y = a->add(NoteKind::text);
    a->setSelectedID(x);
    a->saveNow();

    auto b = store();
    b->deleteNote(x);
    m_folder.letFileTimeAdvance();
    b->saveNow();

    EXPECT_FALSE(a->pullFromDisk());
    EXPECT_FALSE(holds(*a, x));
    EXPECT_TRUE(holds(*a, y));
    ASSERT_TRUE(a->selectedID());
    EXPECT_EQ(a->sortedNotes().first().id, *a->selectedID());
}

TEST_F(PullTest, foldersFileMissingKeepsLocalFolders) {
    auto a = store();
    const Folder work{QUuid::createUuid(), QStringLiteral("Work")};
    a->setFolders({work});
    const QUuid note = a->add(NoteKind::text);
    Note filed = a->binding(note).get();
    filed.folderID = work.id;
    a->binding(note).set(filed);
    a->saveNow();

    // Another computer's notes file has arrived, its folders file not yet.
    QList<Note> remote = m_folder.notesOnDisk();
    remote.append(Note(NoteKind::text));
    QFile::remove(m_folder.foldersFile());
    m_folder.writeNotes(remote);

    EXPECT_FALSE(a->pullFromDisk());
    EXPECT_EQ(QList<Folder>{work}, a->folders());
    EXPECT_EQ(remote, a->notes());

    // Once the folders file arrives, the next check merges it although the notes did not change.
    const Folder home{QUuid::createUuid(), QStringLiteral("Home")};
    m_folder.writeFolders({work, home});
    a->pullFromDisk();
    EXPECT_EQ((QList<Folder>{work, home}), a->folders());
    EXPECT_FALSE(a->pullFromDisk());
}

TEST_F(PullTest, conflictCopiesAreMergedAndDeleted) {
    auto a = store();
    a->saveNow();
    const QList<Note> saved = m_folder.notesOnDisk();

    const QStringList copyNames = {
        QStringLiteral("notes.sync-conflict-20261119-120000-ABCDEFG.json"),
        QStringLiteral("notes.sync-conflict-20261119-120001.json"),
        QStringLiteral("notes (conflicted copy 2026-11-19 120002).json"),
        QStringLiteral("notes (Ann's conflicted copy 2026-11-19).json"),
        QStringLiteral("notes-laptop-safeBackup-0001.json"),
        QStringLiteral("notes.json.conflict1"),
        QStringLiteral("notes.json..path2"),
    };
    QList<QUuid> fromCopies;
    for (const QString& name : copyNames) {
        Note extra(NoteKind::text);
        fromCopies.append(extra.id);
        m_folder.writeFile(name, NoteJson::encodeNotes(QList<Note>(saved) << extra));
    }
    // Files that merely look alike stay untouched.
    const QStringList others = {QStringLiteral("notes-unreadable-1763553600.json"),
                                QStringLiteral("folders.sync-conflict-20261119-120000-ABCDEFG.json")};
    Note notMerged(NoteKind::text);
    for (const QString& name : others)
        m_folder.writeFile(name, NoteJson::encodeNotes({notMerged}));

    m_folder.writeNotes(saved);
    EXPECT_TRUE(a->pullFromDisk());
    for (const QUuid& id : fromCopies)
        EXPECT_TRUE(holds(*a, id));
    EXPECT_FALSE(holds(*a, notMerged.id));
    for (const QString& name : copyNames)
        EXPECT_FALSE(QFile::exists(m_folder.path() + u'/' + name)) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(m_folder.path() + u'/' + name)) << name.toStdString();
}

// A copy cut short, by a sync client or by hand, may hold the only record of some edit: it is kept
// aside once under a backup name, and later pulls neither look at it again nor are held up by it.
TEST_F(PullTest, unreadableConflictCopyIsKeptAsideNotDeleted) {
    auto a = store();
    const QUuid x = a->add(NoteKind::text);
    a->saveNow();
    // Two in one pull, so that both want a backup name within the same second.
    const QList<std::pair<QString, QByteArray>> copies = {
        {QStringLiteral("notes.sync-conflict-20261119-120003-HIJKLMN.json"),
         NoteJson::encodeNotes(m_folder.notesOnDisk()).chopped(5)},
        {QStringLiteral("notes (conflicted copy 2026-11-19 120004).json"), QByteArray()},
    };
    m_folder.letFileTimeAdvance();
    for (const auto& [name, bytes] : copies)
        m_folder.writeFile(name, bytes);

    a->pullFromDisk();
    ASSERT_EQ(copies.size(), m_logLines.size());
    QStringList backups;
    for (const auto& [name, bytes] : copies) {
        const QString copy = m_folder.path() + u'/' + name;
        EXPECT_FALSE(QFile::exists(copy));
        const QString logged = QStringLiteral("Nimbral: could not read conflict copy ") + copy;
        const auto line = std::find_if(m_logLines.cbegin(), m_logLines.cend(),
                                       [&](const QString& l) { return l.startsWith(logged); });
        ASSERT_NE(m_logLines.cend(), line) << name.toStdString();
        const QString backup = line->section(QStringLiteral("; kept as "), -1);
        EXPECT_EQ(bytes, AtomicFile::read(backup)) << name.toStdString();
        backups.append(QFileInfo(backup).fileName());
    }
    backups.sort();
    EXPECT_EQ(backups, QDir(m_folder.path()).entryList({QStringLiteral("notes-unreadable-*.json")}));

    EXPECT_FALSE(a->pullFromDisk());
    editOnDisk(x, QStringLiteral("x elsewhere"));
    a->pullFromDisk();
    EXPECT_EQ(QStringLiteral("x elsewhere"), textOf(*a, x));
    EXPECT_EQ(backups, QDir(m_folder.path()).entryList({QStringLiteral("notes-unreadable-*.json")}));
    EXPECT_EQ(copies.size(), m_logLines.size());
    EXPECT_TRUE(ConflictCopies::beside(m_folder.notesFile()).isEmpty());
}

TEST_F(PullTest, ownWriteDisplacedIntoAConflictCopyKeepsItsEdits) {
    auto a = store();
    const QUuid x = a->add(NoteKind::text);
    const QUuid y = a->add(NoteKind::text);
    a->saveNow();
    const QList<Note> common = m_folder.notesOnDisk();

    setText(*a, x, QStringLiteral("x on A"));
    a->saveNow();
    m_folder.letFileTimeAdvance();
    // The sync client kept A's file as a conflict copy and put in another computer's file, which
    // was written from the earlier state and changed only Y.
    ASSERT_TRUE(
        QFile::rename(m_folder.notesFile(),
                      m_folder.path() + QStringLiteral("/notes.sync-conflict-20261119-120000-ABCDEFG.json")));
    QList<Note> theirs = common;
    for (Note& note : theirs)
        if (note.id == y) {
            note.blocks.first().preview = QStringLiteral("y elsewhere");
            note.updated = Dates::now();
        }
    m_folder.writeNotes(theirs);

    EXPECT_TRUE(a->pullFromDisk());
    EXPECT_EQ(QStringLiteral("x on A"), textOf(*a, x));
    EXPECT_EQ(QStringLiteral("y elsewhere"), textOf(*a, y));
    EXPECT_TRUE(ConflictCopies::beside(m_folder.notesFile()).isEmpty());
}

// A sync client that keeps a conflict copy need not change "notes.json" in a way its date shows: on
// the computer whose file won, the file stays as it was; on the other, the file put in keeps the
// winner's date, which equals this computer's own write when both fell within one step of the clock.
TEST_F(PullTest, conflictCopyBesideUnchangedFileIsMerged) {
    struct Case {
        const char* name;
        bool ownFileDisplaced;
    };
    for (const Case& c : {Case{"own file won", false}, Case{"own file displaced, same date", true}}) {
        SCOPED_TRACE(c.name);
        SyncTestFolder folder;
        NoteStore a(m_settings.defaults, m_settings.prefs, folder.path());
        const QUuid x = a.add(NoteKind::text);
        const QUuid y = a.add(NoteKind::text);
        a.saveNow();
        const QList<Note> common = folder.notesOnDisk();
        setText(a, x, QStringLiteral("x here"));
        a.saveNow();
        const auto ownDate = std::filesystem::last_write_time(folder.notesFile().toStdString());

        QList<Note> theirs = common;
        for (Note& note : theirs)
            if (note.id == y) {
                note.blocks.first().preview = QStringLiteral("y elsewhere");
                note.updated = Dates::now();
            }
        const QString copyName = QStringLiteral("notes.sync-conflict-20261214-062057-ABCDEFG.json");
        folder.letFileTimeAdvance();
        if (c.ownFileDisplaced) {
            ASSERT_TRUE(QFile::rename(folder.notesFile(), folder.path() + u'/' + copyName));
            folder.writeFile(QStringLiteral("notes.json"), NoteJson::encodeNotes(theirs));
            std::filesystem::last_write_time(folder.notesFile().toStdString(), ownDate);
        } else {
            folder.writeFile(copyName, NoteJson::encodeNotes(theirs));
        }

        EXPECT_TRUE(a.pullFromDisk());
        EXPECT_EQ(QStringLiteral("x here"), textOf(a, x));
        EXPECT_EQ(QStringLiteral("y elsewhere"), textOf(a, y));
        EXPECT_FALSE(QFile::exists(folder.path() + u'/' + copyName));
        EXPECT_FALSE(a.pullFromDisk());
    }
}

// File dates advance in steps of milliseconds, so a copy added in the step in which the store looked
// at the folder leaves the folder's date as the store saw it. A folder dated ahead of the clock
// stands for such a step here.
TEST_F(PullTest, conflictCopyAddedWithinTheStepOfALookIsMerged) {
    auto a = store();
    a->saveNow();
    const std::string folder = m_folder.path().toStdString();
    const auto step = std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
    std::filesystem::last_write_time(folder, step);
    EXPECT_FALSE(a->pullFromDisk());

    Note fromCopy(NoteKind::text);
    m_folder.writeFile(QStringLiteral("notes.sync-conflict-20261214-062057-ABCDEFG.json"),
                       NoteJson::encodeNotes(QList<Note>(m_folder.notesOnDisk()) << fromCopy));
    std::filesystem::last_write_time(folder, step);
    EXPECT_TRUE(a->pullFromDisk());
    EXPECT_TRUE(holds(*a, fromCopy.id));
}

TEST_F(PullTest, watchPullsWithinFiveSecondsAndSavesWhatDiskLacks) {
    auto a = store();
    a->saveNow();
    // A note only in memory: the pull that merges the other computer's note must be followed by a save.
    Note unsaved(NoteKind::text);
    a->setNotes(QList<Note>(a->notes()) << unsaved);

    auto b = store();
    const QUuid fromB = b->add(NoteKind::text);
    m_folder.letFileTimeAdvance();
    b->saveNow();

    const auto onDisk = [&](const QUuid& id) {
        const QList<Note> notes = m_folder.notesOnDisk();
        return std::any_of(notes.cbegin(), notes.cend(), [&](const Note& n) { return n.id == id; });
    };
    EXPECT_TRUE(waitUntil([&] { return holds(*a, fromB) && onDisk(unsaved.id) && onDisk(fromB); }, 8000));
}

TEST_F(PullTest, typingNotYetWrittenBackTakesPartInThePull) {
    auto a = store();
    const QUuid x = a->add(NoteKind::text);
    const QUuid y = a->add(NoteKind::text);
    a->saveNow();
    int flushes = 0;
    a->setFlushHandler([&] {
        ++flushes;
        setText(*a, x, QStringLiteral("typed on A"));
    });

    editOnDisk(y, QStringLiteral("y elsewhere"));
    EXPECT_TRUE(a->pullFromDisk());
    EXPECT_EQ(1, flushes);
    EXPECT_EQ(QStringLiteral("typed on A"), textOf(*a, x));
    EXPECT_EQ(QStringLiteral("y elsewhere"), textOf(*a, y));

    EXPECT_FALSE(a->pullFromDisk());
    EXPECT_EQ(1, flushes);
}

// A file that does not decode is never written over nor taken for no notes: saves wait, showing why,
// until it changes and reads; that file may descend from a misreading of the bad one, so it is
// united with the store's notes rather than merged against the base.
TEST_F(PullTest, unreadableNotesFileHoldsSavesUntilItReadsThenIsUnited) {
    auto a = store();
    const QUuid x = a->add(NoteKind::text);
    a->saveNow();
    const QList<Note> saved = m_folder.notesOnDisk();

    m_folder.letFileTimeAdvance();
    const QByteArray cut = "[{\"id\": ";
    m_folder.writeFile(QStringLiteral("notes.json"), cut);
    EXPECT_FALSE(a->pullFromDisk());
    EXPECT_TRUE(holds(*a, x));
    const QUuid y = a->add(NoteKind::text);
    a->saveNow();
    ASSERT_TRUE(a->saveFailure());
    EXPECT_TRUE(a->saveFailure()->contains(QStringLiteral("\u201Cnotes.json\u201D")));
    EXPECT_EQ(AtomicFile::read(m_folder.notesFile()), cut);
    const QStringList backups = QDir(m_folder.path()).entryList({QStringLiteral("notes-unreadable-*.json")});
    ASSERT_EQ(1, backups.size());
    EXPECT_EQ(AtomicFile::read(m_folder.path() + u'/' + backups.first()), cut);
    ASSERT_EQ(1, m_logLines.size());
    // Until the file changes it is not read, backed up or logged again.
    a->saveNow();
    EXPECT_EQ(1, m_logLines.size());

    QList<Note> repaired = saved;
    repaired.removeIf([&](const Note& n) { return n.id == x; });
    m_folder.writeNotes(repaired);
    a->saveNow();
    EXPECT_EQ(std::nullopt, a->saveFailure());
    const QList<Note> onDisk = m_folder.notesOnDisk();
    for (const QUuid& id : {x, y}) {
        EXPECT_TRUE(holds(*a, id));
        EXPECT_TRUE(std::any_of(onDisk.cbegin(), onDisk.cend(), [&](const Note& n) { return n.id == id; }));
    }
}

// A sync client delivers 20 KB of a 50-note file; a computer starts on it and adds a note, then the
// first computer adds one. Neither drops the other 48 notes, and once the whole file arrives both
// hold them all.
TEST_F(PullTest, cutFileDeliveredMidwayLosesNoNoteOnEitherComputer) {
    auto first = store();
    for (int i = 0; i < 50; ++i)
        setText(*first, first->add(NoteKind::text), QStringLiteral("note %1 ").arg(i).repeated(40));
    first->saveNow();
    const qsizetype before = first->notes().size(); // the 50 and the note a new folder starts with
    const QByteArray whole = *AtomicFile::read(m_folder.notesFile());
    ASSERT_GT(whole.size(), 20'000);

    m_folder.letFileTimeAdvance();
    m_folder.writeFile(QStringLiteral("notes.json"), whole.first(20'000));
    auto second = store();
    const QUuid fromSecond = second->add(NoteKind::text);
    second->saveNow();
    const QUuid fromFirst = first->add(NoteKind::text);
    first->saveNow();
    EXPECT_EQ(AtomicFile::read(m_folder.notesFile()), whole.first(20'000));
    EXPECT_TRUE(second->saveFailure());
    EXPECT_TRUE(first->saveFailure());

    m_folder.letFileTimeAdvance();
    m_folder.writeFile(QStringLiteral("notes.json"), whole);
    for (NoteStore* s : {second.get(), first.get(), second.get()})
        s->saveNow();
    for (NoteStore* s : {first.get(), second.get()}) {
        EXPECT_EQ(before + 2, s->notes().size());
        EXPECT_TRUE(holds(*s, fromFirst) && holds(*s, fromSecond));
        EXPECT_EQ(std::nullopt, s->saveFailure());
    }
    EXPECT_EQ(before + 2, m_folder.notesOnDisk().size());
}

// Another computer's file lacks many of this computer's notes: at least 10 and more than half asks
// first, and keeping them writes them back; fewer merge at once.
TEST_F(PullTest, pullThatDeletesMostNotesAsksFirst) {
    struct Case {
        int notes;
        int removedElsewhere;
        std::optional<qsizetype> answer; // nothing: no question expected
        int left;
    };
    const Case cases[] = {
        {12, 11, 0, 12},            // "Keep them"
        {12, 11, 1, 1},             // "Delete them here too"
        {12, 9, std::nullopt, 3},   // fewer than 10
        {30, 12, std::nullopt, 18}, // not more than half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.notes << " notes, " << c.removedElsewhere << " removed");
        SyncTestFolder folder;
        NoteStore a(m_settings.defaults, m_settings.prefs, folder.path());
        a.setNotes({});
        for (int i = 0; i < c.notes; ++i)
            a.add(NoteKind::text);
        a.saveNow();
        QList<Alert> asked;
        a.setAlertPresenter([&](const Alert& alert) {
            asked.append(alert);
            return c.answer.value_or(-1);
        });
        folder.writeNotes(a.notes().mid(c.removedElsewhere));

        a.pullFromDisk();
        ASSERT_EQ(c.answer.has_value(), !asked.isEmpty());
        if (c.answer) {
            EXPECT_EQ(QStringLiteral("Delete %1 of your %2 notes?").arg(c.removedElsewhere).arg(c.notes),
                      asked.first().message);
            EXPECT_EQ(QStringLiteral("Keep them"), asked.first().buttons[0].title);
            EXPECT_EQ(QStringLiteral("Delete them here too"), asked.first().buttons[1].title);
        }
        EXPECT_EQ(c.left, a.notes().size());
        a.saveNow();
        EXPECT_EQ(c.left, folder.notesOnDisk().size());
    }
}

} // namespace
