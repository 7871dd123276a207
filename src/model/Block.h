#pragma once

#include "model/ContentRecords.h"
#include "model/NoteKind.h"

#include <QByteArray>

namespace nimbral {

// One block of a text note: styled text, or one structured content.
struct Block {
    // An empty text block with no id; the decoder fills in what the file says.
    Block() = default;
    // A new block of the kind with its default content and a fresh id.
    explicit Block(BlockKind kind);

    QUuid id;
    BlockKind kind = BlockKind::text;
    std::optional<QByteArray> rtfd; // stored styled text of a text block
    QString preview;                // its plain text, kept in step with rtfd
    QList<ChecklistItem> checklist;
    bool hideCompleted = false;
    QList<BoardColumn> columns;
    QList<MindNode> nodes;
    QList<Stroke> strokes;
    bool showGrid = true;
    double height = 320; // points, for boards, mind maps and drawings

    bool operator==(const Block&) const = default;

    QString plainText() const;
};

// The plain-text lines shared by checklist and board content in blocks and whole notes.
QString checklistPlainText(const QList<ChecklistItem>& items);
QStringList boardColumnLines(const BoardColumn& column);
QString mindMapPlainText(const QList<MindNode>& nodes);

} // namespace nimbral
