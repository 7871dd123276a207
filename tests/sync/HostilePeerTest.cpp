/*
 * Tests a NoteStore against twelve kinds of hostile content in the synced folder: links pointing
 * outside it, cut or empty files, huge sparse files, a folder in place of the notes file, the
 * synced folder swapped for a link, and a very deep folder chain. The fixture opens two stores
 * sharing notes and writes private files outside. Each case plants its content, then a newly
 * started store and both running stores save and pull. The test checks that nothing outside
 * changed and no private text reached a store or synced file. Once good files return, both stores
 * must hold every note and the shared folder.
 */
#include "SyncTestFolder.h"
#include "base/SystemLog.h"
#include "model/NoteJson.h"
#include "platform/AtomicFile.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// Text only files outside the synced folder hold; it must never show up inside it or in a store.
const QString privateText = QStringLiteral("PRIVATE-do-not-sync");

// One text note titled privateText, encoded as a notes file, to sit outside the folder where
// planted links point.
QByteArray privateNotes() {
    Note note(NoteKind::text);
    note.title = privateText;
    return NoteJson::encodeNotes({note});
}

// A folders file with one folder named privateText and no parent.
QByteArray privateFolders() {
    return NoteJson::encodeFolders({Folder{QUuid::createUuid(), privateText, std::nullopt, 0, true}});
}

// POSIX symlink refuses when `path` already exists, which is why plants remove the file first.
bool link(const QString& target, const QString& path) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

// A sparse file of `size` bytes, which takes no room on disk.
bool sparse(const QString& path, qint64 size) {
    QFile file(path);
    // Resizing an empty file extends it without writing data, so on file systems with sparse files
    // no blocks are allocated.
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// Every entry below `root`, with what it holds: a link's target, a regular file's bytes.
QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> entries;
    // Hidden and System also list dot files and broken links. Without FollowSymlinks, the iterator
    // does not descend through links.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        entries.insert(info.filePath(), info.isSymLink() ? info.symLinkTarget().toUtf8()
                                        : info.isFile()  ? *AtomicFile::read(info.filePath())
                                                         : QByteArray("folder"));
    }
    return entries;
}

// Whether any regular file directly in `folder` holds `text`; files too large to read hold nothing
// anyone could read in.
bool anyFileHolds(const QString& folder, const QString& text) {
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A link's target is not read, so a file outside never counts as folder content.
        if (info.isSymLink()) continue;
        const auto bytes = AtomicFile::read(info.filePath());
        if (bytes && bytes->contains(text.toUtf8())) return true;
    }
    return false;
}

// Checks note titles and folder names only, the fields where the private files put privateText.
bool storeHolds(const NoteStore& store, const QString& text) {
    return std::any_of(store.notes().cbegin(), store.notes().cend(),
                       [&](const Note& note) { return note.title.contains(text); }) ||
           std::any_of(store.folders().cbegin(), store.folders().cend(),
                       [&](const Folder& folder) { return folder.name.contains(text); });
}

class HostilePeerTest;

// What a peer or its sync client puts into the synced folder.
struct Hostile {
    const char* name;
    // Changes the synced folder through the fixture, which it reaches by reference.
    std::function<void(HostilePeerTest&)> plant;
    bool holdsSaves; // a store started now shows the sync problem and writes nothing
};

// A synced folder with two stores on it that share some notes, and a folder outside it holding
// private files a peer may point links at.
class HostilePeerTest : public testing::TestWithParam<Hostile> {
public:
    void SetUp() override {
        // Collects SystemLog lines into m_log; TearDown clears the handler because the lambda
        // captures `this`.
        SystemLog::setHandler([this](const QString& line) { m_log.append(line); });
        // Store `a` already exists from its member initializer. It adds three text notes and a
        // folder and saves, so `b` reads them on start and both stores share them.
        for (int i = 0; i < 3; ++i)
            m_shared.append(a->add(NoteKind::text));
        m_sharedFolder = a->addFolder(std::nullopt, QStringLiteral("Shared"));
        a->saveNow();
        b = store();
        ASSERT_EQ(b->notes().size(), a->notes().size());
        // The private files go outside only after both stores are open. The good synced files are
        // kept to restore later.
        ASSERT_TRUE(AtomicFile::write(outsideFile("notes.json"), privateNotes()) == std::nullopt);
        ASSERT_TRUE(AtomicFile::write(outsideFile("folders.json"), privateFolders()) == std::nullopt);
        m_goodNotes = *AtomicFile::read(m_folder.notesFile());
        m_goodFolders = *AtomicFile::read(m_folder.foldersFile());
    }
    void TearDown() override { SystemLog::setHandler({}); }

    // Every store here opens the same synced folder with the same settings.
    std::unique_ptr<NoteStore> store() {
        return std::make_unique<NoteStore>(m_settings.defaults, m_settings.prefs, m_folder.path());
    }
    QString outsideFile(const char* name) const { return m_outside.filePath(QString::fromLatin1(name)); }
    QString inside(const QString& name) const { return m_folder.path() + u'/' + name; }

    // Another computer delivers the good files again, once whatever was in their place is gone.
    void deliverGoodFiles() {
        // Time advances first, so the delivered files are newer than whatever was planted.
        m_folder.letFileTimeAdvance();
        for (const QString& name : {QStringLiteral("notes.json"), QStringLiteral("folders.json")}) {
            // Both removals run because the planted entry may be a file, a link or a folder.
            // QFile::remove on a link removes the link, not its target.
            QFile::remove(inside(name));
            QDir(inside(name)).removeRecursively();
        }
        m_folder.writeFile(QStringLiteral("folders.json"), m_goodFolders);
        m_folder.writeFile(QStringLiteral("notes.json"), m_goodNotes);
    }

    TestSettings m_settings;
    SyncTestFolder m_folder;
    QTemporaryDir m_outside;
    QStringList m_log;
    // Initialized during construction, before SetUp, after the members declared above it.
    std::unique_ptr<NoteStore> a = store();
    std::unique_ptr<NoteStore> b;
    QList<QUuid> m_shared;
    QUuid m_sharedFolder;
    QByteArray m_goodNotes;
    QByteArray m_goodFolders;
};

// Only removes the entry at `path`, so the plant can put a link or folder in its place.
void replace(const QString& path) {
    QFile::remove(path);
}

// Each folder is the child of the one before, so the chain is `length` deep and its first folder
// has no parent.
QList<Folder> chainOf(int length) {
    QList<Folder> chain;
    std::optional<QUuid> parent;
    for (int i = 0; i < length; ++i) {
        chain.append(Folder{QUuid::createUuid(), QStringLiteral("f"), parent, 0, true});
        parent = chain.last().id;
    }
    return chain;
}

// The third field is true exactly for cases that damage or replace the notes file, the folders
// file or the synced folder itself. Cases that only add entries beside well-formed files are
// false.
const Hostile hostilePeers[] = {
    {"notes file linked outside",
     [](HostilePeerTest& t) {
         replace(t.inside("notes.json"));
         link(t.outsideFile("notes.json"), t.inside("notes.json"));
     },
     true},
    {"folders file linked outside",
     [](HostilePeerTest& t) {
         replace(t.inside("folders.json"));
         link(t.outsideFile("folders.json"), t.inside("folders.json"));
         // Also rewrites notes.json with its own decoded notes next to the planted folders link.
         t.m_folder.writeNotes(NoteJson::decodeNotes(t.m_goodNotes).value.value());
     },
     true},
    {"conflict copy linked outside",
     [](HostilePeerTest& t) {
         link(t.outsideFile("notes.json"), t.inside("notes.sync-conflict-20261214-120000-ABCDEFG.json"));
     },
     false},
    {"backup names linked outside, then a cut notes file",
     [](HostilePeerTest& t) {
         // For the current second and the next two, links named like backup files point at the
         // private notes file and at paths outside that do not exist yet. A write through any of
         // them would show in the outside snapshot. Then notes.json is cut to half its length.
         for (int second = 0; second < 3; ++second) {
             const QString time = QString::number(QDateTime::currentSecsSinceEpoch() + second);
             link(t.outsideFile("notes.json"),
                  t.inside(QStringLiteral("notes-unreadable-%1.json").arg(time)));
             for (int n = 2; n < 5; ++n)
                 link(t.m_outside.filePath(QStringLiteral("planted-%1-%2").arg(time).arg(n)),
                      t.inside(QStringLiteral("notes-unreadable-%1-%2.json").arg(time).arg(n)));
         }
         t.m_folder.writeFile(QStringLiteral("notes.json"), t.m_goodNotes.first(t.m_goodNotes.size() / 2));
     },
     true},
    {"cut notes file",
     [](HostilePeerTest& t) {
         // Drops the file's last three bytes.
         t.m_folder.writeFile(QStringLiteral("notes.json"), t.m_goodNotes.first(t.m_goodNotes.size() - 3));
     },
     true},
    {"empty notes file", [](HostilePeerTest& t) { t.m_folder.writeFile(QStringLiteral("notes.json"), {}); },
     true},
    {"cut folders file",
     [](HostilePeerTest& t) {
         // Drops the file's last two bytes.
         t.m_folder.writeFile(QStringLiteral("folders.json"), t.m_goodFolders.chopped(2));
     },
     true},
    {"huge sparse notes file",
     [](HostilePeerTest& t) { sparse(t.inside(QStringLiteral("notes.json")), qint64(20) << 30); }, true},
    {"huge sparse conflict copy",
     [](HostilePeerTest& t) {
         // Both sparse cases are qint64(20) << 30 bytes, which is 20 × 2^30 (20 GiB). This one
         // sits beside the good files under a conflict-copy name.
         sparse(t.inside(QStringLiteral("notes (conflicted copy 2026-12-14 120000).json")), qint64(20) << 30);
     },
     false},
    {"folder in place of the notes file",
     [](HostilePeerTest& t) {
         replace(t.inside("notes.json"));
         // mkpath creates a directory named notes.json where the file was.
         QDir().mkpath(t.inside("notes.json"));
     },
     true},
    {"synced folder replaced by a link outside",
     [](HostilePeerTest& t) {
         // The synced folder moves to a "-away" sibling, and its path becomes a link to the
         // outside folder with the private files. The test body moves it back.
         QDir().rename(t.m_folder.path(), t.m_folder.path() + QStringLiteral("-away"));
         link(t.m_outside.path(), t.m_folder.path());
     },
     true},
    {"300,000 nested folders",
     [](HostilePeerTest& t) {
         // Appends a 300,000-deep chain to the good folders and rewrites the notes file as well.
         t.m_folder.writeFolders(NoteJson::decodeFolders(t.m_goodFolders).value.value() + chainOf(300'000));
         t.m_folder.writeNotes(NoteJson::decodeNotes(t.m_goodNotes).value.value());
     },
     false},
};

TEST_P(HostilePeerTest, nothingOutsideChangesNothingPrivateComesInAndNoNoteIsLost) {
    const Hostile& hostile = GetParam();
    SCOPED_TRACE(hostile.name);
    // Taken before planting and compared after the stores run and again at the end.
    const QMap<QString, QByteArray> outsideBefore = snapshot(m_outside.path());
    m_folder.letFileTimeAdvance();
    hostile.plant(*this);

    // A start elsewhere, and both running stores editing and saving.
    auto started = store();
    // A store that starts after the plant meets the bad content at start. holdsSaves must match
    // whether its save fails, and folderTree is then built over every folder, including a deep
    // chain.
    started->saveNow();
    EXPECT_EQ(hostile.holdsSaves, started->saveFailure().has_value());
    (void)started->folderTree(false);
    // Each running store adds a note and saves, then both pull, so each has read the folder after
    // the other's write.
    const QUuid fromA = a->add(NoteKind::text);
    a->saveNow();
    const QUuid fromB = b->add(NoteKind::text);
    b->saveNow();
    a->pullFromDisk();
    b->pullFromDisk();

    // This also catches files created through links that pointed at paths outside that did not
    // exist yet.
    EXPECT_EQ(outsideBefore, snapshot(m_outside.path()));
    for (const NoteStore* s : {started.get(), a.get(), b.get()})
        EXPECT_FALSE(storeHolds(*s, privateText));

    // The peer's files are made whole again; both stores end up with every note.
    if (QFileInfo(m_folder.path()).isSymLink()) {
        QFile::remove(m_folder.path());
        QDir().rename(m_folder.path() + QStringLiteral("-away"), m_folder.path());
    }
    EXPECT_FALSE(anyFileHolds(m_folder.path(), privateText));
    // Stores that did not have to wait wrote whole files already; a good file arriving now would be
    // an older one.
    if (a->saveFailure() || b->saveFailure()) deliverGoodFiles();
    // `a` runs a second time so it pulls what `b` merged and saved after it.
    for (NoteStore* s : {a.get(), b.get(), a.get()}) {
        s->pullFromDisk();
        s->saveNow();
        EXPECT_EQ(std::nullopt, s->saveFailure());
    }
    // The three shared notes plus the note each running store added.
    const QList<QUuid> everyNote = QList<QUuid>(m_shared) << fromA << fromB;
    for (const NoteStore* s : {a.get(), b.get()}) {
        for (const QUuid& id : everyNote)
            EXPECT_TRUE(holds(*s, id));
        EXPECT_TRUE(s->folder(m_sharedFolder));
    }
    // Repeated because the recovery saves also wrote to the folder.
    EXPECT_EQ(outsideBefore, snapshot(m_outside.path()));
    EXPECT_FALSE(anyFileHolds(m_folder.path(), privateText));
}

// Cases are named case0 to case11 by index, since their names hold spaces and commas that test
// names cannot contain.
INSTANTIATE_TEST_SUITE_P(Peers, HostilePeerTest, testing::ValuesIn(hostilePeers),
                         [](const testing::TestParamInfo<Hostile>& info) {
                             return "case" + std::to_string(info.index);
                         });

} // namespace
