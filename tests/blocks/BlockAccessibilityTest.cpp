#include "blocks/BoardCardView.h"
#include "blocks/BoardView.h"
#include "blocks/ChecklistRow.h"
#include "blocks/ChecklistView.h"
#include "blocks/DrawingView.h"
#include "blocks/MindMapCanvas.h"
#include "blocks/MindMapView.h"
#include "support/AccessibleNames.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

// Every control of a block view that takes a click or a key has a name a screen reader reads,
// the in-place editors included.
TEST(BlockAccessibility, everyControlOfEachBlockViewHasAName) {
    Note stored;
    const BoundNote bound{[&] { return stored; }, [&](const Note& note) { stored = note; }};
    const struct {
        const char* view;
        NoteKind kind;
        std::function<QWidget*()> make;
    } views[] = {
        {"checklist block", NoteKind::checklist, [&] { return new ChecklistView(bound, true); }},
        {"checklist page", NoteKind::checklist, [&] { return new ChecklistView(bound, false); }},
        {"board", NoteKind::board,
         [&] {
             auto* board = new BoardView(bound);
             board->card(stored.columns[0].cards[0].id)->beginEditing();
             return board;
         }},
        {"mind map", NoteKind::mindmap,
         [&] {
             auto* map = new MindMapView(bound, nullptr);
             map->canvas()->select(stored.nodes.first().id, true);
             return map;
         }},
        {"drawing", NoteKind::drawing, [&] { return new DrawingView(bound, nullptr); }},
    };
    for (const auto& c : views) {
        stored = Note(c.kind);
        stored.checklist = {{QUuid::createUuid(), QStringLiteral("alpha"), false}};
        for (BoardColumn& column : stored.columns)
            column.cards = {{QUuid::createUuid(), QStringLiteral("card"), 0}};
        const std::unique_ptr<QWidget> view(c.make());
        view->resize(700, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        EXPECT_EQ(test::unnamedControls(view.get()), QStringList()) << c.view;
    }
}

// A row paints its tick, handle and delete cross; the row itself says what it holds and whether
// it is done, and follows a tick.
TEST(BlockAccessibility, aChecklistRowTellsItsTextAndTick) {
    Note stored(NoteKind::checklist);
    stored.checklist = {{QUuid::createUuid(), QStringLiteral("alpha"), false}};
    ChecklistView view({[&] { return stored; }, [&](const Note& note) { stored = note; }}, true);
    view.show();
    ChecklistRow* row = view.row(stored.checklist[0].id);
    EXPECT_EQ(test::spokenName(row), "alpha, not done");
    QTest::mouseClick(row, Qt::LeftButton, {}, row->doneRect().center());
    ASSERT_TRUE(stored.checklist[0].done);
    EXPECT_EQ(test::spokenName(row), "alpha, done");
}

} // namespace
} // namespace nimbral
