/*
 * Shows a drawing block and a mind-map block at three editor widths. At each width, it checks that
 * every visible button and slider of the embedded tool area is the topmost widget at its centre
 * and lies wholly inside the frame. Each pass puts a one-block note into a store in a temporary
 * directory and builds a BlockView bound to it. It then hovers over the centre and waits for the
 * block menu to appear before checking.
 */
#include "editor/BlockView.h"
#include "editor/EditorBridge.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"
#include "support/Wait.h"

#include <QAbstractButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// Every tool of a drawing or mind-map block stays in reach in a narrow editor column: the toolbar
// keeps each control inside the block, and the block menu shown on hover covers none of them.
TEST(BlockFrame, everyToolOfABlockIsInReachAtAnyWidth) {
    test::TestSettings settings;
    // The shared bridge takes the test's preferences before any block view in the loop is built.
    EditorBridge::shared().setPrefs(settings.prefs);
    QTemporaryDir dir;
    NoteStore store(settings.defaults, settings.prefs, dir.path());
    for (const BlockKind kind : {BlockKind::drawing, BlockKind::mindmap}) {
        for (const int width : {400, 630, 900}) {
            Note note(NoteKind::text);
            const Block block(kind);
            note.blocks.append(block);
            // Replacing the store's notes on each pass lets the binding below find this note by
            // its id.
            store.setNotes({note});
            BlockView frame(block, NoteBinding(&store, note.id));
            frame.resize(width, frame.sizeHint().height());
            frame.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
            QTest::mouseMove(&frame, QPoint(width / 2, frame.height() / 2));
            ASSERT_TRUE(test::waitUntil([&] { return frame.blockMenu()->isVisible(); })) << width;

            QList<QWidget*> tools;
            for (QAbstractButton* button : frame.embedded()->findChildren<QAbstractButton*>())
                tools.append(button);
            for (QSlider* slider : frame.embedded()->findChildren<QSlider*>())
                tools.append(slider);
            // At least 8 controls must be found, so an empty or partly built toolbar cannot pass
            // the checks vacuously.
            ASSERT_GE(tools.size(), 8);
            for (QWidget* tool : tools) {
                if (!tool->isVisibleTo(&frame)) continue;
                const QPoint centre = tool->mapTo(&frame, tool->rect().center());
                QWidget* under = frame.childAt(centre);
                // childAt gives the deepest widget at the point, so a tool's own child under its
                // centre still counts as the tool.
                EXPECT_TRUE(under == tool || tool->isAncestorOf(under))
                    << int(kind) << " at " << width << ": " << tool->toolTip().toStdString()
                    << " is covered by " << (under ? under->metaObject()->className() : "nothing");
                EXPECT_TRUE(frame.rect().contains(tool->mapTo(&frame, tool->rect().bottomRight())))
                    << int(kind) << " at " << width << ": " << tool->toolTip().toStdString()
                    << " lies outside";
            }
        }
    }
}

} // namespace
