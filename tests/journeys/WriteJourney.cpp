// A person writes a long note: the text typed past the window's bottom edge stays in sight, a typed
// web address opens with a click, and the wheel over a mind map scrolls the note.
#include "journeys/RunningNimbral.h"
#include "support/Wait.h"

#include <QColor>
#include <QHash>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

std::optional<AccessibleNode> first(const QList<AccessibleNode>& nodes,
                                    const std::function<bool(const AccessibleNode&)>& wanted) {
    for (const AccessibleNode& node : nodes)
        if (wanted(node)) return node;
    return std::nullopt;
}

// How many pixels of the picture differ clearly from its most common colour: the ink of text.
int inkIn(const QImage& picture) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) std::tie(background, most) = std::pair(it.key(), it.value());
    int ink = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor colour(it.key());
        const QColor base(background);
        if (std::abs(colour.lightness() - base.lightness()) > 60) ink += it.value();
    }
    return ink;
}

} // namespace

TEST(WriteJourney, theCaretStaysInSightLinksOpenAndTheWheelScrollsTheNote) {
    RunningNimbral nimbral;
    nimbral.startWriting();
    Person& person = nimbral.person();
    person.type(QStringLiteral("Trip notes\n"));
    QString lines;
    for (int line = 1; line <= 44; ++line) lines += QStringLiteral("Line %1 of the trip\n").arg(line);
    person.type(lines + QStringLiteral("The last line shows"));

    // The caret is inside the window above its status bar, and the screen shows the line it is on.
    const auto caretInSight = [&] {
        const QList<AccessibleNode> nodes = nimbral.tree().nodes();
        const auto window = first(nodes, [](const AccessibleNode& node) { return node.path.size() == 1; });
        const auto status = first(nodes, [](const AccessibleNode& node) {
            return node.role == QLatin1String("label") && node.name.endsWith(QLatin1String(" characters"));
        });
        const auto typing = first(nodes, [](const AccessibleNode& node) { return node.caret.has_value(); });
        if (!window || !status || !typing) return false;
        const QRect caret = *typing->caret;
        return window->box.contains(caret) && caret.bottom() < status->box.top() &&
               inkIn(RunningNimbral::screenshot(
                   QRect(QPoint(typing->box.left(), caret.top()), QPoint(caret.right(), caret.bottom())))) > 20;
    };
    EXPECT_TRUE(nimbral.waitForNotes([](const QList<Note>& notes) {
        return notes.size() == 1 && notes.front().documentText().contains(QLatin1String("The last line shows"));
    }));
    EXPECT_TRUE(caretInSight());

    // A web address becomes a link as its word ends; a plain click opens it through the desktop.
    person.type(QStringLiteral(" at https://example.org/trip today"));
    const auto typing = first(nimbral.tree().nodes(), [](const AccessibleNode& node) { return node.caret.has_value(); });
    ASSERT_TRUE(typing && typing->text);
    const QRect link = nimbral.tree().characterBox(*typing, typing->text->indexOf(QLatin1String("example")) + 2);
    person.click(link.center());
    EXPECT_TRUE(waitUntil([&] { return nimbral.openedLinks() == QStringList{QStringLiteral("https://example.org/trip")}; }))
        << nimbral.openedLinks().join(u' ').toStdString();

    // A mind map at the end of the long note: the wheel over it scrolls the note back up.
    person.press(QStringLiteral("ctrl+shift+m"));
    const AccessibleNode map = nimbral.still({}, QStringLiteral("Mind map"));
    person.wheel(map.centre(), -5);
    EXPECT_TRUE(waitUntil([&] {
        const auto moved = nimbral.tree().waitFor({}, QStringLiteral("Mind map"));
        return moved && moved->box.top() > map.box.top() + 40;
    }));
}
