/*
 * Tests the mind-map operations on a flat list of nodes linked by parent ids: where addChild
 * places a new node and which colour it gets, and how descendants, removeNode, setBranchColor and
 * rootID follow branches. Two parameterised suites check placement by adding any earlier children
 * first and then checking the last one added. Other tests feed in cycles, orphans and lists with
 * children before parents, so the operations cannot rely on list order or a well-formed tree.
 */
#include "model/MindMap.h"

#include <gtest/gtest.h>

namespace nimbral {
namespace {

// Each node gets a fresh random id; with no parent it counts as a root candidate.
MindNode node(const char* text, double x, double y, std::optional<QUuid> parent = {}, qint64 color = 0) {
    return MindNode{QUuid::createUuid(), QString::fromLatin1(text), x, y, parent, color};
}

// Dereferences the end iterator when the id is absent, so tests only look up ids they added or
// addChild returned.
const MindNode& byID(const QList<MindNode>& nodes, const QUuid& id) {
    return *std::find_if(nodes.begin(), nodes.end(), [&](const MindNode& n) { return n.id == id; });
}

struct RootChildCase {
    int existingChildren;
    double x, y;
    qint64 colorIndex;
};

class RootChildPlacement : public testing::TestWithParam<RootChildCase> {};

TEST_P(RootChildPlacement, sitsOnTheEllipseInTheNextColour) {
    const RootChildCase c = GetParam();
    QList<MindNode> nodes = {centralIdea()};
    for (int i = 0; i < c.existingChildren; ++i)
        MindMap::addChild(nodes, std::nullopt, QStringLiteral("x"));
    const QUuid added = MindMap::addChild(nodes, std::nullopt, QStringLiteral("New idea"));
    const MindNode& child = byID(nodes, added);
    EXPECT_NEAR(child.x, c.x, 0.05);
    EXPECT_NEAR(child.y, c.y, 0.05);
    EXPECT_EQ(child.colorIndex, c.colorIndex);
    EXPECT_EQ(child.parent, nodes.first().id);
    EXPECT_EQ(child.text, QStringLiteral("New idea"));
}

// Positions repeat after six children while the colour index keeps counting, so the seventh child
// takes the first child's place but gets colour 7.
INSTANTIATE_TEST_SUITE_P(MindMap, RootChildPlacement,
                         testing::Values(RootChildCase{0, 207.85, -75.0, 1},   // first: right, up, blue
                                         RootChildCase{1, 207.85, 75.0, 2},    // second: right, down, green
                                         RootChildCase{2, 0.0, 150.0, 3},      // third: below
                                         RootChildCase{4, -207.85, -75.0, 5},  // fifth: left, up, purple
                                         RootChildCase{5, 0.0, -150.0, 6},     // sixth: above
                                         RootChildCase{6, 207.85, -75.0, 7})); // seventh: red, first place

struct DeepChildCase {
    const char* name;
    double grandX; // where the parent's parent stands; NaN for a missing one
    double parentX;
    int existingChildren;
    double x, y;
};

class DeepChildPlacement : public testing::TestWithParam<DeepChildCase> {};

TEST_P(DeepChildPlacement, stacksOnTheFarSideInTheBranchColour) {
    const DeepChildCase c = GetParam();
    MindNode root = node("root", 0, 0);
    // A NaN grandX still creates the grandparent so the parent points at a real id, but that node
    // is then left out of the list.
    MindNode grand = node("grand", std::isnan(c.grandX) ? 0 : c.grandX, 0, root.id);
    MindNode parent = node("parent", c.parentX, -75, grand.id, 4);
    QList<MindNode> nodes = {root};
    if (!std::isnan(c.grandX)) nodes.append(grand);
    nodes.append(parent);
    for (int i = 0; i < c.existingChildren; ++i)
        MindMap::addChild(nodes, parent.id, QStringLiteral("x"));
    const MindNode& child = byID(nodes, MindMap::addChild(nodes, parent.id, QStringLiteral("y")));
    EXPECT_NEAR(child.x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(child.y, c.y, 1e-9) << c.name;
    EXPECT_EQ(child.colorIndex, 4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    MindMap, DeepChildPlacement,
    testing::Values(DeepChildCase{"first child, right of its parent", 0, 207.8, 0, 407.8, -102},
                    DeepChildCase{"second child", 0, 207.8, 1, 407.8, -48},
                    DeepChildCase{"parent left of its own parent", 0, -207.8, 0, -407.8, -102},
                    DeepChildCase{"parent level with its parent", 50, 50, 0, 250, -102},
                    DeepChildCase{"missing parent of the parent, left half", NAN, -10, 0, -210, -102},
                    DeepChildCase{"missing parent of the parent, right half", NAN, 0, 0, 200, -102}));

// Two nodes that are each other's parent leave no parentless node and so no root; a root child
// then becomes a new parentless node at the origin with colour 0.
TEST(MindMap, childOfAMapWithoutRootIsANewRootAtTheOrigin) {
    MindNode a = node("a", 5, 5), b = node("b", 9, 9);
    a.parent = b.id;
    b.parent = a.id;
    QList<MindNode> nodes = {a, b};
    const MindNode& added = byID(nodes, MindMap::addChild(nodes, std::nullopt, QStringLiteral("t")));
    EXPECT_FALSE(added.parent.has_value());
    EXPECT_EQ(added.x, 0);
    EXPECT_EQ(added.y, 0);
    EXPECT_EQ(added.colorIndex, 0);
    EXPECT_EQ(nodes.size(), 3);
}

// The walk must finish on a two-node loop and must always include the asked id, even one no node
// has.
TEST(MindMap, descendantsStopAtCyclesAndKeepTheAskedID) {
    MindNode root = node("root", 0, 0);
    MindNode a = node("a", 1, 0, root.id);
    MindNode b = node("b", 2, 0, a.id);
    MindNode loopX = node("x", 0, 0), loopY = node("y", 0, 0, loopX.id);
    loopX.parent = loopY.id;
    MindNode orphan = node("orphan", 0, 0, QUuid::createUuid());
    // Listed children before parents, so one pass in list order would not find them all.
    const QList<MindNode> nodes = {b, a, root, loopX, loopY, orphan};

    EXPECT_EQ(MindMap::descendants(nodes, root.id), (QSet<QUuid>{root.id, a.id, b.id}));
    EXPECT_EQ(MindMap::descendants(nodes, loopX.id), (QSet<QUuid>{loopX.id, loopY.id}));
    const QUuid absent = QUuid::createUuid();
    EXPECT_EQ(MindMap::descendants(nodes, absent), QSet<QUuid>{absent});
}

// Removing the root or an unknown id changes nothing; removing a also takes a1 and a11 and keeps
// root and b in their order.
TEST(MindMap, removingABranchKeepsTheRestInOrderAndNeverTheRoot) {
    MindNode root = node("root", 0, 0);
    MindNode a = node("a", 1, 0, root.id), a1 = node("a1", 2, 0, a.id), b = node("b", 3, 0, root.id);
    MindNode a11 = node("a11", 4, 0, a1.id);
    QList<MindNode> nodes = {root, a, b, a1, a11};

    MindMap::removeNode(nodes, root.id);
    EXPECT_EQ(nodes.size(), 5);
    MindMap::removeNode(nodes, QUuid::createUuid());
    EXPECT_EQ(nodes.size(), 5);
    MindMap::removeNode(nodes, a.id);
    EXPECT_EQ(nodes, (QList<MindNode>{root, b}));
}

// Only a and its descendant a1 take colour 6; the root and sibling b keep theirs.
TEST(MindMap, colouringABranchLeavesParentAndSiblings) {
    MindNode root = node("root", 0, 0);
    MindNode a = node("a", 1, 0, root.id, 1), a1 = node("a1", 2, 0, a.id, 1), b = node("b", 3, 0, root.id, 2);
    QList<MindNode> nodes = {root, a, a1, b};
    MindMap::setBranchColor(nodes, a.id, 6);
    EXPECT_EQ(nodes[0].colorIndex, 0);
    EXPECT_EQ(nodes[1].colorIndex, 6);
    EXPECT_EQ(nodes[2].colorIndex, 6);
    EXPECT_EQ(nodes[3].colorIndex, 2);
}

// An earlier child whose parent is absent is skipped; a list where every node has a parent has no
// root.
TEST(MindMap, rootIsTheFirstNodeWithoutParent) {
    MindNode child = node("c", 0, 0, QUuid::createUuid());
    MindNode first = node("first", 0, 0), second = node("second", 0, 0);
    EXPECT_EQ(MindMap::rootID({child, first, second}), first.id);
    EXPECT_EQ(MindMap::rootID({child}), std::nullopt);
}

} // namespace
} // namespace nimbral
