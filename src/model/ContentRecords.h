#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// The small records that make up the content of checklists, boards, mind maps and drawings.
namespace nimbral {

struct ChecklistItem {
    QUuid id;
    QString text;
    bool done = false;
    bool operator==(const ChecklistItem&) const = default;
};

struct BoardCard {
    QUuid id;
    QString text;
    qint64 colorIndex = 0; // into Palette::cards
    bool operator==(const BoardCard&) const = default;
};

struct BoardColumn {
    QUuid id;
    QString title;
    QList<BoardCard> cards;
    bool operator==(const BoardColumn&) const = default;
};

struct MindNode {
    QUuid id;
    QString text;
    double x = 0; // in the map's own coordinates
    double y = 0;
    std::optional<QUuid> parent; // absent for a root
    qint64 colorIndex = 0;       // into Palette::mind
    bool operator==(const MindNode&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct RGBA {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const RGBA&) const = default;
};

struct Stroke {
    QUuid id;
    QList<Point> points;
    RGBA color;
    double width = 0;
    bool highlighter = false;
    bool operator==(const Stroke&) const = default;
};

// The three columns a new board starts with, named in the user's language.
QList<BoardColumn> defaultBoardColumns();
// The one root idea a new mind map starts with, worded in the user's language.
MindNode centralIdea();

} // namespace nimbral
