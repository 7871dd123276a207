/*
 * Tests that IdentityRepair::makeWhole renews repeated ids of notes, blocks and their items while
 * keeping the first holder's id and all other content, logs one line, gives the same new ids on
 * every run and leaves whole notes untouched. repeatedNotes builds the damaged input, groups
 * collects every list of ids that must not repeat, withoutIDs clears ids so content alone can be
 * compared, and logged collects the SystemLog lines a repair writes.
 */
#include "model/IdentityRepair.h"

#include "base/SystemLog.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

QUuid id(int n) {
    // The last group is n in twelve decimal digits, so id(31) ends 000000000031 and equal n give
    // equal ids.
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

template <class Record> QList<QUuid> idsOf(const QList<Record>& records) {
    QList<QUuid> ids;
    for (const Record& record : records)
        ids.append(record.id);
    return ids;
}

QList<QUuid> cardIDs(const QList<BoardColumn>& columns) {
    QList<QUuid> ids;
    for (const BoardColumn& column : columns)
        ids.append(idsOf(column.cards));
    return ids;
}

bool unique(const QList<QUuid>& ids) {
    // The set is smaller than the list exactly when some id repeats.
    return QSet<QUuid>(ids.cbegin(), ids.cend()).size() == ids.size();
}

// Every group of ids that must not repeat, with a name for the failure message.
QList<std::pair<QString, QList<QUuid>>> groups(const QList<Note>& notes) {
    // Note ids must be unique across the list; items, columns, nodes and strokes within each
    // holder; cards across all columns of one holder; blocks within one note.
    QList<std::pair<QString, QList<QUuid>>> out{{QStringLiteral("notes"), idsOf(notes)}};
    // Generic, because notes and blocks are both passed and share these member names.
    const auto content = [&](const QString& where, const auto& holder) {
        out.append({where + QStringLiteral(" items"), idsOf(holder.checklist)});
        out.append({where + QStringLiteral(" columns"), idsOf(holder.columns)});
        out.append({where + QStringLiteral(" cards"), cardIDs(holder.columns)});
        out.append({where + QStringLiteral(" nodes"), idsOf(holder.nodes)});
        out.append({where + QStringLiteral(" strokes"), idsOf(holder.strokes)});
    };
    for (qsizetype n = 0; n < notes.size(); ++n) {
        const QString where = QStringLiteral("note %1").arg(n);
        content(where, notes[n]);
        out.append({where + QStringLiteral(" blocks"), idsOf(notes[n].blocks)});
        for (qsizetype b = 0; b < notes[n].blocks.size(); ++b)
            content(where + QStringLiteral(" block %1").arg(b), notes[n].blocks[b]);
    }
    return out;
}

// The notes with every id cleared: what must survive a repair unchanged.
QList<Note> withoutIDs(QList<Note> notes) {
    // Clears the copy taken by value, leaving the caller's notes as they are.
    const auto clear = [](auto& holder) {
        for (auto& item : holder.checklist)
            item.id = {};
        for (auto& column : holder.columns) {
            column.id = {};
            for (auto& card : column.cards)
                card.id = {};
        }
        for (auto& node : holder.nodes)
            node.id = {};
        for (auto& stroke : holder.strokes)
            stroke.id = {};
    };
    for (Note& note : notes) {
        note.id = {};
        clear(note);
        for (Block& block : note.blocks) {
            block.id = {};
            clear(block);
        }
    }
    return notes;
}

Block textBlock(int blockID, const QString& text) {
    Block block;
    block.id = id(blockID);
    block.preview = text;
    return block;
}

// Two notes sharing an id; the first repeats a block id three times and holds a block of each
// structured kind with repeats inside; the second repeats checklist items of its own.
QList<Note> repeatedNotes() {
    Note document;
    document.id = id(1);
    // id 10 is held three times, so the second and fourth text blocks must be renewed and the
    // first keeps it.
    document.blocks = {textBlock(10, QStringLiteral("one")), textBlock(10, QStringLiteral("two")),
                       textBlock(11, QStringLiteral("three")), textBlock(10, QStringLiteral("four"))};
    Block checklist(BlockKind::checklist);
    checklist.checklist = {{id(20), QStringLiteral("milk"), true}, {id(20), QStringLiteral("eggs"), false}};
    Block board(BlockKind::board);
    board.columns = {{id(30), QStringLiteral("To Do"), {{id(31), QStringLiteral("call"), 1}}},
                     {id(30), QStringLiteral("Done"), {{id(31), QStringLiteral("pay"), 2}}}};
    Block map(BlockKind::mindmap);
    map.nodes = {{id(40), QStringLiteral("root"), 0, 0, std::nullopt, 0},
                 {id(41), QStringLiteral("a"), 5, 5, id(40), 1},
                 {id(41), QStringLiteral("b"), 9, 9, id(40), 2}};
    Block drawing(BlockKind::drawing);
    drawing.strokes = {{id(50), {{1, 2}}, {}, 2, false}, {id(50), {{3, 4}}, {}, 3, true}};
    // The structured blocks get ids 12 to 15, clear of the text blocks' 10 and 11.
    int blockID = 12;
    for (Block* block : {&checklist, &board, &map, &drawing})
        block->id = id(blockID++);
    // The first note then has eight blocks: four text, then checklist, board, mind map and drawing
    // at 4 to 7.
    document.blocks.append({checklist, board, map, drawing});

    Note list;
    list.id = id(1);
    list.kind = NoteKind::checklist;
    // This note repeats the first's id, and its items repeat id 20, which the first note's
    // checklist block also holds.
    list.checklist = {{id(20), QStringLiteral("x"), false}, {id(20), QStringLiteral("y"), false}};
    return {document, list};
}

QStringList logged(const std::function<void()>& run) {
    QStringList lines;
    // Every line logged during run goes into lines; an empty handler is set again afterwards.
    SystemLog::setHandler([&](const QString& line) { lines.append(line); });
    run();
    SystemLog::setHandler({});
    return lines;
}

} // namespace

TEST(IdentityRepair, laterRepeatsGetNewIdsAndKeepAllTheirContentWithOneLogLine) {
    const QList<Note> original = repeatedNotes();
    QList<Note> notes = original;
    qsizetype renewed = 0;
    const QStringList lines =
        logged([&] { renewed = IdentityRepair::makeWhole(notes, QStringLiteral("under test")); });

    // The second note, two of the four text blocks, an item, a column, a card, a node, a stroke
    // and an item of the second note.
    EXPECT_EQ(renewed, 9);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), QStringLiteral("Nimbral: renewed 9 repeated ids in the notes under test"));
    for (const auto& [where, ids] : groups(notes))
        EXPECT_TRUE(unique(ids)) << where.toStdString();
    EXPECT_EQ(withoutIDs(notes), withoutIDs(original));

    // The first holders keep their ids.
    EXPECT_EQ(notes[0].id, id(1));
    // The first id 10 and the 11 stay; the second text block's id is new.
    EXPECT_EQ(idsOf(notes[0].blocks).mid(0, 3), (QList<QUuid>{id(10), notes[0].blocks[1].id, id(11)}));
    EXPECT_EQ(notes[0].blocks[4].checklist[0].id, id(20));
    EXPECT_EQ(notes[0].blocks[5].columns[0].id, id(30));
    EXPECT_EQ(notes[0].blocks[5].columns[0].cards[0].id, id(31));
    // The first 41 keeps its id and the repeat is renewed; both still name 40 as their parent.
    EXPECT_EQ(notes[0].blocks[6].nodes[1].id, id(41));
    EXPECT_EQ(notes[0].blocks[7].strokes[0].id, id(50));
    // Item ids need only be unique within their holder, so id 20 stays here although the first
    // note's checklist block also holds it.
    EXPECT_EQ(notes[1].checklist[0].id, id(20));
}

TEST(IdentityRepair, renewedIdsAreTheSameOnEveryRepairAndMissIdsHeldLaterInTheList) {
    QList<Note> first = repeatedNotes();
    QList<Note> second = repeatedNotes();
    logged([&] {
        // Equal inputs repaired separately come out equal, so the new ids do not depend on chance.
        IdentityRepair::makeWhole(first, {});
        IdentityRepair::makeWhole(second, {});
    });
    EXPECT_EQ(first, second);

    // A note already holding the id the repeat would get keeps it; the repeat gets another.
    QList<Note> notes = repeatedNotes();
    Note holder(NoteKind::text);
    // This note takes the id the repeated second note got above and is appended at 2, after it.
    holder.id = first[1].id;
    notes.append(holder);
    logged([&] { IdentityRepair::makeWhole(notes, {}); });
    // It keeps that id, and the repeat at 1 gets yet another.
    EXPECT_EQ(notes[2].id, first[1].id);
    EXPECT_TRUE(unique(idsOf(notes)));
}

TEST(IdentityRepair, wholeNotesAreLeftAsTheyAreWithoutACopy) {
    QList<Note> repaired = repeatedNotes();
    logged([&] { IdentityRepair::makeWhole(repaired, {}); });
    const QList<Note> whole = repaired;
    // Starts at -1 so the expectation below shows the call ran and gave 0.
    qsizetype renewed = -1;
    const QStringList lines = logged([&] { renewed = IdentityRepair::makeWhole(repaired, {}); });
    EXPECT_EQ(renewed, 0);
    EXPECT_TRUE(lines.isEmpty());
    // Nothing was detached: lists shared with a sync base stay shared.
    EXPECT_TRUE(repaired.isSharedWith(whole));
    EXPECT_TRUE(repaired[0].blocks.isSharedWith(whole[0].blocks));
}

TEST(IdentityRepair, aSingleNoteIsMadeWholeWithinItself) {
    Note note = repeatedNotes().first();
    // Seven within one note: two text blocks, an item, a column, a card, a node and a stroke; with
    // no second note, the note's own id does not repeat.
    EXPECT_EQ(IdentityRepair::makeWhole(note), 7);
    for (const auto& [where, ids] : groups({note}))
        EXPECT_TRUE(unique(ids)) << where.toStdString();
    // A second repair finds nothing left to renew.
    EXPECT_EQ(IdentityRepair::makeWhole(note), 0);
}
