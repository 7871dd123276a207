// Drags of checklist rows and board cards made by a person's hand through a real X server and
// dropped where a person drops them: on the text field lying over the target.
#include "blocks/BoardCardView.h"
#include "blocks/BoardColumnView.h"
#include "blocks/BoardText.h"
#include "blocks/BoardView.h"
#include "blocks/ChecklistRow.h"
#include "blocks/ChecklistView.h"
#include "support/PointerDrag.h"
#include "support/Wait.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

class BlockDragX11Test : public testing::Test {
protected:
    void SetUp() override {
        // Skips unless Qt runs on the xcb platform, since the drags here go through a real X
        // server rather than synthetic Qt events.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    }

    // Finishing again at teardown ends any drag a failed assertion left open, and prints the
    // errors the helper gathered if that fails.
    void TearDown() override { EXPECT_TRUE(pointer.finish()) << pointer.errors().toStdString(); }

    BoundNote bound() {
        // The view reads and writes the note only through these two lambdas, so stored is what
        // each test inspects.
        return {[this] { return stored; }, [this](const Note& note) { stored = note; }};
    }

    void show(QWidget* view, QSize size) {
        view->setWindowFlag(Qt::FramelessWindowHint);
        // A frameless window at a fixed screen position keeps mapToGlobal points on the widget.
        view->setGeometry(QRect(QPoint(60, 60), size));
        view->show();
        // The ASSERT returns only from show, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }

    static QPoint centreOf(QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

    Note stored;
    test::PointerDrag pointer;
};

TEST_F(BlockDragX11Test, aRowDroppedOnAnotherRowsTextMovesAndTypesNothing) {
    stored = Note(NoteKind::checklist);
    for (const char* text : {"alpha", "beta", "gamma"})
        stored.checklist.append({QUuid::createUuid(), QString::fromLatin1(text), false});
    ChecklistView view(bound(), true);
    show(&view, QSize(400, view.sizeHint().height()));
    ChecklistRow* dragged = view.row(stored.checklist[2].id);
    ChecklistRow* target = view.row(stored.checklist[0].id);

    // The drag starts on the dragged row's handle and ends on the centre of the target row's text
    // field.
    pointer.start(dragged->mapToGlobal(dragged->handleRect().center()), centreOf(target->field()));
    const auto texts = [&] {
        QStringList result;
        for (const ChecklistItem& item : stored.checklist)
            result.append(item.text);
        return result;
    };
    // The drop arrives through the event loop, so the test polls; a timeout prints the order
    // reached.
    EXPECT_TRUE(test::waitUntil([&] {
        return texts() == QStringList({"gamma", "alpha", "beta"});
    })) << texts().join(u',').toStdString();
    EXPECT_TRUE(pointer.finish());
    // Checked again once the drag is finished, so the order holds after release.
    EXPECT_EQ(texts(), QStringList({"gamma", "alpha", "beta"}));
    // The target field keeps its text: nothing from the drag was typed into it.
    EXPECT_EQ(target->field()->text(), "alpha");
}

TEST_F(BlockDragX11Test, aCardDroppedOnAnotherColumnsTitleJoinsThatColumn) {
    stored = Note(NoteKind::board);
    stored.columns = {
        {QUuid::createUuid(),
         QStringLiteral("one"),
         {{QUuid::createUuid(), QStringLiteral("A"), 0}, {QUuid::createUuid(), QStringLiteral("B"), 0}}},
        {QUuid::createUuid(), QStringLiteral("two"), {{QUuid::createUuid(), QStringLiteral("X"), 0}}}};
    BoardView view(bound());
    show(&view, QSize(700, 400));
    BoardCardView* dragged = view.card(stored.columns[0].cards[0].id);
    QLineEdit* title = view.column(stored.columns[1].id)->titleField();

    pointer.start(dragged->mapToGlobal(dragged->handleRect().center()), centreOf(title));
    const auto written = [&] { return test::boardText(stored); };
    EXPECT_TRUE(test::waitUntil([&] {
        // Dropping on the title appends A after X, column two's last card.
        return written() == QStringList({"one:B", "two:X,A"});
    })) << written().join(u' ').toStdString();
    EXPECT_TRUE(pointer.finish());
    EXPECT_EQ(written(), QStringList({"one:B", "two:X,A"}));
    // The title keeps its text after the drop.
    EXPECT_EQ(title->text(), "two");
}

} // namespace
} // namespace nimbral
