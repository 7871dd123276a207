/*
 * Round-trips a sample library through LibraryExport and LibraryImport. Export writes a folder
 * tree of Markdown files, which is compared with golden fixtures, and it must not write over files
 * already in the target folder. Importing the export into an empty library restores each note
 * once, and a second import adds nothing. Ids and dates are built from small numbers so the output
 * stays the same on every run. An import with nothing readable returns a message string instead of
 * a result.
 */
#include "import/MarkdownText.h"
#include "model/MindMap.h"
#include "store/LibraryExport.h"
#include "store/LibraryImport.h"
#include "store/StoreFixture.h"
#include "support/Fixture.h"
#include "text/TextBody.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// The fixture directory, supplied at build time through a macro.
const QString fixtures = QStringLiteral(NIMBRAL_STORE_FIXTURES);

// The drawing renderer passed to the export. It returns text holding the stroke count, so the
// written picture file has predictable contents.
QByteArray fakePng(const QList<Stroke>& strokes) {
    return QByteArray("picture of ") + QByteArray::number(strokes.size()) + " strokes\n";
}

Date at(int day) {
    // Day n of a fixed month at one fixed UTC time, so the dates follow the note numbers.
    return Dates::fromDateTime(QDateTime(QDate(2025, 3, day), QTime(9, 30, 15, 250), Qt::UTC));
}

QUuid id(int n) {
    // id(7) gives "00000000-0000-4000-8000-000000000007": the number, zero-padded to 12 digits,
    // forms the last group.
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

Note textNote(int n, const QString& markdown, std::optional<QUuid> folder = std::nullopt) {
    Note note(NoteKind::text);
    // The Markdown is turned into styled text, and its rtfd and preview fill the first block. The
    // title is then derived from that text.
    const TextBody body = TextBody::fromStyledText(MarkdownText::styled(markdown, 17, QString(), true));
    note.blocks.first().rtfd = body.rtfd;
    note.blocks.first().preview = body.preview;
    note.title = note.derivedTitle();
    note.id = id(n);
    note.folderID = folder;
    note.created = at(n);
    // Created on day n and updated on day n+1.
    note.updated = at(n + 1);
    return note;
}

Note kindNote(int n, NoteKind kind, const QString& title, std::optional<QUuid> folder = std::nullopt) {
    Note note(kind);
    note.id = id(n);
    note.title = title;
    note.folderID = folder;
    note.created = at(n);
    note.updated = at(n + 1);
    return note;
}

// A small library with every kind of note, a pinned one, names that collide and names no file
// system takes as they are, and an empty folder.
struct SampleLibrary {
    QList<Folder> folders;
    QList<Note> notes;

    SampleLibrary() {
        // Clients sits inside Work. "a/b: c?" holds a slash, a colon and a question mark. Empty
        // holds no notes.
        folders = {{id(101), QStringLiteral("Work"), std::nullopt, 0, true},
                   {id(102), QStringLiteral("Clients"), id(101), 0, false},
                   {id(103), QStringLiteral("a/b: c?"), std::nullopt, 0, false},
                   {id(104), QStringLiteral("Empty"), std::nullopt, 0, false}};
        // Note 1 covers headings, inline styles, a link, nested and numbered lists, task items, a
        // rule and a code block.
        notes.append(textNote(1,
                              QStringLiteral("# Plan\n\nSome **bold**, *italic*, ~~gone~~, `code` and "
                                             "[site](https://example.com/x).\n\n\n- one\n    - two\n1. first\n"
                                             "- [ ] open\n- [x] done\n\n---\n\n```\nint x = 1;\nreturn x;\n```\n\n"
                                             "## Later\n\nLast line"),
                              id(101)));
        // A second note titled "Plan" in the same folder, so the two file names collide.
        notes.append(textNote(2, QStringLiteral("Plan\n\nthe second plan"), id(101)));
        notes.last().pinned = true;
        // "CON" is a file name Windows reserves.
        notes.append(textNote(3, QStringLiteral("CON\n\nreserved name")));
        notes.append(textNote(4, QStringLiteral("what? *now*: here\n\nodd title"), id(103)));
        Note checklist = kindNote(5, NoteKind::checklist, QStringLiteral("Packing"), id(102));
        checklist.checklist = {{id(51), QStringLiteral("passport"), true}, {id(52), QStringLiteral("charger [usb]"), false}};
        notes.append(checklist);
        Note board = kindNote(6, NoteKind::board, QStringLiteral("Sprint"));
        board.columns = {{id(61), QStringLiteral("To Do"), {{id(62), QStringLiteral("write tests"), 0}}},
                         {id(63), QStringLiteral("Done"), {{id(64), QStringLiteral("plan"), 0}, {id(65), QStringLiteral("#1 fix"), 0}}}};
        notes.append(board);
        Note map = kindNote(7, NoteKind::mindmap, QStringLiteral("Ideas"));
        map.nodes = {{id(71), QStringLiteral("Trip"), 0, 0, std::nullopt, 0}};
        // addChild returns the new node's id, so Museum can be attached under Sights.
        const QUuid sights = MindMap::addChild(map.nodes, id(71), QStringLiteral("Sights"));
        MindMap::addChild(map.nodes, id(71), QStringLiteral("Food"));
        MindMap::addChild(map.nodes, sights, QStringLiteral("Museum"));
        notes.append(map);
        Note drawing = kindNote(8, NoteKind::drawing, QStringLiteral("Sketch"));
        // A single stroke through two points.
        drawing.strokes = {{id(81), {{1, 2}, {30, 40}}, {0, 0, 0, 1}, 3, false}};
        notes.append(drawing);
    }
};

QStringList tree(const QString& root) {
    QStringList out;
    // Every entry below root, recursively, as a relative path with "/" after folders. The list is
    // sorted so it does not depend on iteration order.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.append(QDir(root).relativeFilePath(path) + (QFileInfo(path).isDir() ? QStringLiteral("/") : QString()));
    }
    out.sort();
    return out;
}

// A mind map's tree as "parent > child" lines, sorted.
QStringList edges(const QList<MindNode>& nodes) {
    QStringList out;
    for (const MindNode& node : nodes) {
        // Looks up the node's parent by id. A root node gets an empty parent name, as in " >
        // Trip".
        const auto parent = std::find_if(nodes.cbegin(), nodes.cend(),
                                         [&](const MindNode& n) { return node.parent && n.id == *node.parent; });
        out.append((parent == nodes.cend() ? QString() : parent->text) + QStringLiteral(" > ") + node.text);
    }
    out.sort();
    return out;
}

class LibraryTransfer : public StoreFixture {};

} // namespace

// The folder tree and every file compared with the golden export.
TEST_F(LibraryTransfer, exportsTheLibraryAsAFolderTreeOfMarkdownFiles) {
    const SampleLibrary library;
    QTemporaryDir out;
    // The report counts the notes and folders written and lists any failures.
    const LibraryExport::Report report = LibraryExport::write(out.path(), library.notes, library.folders, fakePng);
    EXPECT_EQ(report.notes, library.notes.size());
    EXPECT_EQ(report.folders, library.folders.size());
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(u'\n').toStdString();

    const QString golden = fixtures + QStringLiteral("/library-export");
    const QStringList files = tree(out.path());
    Fixture::expectMatches(fixtures + QStringLiteral("/library-export.tree"), files.join(u'\n').toUtf8() + '\n');
    for (const QString& file : files) {
        if (file.endsWith(u'/')) continue;
        SCOPED_TRACE(file.toStdString());
        // When NIMBRAL_UPDATE_FIXTURES is set, the golden file's folder is created first so a new
        // fixture has somewhere to go.
        if (qEnvironmentVariableIsSet("NIMBRAL_UPDATE_FIXTURES")) QDir().mkpath(QFileInfo(golden + u'/' + file).path());
        QFile written(out.filePath(file));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        Fixture::expectMatches(golden + u'/' + file, written.readAll());
    }
    // The file times are the note's dates.
    const QFileInfo plan(out.filePath(QStringLiteral("Work/Plan.md")));
    // Plan is note 1, updated at(2), and its file's modification time must equal that date.
    EXPECT_EQ(plan.lastModified().toUTC(), Dates::toDateTime(at(2)));
}

// What is in the chosen folder stays as it was: the export takes the next free names around it.
TEST_F(LibraryTransfer, exportWritesOverNothing) {
    const SampleLibrary library;
    QTemporaryDir out;
    // These files exist before the export runs.
    QDir(out.path()).mkpath(QStringLiteral("Work"));
    for (const QString& name : {QStringLiteral("Work/Plan.md"), QStringLiteral("Sketch-1.png")}) {
        QFile file(out.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    const LibraryExport::Report report = LibraryExport::write(out.path(), library.notes, library.folders, fakePng);
    EXPECT_TRUE(report.failed.isEmpty());
    for (const QString& name : {QStringLiteral("Work/Plan.md"), QStringLiteral("Sketch-1.png")}) {
        QFile file(out.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "mine") << name.toStdString();
    }
    // The existing "Work" folder is left alone too; the library's goes beside it.
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("Work 2/Plan.md"))));
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("Work 2/Plan 2.md"))));
    // The sketch's picture would be "Sketch-1.png", which already exists, so the note moves to the
    // next free name, "Sketch 2", and its picture follows as "Sketch 2-1.png".
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("Sketch 2.md"))));
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("Sketch 2-1.png"))));
}

// Exported, then imported into an empty library: the same notes with their texts, folders and
// kinds; a drawing comes back as a text note linking its picture. A second import adds nothing.
TEST_F(LibraryTransfer, anExportImportedIntoAnEmptyLibraryGivesTheSameNotesOnce) {
    const SampleLibrary library;
    QTemporaryDir out;
    LibraryExport::write(out.path(), library.notes, library.folders, fakePng);

    // run returns either Finished or a message string.
    const auto first = LibraryImport::run(*store, out.path());
    ASSERT_TRUE(std::holds_alternative<LibraryImport::Finished>(first)) << std::get<QString>(first).toStdString();
    EXPECT_EQ(std::get<LibraryImport::Finished>(first).result.added, library.notes.size());

    // Builds a path such as "Work/Clients" by walking parent links upward from the note's folder.
    const auto folderPath = [&](const std::optional<QUuid>& folder) {
        QStringList names;
        for (auto f = store->folder(folder); f; f = store->folder(f->parent))
            names.prepend(f->name);
        return names.join(u'/');
    };
    // The expected folder for each sample note, by index. "a/b: c?" comes back as "a-b- c-", the
    // name its exported folder was given.
    const QStringList expectedFolders{QStringLiteral("Work"), QStringLiteral("Work"), QString(), QStringLiteral("a-b- c-"),
                                      QStringLiteral("Work/Clients"), QString(), QString(), QString()};
    ASSERT_EQ(store->notes().size(), library.notes.size());
    for (qsizetype i = 0; i < library.notes.size(); ++i) {
        const Note& original = library.notes[i];
        SCOPED_TRACE(original.title.toStdString());
        // Notes are matched by id, so ids must survive the round trip.
        const auto found = std::find_if(store->notes().cbegin(), store->notes().cend(),
                                        [&](const Note& n) { return n.id == original.id; });
        ASSERT_NE(found, store->notes().cend());
        EXPECT_EQ(found->title, original.title);
        EXPECT_EQ(found->created, original.created);
        EXPECT_EQ(found->updated, original.updated);
        EXPECT_EQ(found->pinned, original.pinned);
        EXPECT_EQ(folderPath(found->folderID), expectedFolders[i]);
        if (original.kind == NoteKind::drawing) {
            EXPECT_EQ(found->kind, NoteKind::text);
            // A drawing comes back as a text note: its title plus "Drawing", with its picture file
            // named in the rtfd.
            EXPECT_EQ(found->plainText(), QStringLiteral("Sketch\nDrawing"));
            EXPECT_NE(found->blocks.first().rtfd->indexOf("Sketch-1.png"), -1);
        } else if (original.kind == NoteKind::mindmap) {
            // The same tree; its nodes are listed parents first, so their order may differ.
            EXPECT_EQ(found->kind, original.kind);
            EXPECT_EQ(edges(found->nodes), edges(original.nodes));
        } else {
            EXPECT_EQ(found->kind, original.kind);
            EXPECT_EQ(found->plainText(), original.plainText());
        }
    }
    // The empty folder is recreated too.
    EXPECT_TRUE(store->folderNamed(QStringLiteral("Empty"), std::nullopt) != QUuid());
    const qsizetype folders = store->folders().size();

    // A second import finds every note already there and adds no notes or folders.
    const auto second = LibraryImport::run(*store, out.path());
    ASSERT_TRUE(std::holds_alternative<LibraryImport::Finished>(second));
    EXPECT_EQ(std::get<LibraryImport::Finished>(second).result.added, 0);
    EXPECT_EQ(std::get<LibraryImport::Finished>(second).result.alreadyThere, library.notes.size());
    EXPECT_EQ(store->notes().size(), library.notes.size());
    EXPECT_EQ(store->folders().size(), folders);
}

TEST_F(LibraryTransfer, importOfAPathWithNothingReadableSaysWhy) {
    QTemporaryDir empty;
    QTemporaryDir damaged;
    QFile file(damaged.filePath(QStringLiteral("broken.note")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Deliberately truncated XML, so reading the file fails with a line-numbered message.
    file.write("<?xml version=\"1.0\"?><note xmlns=\"http://beatniksoftware.com/tomboy\"><title>x");
    file.close();
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {empty.path(), QStringLiteral("holds no notes")},
        {damaged.path(), QStringLiteral("broken.note: line 1")},
        {empty.filePath(QStringLiteral("missing")), QStringLiteral("is not a folder of notes")},
    };
    // Each path fails, and its message must contain the expected reason.
    for (const auto& c : cases) {
        const auto outcome = LibraryImport::run(*store, c.path);
        ASSERT_TRUE(std::holds_alternative<QString>(outcome)) << c.path.toStdString();
        EXPECT_TRUE(std::get<QString>(outcome).contains(c.reason)) << std::get<QString>(outcome).toStdString();
    }
    // None of the failed imports added a note.
    EXPECT_TRUE(store->notes().isEmpty());
}
