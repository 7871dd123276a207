/*
 * Builds notes of each kind, derives their titles and plain text, and edits the block list of a
 * text note. A title comes from the first non-empty line of the first text block, cut to 80
 * graphemes. The untranslated default title is what gets stored; it is translated only for
 * display. Notes stored before blocks existed are given a block by ensureBlocks before title
 * migration or insertion works on their blocks.
 */
#include "model/Note.h"

#include "model/LeadingCharacters.h"
#include "text/TextBody.h"

#include <QCoreApplication>

namespace nimbral {
namespace {

// Stored as it is in every language, since notes sync between computers set to different ones;
// shownTitle() translates it.
const QString newNoteTitle = QStringLiteral("New Note");
// Counted in user-perceived characters by leadingCharacters, not in UTF-16 units.
constexpr int titleLength = 80;

bool isLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

QStringView trimSpacesAndTabs(QStringView text) {
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// The first line with at least one character, without scanning past it.
QStringView firstNonEmptyLine(QStringView text) {
    // Empty lines are skipped, including the empty one between the two characters of "\r\n". A
    // line of only spaces counts as non-empty here; the callers trim it.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        if (end > start) return text.sliced(start, end - start);
        start = end + 1;
    }
    return {};
}

const Block* firstTextBlock(const QList<Block>& blocks) {
    for (const Block& block : blocks)
        if (block.kind == BlockKind::text) return &block;
    return nullptr;
}

// The first non-empty line of the first text block, trimmed; empty when there is none.
QStringView firstLineOfText(const QList<Block>& blocks) {
    const Block* block = firstTextBlock(blocks);
    // Example: the preview "\n  Milk \nEggs" gives "Milk"; a block whose lines hold only spaces
    // gives an empty view.
    return block ? trimSpacesAndTabs(firstNonEmptyLine(block->preview)) : QStringView();
}

} // namespace

Note::Note(NoteKind kind)
    : id(QUuid::createUuid())
    , kind(kind)
    , created(Dates::now())
    , updated(created) {
    switch (kind) {
    case NoteKind::text:
        title = newNoteTitle;
        blocks = {Block(BlockKind::text)};
        // Only a new text note starts with a block and counts as migrated, since it has no
        // separate title to move.
        titleMigrated = true;
        break;
    case NoteKind::checklist:
        title = QCoreApplication::translate("Note", "Checklist");
        break;
    case NoteKind::board:
        title = QCoreApplication::translate("Note", "Board");
        columns = defaultBoardColumns();
        break;
    case NoteKind::mindmap:
        title = QCoreApplication::translate("Note", "Mind Map");
        nodes = {centralIdea()};
        break;
    case NoteKind::drawing:
        title = QCoreApplication::translate("Note", "Sketch");
        break;
    }
}

QString Note::derivedTitle() const {
    const QStringView line = firstLineOfText(blocks);
    if (line.isEmpty()) return newNoteTitle;
    return leadingCharacters(line, titleLength);
}

QString Note::shownTitle() const {
    // A body that itself begins with the words keeps them as written.
    if (kind != NoteKind::text || title != newNoteTitle || firstLineOfText(blocks) == title) return title;
    return QCoreApplication::translate("Note", "New Note");
}

QString Note::documentText() const {
    QStringList parts;
    for (const Block& block : blocks)
        if (QString text = block.plainText(); !text.isEmpty()) parts.append(std::move(text));
    return parts.join(u'\n');
}

QString Note::plainText() const {
    switch (kind) {
    case NoteKind::text:
        // A note from before blocks existed still has its text in the old preview.
        return blocks.isEmpty() ? preview : documentText();
    case NoteKind::checklist:
        return checklistPlainText(checklist);
    case NoteKind::board: {
        QStringList parts;
        for (const BoardColumn& column : columns)
            parts.append(boardColumnLines(column).join(u'\n'));
        return parts.join(QStringLiteral("\n\n"));
    }
    case NoteKind::mindmap:
        return mindMapPlainText(nodes);
    case NoteKind::drawing:
        return strokes.isEmpty() ? QCoreApplication::translate("Note", "Empty drawing")
                                 : QCoreApplication::translate("Note", "Drawing with %n strokes", nullptr,
                                                               int(strokes.size()));
    }
    return {};
}

void Note::ensureBlocks() {
    if (kind != NoteKind::text || !blocks.isEmpty()) return;
    Block block(BlockKind::text);
    block.rtfd = rtfd;
    block.preview = preview;
    blocks = {std::move(block)};
}

void Note::migrateTitleIntoBody(double fontSize) {
    if (kind != NoteKind::text || titleMigrated) return;
    // The flag is set before any early return, so the migration is tried once even when nothing
    // moves.
    titleMigrated = true;
    ensureBlocks();
    const QString trimmed = title.trimmed();
    // Empty titles and the two default titles are not moved into the body.
    if (trimmed.isEmpty() || trimmed == QLatin1String("Untitled Note") || trimmed == newNoteTitle) return;
    auto block =
        std::find_if(blocks.begin(), blocks.end(), [](const Block& b) { return b.kind == BlockKind::text; });
    if (block == blocks.end()) return;
    // A body that already begins with the title is left as it is, so the title is not doubled.
    if (trimSpacesAndTabs(firstNonEmptyLine(block->preview)) == trimmed) return;
    const TextBody body = TextBody{block->rtfd, block->preview}.withFirstLine(trimmed, fontSize);
    block->rtfd = body.rtfd;
    block->preview = body.preview;
}

QUuid Note::insertBlock(BlockKind newKind, std::optional<QUuid> after,
                        const std::optional<StyledText>& tail) {
    // A note from before blocks gets its old body as a block first, so the new block comes after
    // that body.
    ensureBlocks();
    qsizetype position = blocks.size();
    if (after) {
        const auto found =
            std::find_if(blocks.cbegin(), blocks.cend(), [&](const Block& b) { return b.id == *after; });
        // An `after` that is not in the list falls back to the end.
        if (found != blocks.cend()) position = found - blocks.cbegin() + 1;
    }
    const Block inserted(newKind);
    blocks.insert(position, inserted);
    const qsizetype next = position + 1;
    if (tail && !tail->isEmpty()) {
        const TextBody body = TextBody::fromStyledText(*tail);
        Block tailBlock(BlockKind::text);
        tailBlock.rtfd = body.rtfd;
        tailBlock.preview = body.preview;
        blocks.insert(next, std::move(tailBlock));
    } else if (next >= blocks.size() || blocks[next].kind != BlockKind::text) {
        blocks.insert(next, Block(BlockKind::text));
    }
    return inserted.id;
}

} // namespace nimbral
