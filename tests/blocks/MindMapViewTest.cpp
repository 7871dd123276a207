/*
 * Drives a MindMapView through a BoundNote over the fixture's stored mind-map note, and checks the
 * saved nodes together with the canvas's selection, editing state, viewport and pixels. Helpers
 * find a node's on-screen centre through nodeRect, look up a stored node by id, send native pinch
 * gestures and build nodes with fresh ids. The last test puts a map inside a scroll area to check
 * that the wheel goes to the note or to the map depending on which has focus.
 */
#include "blocks/MindMapView.h"

#include "blocks/BlockButton.h"
#include "blocks/MindMapCanvas.h"
#include "model/MindMap.h"
#include "support/TestSettings.h"
#include "support/Wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace nimbral {
namespace {

class MindMapViewTest : public testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<MindMapView>(bound, &settings.prefs);
        view->resize(700, 500);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    MindMapCanvas* canvas() const { return view->canvas(); }
    // Dereferences the find_if result directly, so callers must pass an id that is present in
    // stored.
    const MindNode& stored_(const QUuid& id) const {
        return *std::find_if(stored.nodes.begin(), stored.nodes.end(),
                             [&](const MindNode& n) { return n.id == id; });
    }
    // Centre of the node's box in canvas pixels, under the current zoom and pan.
    QPoint at(const QUuid& id) const { return canvas()->nodeRect(id).center().toPoint(); }
    void click(const char* symbol) {
        QTest::mouseClick(view->button(QString::fromLatin1(symbol)), Qt::LeftButton);
    }
    // Replaces every node and reloads, the way a synced change reaches the view.
    void setNodes(QList<MindNode> nodes) {
        stored.nodes = std::move(nodes);
        view->reload();
    }
    // Sends a native gesture at the canvas centre; a zoom value of 1.0 doubles the scale, and an
    // end gesture closes the pinch.
    void pinch(double value, Qt::NativeGestureType type = Qt::ZoomNativeGesture) {
        const QPointF middle = QPointF(canvas()->rect().center());
        QNativeGestureEvent gesture(type, QPointingDevice::primaryPointingDevice(), 2, middle, middle,
                                    canvas()->mapToGlobal(middle), value, QPointF());
        QApplication::sendEvent(canvas(), &gesture);
    }
    // Defaults to colour index 1 and no parent.
    MindNode node(const char* text, double x, double y, std::optional<QUuid> parent = {}, qint64 color = 1) {
        return MindNode{QUuid::createUuid(), QString::fromLatin1(text), x, y, parent, color};
    }

    test::TestSettings settings;
    Note stored{NoteKind::mindmap};
    int writes = 0;
    BoundNote bound{[this] { return stored; },
                    [this](const Note& note) {
                        stored = note;
                        ++writes;
                    }};
    std::unique_ptr<MindMapView> view;
};

TEST_F(MindMapViewTest, freshMapShowsTheRootInIndigoAtTheCentre) {
    // A fresh mind-map note already holds a root node.
    const MindNode root = stored.nodes.first();
    const QRectF box = canvas()->nodeRect(root.id);
    EXPECT_EQ(box.center(), QRectF(canvas()->rect()).center());
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral("100%"));
    const QImage shot = canvas()->grab().toImage();
    // The fill is sampled 6 pixels inside the box's left edge, clear of its border and text.
    const QColor fill = shot.pixelColor(int(box.left()) + 6, int(box.center().y()));
    EXPECT_NEAR(fill.redF(), 0.38, 0.02);
    EXPECT_NEAR(fill.greenF(), 0.36, 0.02);
    EXPECT_NEAR(fill.blueF(), 0.92, 0.02);
    // Showing the map writes nothing back to the note.
    EXPECT_EQ(writes, 0);
}

TEST_F(MindMapViewTest, addChildPlacesSelectsAndEditsTheNewIdea) {
    click("plus.circle");
    ASSERT_EQ(stored.nodes.size(), 2);
    const MindNode first = stored.nodes.last();
    // The first child is placed at (207.8, -75) relative to the root at the origin.
    EXPECT_NEAR(first.x, 207.8, 0.05);
    EXPECT_NEAR(first.y, -75.0, 0.05);
    EXPECT_EQ(first.colorIndex, 1);
    EXPECT_EQ(canvas()->selected(), first.id);
    EXPECT_EQ(canvas()->editing(), first.id);
    // The editor takes focus only after pending events have been processed, so the test waits for
    // it.
    ASSERT_TRUE(test::waitUntil([&] { return canvas()->editor() && canvas()->editor()->hasFocus(); }));

    QTest::keyClicks(canvas()->editor(), QStringLiteral("Plan"));
    // Each keystroke is written to the stored text straight away.
    EXPECT_EQ(stored_(first.id).text, QStringLiteral("Plan"));
    QTest::keyClick(canvas()->editor(), Qt::Key_Return);
    EXPECT_EQ(canvas()->editing(), std::nullopt);
    EXPECT_FALSE(canvas()->editor()->isVisible());

    // With the root selected, a sibling is another child of the root.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(stored.nodes.first().id));
    click("arrow.turn.down.right");
    const MindNode second = stored.nodes.last();
    EXPECT_EQ(second.parent, stored.nodes.first().id);
    EXPECT_NEAR(second.y, 75.0, 0.05);
    // Children of the root take successive colour indices: 1, 2 and then 3.
    EXPECT_EQ(second.colorIndex, 2);

    // A sibling of the first child is a third child of the root.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(first.id));
    // A single click selects an idea without starting to rename it.
    EXPECT_EQ(canvas()->editing(), std::nullopt);
    click("arrow.turn.down.right");
    EXPECT_EQ(stored.nodes.last().parent, stored.nodes.first().id);
    EXPECT_EQ(stored.nodes.last().colorIndex, 3);
}

TEST_F(MindMapViewTest, clicksSelectEditAndClear) {
    const MindNode root = stored.nodes.first();
    // A branch colour needs an idea to colour.
    EXPECT_FALSE(view->colorButton()->isEnabled());
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(root.id));
    EXPECT_EQ(canvas()->selected(), root.id);
    // The root cannot be deleted, so the trash button stays disabled while it is selected.
    EXPECT_FALSE(view->button(QStringLiteral("trash"))->isEnabled());
    EXPECT_TRUE(view->colorButton()->isEnabled());

    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, at(root.id));
    EXPECT_EQ(canvas()->editing(), root.id);
    ASSERT_TRUE(canvas()->editor()->isVisible());
    EXPECT_EQ(canvas()->editor()->text(), QStringLiteral("Central Idea"));

    // Escape ends the renaming and leaves the idea selected, so Rename starts it again.
    QTest::keyClick(canvas()->editor(), Qt::Key_Escape);
    EXPECT_EQ(canvas()->editing(), std::nullopt);
    EXPECT_FALSE(canvas()->editor()->isVisible());
    EXPECT_EQ(canvas()->selected(), root.id);
    click("pencil");
    EXPECT_EQ(canvas()->editing(), root.id);

    // A click on empty background clears both the selection and any rename in progress.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(canvas()->selected(), std::nullopt);
    EXPECT_EQ(canvas()->editing(), std::nullopt);
    EXPECT_FALSE(canvas()->editor()->isVisible());
    EXPECT_FALSE(view->colorButton()->isEnabled());

    // Rename with nothing selected edits the root.
    click("pencil");
    EXPECT_EQ(canvas()->selected(), root.id);
    EXPECT_EQ(canvas()->editing(), root.id);
    // Nothing was typed during any of this, so nothing was written.
    EXPECT_EQ(writes, 0);
}

TEST_F(MindMapViewTest, draggingAtDoubleZoomMovesTheBranchByHalfThePointerDistance) {
    const MindNode root = node("root", 0, 0);
    const MindNode a = node("a", 100, 0, root.id), a1 = node("a1", 150, 40, a.id),
                   b = node("b", -100, 0, root.id);
    setNodes({root, a, a1, b});
    // A pinch of 1.0 takes the scale from 1 to 2.
    pinch(1.0);
    EXPECT_DOUBLE_EQ(canvas()->viewport().scale, 2.0);
    pinch(0, Qt::EndNativeGesture);

    const QPoint start = at(a.id);
    QTest::mousePress(canvas(), Qt::LeftButton, {}, start);
    QTest::mouseMove(canvas(), start + QPoint(40, 0));
    QTest::mouseMove(canvas(), start + QPoint(100, 0));
    // At scale 2 a 100-pixel drag moves the branch 50 map units: a goes from 100 to 150 and its
    // child a1 from 150 to 200, while b and the root stay put.
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, start + QPoint(100, 0));

    EXPECT_EQ(canvas()->selected(), a.id);
    EXPECT_DOUBLE_EQ(stored_(a.id).x, 150);
    EXPECT_DOUBLE_EQ(stored_(a1.id).x, 200);
    EXPECT_DOUBLE_EQ(stored_(a1.id).y, 40);
    EXPECT_DOUBLE_EQ(stored_(b.id).x, -100);
    EXPECT_DOUBLE_EQ(stored_(root.id).x, 0);

    // A second drag starts from where the branch now stands.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, at(a1.id));
    QTest::mouseMove(canvas(), at(a1.id) + QPoint(0, 20));
    // A 20-pixel drag at scale 2 moves a1 down 10, from 40 to 50, and leaves its parent a where it
    // is.
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(a1.id) + QPoint(0, 20));
    EXPECT_DOUBLE_EQ(stored_(a1.id).y, 50);
    EXPECT_DOUBLE_EQ(stored_(a.id).y, 0);
}

TEST_F(MindMapViewTest, zoomStopsAtItsLimitsAndRecenterReturnsHome) {
    // Eight zoom-outs stop at 40% and sixteen zoom-ins stop at 250%; a further pinch is also held
    // to 2.5.
    for (int i = 0; i < 8; ++i)
        click("minus.magnifyingglass");
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral("40%"));
    for (int i = 0; i < 16; ++i)
        click("plus.magnifyingglass");
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral("250%"));
    pinch(3.0);
    EXPECT_DOUBLE_EQ(canvas()->viewport().scale, 2.5);
    pinch(0, Qt::EndNativeGesture);

    // A background drag pans the view, not the map.
    const Note before = stored;
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseMove(canvas(), QPoint(45, 40));
    QTest::mouseMove(canvas(), QPoint(60, 50));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(60, 50));
    // The pan equals the pointer's full travel, 30 right and 20 down, even at scale 2.5.
    EXPECT_EQ(canvas()->viewport().pan, QPointF(30, 20));
    EXPECT_EQ(stored, before);

    click("scope");
    // The recentre may not finish at once, so the test waits for scale 1 and zero pan.
    ASSERT_TRUE(test::waitUntil(
        [&] { return canvas()->viewport().scale == 1.0 && canvas()->viewport().pan == QPointF(0, 0); }));
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral("100%"));
}

TEST_F(MindMapViewTest, menusOfferWhatTheNodeAllowsAndDeleteTheBranch) {
    const MindNode root = node("root", 0, 0);
    const MindNode a = node("a", 200, -60, root.id, 1), a1 = node("a1", 400, -60, a.id, 1);
    const MindNode b = node("b", -200, 60, root.id, 2);
    setNodes({root, a, a1, b});

    // Takes ownership of the menu, lists its non-separator action texts, then deletes it.
    const auto texts = [](QMenu* menu) {
        QStringList out;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) out.append(action->text());
        delete menu;
        return out;
    };
    // The root offers no Add Sibling and no Delete Branch.
    EXPECT_EQ(texts(canvas()->nodeMenu(root.id)),
              (QStringList{QStringLiteral("Add Child"), QStringLiteral("Rename"), QStringLiteral("Color")}));
    EXPECT_EQ(
        texts(canvas()->nodeMenu(a.id)),
        (QStringList{QStringLiteral("Add Child"), QStringLiteral("Add Sibling"), QStringLiteral("Rename"),
                     QStringLiteral("Color"), QStringLiteral("Delete Branch")}));

    QMenu* menu = canvas()->nodeMenu(a.id);
    // Action 3 is the Color submenu with eight colours; index 6 is Teal.
    QMenu* colors = menu->actions()[3]->menu();
    ASSERT_EQ(colors->actions().size(), 8);
    EXPECT_EQ(colors->actions()[6]->text(), QStringLiteral("Teal"));
    colors->actions()[6]->trigger();
    // The colour applies to the whole branch, a and a1, and not to b or the root.
    EXPECT_EQ(stored_(a.id).colorIndex, 6);
    EXPECT_EQ(stored_(a1.id).colorIndex, 6);
    EXPECT_EQ(stored_(b.id).colorIndex, 2);
    EXPECT_EQ(stored_(root.id).colorIndex, 1);
    menu->actions().last()->trigger(); // Delete Branch
    delete menu;
    // Deleting the branch removes a and a1; b is compared field by field, keeping colour 2.
    EXPECT_EQ(stored.nodes, (QList<MindNode>{root, {b.id, b.text, b.x, b.y, b.parent, 2}}));
    EXPECT_EQ(canvas()->selected(), std::nullopt);

    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(b.id));
    // The toolbar colour menu uses the same order, with Orange at index 3.
    QAction* orange = view->colorButton()->menu()->actions()[3];
    EXPECT_EQ(orange->text(), QStringLiteral("Orange"));
    orange->trigger();
    EXPECT_EQ(stored_(b.id).colorIndex, 3);
    ASSERT_TRUE(view->button(QStringLiteral("trash"))->isEnabled());
    click("trash");
    // Trash deletes the selected b, leaving only the root, and is then disabled again.
    EXPECT_EQ(stored.nodes.size(), 1);
    EXPECT_FALSE(view->button(QStringLiteral("trash"))->isEnabled());
}

TEST_F(MindMapViewTest, reloadKeepsTheEditWhileItsIdeaRemains) {
    const MindNode root = node("root", 0, 0);
    const MindNode a = node("a", 200, -60, root.id), b = node("b", -200, 60, root.id);
    setNodes({root, a, b});
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, at(a.id));
    ASSERT_TRUE(test::waitUntil([&] { return canvas()->editor()->hasFocus(); }));
    QTest::keyClicks(canvas()->editor(), QStringLiteral("abc"));

    // Another device renamed b and added an idea.
    stored.nodes[2].text = QStringLiteral("renamed");
    // Another device renames b and adds a child of the root before the reload.
    MindMap::addChild(stored.nodes, root.id, QStringLiteral("synced"));
    view->reload();
    // The edit of a survives the reload, with the typed text still in the editor and the synced
    // node shown.
    EXPECT_EQ(canvas()->editing(), a.id);
    EXPECT_TRUE(canvas()->editor()->isVisible());
    EXPECT_EQ(canvas()->editor()->text(), QStringLiteral("abc"));
    EXPECT_EQ(canvas()->nodes().size(), 4);
    QTest::keyClicks(canvas()->editor(), QStringLiteral("d"));
    EXPECT_EQ(stored_(a.id).text, QStringLiteral("abcd"));
    // The next keystroke writes over the reloaded nodes, so b's synced rename is kept.
    EXPECT_EQ(stored_(b.id).text, QStringLiteral("renamed"));

    // Removing a, at index 1, ends the rename and clears the selection.
    stored.nodes.removeAt(1);
    view->reload();
    EXPECT_EQ(canvas()->editing(), std::nullopt);
    EXPECT_EQ(canvas()->selected(), std::nullopt);
    EXPECT_FALSE(canvas()->editor()->isVisible());
}

TEST_F(MindMapViewTest, badNodesFromAFileDrawAndEditSafely) {
    const MindNode root = node("root", 0, 0);
    // The orphan's parent id matches no node; x and y become each other's parent.
    MindNode orphan = node("orphan", 150, 100, QUuid::createUuid());
    MindNode x = node("x", -150, -100), y = node("y", -150, 100, x.id);
    x.parent = y.id; // a cycle
    const MindNode notANumber = node("nan", NAN, INFINITY, root.id);
    const MindNode far = node("far", 1e300, -1e300, root.id);
    MindNode oddColour = node("odd", 100, 150, root.id, std::numeric_limits<qint64>::min());
    // This node reuses the root's id and has no parent.
    const MindNode duplicate{root.id, QStringLiteral("same id"), 50, 50, std::nullopt, 0};
    setNodes({root, orphan, x, y, notANumber, far, oddColour, duplicate, node("", 0, 120, root.id)});

    EXPECT_FALSE(canvas()->grab().toImage().isNull());
    // Fitting the damaged map keeps the scale between 0.4 and 1.0.
    canvas()->fitMap();
    EXPECT_GE(canvas()->viewport().scale, 0.4);
    EXPECT_LE(canvas()->viewport().scale, 1.0);
    EXPECT_FALSE(canvas()->grab().toImage().isNull());

    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(x.id));
    EXPECT_EQ(canvas()->selected(), x.id);
    click("plus.circle");
    // A child can still be added to an idea inside the cycle.
    EXPECT_EQ(stored.nodes.last().parent, x.id);
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(x.id));
    click("trash");
    // The cycle goes with the new child; everything else stays.
    EXPECT_EQ(stored.nodes.size(), 7);
    EXPECT_EQ(canvas()->nodes().size(), 7);
}

// A map inside a long note, as a block: the wheel over it scrolls the note until the map has focus.
TEST(MindMapInANote, theWheelScrollsTheNoteUntilTheMapIsClicked) {
    test::TestSettings settings;
    Note stored{NoteKind::mindmap};
    // The map sits between 600 and 1500 pixels of spacing, so the page is far taller than the
    // 500-pixel window.
    QScrollArea note;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addSpacing(600);
    auto* map = new MindMapView({[&] { return stored; }, [&](const Note& changed) { stored = changed; }},
                                &settings.prefs);
    map->setFixedHeight(300);
    layout->addWidget(map);
    layout->addSpacing(1500);
    note.setWidget(page);
    note.setWidgetResizable(true);
    note.resize(500, 500);
    note.show();
    note.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&note));
    // The wheel turns a notch below the map's centre, with the note scrolled so the map is in view.
    constexpr int scrolled = 400;
    // A point 60 pixels below the canvas centre, in the scroll area's coordinates.
    const auto over = [&] {
        return map->canvas()->mapTo(&note, map->canvas()->rect().center() + QPoint(0, 60));
    };
    // Resets the scroll to 400, checks that the canvas is under the point, then turns the wheel
    // one notch down (delta -120).
    const auto wheel = [&](Qt::KeyboardModifiers modifiers) {
        note.verticalScrollBar()->setValue(scrolled);
        QWidget* under = note.childAt(over());
        ASSERT_EQ(under, map->canvas());
        QWheelEvent event(under->mapFrom(&note, over()), note.mapToGlobal(over()), QPoint(), QPoint(0, -120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        // As the window system delivers it, so an event the map leaves goes on to the note.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify with the spontaneous flag set, rather than sendEvent, so that a wheel event the
        // canvas ignores goes on to its parents.
        QApplication::instance()->notify(under, &event);
    };

    const MindMapViewport before = map->canvas()->viewport();
    // Both a plain wheel and a Control wheel scroll the note and leave the map's pan and scale
    // unchanged while the map lacks focus.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        wheel(modifiers);
        EXPECT_GT(note.verticalScrollBar()->value(), scrolled) << "the note scrolls under the pointer";
        EXPECT_EQ(map->canvas()->viewport().pan, before.pan);
        EXPECT_EQ(map->canvas()->viewport().scale, before.scale);
    }

    note.verticalScrollBar()->setValue(scrolled);
    // Clicking the canvas gives it focus.
    QTest::mouseClick(map->canvas(), Qt::LeftButton, {}, map->canvas()->mapFrom(&note, over()));
    ASSERT_TRUE(test::waitUntil([&] { return map->canvas()->hasFocus(); }));
    wheel({});
    EXPECT_NE(map->canvas()->viewport().pan, before.pan) << "a focused map pans";
    // Once the map has focus it takes the wheel and pans, and the note no longer scrolls.
    EXPECT_EQ(note.verticalScrollBar()->value(), scrolled);
}

} // namespace
} // namespace nimbral
