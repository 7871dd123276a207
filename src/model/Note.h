#pragma once

#include "model/Block.h"
#include "model/Date.h"
#include "text/StyledText.h"

namespace nimbral {

// A note: a text note made of blocks, or a single-kind note whose content sits in the record.
struct Note {
    // A note with no id and every field at its stored default; the decoder fills in the rest.
    Note() = default;
    // A new note of the kind with its default title and content, created and updated now; the
    // content of the single-kind notes is made in the user's language.
    explicit Note(NoteKind kind);

    QUuid id;
    NoteKind kind = NoteKind::text;
    QString title;
    Date created = 0;
    Date updated = 0;
    bool pinned = false;
    std::optional<QUuid> folderID;
    bool titleMigrated = false;
    std::optional<QString> sourceID; // the imported note it came from
    QList<Block> blocks;
    std::optional<QByteArray> rtfd; // body of a text note from before blocks existed
    QString preview;                // plain text of that old body
    QList<ChecklistItem> checklist;
    bool hideCompleted = false;
    QList<BoardColumn> columns;
    QList<MindNode> nodes;
    QList<Stroke> strokes;
    bool showGrid = true;

    bool operator==(const Note&) const = default;

    // The list title of a text note: the first non-empty line of its first text block.
    QString derivedTitle() const;
    // The title as people read it: the stored title, except that the default title of a text note
    // with no text is given in the user's language.
    QString shownTitle() const;
    // The plain text of every block, empty ones left out.
    QString documentText() const;
    // What search, list snippets and exports read.
    QString plainText() const;

    // Gives a text note stored before blocks existed one text block holding its old body.
    void ensureBlocks();
    // Moves a title typed apart from the body into the body's first line (in the editor's default
    // attributes at `fontSize`), once: a text note that has not been through it gets `titleMigrated`.
    void migrateTitleIntoBody(double fontSize);
    // Inserts a new block after the block `after` (or at the end) and makes sure a text block
    // follows it: the tail's text when there is one, else an empty block unless text follows already.
    // Gives the new block's id.
    QUuid insertBlock(BlockKind kind, std::optional<QUuid> after, const std::optional<StyledText>& tail);
};

} // namespace nimbral
