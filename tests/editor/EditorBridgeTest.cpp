#include "editor/EditorBridge.h"

#include "EditorFixture.h"

#include <QTest>

using namespace nimbral;
using namespace nimbral::test;

namespace {

class Bridge : public EditorFixture {};

TEST_F(Bridge, runHandsTheParagraphsOfTheSelectionAndAppliesOneNamedStep) {
    open(body(QStringLiteral("Intro\nabc def\nend")));
    view->setSelectedRange({10, 3});
    EditorBridge& bridge = EditorBridge::shared();
    bridge.setTextView(view);
    StyledText seen;
    TextRange seenSelection;
    const bool changed =
        bridge.run(QStringLiteral("Upper"), [&](const StyledText& paragraphs, TextRange selection) {
            seen = paragraphs;
            seenSelection = selection;
            StyledText upper = paragraphs.substring(selection);
            upper.replace({0, upper.length()}, upper.string().toUpper());
            return std::optional(TextChange{selection, upper, selection, {}});
        });
    EXPECT_TRUE(changed);
    EXPECT_EQ(seen.string(), QStringLiteral("abc def\n"));
    EXPECT_EQ(seenSelection, (TextRange{4, 3}));
    EXPECT_EQ(text(), QStringLiteral("Intro\nabc DEF\nend"));
    EXPECT_EQ(view->selectedRange(), (TextRange{10, 3}));
    EXPECT_EQ(view->undoActionName(), QStringLiteral("Upper"));
    EXPECT_FALSE(bridge.run(QStringLiteral("Nothing"),
                            [](const StyledText&, TextRange) { return std::optional<TextChange>(); }));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), QStringLiteral("Intro\nabc def\nend"));
    EXPECT_FALSE(view->document()->isUndoAvailable());
}

TEST_F(Bridge, registryFocusesLiveViewsAndFindsTheActiveOne) {
    open(body(QStringLiteral("short")));
    EditorBridge& bridge = EditorBridge::shared();
    auto longer = std::make_unique<NimbralTextView>();
    longer->setStyledText(body(QStringLiteral("a longer text")));
    longer->show();
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), gone = QUuid::createUuid();
    {
        NimbralTextView dead;
        bridge.registerView(gone, &dead);
    }
    bridge.registerView(a, view);
    bridge.registerView(b, longer.get());
    EXPECT_EQ(bridge.view(gone), nullptr);
    bridge.focus(b, true);
    EXPECT_EQ(longer->selectedRange(), (TextRange{0, 0}));
    bridge.focus(a, false);
    EXPECT_EQ(view->selectedRange(), (TextRange{5, 0}));
    bridge.focus(gone, true); // nothing happens

    bridge.setTextView(view);
    EXPECT_EQ(bridge.activeTextView(), view);
    delete view;
    EXPECT_EQ(bridge.activeTextView(), longer.get());
}

} // namespace
