/*
 * Tests the Apple Notes import on NoteStore. startAppleNotesImport shows a confirmation, asks for
 * a database, runs the exporter named by NIMBRAL_NOTES_EXPORTER, and reports with a second alert.
 * addImported turns AppleNotesFolder lists into folders under "Apple Notes" and adds the notes in
 * batches. ImportFixture records every alert and answers the first with a chosen button, so a
 * complete import leaves two alerts. The cases cover a sample database imported twice, folder
 * rebuilding, batching and progress, a failing exporter, cancelling, and a store destroyed
 * mid-import.
 */
#include "import/SampleNotes.h"
#include "store/AppleNotesAlerts.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"
#include "support/Wait.h"
#include "text/RichTextEditor.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// The last line of every import report.
const QString tip =
    QStringLiteral("Tip: open a big folder and choose Organize by Content to sort it into subfolders.");

// A store on a temporary folder and an import whose alerts are recorded and answered with their
// first button.
class ImportFixture : public testing::Test {
protected:
    void SetUp() override {
        // The store lives on the temporary folder and starts with no notes.
        store = std::make_unique<NoteStore>(settings.defaults, settings.prefs, dir.path());
        store->setNotes({});
        // Imports run the built program as their exporter unless a test points the variable
        // elsewhere.
        qputenv("NIMBRAL_NOTES_EXPORTER", NIMBRAL_BINARY);
    }
    void TearDown() override { qunsetenv("NIMBRAL_NOTES_EXPORTER"); }

    AppleNotesDialogs dialogs(std::optional<QString> database, qsizetype answer = 0) {
        // Only the first recorded alert gets answer; every later alert, including the report, gets
        // 0.
        return {[this, answer](const Alert& alert) {
                    alerts.append(alert);
                    return alerts.size() == 1 ? answer : 0;
                },
                [database] { return database; }};
    }

    // Runs an import of `database` to its report.
    void importAndWait(const QString& database) {
        // Counting from the current size lets a test import again and wait for that import's own
        // confirmation and report.
        const qsizetype before = alerts.size();
        store->startAppleNotesImport(dialogs(database));
        ASSERT_TRUE(waitUntil([&] { return alerts.size() == before + 2; }, 30000));
    }

    // Every folder as its path from the top, "A/B/C".
    QStringList folderPaths() const {
        QStringList out;
        for (const Folder& f : store->folders()) {
            QString path = f.name;
            // Each parent's name is put in front; the walk stops when folder finds no parent.
            for (auto p = store->folder(f.parent); p; p = store->folder(p->parent))
                path = p->name + u'/' + path;
            out.append(path);
        }
        // Sorted, so comparisons do not depend on the store's folder order.
        out.sort();
        return out;
    }

    // Returns an empty string when the id names no folder.
    QString folderPath(const std::optional<QUuid>& id) const {
        QString path;
        for (auto f = store->folder(id); f; f = store->folder(f->parent))
            path = path.isEmpty() ? f->name : f->name + u'/' + path;
        return path;
    }

    // A pointer into the store's list, valid only until the store's notes change; nullptr when no
    // note has that source.
    const Note* noteFrom(const QString& sourceID) const {
        for (const Note& note : store->notes())
            if (note.sourceID == sourceID) return &note;
        return nullptr;
    }

    QTemporaryDir dir;
    TestSettings settings;
    std::unique_ptr<NoteStore> store;
    QList<Alert> alerts;
};

AppleNote appleNote(const QString& id, const QString& body = QStringLiteral("<div>x</div>"),
                    bool locked = false) {
    // The id is used for both of the first two fields; created is 1e9 and updated one second
    // later.
    return {id, id, body, 1e9, 1e9 + 1, locked};
}

} // namespace

TEST_F(ImportFixture, aCopiedDatabaseArrivesUnderAppleNotesOnceWithItsFoldersAndStyles) {
    QTemporaryDir notes;
    const QString database = notes.filePath(QStringLiteral("NoteStore.sqlite"));
    buildSampleNotes(database);
    importAndWait(database);

    EXPECT_EQ(alerts[0].message, QStringLiteral("Import from Apple Notes?"));
    // Four notes arrive; the locked note in the sample is skipped and counted separately.
    EXPECT_EQ(alerts[1].message, QStringLiteral("Imported 4 notes"));
    EXPECT_EQ(alerts[1].informativeText,
              QStringLiteral(
                  "They're in the \u201CApple Notes\u201D folder, in the same folders as in Apple Notes.\n"
                  "1 locked notes were skipped. Unlock them in Apple Notes to import them.\n") +
                  tip);
    // Two accounts hold notes, so each has a folder; the account without notes makes none.
    EXPECT_EQ(folderPaths(),
              QStringList({"Apple Notes", "Apple Notes/On My Mac", "Apple Notes/On My Mac/Local",
                           "Apple Notes/iCloud", "Apple Notes/iCloud/Notes", "Apple Notes/iCloud/Work",
                           "Apple Notes/iCloud/Work/Projects"}));
    const struct {
        const char* source;
        QString folder;
        QString text;
    } expected[] = {
        {"N-PLAN", "Apple Notes/iCloud/Work/Projects", "Plan\nsteps"},
        {"N-BROKEN", "Apple Notes/iCloud/Work/Projects", "Broken"},
        {"N-HERE", "Apple Notes/On My Mac/Local", "Here"},
        {"N-STYLES", "Apple Notes/iCloud/Notes",
         QStringLiteral(
             "Title\nHeading\nSub\n\U0001F600 bold it un st link\na < b\nc\n\t\u2022\tDot\n\t\u2022\tDeep\n"
             "\t\u2022\tDash\n\t1\tOne\n\t\u2022\t\u2611 Milk\n\t\u2022\t\u2610 Eggs\nSee #plans and pic")},
    };
    ASSERT_EQ(store->notes().size(), 4);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.source);
        const Note* note = noteFrom(QString::fromLatin1(e.source));
        ASSERT_TRUE(note);
        EXPECT_EQ(folderPath(note->folderID), e.folder);
        ASSERT_EQ(note->blocks.size(), 1);
        // Previews separate lines with U+2028; turning it into newlines lets the expected text
        // read as lines.
        EXPECT_EQ(QString(note->blocks[0].preview).replace(QChar(0x2028), u'\n').toStdString(),
                  e.text.toStdString());
        EXPECT_EQ(note->title, note->derivedTitle());
        // Every sample note carries these same two dates.
        EXPECT_DOUBLE_EQ(note->created, 700000000.25);
        EXPECT_DOUBLE_EQ(note->updated, 700000100.5);
    }

    const Note* styled = noteFrom(QStringLiteral("N-STYLES"));
    const std::optional<StyledText> text = RichTextEditor::load(*styled->blocks[0].rtfd);
    ASSERT_TRUE(text);
    const QString s = text->string();
    // Looks up attributes at the first occurrence of the word. A leading or trailing space picks a
    // boundary: " it" is the space after "bold", which must not be bold.
    const auto at = [&](const QString& word) { return text->attributesAt(int(s.indexOf(word))); };
    const double size = settings.prefs.fontSize();
    // The title is set at twice the font-size preference.
    EXPECT_DOUBLE_EQ(at(QStringLiteral("Title")).font->pointSize(), 2 * size);
    EXPECT_TRUE(at(QStringLiteral("Heading")).font->isBold());
    EXPECT_TRUE(at(QStringLiteral("bold")).font->isBold());
    EXPECT_FALSE(at(QStringLiteral(" it")).font->isBold());
    EXPECT_TRUE(at(QStringLiteral("it ")).font->isItalic());
    EXPECT_EQ(at(QStringLiteral("un")).underline, 1);
    EXPECT_EQ(at(QStringLiteral("st ")).strikethrough, 1);
    EXPECT_EQ(at(QStringLiteral("link")).link, QStringLiteral("https://x.org/?a=1&b=2"));
    // An indented item sits in a list inside its parent's list.
    EXPECT_EQ(at(QStringLiteral("Dot")).paragraphStyle->textLists.size(), 1);
    EXPECT_EQ(at(QStringLiteral("Deep")).paragraphStyle->textLists.size(), 2);
    EXPECT_EQ(at(QStringLiteral("Dash")).paragraphStyle->textLists.size(), 1);
    EXPECT_TRUE(at(QStringLiteral("One")).paragraphStyle->textLists[0].isOrdered());

    // A finished import leaves no activity running.
    EXPECT_EQ(store->activity(), std::nullopt);
    // The folder filter ends on the new root folder.
    const std::optional<QUuid> root = store->folderFilter().folderID();
    ASSERT_TRUE(root);
    EXPECT_EQ(store->folder(*root)->name, QStringLiteral("Apple Notes"));
    // Saved at once: a store opened on the same folder has the notes.
    EXPECT_EQ(NoteStore(settings.defaults, settings.prefs, dir.path()).notes().size(), 4);

    const QStringList foldersBefore = folderPaths();
    // Importing again finds all 4 notes already present; no notes or folders are added.
    importAndWait(database);
    EXPECT_EQ(alerts[3].message, QStringLiteral("Nothing new to import"));
    EXPECT_EQ(alerts[3].informativeText,
              QStringLiteral("4 were imported before and were skipped.\n"
                             "1 locked notes were skipped. Unlock them in Apple Notes to import them.\n") +
                  tip);
    EXPECT_EQ(store->notes().size(), 4);
    EXPECT_EQ(folderPaths(), foldersBefore);
}

TEST_F(ImportFixture, foldersAreRebuiltByNameUnderTheRootOrTheirAccount) {
    const struct {
        const char* name;
        QList<AppleNotesFolder> folders;
        QStringList paths;
    } cases[] = {
        {"one account mirrors the tree",
         {{"a", "Top", std::nullopt, "iCloud", {}},
          {"b", "Child", QString("a"), "iCloud", {appleNote("1")}},
          {"c", "Other", QString("missing"), "iCloud", {appleNote("2")}}},
         {"Apple Notes", "Apple Notes/Other", "Apple Notes/Top", "Apple Notes/Top/Child"}},
        {"two accounts with notes get a folder each",
         {{"a", "Notes", std::nullopt, "iCloud", {appleNote("1")}},
          {"b", "Notes", std::nullopt, "Gmail", {appleNote("2")}},
          {"c", "Unused", std::nullopt, "Exchange", {}}},
         {"Apple Notes", "Apple Notes/Gmail", "Apple Notes/Gmail/Notes", "Apple Notes/iCloud",
          "Apple Notes/iCloud/Notes"}},
        {"parents in a loop stop at the loop",
         {{"a", "A", QString("b"), "iCloud", {appleNote("1")}},
          {"b", "B", QString("a"), "iCloud", {appleNote("2")}}},
         {"Apple Notes", "Apple Notes/B", "Apple Notes/B/A"}},
        {"names match ignoring case, the first identifier wins",
         {{"a", "Work", std::nullopt, "iCloud", {appleNote("1")}},
          {"b", "WORK", std::nullopt, "iCloud", {appleNote("2")}},
          {"a", "Ignored", std::nullopt, "iCloud", {}}},
         {"Apple Notes", "Apple Notes/Work"}},
        {"no notes at all still makes the root", {}, {"Apple Notes"}},
    };
    // Each case starts from an empty store, so only its own folders appear.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->setFolders({});
        store->setNotes({});
        store->addImported(c.folders);
        // addImported may finish later through the event loop, so the check waits for its activity
        // to clear.
        ASSERT_TRUE(waitUntil([&] { return !store->activity(); }));
        EXPECT_EQ(folderPaths(), c.paths);
        EXPECT_EQ(store->folder(store->folderFilter().folderID())->name, QStringLiteral("Apple Notes"));
    }
}

TEST_F(ImportFixture, manyNotesArriveInBatchesOfFifteenWithTheirProgress) {
    AppleNotesFolder folder{"f", "Folder", std::nullopt, "iCloud", {}};
    for (int i = 0; i < 40; ++i)
        folder.notes.append(
            appleNote(QString::number(i), i == 0 ? QString() : QStringLiteral("<div>x</div>")));
    // A locked note, which must not be imported: 40 of 41 arrive.
    folder.notes.append(appleNote(QStringLiteral("locked"), {}, true));
    QStringList progress;
    QObject::connect(store.get(), &NoteStore::activityChanged,
                     [&] { progress.append(store->activity().value_or("none")); });
    store->addImported({folder});
    // The first batch is made at once; the others wait for the event loop.
    EXPECT_EQ(store->notes().size(), 15);
    ASSERT_TRUE(waitUntil([&] { return !store->activity(); }));
    EXPECT_EQ(progress,
              QStringList({"Importing 15 of 40 notes\u2026", "Importing 30 of 40 notes\u2026", "none"}));
    ASSERT_EQ(store->notes().size(), 40);
    // Note 0 has an empty body, so its name, "0", becomes its text.
    EXPECT_EQ(store->notes()[0].blocks[0].preview, QStringLiteral("0")) << "an empty body imports the name";
    // The counts give the same headline as a real import of 40 notes.
    EXPECT_EQ(AppleNotesAlerts::result({40, 0, 1, {}}).message, QStringLiteral("Imported 40 notes"));
}

TEST_F(ImportFixture, aFailedReadReportsAndChangesNothing) {
    QTemporaryDir scripts;
    const QString exporter = scripts.filePath(QStringLiteral("exporter"));
    QFile script(exporter);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The quoting '"'"' puts an apostrophe inside the single-quoted message, which goes to
    // standard error before exit status 1.
    script.write("#!/bin/sh\necho 'This file isn'\"'\"'t a Notes database.' >&2\nexit 1\n");
    script.close();
    // The owner execute bit is what lets the store run the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("NIMBRAL_NOTES_EXPORTER", exporter.toUtf8());

    // The path is never opened; the script fails whatever it is given.
    importAndWait(QStringLiteral("/somewhere/NoteStore.sqlite"));
    EXPECT_EQ(alerts[1].message, QStringLiteral("Import didn't work"));
    EXPECT_EQ(alerts[1].informativeText,
              QStringLiteral("Couldn't read Apple Notes. This file isn't a Notes database."));
    EXPECT_EQ(store->activity(), std::nullopt);
    EXPECT_TRUE(store->folders().isEmpty());
}

TEST_F(ImportFixture, cancellingOrABusyStoreStartsNothing) {
    const struct {
        const char* name;
        qsizetype answer;
        std::optional<QString> database;
        std::optional<QString> activity;
    } cases[] = {
        {"confirmation cancelled", 1, QStringLiteral("db"), std::nullopt},
        {"no database chosen", 0, std::nullopt, std::nullopt},
        {"another task running", 0, QStringLiteral("db"), QStringLiteral("Organizing\u2026")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        // A preset activity stands for a task already running in the store.
        store->setActivity(c.activity);
        store->startAppleNotesImport(dialogs(c.database, c.answer));
        // Only the first alert appears, and the store's activity is left as it was.
        EXPECT_EQ(alerts.size(), 1);
        EXPECT_EQ(store->activity(), c.activity);
    }
    // Whatever an import would have posted has run by now.
    QCoreApplication::processEvents();
    EXPECT_TRUE(store->folders().isEmpty());
}

TEST_F(ImportFixture, aStoreGoneBeforeTheNotesArriveIsLeftAlone) {
    QTemporaryDir notes;
    const QString database = notes.filePath(QStringLiteral("NoteStore.sqlite"));
    buildSampleNotes(database);
    store->startAppleNotesImport(dialogs(database));
    // The store is destroyed while the export may still be running.
    store.reset();
    // Waiting for the pool and then processing events lets anything the import posted run; only
    // the confirmation alert exists afterwards.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.size(), 1);
}

TEST(AppleNotesAlerts, theConfirmationSaysWhereTheNotesComeFrom) {
    const QString common =
        QStringLiteral("Nimbral copies your notes and folders into a folder called \u201CApple "
                       "Notes\u201D. Your Apple Notes are not changed. Notes you imported before "
                       "are skipped.\n\n");
    bool imported = false;
    // The first argument selects the text asking for a copied database file; the callback runs
    // only for the Import button.
    const Alert linux = AppleNotesAlerts::confirmation(true, [&] { imported = true; });
    EXPECT_EQ(linux.informativeText,
              common + QStringLiteral("Choose the Notes database copied from your Mac: "
                                      "NoteStore.sqlite, with the NoteStore.sqlite-wal file "
                                      "beside it."));
    EXPECT_EQ(AppleNotesAlerts::confirmation(false, {}).informativeText,
              common + QStringLiteral("macOS will ask if Nimbral may read Notes."));
    ASSERT_EQ(linux.buttons.size(), 2);
    EXPECT_EQ(linux.buttons[0].title, QStringLiteral("Import"));
    EXPECT_EQ(linux.buttons[1].title, QStringLiteral("Cancel"));
    // Button 1 is Cancel and must not call the callback; button 0 does.
    linux.answer(1);
    EXPECT_FALSE(imported);
    linux.answer(0);
    EXPECT_TRUE(imported);
}
