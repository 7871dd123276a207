/*
 * Checks the text that is read aloud for each kind of note, and how dictated words are trimmed,
 * spaced for a text view and added to checklists, boards and mind maps. The small builders make
 * notes, items, columns and ideas with fresh ids. withContent lets a case fill in a note within
 * the case table itself.
 */
#include "speech/DictatedText.h"
#include "speech/SpeakableText.h"

#include <gtest/gtest.h>

namespace nimbral {
namespace {

Note note(NoteKind kind, const QString& title) {
    Note n;
    n.kind = kind;
    n.title = title;
    return n;
}

ChecklistItem item(const QString& text, bool done) {
    return {QUuid::createUuid(), text, done};
}
BoardColumn column(const QString& title, const QStringList& cards) {
    BoardColumn c{QUuid::createUuid(), title, {}};
    for (const QString& text : cards)
        c.cards.append({QUuid::createUuid(), text, 2});
    return c;
}
MindNode idea(const QString& text) {
    return {QUuid::createUuid(), text};
}

struct SpeakableCase {
    const char* name;
    Note note;
    QString spoken;
};

class Speakable : public testing::TestWithParam<SpeakableCase> {};

TEST_P(Speakable, saysTheTitleThenTheContent) {
    EXPECT_EQ(speakableText(GetParam().note), GetParam().spoken);
}

Note withContent(Note n, const std::function<void(Note&)>& fill) {
    fill(n);
    return n;
}

// Checklists and boards end the title and each entry with a period, and a text note puts its
// preview on the line after the title. Mind-map ideas follow the title with no final period, and a
// drawing gives its title alone. Open items come first under "To do:" and done ones after under
// "Done:", each group in its own order, and a column without cards reads "empty.".
INSTANTIATE_TEST_SUITE_P(
    SpeakableText, Speakable,
    testing::ValuesIn(std::vector<SpeakableCase>{
        {"text", withContent(note(NoteKind::text, "Shopping"), [](Note& n) { n.preview = "Milk\nEggs"; }),
         "Shopping.\nMilk\nEggs"},
        {"checklistOpenAndDone",
         withContent(note(NoteKind::checklist, "Trip"),
                     [](Note& n) {
                         n.checklist = {item("Tickets", true), item("Pack", false), item("Charger", false),
                                        item("Visa", true)};
                     }),
         "Trip. To do: Pack. Charger. Done: Tickets. Visa."},
        {"checklistAllOpen",
         withContent(note(NoteKind::checklist, "Trip"), [](Note& n) { n.checklist = {item("Pack", false)}; }),
         "Trip. To do: Pack."},
        {"checklistEmpty", note(NoteKind::checklist, "Trip"), "Trip."},
        {"boardWithAnEmptyColumn",
         withContent(note(NoteKind::board, "Plan"),
                     [](Note& n) {
                         n.columns = {column("To Do", {"a", "b"}), column("Done", {})};
                     }),
         "Plan. To Do: a. b. Done: empty."},
        {"mindMap",
         withContent(note(NoteKind::mindmap, "Ideas"),
                     [](Note& n) {
                         n.nodes = {idea("Centre"), idea("Branch")};
                     }),
         "Ideas. Centre. Branch"},
        {"drawing", note(NoteKind::drawing, "Sketch"), "Sketch"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DictatedText, trimsAndDropsEmptyText) {
    EXPECT_EQ(DictatedText::words(" \n buy milk \n"), QStringLiteral("buy milk"));
    EXPECT_EQ(DictatedText::words(" \n\t"), std::nullopt);
    EXPECT_EQ(DictatedText::words(""), std::nullopt);
    // Inserted words get a trailing space; a leading one is added only after a non-space character
    // such as y, not after a space or a paragraph separator.
    EXPECT_EQ(DictatedText::textViewInsertion("buy milk"), QStringLiteral("buy milk "));
    // Words that follow other words on their line are kept apart from them.
    EXPECT_EQ(DictatedText::textViewInsertion("milk", u'y'), QStringLiteral(" milk "));
    EXPECT_EQ(DictatedText::textViewInsertion("milk", u' '), QStringLiteral("milk "));
    EXPECT_EQ(DictatedText::textViewInsertion("milk", QChar(QChar::ParagraphSeparator)),
              QStringLiteral("milk "));
}

TEST(DictatedText, addsAnItemACardOrAnIdeaByTheKindAtTheStart) {
    Note checklist = note(NoteKind::checklist, "Trip");
    checklist.checklist = {item("Pack", true)};
    // A checklist gets a new open item with its own id, appended after the existing ones.
    EXPECT_TRUE(DictatedText::addToNote(checklist, NoteKind::checklist, "buy milk"));
    ASSERT_EQ(checklist.checklist.size(), 2);
    EXPECT_EQ(checklist.checklist[1].text, QStringLiteral("buy milk"));
    EXPECT_FALSE(checklist.checklist[1].done);
    EXPECT_FALSE(checklist.checklist[1].id.isNull());

    Note board = note(NoteKind::board, "Plan");
    board.columns = {column("To Do", {"a"}), column("Done", {})};
    // The card goes to the end of the board's first column with colour 0, and other columns are
    // untouched; a board with no column refuses and stays unchanged.
    EXPECT_TRUE(DictatedText::addToNote(board, NoteKind::board, "buy milk"));
    ASSERT_EQ(board.columns[0].cards.size(), 2);
    EXPECT_EQ(board.columns[0].cards[1].text, QStringLiteral("buy milk"));
    EXPECT_EQ(board.columns[0].cards[1].colorIndex, 0);
    EXPECT_TRUE(board.columns[1].cards.isEmpty());

    Note noColumns = note(NoteKind::board, "Plan");
    EXPECT_FALSE(DictatedText::addToNote(noColumns, NoteKind::board, "buy milk"));
    EXPECT_TRUE(noColumns.columns.isEmpty());

    Note mindMap = note(NoteKind::mindmap, "Ideas");
    mindMap.nodes = {idea("Centre")};
    EXPECT_TRUE(DictatedText::addToNote(mindMap, NoteKind::mindmap, "buy milk"));
    ASSERT_EQ(mindMap.nodes.size(), 2);
    EXPECT_EQ(mindMap.nodes[1].text, QStringLiteral("buy milk"));
    // The new idea hangs under the first node.
    EXPECT_EQ(mindMap.nodes[1].parent, mindMap.nodes[0].id);

    for (NoteKind kind : {NoteKind::text, NoteKind::drawing}) {
        Note other = note(kind, "Other");
        const Note before = other;
        // Text and drawing notes refuse dictated items and are left exactly as they were.
        EXPECT_FALSE(DictatedText::addToNote(other, kind, "buy milk"));
        EXPECT_EQ(other, before);
    }
}

} // namespace
} // namespace nimbral
