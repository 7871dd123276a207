/*
 * Creates blocks with default content for their kind and renders any block's content as plain
 * text. The constructor seeds a board with three translated columns and a mind map with one
 * central node, each with a fresh id. plainText() picks a rendering by kind, and the shared
 * helpers are also used elsewhere for whole notes.
 */
#include "model/Block.h"

#include <QCoreApplication>

namespace nimbral {

QList<BoardColumn> defaultBoardColumns() {
    QList<BoardColumn> columns;
    // QT_TRANSLATE_NOOP only marks the titles for extraction. The translation happens in
    // translate(), at run time, in the language then in use.
    for (const char* title : {QT_TRANSLATE_NOOP("Block", "To Do"), QT_TRANSLATE_NOOP("Block", "In Progress"),
                              QT_TRANSLATE_NOOP("Block", "Done")})
        columns.append({QUuid::createUuid(), QCoreApplication::translate("Block", title), {}});
    return columns;
}

MindNode centralIdea() {
    // The node sits at 0, 0 with no parent, which makes it a root, and uses colour index 0.
    return {QUuid::createUuid(), QCoreApplication::translate("Block", "Central Idea"), 0, 0, std::nullopt, 0};
}

Block::Block(BlockKind kind)
    : id(QUuid::createUuid())
    , kind(kind) {
    // Heights are in points. Text and checklist blocks share 320, which is the same as the field's
    // default.
    switch (kind) {
    case BlockKind::text:
    case BlockKind::checklist:
        height = 320;
        break;
    case BlockKind::board:
        columns = defaultBoardColumns();
        height = 300;
        break;
    case BlockKind::mindmap:
        nodes = {centralIdea()};
        height = 340;
        break;
    case BlockKind::drawing:
        height = 300;
        break;
    }
}

QString checklistPlainText(const QList<ChecklistItem>& items) {
    QStringList lines;
    lines.reserve(items.size());
    for (const ChecklistItem& item : items)
        lines.append((item.done ? QStringLiteral("\u2713 ") : QStringLiteral("\u2610 ")) + item.text);
    return lines.join(u'\n');
}

QStringList boardColumnLines(const BoardColumn& column) {
    QStringList lines{column.title + u':'};
    for (const BoardCard& card : column.cards)
        lines.append(QStringLiteral("\u2022 ") + card.text);
    return lines;
}

QString mindMapPlainText(const QList<MindNode>& nodes) {
    QStringList texts;
    texts.reserve(nodes.size());
    for (const MindNode& node : nodes)
        texts.append(node.text);
    return texts.join(u'\n');
}

// A text block gives its stored preview and a drawing gives nothing. A board gives each column's
// title line followed by one bullet line per card.
QString Block::plainText() const {
    switch (kind) {
    case BlockKind::text:
        return preview;
    case BlockKind::checklist:
        return checklistPlainText(checklist);
    case BlockKind::board: {
        QStringList lines;
        for (const BoardColumn& column : columns)
            lines += boardColumnLines(column);
        return lines.join(u'\n');
    }
    case BlockKind::mindmap:
        return mindMapPlainText(nodes);
    case BlockKind::drawing:
        return {};
    }
    // Reached only with a value outside the enumeration.
    return {};
}

} // namespace nimbral
