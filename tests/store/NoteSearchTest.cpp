/*
 * Tests NoteSearch, which takes a list of notes and a query and returns the matching notes in the
 * list's order, and then search through a NoteStore, whose query is set and whose sections are
 * read back. The NoteSearch tests pin down several rules. Case is folded by the rules of the
 * locale given to the search, but accents are kept. Checklist items are searched both on checklist
 * notes and inside blocks. A search object reused across queries answers exactly as a new one
 * would, after narrowing, widening and edits. The store tests check that edits through bindings,
 * setNotes, duplicate and delete all reach the search, and that the listing shares the store's
 * notes.
 */
#include "store/NoteSearch.h"

#include "StoreFixture.h"

using namespace nimbral;
using nimbral::test::StoreFixture;
using nimbral::test::titles;

namespace {

// Puts the title line and the body into the first block and takes the title from derivedTitle, so
// the note matches what the store derives, e.g. "Groceries" for "Groceries\nmilk".
Note textNote(const QString& title, const QString& body) {
    Note note(NoteKind::text);
    note.blocks.first().preview = title + u'\n' + body;
    note.title = note.derivedTitle();
    return note;
}

TEST(NoteSearch, findsTitlesAndPlainTextIgnoringCase) {
    Note list(NoteKind::checklist);
    list.title = QStringLiteral("Shopping");
    // A checklist note keeps its items on the note itself, and this unchecked item is the only
    // place "saffron" appears, so the "saffron" query proves note-level items are searched.
    list.checklist = {{QUuid::createUuid(), QStringLiteral("Saffron threads"), false}};
    Note packing = textNote(QStringLiteral("Packing"), QStringLiteral("for the trip"));
    // Inserts a checklist block after the first block, so blocks[1] is that checklist; its checked
    // "Passport" item is the only source of "passport", showing that checked items inside blocks
    // are searched too.
    packing.insertBlock(BlockKind::checklist, packing.blocks.first().id, std::nullopt);
    packing.blocks[1].checklist = {{QUuid::createUuid(), QStringLiteral("Passport"), true}};
    const QList<Note> notes = {textNote(QStringLiteral("Groceries"), QStringLiteral("milk")),
                               textNote(QStringLiteral("Trip"), QStringLiteral("pack the MILK frother")),
                               list,
                               textNote(QStringLiteral("ΟΔΟΣ"), QStringLiteral("street")),
                               textNote(QStringLiteral("Menu"), QStringLiteral("CAFÉ ÜBER Émile's 🍰 TORTE")),
                               packing};
    // An English locale fixes the case rules, so the results do not depend on the machine's
    // language.
    NoteSearch search{QLocale(QLocale::English)};
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("GROC"))), QStringList{"Groceries"});
    // "Milk" matches the body "milk" and "MILK" inside a sentence, and the results keep the order
    // of the input list.
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("Milk"))), (QStringList{"Groceries", "Trip"}));
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("saffron"))), QStringList{"Shopping"});
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("passport"))), QStringList{"Packing"});
    // Both queries fold to the same text as the title: capital sigma, small sigma and final small
    // sigma compare equal.
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("οδος"))), QStringList{"ΟΔΟΣ"});
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("ΟΔΟς"))), QStringList{"ΟΔΟΣ"});
    // The whole query, spaces included, must occur as one run of characters inside "pack the MILK
    // frother".
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("pACK The mILk"))), QStringList{"Trip"});
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("café über émile's 🍰 torte"))),
              QStringList{"Menu"});
    // "É ü" is found as a run inside "CAFÉ ÜBER", across the space between the words.
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("É ü"))), QStringList{"Menu"});
    // Characters outside the basic plane fold too (Deseret capital and small long I).
    EXPECT_EQ(titles(search.matches({textNote(QStringLiteral("\U00010400X"), QString())},
                                    QStringLiteral("\U00010428x")))
                  .size(),
              1);
    EXPECT_TRUE(search.matches(notes, QStringLiteral("nothing")).isEmpty());
    // "cafe" finds nothing although the menu holds "CAFÉ": case is folded but accents are kept.
    EXPECT_TRUE(search.matches(notes, QStringLiteral("cafe")).isEmpty());
}

TEST(NoteSearch, followsTheCaseRulesOfTheUsersLanguage) {
    const QList<Note> notes = {textNote(QStringLiteral("IĞDIR"), QString())};
    EXPECT_EQ(NoteSearch(QLocale(QLocale::Turkish)).matches(notes, QStringLiteral("ığdır")).size(), 1);
    EXPECT_EQ(NoteSearch(QLocale(QLocale::English)).matches(notes, QStringLiteral("igdir")).size(), 0);
    EXPECT_EQ(NoteSearch(QLocale(QLocale::English)).matches(notes, QStringLiteral("iğdir")).size(), 1);
}

// Each step changes the same Note and searches again, so any text kept from an earlier call for
// this id would show up as a stale match.
TEST(NoteSearch, neverAnswersFromTextANoteNoLongerHas) {
    NoteSearch search{QLocale(QLocale::English)};
    Note note = textNote(QStringLiteral("Plan"), QStringLiteral("alpha"));
    EXPECT_EQ(search.matches({note}, QStringLiteral("alpha")).size(), 1);

    note.blocks.first().preview = QStringLiteral("Plan\nbeta");
    EXPECT_TRUE(search.matches({note}, QStringLiteral("alpha")).isEmpty());
    EXPECT_EQ(search.matches({note}, QStringLiteral("beta")).size(), 1);

    note.title = QStringLiteral("Renamed");
    EXPECT_EQ(search.matches({note}, QStringLiteral("renamed")).size(), 1);

    // Once the kind is checklist, the old block text "beta" is still in the blocks but must no
    // longer be found; only the note-level items count.
    note.kind = NoteKind::checklist;
    note.checklist = {{QUuid::createUuid(), QStringLiteral("gamma"), true}};
    EXPECT_TRUE(search.matches({note}, QStringLiteral("beta")).isEmpty());
    EXPECT_EQ(search.matches({note}, QStringLiteral("gamma")).size(), 1);

    // The same id coming back with other content, as after a sync replaced the notes.
    const Note replaced = textNote(QStringLiteral("Other"), QStringLiteral("delta"));
    // A copy of another note that carries this note's id: a search that kept text per id alone
    // would still answer "gamma".
    Note sameID = replaced;
    sameID.id = note.id;
    EXPECT_TRUE(search.matches({sameID}, QStringLiteral("gamma")).isEmpty());
    EXPECT_EQ(search.matches({sameID}, QStringLiteral("delta")).size(), 1);
}

// Once a note's text has been read, a text that begins with the title is searched alone; a title
// that is not at the start of the text is still searched on its own.
TEST(NoteSearch, searchesTheTitleAfterTheTextHasBeenRead) {
    NoteSearch search{QLocale(QLocale::English)};
    const Note plan = textNote(QStringLiteral("Plan"), QStringLiteral("alpha"));
    Note agenda = textNote(QStringLiteral("Minutes"), QStringLiteral("budget"));
    agenda.title = QStringLiteral("Agenda");
    const QList<Note> notes = {plan, agenda};
    // The miss on "zzz" makes the search read every note's text before the title queries run.
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("zzz"))), QStringList{});
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("plan"))), QStringList{"Plan"});
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("agenda"))), QStringList{"Agenda"});
    // "minutes" appears only in Agenda's text, whose first line is not its title, so text and
    // title are both searched.
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("minutes"))), QStringList{"Agenda"});
}

// Typing on rereads only the previous matches, taking characters back only the others; an edit
// reads every note again.
TEST(NoteSearch, narrowingWideningAndEditsBetweenKeystrokes) {
    // Built without a locale; the queries and texts here are lowercase ASCII, so case rules do not
    // come into play.
    NoteSearch search;
    QList<Note> notes = {textNote(QStringLiteral("One"), QStringLiteral("alpha beta")),
                         textNote(QStringLiteral("Two"), QStringLiteral("alphabet")),
                         textNote(QStringLiteral("Three"), QStringLiteral("gamma"))};
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("alph"))), (QStringList{"One", "Two"}));
    // "alpha b" narrows "alph": "alphabet" has no space after "alpha", so only One is left.
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("alpha b"))), QStringList{"One"});
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("alph"))), (QStringList{"One", "Two"}));
    // Going back to "a" must bring back Three, which matches through "gamma" but was in no earlier
    // result.
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("a"))), (QStringList{"One", "Two", "Three"}));
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("alpha b"))), QStringList{"One"});
    // Two is edited right after a query it did not match. "alpha br" types on from "alpha b", so a
    // search that only reread the previous matches would miss Two's new "alpha bravo".
    notes[1] = textNote(QStringLiteral("Two"), QStringLiteral("alpha bravo"));
    EXPECT_EQ(titles(search.matches(notes, QStringLiteral("alpha br"))), QStringList{"Two"});
}

// Whatever searches came before, each answer is the one a search without memory gives: queries
// typed on, taken back, retyped and replaced by ones that share only a middle part.
TEST(NoteSearch, rememberedSearchesAnswerAsAFreshSearchDoes) {
    const QList<Note> notes = {textNote(QStringLiteral("One"), QStringLiteral("alpha beta")),
                               textNote(QStringLiteral("Two"), QStringLiteral("alphabet")),
                               textNote(QStringLiteral("Three"), QStringLiteral("gamma delta")),
                               textNote(QStringLiteral("Four"), QStringLiteral("Beta Alpha"))};
    // Types on, takes back, retypes, and jumps to queries that share only a middle part with the
    // one before, such as "lph" after "a b" or "ta" after "a beta".
    const QStringList typed = {"a",    "al",  "alp", "al",     "a",  "a b", "a be", "a b", "lph",
                               "alph", "bet", "et",  "a beta", "ta", "t",   "ma d", "ta",  "alpha"};
    NoteSearch remembering;
    for (const QString& query : typed) {
        // A new NoteSearch for each query gives the answer with no memory, to compare against.
        NoteSearch fresh;
        EXPECT_EQ(titles(remembering.matches(notes, query)), titles(fresh.matches(notes, query)))
            << query.toStdString();
    }
}

class StoreSearch : public StoreFixture {
protected:
    // Sets the store's query and flattens the titles of every section into one list, in section
    // order.
    QStringList searched(const QString& query) {
        store->setSearchQuery(query);
        QStringList out;
        for (const NoteSection& section : store->listSections())
            out += titles(section.notes);
        return out;
    }
};

TEST_F(StoreSearch, seesEditsMadeThroughEveryPath) {
    const QUuid folder = addFolder(QStringLiteral("F"));
    // Filtering to the folder before adding files the new note in that folder, so it stays in
    // view.
    store->setFolderFilter(FolderFilter::folder(folder));
    const QUuid id = store->add(NoteKind::text);

    // Edits through a binding: read the note, change its text, and write it back.
    Note edited = store->binding(id).get();
    edited.blocks.first().preview = QStringLiteral("Agenda\nquarterly numbers");
    store->binding(id).set(edited);
    EXPECT_EQ(searched(QStringLiteral("quarterly")), QStringList{"Agenda"});

    edited = store->binding(id).get();
    edited.blocks.first().preview = QStringLiteral("Agenda\nyearly numbers");
    store->binding(id).set(edited);
    EXPECT_TRUE(searched(QStringLiteral("quarterly")).isEmpty());

    // setNotes replaces the whole list, and the old "yearly" text must no longer be found.
    QList<Note> notes = store->notes();
    notes.first().blocks.first().preview = QStringLiteral("Agenda\nmonthly numbers");
    store->setNotes(notes);
    EXPECT_TRUE(searched(QStringLiteral("yearly")).isEmpty());
    EXPECT_EQ(searched(QStringLiteral("monthly")), QStringList{"Agenda"});

    // The duplicate carries the same text, so two notes match; deleting the original leaves only
    // "Agenda copy".
    store->duplicate(id);
    EXPECT_EQ(searched(QStringLiteral("monthly")).size(), 2);
    store->deleteNote(id);
    EXPECT_EQ(searched(QStringLiteral("monthly")), QStringList{"Agenda copy"});
}

TEST_F(StoreSearch, ignoresTheFolderFilterAndBlankQueries) {
    const QUuid a = addFolder(QStringLiteral("A")), b = addFolder(QStringLiteral("B"));
    const Date now = Dates::now();
    addNote(QStringLiteral("report in a"), a, now - 10);
    addNote(QStringLiteral("report in b"), b, now);
    addNote(QStringLiteral("unrelated"), b, now - 5);
    store->setFolderFilter(FolderFilter::folder(a));

    // Surrounding spaces and tabs are trimmed and case is folded. The search spans all folders
    // despite the filter on A, so B's newer note comes first.
    EXPECT_EQ(searched(QStringLiteral("  REPORT\t")), (QStringList{"report in b", "report in a"}));
    // A query of only whitespace counts as no query, so the folder filter applies again and only
    // A's note shows.
    EXPECT_EQ(searched(QStringLiteral(" \t ")), QStringList{"report in a"});
    const QList<NoteSection> sections = store->listSections();
    ASSERT_EQ(sections.size(), 1);
    // The one note left falls in a single section titled "Today".
    EXPECT_EQ(sections.first().title, QStringLiteral("Today"));
}

// The notes list reads the listing on every keystroke; it points into the store's own notes
// rather than copying thousands of them, and names the same notes as the sections.
TEST_F(StoreSearch, listingSharesTheStoresNotes) {
    const QUuid a = addFolder(QStringLiteral("A"));
    const Date now = Dates::now();
    addNote(QStringLiteral("report in a"), a, now - 10);
    addNote(QStringLiteral("report loose"), std::nullopt, now);
    addNote(QStringLiteral("other"), a, now - 5);
    for (const QString& query : {QStringLiteral("report"), QString()}) {
        for (const FolderFilter& filter : {FolderFilter::all(), FolderFilter::folder(a)}) {
            store->setFolderFilter(filter);
            store->setSearchQuery(query);
            const NoteListing listing = store->listing();
            // QList is implicitly shared, so equal constData pointers mean the listing holds the
            // store's own array rather than a copy.
            EXPECT_EQ(listing.notes.constData(), store->notes().constData());
            QStringList listed;
            for (const NoteListing::Section& section : listing.sections)
                for (const qsizetype i : section.notes)
                    listed.append(listing.notes[i].title);
            QStringList fromSections;
            for (const NoteSection& section : store->listSections())
                fromSections += titles(section.notes);
            // The listing's section indices must name the same notes, in the same order, as
            // listSections.
            EXPECT_EQ(listed, fromSections);
            EXPECT_FALSE(listed.isEmpty());
        }
    }
}

} // namespace
