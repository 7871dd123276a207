/*
 * Tests the notes list column over the store fixture. The fixture builds a NotesListColumn on the
 * fixture's store and shows it. Its helpers add text notes by replacing the store's whole note
 * list, then find rows and their laid-out heights through the column's model and list. Each test
 * changes the store (search query, binding edits, whole-list pulls, folder renames and moves) and
 * checks model signals with QSignalSpy, along with row positions, roles, heights and selection.
 * The last plain test checks NoteRowElisions on its own.
 */
#include "store/StoreFixture.h"
#include "views/NoteRow.h"
#include "views/NoteRowElisions.h"
#include "views/NotesListColumn.h"
#include "views/NotesListModel.h"
#include "views/NotesListView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace nimbral;
using nimbral::test::StoreFixture;

namespace {

class NotesListTest : public StoreFixture {
protected:
    // The base SetUp runs first so the store and settings exist before the column is built over
    // them. The alert callback answers 1 without showing anything, and the wait for exposure gives
    // the list real geometry for visualRect.
    void SetUp() override {
        StoreFixture::SetUp();
        column = std::make_unique<NotesListColumn>(
            NoteMenu{*store, settings.prefs, [](const Alert&) { return qsizetype(1); }});
        column->resize(NotesListColumn::width, 600);
        column->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(column.get()));
    }

    // The preview is the title line, a newline, then the body, and the title is derived from it.
    // The note is appended to a copy of the list, which goes back through setNotes whole, so the
    // model sees a full replacement.
    QUuid addText(const QString& title, const QString& body, std::optional<QUuid> folder = std::nullopt) {
        Note note(NoteKind::text);
        note.blocks.first().preview = title + u'\n' + body;
        note.title = note.derivedTitle();
        note.folderID = folder;
        QList<Note> notes = store->notes();
        notes.append(note);
        store->setNotes(notes);
        return note.id;
    }

    NotesListModel& model() const { return *column->model(); }
    // A note that is not listed has row -1, which the tests compare against directly.
    QModelIndex indexOf(const QUuid& id) const { return model().index(model().rowOf(id)); }
    // The row's height as the list lays it out.
    int heightOf(const QUuid& id) const { return column->list()->visualRect(indexOf(id)).height(); }

    std::unique_ptr<NotesListColumn> column;
};

// Typing on often lists the very same notes: then no row is laid out or repainted again.
TEST_F(NotesListTest, aKeystrokeThatListsTheSameNotesLeavesTheRowsAlone) {
    // Two of the three notes start with "Report", so "rep" lists exactly two.
    addText(QStringLiteral("Report one"), QStringLiteral("numbers"));
    addText(QStringLiteral("Report two"), QStringLiteral("words"));
    addText(QStringLiteral("Other"), QStringLiteral("nothing"));
    store->setSearchQuery(QStringLiteral("rep"));
    ASSERT_EQ(model().noteCount(), 2);
    QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);

    // "repo" still matches the same two notes, so the model must emit neither a reset nor a
    // dataChanged.
    store->setSearchQuery(QStringLiteral("repo"));
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(model().noteCount(), 2);

    // "report t" narrows the list to one note, and this change resets the model once.
    store->setSearchQuery(QStringLiteral("report t"));
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model().noteCount(), 1);
    // Row 0 holds a section title, so the only note sits at row 1.
    EXPECT_EQ(model().index(1).data().toString(), "Report two");
}

// The snippets are kept per note between keystrokes; every way a note's text changes is seen, and
// the search finds the note by its new words only.
TEST_F(NotesListTest, rowsFollowEditsRenamesPullsAndDeletes) {
    const QUuid id = addText(QStringLiteral("Plan"), QStringLiteral("alpha"));
    addText(QStringLiteral("Other"), QStringLiteral("unrelated"));
    // Replaces the note inside a copy of the whole list, the way a pull does, instead of going
    // through its binding.
    const auto replaceNote = [&](const QString& title, const QString& body) {
        QList<Note> notes = store->notes();
        for (Note& note : notes)
            if (note.id == id) {
                note.blocks.first().preview = title + u'\n' + body;
                note.title = title;
            }
        store->setNotes(notes);
    };
    // oldWord is the body word before the change and newWord the one after; the note must be found
    // by newWord and never by oldWord.
    struct Step {
        const char* what;
        std::function<void()> change;
        QString title, oldWord, newWord;
    };
    const std::vector<Step> steps = {
        {"edited",
         [&] {
             Note note = store->binding(id).get();
             note.blocks.first().preview = QStringLiteral("Plan\nbeta");
             store->binding(id).set(note);
         },
         "Plan", "alpha", "beta"},
        {"renamed",
         [&] {
             Note note = store->binding(id).get();
             note.blocks.first().preview = QStringLiteral("Renamed\ngamma");
             note.title = QStringLiteral("Renamed");
             store->binding(id).set(note);
         },
         "Renamed", "beta", "gamma"},
        {"pulled", [&] { replaceNote(QStringLiteral("Pulled"), QStringLiteral("delta")); }, "Pulled", "gamma",
         "delta"},
        {"deleted and back with other text",
         [&] {
             Note note = store->binding(id).get();
             store->deleteNote(id);
             // The row must be gone before the note comes back with the same id, so a cache keyed
             // by id has to be dropped in between.
             ASSERT_EQ(model().rowOf(id), -1);
             note.blocks.first().preview = QStringLiteral("Back\nepsilon");
             note.title = QStringLiteral("Back");
             QList<Note> notes = store->notes();
             notes.append(note);
             store->setNotes(notes);
         },
         "Back", "delta", "epsilon"},
    };
    store->setSearchQuery(QStringLiteral("alpha"));
    // Painting makes the rows compute and keep their snippets, so later steps test that those kept
    // values are replaced.
    column->list()->viewport()->repaint(); // the painted rows fill the caches
    EXPECT_EQ(indexOf(id).data(NotesListModel::SnippetRole).toString(), "alpha");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Checked once while searching for the new word and once with no search, so both the
        // matching and the plain snippet paths are covered.
        for (const QString& query : {step.newWord, QString()}) {
            store->setSearchQuery(query);
            column->list()->viewport()->repaint();
            ASSERT_GE(model().rowOf(id), 0);
            EXPECT_EQ(indexOf(id).data().toString(), step.title);
            EXPECT_EQ(indexOf(id).data(NotesListModel::SnippetRole).toString(), step.newWord);
        }
        // A stale search text kept for the note would still match the old word here.
        store->setSearchQuery(step.oldWord);
        EXPECT_EQ(model().rowOf(id), -1) << "found by a word it no longer has";
        store->setSearchQuery(step.newWord);
        EXPECT_GE(model().rowOf(id), 0);
    }
}

// An edit moves only its own row, to the top of "Today", with the section titles that come or go;
// the list is never reset, so the selection and the place in the list stay.
TEST_F(NotesListTest, anEditMovesOnlyItsRowAndKeepsTheSelection) {
    const Date now = Dates::now();
    const QUuid first = addNote(QStringLiteral("First"), std::nullopt, now - 60);
    const QUuid second = addNote(QStringLiteral("Second"), std::nullopt, now - 120);
    const QUuid old = addNote(QStringLiteral("Old"), std::nullopt, now - 40 * 86400);
    // At this point the rows are Today, First, Second, an older section and Old.
    ASSERT_EQ(model().rowCount(), 5); // Today, First, Second, an older section, Old
    struct Case {
        const char* what;
        QUuid edited;
        qsizetype moves, removals;
    };
    // The first note of Today is already at row 1, so it needs no move. Second moves from row 2 to
    // row 1, which is one move. Old leaves its section empty, so the move also removes that
    // section's title row.
    const std::vector<Case> cases = {
        {"the first note of Today", first, 0, 0},
        {"a later note of Today", second, 1, 0},
        {"the only note of an older section", old, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->setSelectedID(c.edited);
        QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);
        QSignalSpy moves(&model(), &QAbstractItemModel::rowsMoved);
        QSignalSpy removals(&model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
        Note note = store->binding(c.edited).get();
        note.blocks.first().preview = QStringLiteral("typed");
        store->binding(c.edited).set(note);

        EXPECT_EQ(resets.size(), 0);
        EXPECT_EQ(moves.size(), c.moves);
        EXPECT_EQ(removals.size(), c.removals);
        // The edited row's text changes, so at least one dataChanged is due even when the row does
        // not move.
        EXPECT_GE(changes.size(), 1);
        EXPECT_EQ(model().index(0).data().toString(), "Today");
        EXPECT_EQ(model().rowOf(c.edited), 1);
        EXPECT_EQ(model().index(1).data().toString(), "typed");
        const QModelIndexList selected = column->list()->selectionModel()->selectedIndexes();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first().data(NotesListModel::NoteIDRole).toUuid(), c.edited);
        EXPECT_EQ(column->list()->currentIndex().data(NotesListModel::NoteIDRole).toUuid(), c.edited);
        EXPECT_EQ(store->selectedID(), c.edited);
    }
    // Old's section is gone, leaving Today and three notes: 4 rows, counted as 3 notes.
    EXPECT_EQ(model().rowCount(), 4);
    EXPECT_EQ(column->countText(), NoteRow::countText(3));
}

// Notes a pull adds or removes come and go as rows of their own; the selected note stays selected.
TEST_F(NotesListTest, aPullInsertsAndRemovesRows) {
    const Date now = Dates::now();
    // Kept is 60 seconds old, Gone 120 and Arrived 90. After the pull the rows are Today, Kept,
    // Arrived, so Arrived lands at row 2.
    const QUuid kept = addNote(QStringLiteral("Kept"), std::nullopt, now - 60);
    const QUuid gone = addNote(QStringLiteral("Gone"), std::nullopt, now - 120);
    store->setSelectedID(kept);
    QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model(), &QAbstractItemModel::rowsRemoved);

    Note arrived(NoteKind::text);
    arrived.title = QStringLiteral("Arrived");
    arrived.updated = now - 90;
    QList<Note> pulled = store->notes();
    pulled.removeIf([&](const Note& note) { return note.id == gone; });
    pulled.append(arrived);
    store->setNotes(pulled);

    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(inserts.size(), 1);
    EXPECT_EQ(removals.size(), 1);
    EXPECT_EQ(model().rowOf(gone), -1);
    EXPECT_EQ(model().rowOf(arrived.id), 2);
    EXPECT_EQ(model().index(2).data().toString(), "Arrived");
    // The pull must not touch the current row, so Kept stays current.
    EXPECT_EQ(column->list()->currentIndex().data(NotesListModel::NoteIDRole).toUuid(), kept);
    EXPECT_EQ(column->countText(), NoteRow::countText(2));
}

// Rows show their folder's name in a third line while searching; the line comes and goes with
// moves, and the name follows renames, even when the same notes stay listed.
TEST_F(NotesListTest, folderLinesFollowTheSearchMovesAndRenames) {
    const QUuid folder = addFolder(QStringLiteral("Work"));
    const QUuid note = addText(QStringLiteral("Budget"), QStringLiteral("numbers"), folder);
    // Filtering to the note's own folder without a search shows no folder line, which gives the
    // two-line height.
    store->setFolderFilter(FolderFilter::folder(folder));
    const int twoLines = heightOf(note);
    EXPECT_TRUE(indexOf(note).data(NotesListModel::FolderNameRole).isNull());

    store->setSearchQuery(QStringLiteral("budget"));
    EXPECT_EQ(indexOf(note).data(NotesListModel::FolderNameRole).toString(), "Work");
    const int threeLines = heightOf(note);
    EXPECT_GT(threeLines, twoLines);

    // The rename changes no listed note, yet the row must pick up the new name.
    store->renameFolder(folder, QStringLiteral("Office"));
    EXPECT_EQ(indexOf(note).data(NotesListModel::FolderNameRole).toString(), "Office");
    // Moving the note out of any folder drops the third line and its height along with the name.
    store->moveNote(note, std::nullopt);
    EXPECT_TRUE(indexOf(note).data(NotesListModel::FolderNameRole).isNull());
    EXPECT_EQ(heightOf(note), twoLines);
    store->moveNote(note, folder);
    EXPECT_EQ(heightOf(note), threeLines);
    // Clearing the search drops the third line even though the note is back in the folder.
    store->setSearchQuery({});
    EXPECT_EQ(heightOf(note), twoLines);
}

// A kept elision is only reused for the same text, font and width; each step below would paint
// the previous step's text if it were not.
TEST(NoteRowElisions, followTheTextTheFontAndTheWidth) {
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    const QString longText =
        QStringLiteral("The quarterly numbers came in higher than anyone expected this year");
    QFont plain = QApplication::font(), bold = plain;
    bold.setBold(true);
    struct Case {
        QUuid note;
        int line;
        QString text;
        QFont font;
        int width;
    };
    const std::vector<Case> cases = {
        {a, 0, longText, plain, 120},
        {a, 0, longText, plain, 120}, // kept
        {a, 0, longText, plain, 260},
        {a, 0, QStringLiteral("Another text entirely, long enough to be cut"), plain, 260},
        {a, 0, QStringLiteral("Another text entirely, long enough to be cut"), bold, 200},
        {a, 1, longText, plain, 120},
        {b, 0, QStringLiteral("Short"), plain, 120},
        {a, 0, longText, plain, 120},
    };
    NoteRowElisions elisions;
    QString previous;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        // The expected text is computed straight from QFontMetrics, so any reused elision must
        // match a fresh one.
        const QString expected = QFontMetrics(c.font).elidedText(c.text, Qt::ElideRight, c.width);
        // Case 1 repeats case 0, so its expected text equals the previous one by design.
        if (i != 1) {
            EXPECT_NE(expected, previous) << "each step must change what is painted";
        }
        EXPECT_EQ(elisions.elided(c.note, c.line, c.text, c.font, c.width), expected);
        previous = expected;
    }
}

// A list opened with its first note selected shows the section title above that note, the way the
// window opens at start; a note further down is scrolled into view below its own title.
TEST_F(NotesListTest, theListOpensWithItsFirstSectionTitleInView) {
    // Runs once with the first note pinned and once without, so the top section title is Pinned
    // and then Today.
    for (const bool pinned : {true, false}) {
        QList<QUuid> notes;
        for (int i = 0; i < 30; ++i)
            notes.append(
                addNote(QStringLiteral("Note %1").arg(i), std::nullopt, Dates::now() - i, pinned && i == 0));
        store->setSelectedID(notes.first());
        // A new column is opened after the selection is set, so the check covers the first layout
        // and not a later scroll.
        NotesListColumn opened(NoteMenu{*store, settings.prefs, [](const Alert&) { return qsizetype(1); }});
        opened.resize(NotesListColumn::width, 400);
        opened.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened));
        NotesListView* list = opened.list();
        const QModelIndex title = opened.model()->index(0);
        ASSERT_TRUE(opened.model()->isSection(0));
        EXPECT_EQ(title.data().toString(), pinned ? "Pinned" : "Today");
        EXPECT_GE(list->visualRect(title).top(), 0) << "the first title is scrolled out of view";
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);

        // Empties the store so the second pass starts with only its own thirty notes.
        store->setNotes({});
    }
}

} // namespace
