// The checklist and board views against plain QLabels in box layouts doing the same work in the
// same run: opening a long list until it is laid out and painted, and one change (a tick, a card
// moved to another column) until it is repainted.
#include "blocks/BoardCardView.h"
#include "blocks/BoardView.h"
#include "blocks/ChecklistRow.h"
#include "blocks/ChecklistView.h"
#include "model/Uuid.h"

#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

using namespace nimbral;

namespace {

constexpr int checklistItems = 2'000;
constexpr int boardColumns = 20;
// 20 × 200 gives 4,000 cards.
constexpr int cardsPerColumn = 200;
constexpr QSize windowSize{1000, 700};

QString itemText(int index) {
    return QStringLiteral("Pick up the parcel and call about order %1").arg(index);
}

Note checklistNote() {
    Note note(NoteKind::checklist);
    for (int i = 0; i < checklistItems; ++i)
        note.checklist.append({QUuid::createUuid(), itemText(i), i % 3 == 0});
    return note;
}

Note boardNote() {
    Note note(NoteKind::board);
    // Removes the columns a board Note starts with, so the board has exactly 20.
    note.columns.clear();
    for (int c = 0; c < boardColumns; ++c) {
        BoardColumn column{QUuid::createUuid(), QStringLiteral("Column %1").arg(c), {}};
        for (int i = 0; i < cardsPerColumn; ++i)
            column.cards.append({QUuid::createUuid(), itemText(c * cardsPerColumn + i), i % 8});
        note.columns.append(column);
    }
    return note;
}

// The getter returns a copy and the setter replaces the note through the reference. The note must
// therefore outlive the BoundNote and any view using it, which each benchmark ensures by keeping
// it in scope.
BoundNote bind(Note& note) {
    return {[&note] { return note; }, [&note](const Note& changed) { note = changed; }};
}

// Shows a widget and runs the queued layout and paint work, as the first frame does.
void present(QWidget& widget) {
    // Sized before being shown, so the first layout already uses the window size.
    widget.resize(windowSize);
    widget.show();
    QApplication::processEvents();
}

// The baseline's list: the same texts in plain labels, in a scrolled vertical box.
struct LabelList {
    // The scroll area takes ownership of box in setWidget, and box owns the layout and labels, so
    // destroying a LabelList frees every label.
    QScrollArea scroll;
    QWidget* box = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(box);
    QList<QLabel*> labels;

    explicit LabelList(int count) {
        for (int i = 0; i < count; ++i) {
            labels.append(new QLabel(itemText(i)));
            layout->addWidget(labels.last());
        }
        // The box follows the viewport's width, like the view it is compared with.
        scroll.setWidgetResizable(true);
        scroll.setWidget(box);
    }
};

void BM_OpenChecklist(benchmark::State& state) {
    Note note = checklistNote();
    for (auto _ : state) {
        // Built and destroyed inside the loop, so each iteration times construction, layout, first
        // paint and teardown.
        ChecklistView view(bind(note), false);
        present(view);
    }
    state.counters["items"] = checklistItems;
}

void BM_OpenChecklist_PlainLabels(benchmark::State& state) {
    for (auto _ : state) {
        LabelList list(checklistItems);
        present(list.scroll);
    }
    state.counters["items"] = checklistItems;
}

void BM_TickChecklistItem(benchmark::State& state) {
    Note note = checklistNote();
    ChecklistView view(bind(note), false);
    present(view);
    // The second row is item 1, which starts unticked because 1 % 3 ≠ 0. Each click lands on its
    // done area.
    ChecklistRow* row = view.rows().at(1);
    for (auto _ : state) {
        QTest::mouseClick(row, Qt::LeftButton, {}, row->doneRect().center());
        QApplication::processEvents();
    }
}

void BM_TickChecklistItem_PlainLabels(benchmark::State& state) {
    LabelList list(checklistItems);
    present(list.scroll);
    QLabel* label = list.labels.at(1);
    for (auto _ : state) {
        QFont font = label->font();
        // Flips strike-out on every iteration, so each one is a real font change that needs
        // repainting.
        font.setStrikeOut(!font.strikeOut());
        label->setFont(font);
        QApplication::processEvents();
    }
}

// The baseline's board: the same cards as labels, one vertical box per column, side by side.
struct LabelBoard {
    QScrollArea scroll;
    QWidget* row = new QWidget;
    QHBoxLayout* rowLayout = new QHBoxLayout(row);
    QList<QVBoxLayout*> columns;

    LabelBoard() {
        for (int c = 0; c < boardColumns; ++c) {
            auto* column = new QWidget;
            // 20 columns of 250 make 5,000 units, wider than the 1,000-unit window, so the board
            // scrolls sideways.
            column->setFixedWidth(250);
            columns.append(new QVBoxLayout(column));
            for (int i = 0; i < cardsPerColumn; ++i) {
                auto* label = new QLabel(itemText(c * cardsPerColumn + i));
                label->setWordWrap(true);
                columns.last()->addWidget(label);
            }
            rowLayout->addWidget(column);
        }
        scroll.setWidgetResizable(true);
        scroll.setWidget(row);
    }
};

void BM_OpenBoard(benchmark::State& state) {
    Note note = boardNote();
    for (auto _ : state) {
        BoardView view(bind(note));
        present(view);
    }
    state.counters["cards"] = boardColumns * cardsPerColumn;
}

void BM_OpenBoard_PlainLabels(benchmark::State& state) {
    for (auto _ : state) {
        LabelBoard board;
        present(board.scroll);
    }
    state.counters["cards"] = boardColumns * cardsPerColumn;
}

// Drops the first card of one column on the first card of the other, back and forth, as a drag does.
void BM_MoveBoardCard(benchmark::State& state) {
    Note note = boardNote();
    BoardView view(bind(note));
    present(view);
    int step = 0;
    for (auto _ : state) {
        // from alternates 0, 1, 0 …, so the drops go back and forth between the first two columns.
        const int from = step++ % 2;
        const BoardCard& moved = note.columns[from].cards.first();
        BoardCardView* target = view.card(note.columns[1 - from].cards.first().id);
        QMimeData data;
        // The id is copied into the mime text before the drop changes the note, after which moved
        // may no longer refer to the same card.
        data.setText(uuidString(moved.id));
        const QPointF at = QRectF(target->rect()).center();
        // Both events go straight to the target with sendEvent, so no drag loop runs. The enter
        // event comes before the drop, as in a real drag.
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
    }
}

void BM_MoveBoardCard_PlainLabels(benchmark::State& state) {
    LabelBoard board;
    present(board.scroll);
    int step = 0;
    for (auto _ : state) {
        const int from = step++ % 2;
        // Moves the top label of one column to the top of the other. Alternating keeps the columns
        // at 199/201 and then 200/200.
        QWidget* moved = board.columns[from]->itemAt(0)->widget();
        board.columns[from]->removeWidget(moved);
        board.columns[1 - from]->insertWidget(0, moved);
        QApplication::processEvents();
    }
}

} // namespace

// Each view is registered just before its label baseline, so both are measured in the same run.
BENCHMARK(BM_OpenChecklist)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChecklist_PlainLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickChecklistItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickChecklistItem_PlainLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBoard_PlainLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveBoardCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveBoardCard_PlainLabels)->Unit(benchmark::kMicrosecond);
