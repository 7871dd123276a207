/*
 * Builds a Note from one file's text. The front matter is split off, and its kind picks a reader.
 * The checklist, board and mind-map readers share readKind, which takes the first level-one
 * heading as the title and hands every other non-blank line to the reader. Text and drawing kinds
 * go through MarkdownText and may have the title prepended. Afterwards the title, id, sourceID and
 * dates are filled from the front matter, or from the file where it has none.
 */
#include "import/MarkdownNote.h"

#include "import/MarkdownText.h"
#include "model/FrontMatter.h"
#include "model/MindMap.h"
#include "text/TextBody.h"
#include "text/TextConventions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

namespace nimbral::MarkdownNote {
namespace {

const QRegularExpression& headingLine() {
    // Group 1 is the hashes (one to six), group 2 the text without closing hashes or spaces; "##
    // Plan ##" gives "##" and "Plan".
    static const QRegularExpression pattern(QStringLiteral(R"(^(#{1,6})\s+(.*?)\s*#*\s*$)"));
    return pattern;
}

const QRegularExpression& listLine() {
    // Group 1 is the leading whitespace, group 2 the box mark (space, x or X) if there is one,
    // group 3 the item text; "  - [x] Buy" gives two spaces, "x" and "Buy".
    static const QRegularExpression pattern(QStringLiteral(R"(^(\s*)[-*+]\s+(?:\[([ xX])\]\s+)?(.*)$)"));
    return pattern;
}

QString plain(const QString& markdown) {
    // Styles the Markdown with exact lines and no folder and keeps only the characters, so link
    // syntax and backslash escapes are gone from titles and items.
    return MarkdownText::styled(markdown, TextConventions::defaultFontSize, QString(), true).plainString();
}

// The content of a note of one kind: `line` sees every line that is not its title heading.
QString readKind(const QString& body, const std::function<void(const QString&)>& line) {
    QString title;
    for (const QString& text : body.split(u'\n')) {
        if (text.trimmed().isEmpty()) continue;
        const auto heading = headingLine().match(text);
        // Only the first "#" heading becomes the title; a later one, or a "##" heading, is passed
        // to `line` like any other line.
        if (title.isEmpty() && heading.hasMatch() && heading.capturedLength(1) == 1)
            title = plain(heading.captured(2));
        else
            line(text);
    }
    return title;
}

void readChecklist(Note& note, const QString& body) {
    note.title = readKind(body, [&](const QString& text) {
        const auto item = listLine().match(text);
        if (!item.hasMatch()) return;
        note.checklist.append(
            {QUuid::createUuid(), plain(item.captured(3)), item.captured(2).compare(u"x", Qt::CaseInsensitive) == 0});
    });
}

void readBoard(Note& note, const QString& body) {
    note.columns.clear();
    note.title = readKind(body, [&](const QString& text) {
        // Every heading after the title starts a column, whatever its level.
        if (const auto heading = headingLine().match(text); heading.hasMatch()) {
            note.columns.append({QUuid::createUuid(), plain(heading.captured(2)), {}});
        } else if (const auto item = listLine().match(text); item.hasMatch()) {
            // Cards that come before any heading go into one unnamed column, created for the first
            // of them.
            if (note.columns.isEmpty()) note.columns.append({QUuid::createUuid(), QString(), {}});
            note.columns.last().cards.append({QUuid::createUuid(), plain(item.captured(3)), 0});
        }
    });
}

// Nested items: each one's parent is the nearest item above it indented less.
void readMindMap(Note& note, const QString& body) {
    note.nodes.clear();
    QList<std::pair<qsizetype, QUuid>> open; // indentation and node of the items above
    note.title = readKind(body, [&](const QString& text) {
        const auto item = listLine().match(text);
        if (!item.hasMatch()) return;
        // Trace: items indented 0, 2, 2 and 0. The second nests under the first. The third pops
        // the second (2 >= 2) and also nests under the first. The fourth pops everything and
        // becomes a root.
        const qsizetype indent = item.capturedLength(1);
        while (!open.isEmpty() && open.last().first >= indent)
            open.removeLast();
        const std::optional<QUuid> parent = open.isEmpty() ? std::nullopt : std::optional(open.last().second);
        open.append({indent, MindMap::addChild(note.nodes, parent, plain(item.captured(3)))});
    });
    // A mind map without items still gets the node centralIdea() returns.
    if (note.nodes.isEmpty()) note.nodes = {centralIdea()};
}

QString firstLine(const QString& body) {
    for (const QString& line : body.split(u'\n'))
        if (!line.trimmed().isEmpty()) {
            const auto heading = headingLine().match(line);
            // The heading text comes back raw; the caller passes it through plain before
            // comparing.
            return heading.hasMatch() ? heading.captured(2) : line.trimmed();
        }
    return QString();
}

void readText(Note& note, const QString& body, const QString& title, const QFileInfo& file, double fontSize,
              bool exactLines) {
    StyledText text = MarkdownText::styled(body, fontSize, file.absolutePath(), exactLines);
    // Files from elsewhere that do not open with their title get it as the first line.
    if (!exactLines && !title.isEmpty() && !plain(firstLine(body)).startsWith(title)) {
        Attributes titleAttributes = TextConventions::bodyAttributes(fontSize);
        titleAttributes.font = TextConventions::titleFont(fontSize);
        StyledText titled(title + u'\n', titleAttributes);
        titled.append(text);
        text = titled;
    }
    const TextBody stored = TextBody::fromStyledText(text);
    // The styled text is stored in the first block, and the title is then taken from the note
    // itself.
    note.blocks.first().rtfd = stored.rtfd;
    note.blocks.first().preview = stored.preview;
    note.title = note.derivedTitle();
}

} // namespace

Note read(const QString& text, const QFileInfo& file, double fontSize) {
    const FrontMatter::Split split = FrontMatter::split(text);
    const FrontMatter& front = split.fields;
    const std::optional<NoteKind> kind = kindFromName(front.kind.toStdString());
    // Drawings come back as text notes linking their pictures.
    Note note(kind && *kind != NoteKind::drawing ? *kind : NoteKind::text);
    switch (note.kind) {
    case NoteKind::checklist:
        readChecklist(note, split.body);
        break;
    case NoteKind::board:
        readBoard(note, split.body);
        break;
    case NoteKind::mindmap:
        readMindMap(note, split.body);
        break;
    case NoteKind::text:
    case NoteKind::drawing:
        readText(note, split.body, front.title.isEmpty() ? file.completeBaseName() : front.title, file,
                 fontSize, kind.has_value());
        break;
    }
    // Readers that found no title heading fall back to the front-matter title, then to the file
    // name without its last suffix ("a.v2.md" gives "a.v2").
    if (note.title.isEmpty()) note.title = front.title.isEmpty() ? file.completeBaseName() : front.title;
    // Only an id that parses as a UUID replaces the new note's id. sourceID keeps the raw id
    // string, or the file URL when there is none.
    if (const QUuid id(front.id); !id.isNull()) note.id = id;
    note.sourceID = front.id.isEmpty() ? QUrl::fromLocalFile(file.absoluteFilePath()).toString() : front.id;
    // A copied file is born after it was last changed; the earlier time is the note's.
    const QDateTime born = file.birthTime().isValid() ? std::min(file.birthTime(), file.lastModified())
                                                      : file.lastModified();
    // Dates in the front matter take precedence over the file times.
    note.created = front.created.value_or(Dates::fromDateTime(born));
    note.updated = front.updated.value_or(Dates::fromDateTime(file.lastModified()));
    note.pinned = front.pinned;
    return note;
}

} // namespace nimbral::MarkdownNote
