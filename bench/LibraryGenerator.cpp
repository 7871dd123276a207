/*
 * Generates seeded libraries of notes and folders for benchmarks and writes them as the program's
 * JSON files. All randomness goes through one Generator that wraps a QRandomGenerator, so a given
 * seed gives the same sizes, words and shapes. Ids come from QUuid::createUuid and differ on every
 * run. generateLibrary draws the folders first and then each note from that same generator, so
 * changing the folder count shifts every note drawn after it. writeLibrary encodes with NoteJson
 * and writes both files through AtomicFile.
 */
#include "LibraryGenerator.h"

#include "model/NoteJson.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QRandomGenerator>
#include <cmath>

namespace nimbral::bench {
namespace {

const QStringList words = {
    QStringLiteral("meeting"), QStringLiteral("project"),  QStringLiteral("groceries"),
    QStringLiteral("idea"),    QStringLiteral("review"),   QStringLiteral("budget"),
    QStringLiteral("travel"),  QStringLiteral("notes"),    QStringLiteral("design"),
    QStringLiteral("call"),    QStringLiteral("schedule"), QStringLiteral("draft"),
    QStringLiteral("the"),     QStringLiteral("and"),      QStringLiteral("with"),
    QStringLiteral("for"),     QStringLiteral("Ünïcode"),  QStringLiteral("日本語"),
    QStringLiteral("naïve"),   QStringLiteral("select"),
};

class Generator {
public:
    explicit Generator(quint32 seed)
        : m_random(seed) {}

    // bounded(low, high) excludes high, so the +1 makes both ends inclusive. For example,
    // between(0, 3) gives 0 to 3, and a test for 0 passes one time in four.
    int between(int low, int high) { return int(m_random.bounded(low, high + 1)); }
    // generateDouble lies in [0, 1), so the result is uniform in [low, high).
    double real(double low, double high) { return low + m_random.generateDouble() * (high - low); }
    // Most notes are short: sizes are spread evenly on a logarithmic scale.
    int logBetween(int low, int high) { return int(std::exp(real(std::log(low), std::log(high)))); }

    QString sentence(int wordCount) {
        QStringList picked;
        for (int i = 0; i < wordCount; ++i)
            picked.append(words[between(0, int(words.size()) - 1)]);
        return picked.join(u' ');
    }

    // Appends sentences of 4 to 14 words until the text is at least characters long, so it can
    // overshoot by one sentence. One sentence in four ends with a newline and the rest with a
    // space. A limit of zero or less returns an empty string.
    QString paragraphs(int characters) {
        QString text;
        while (text.size() < characters)
            text += sentence(between(4, 14)) + (between(0, 3) == 0 ? u'\n' : u' ');
        return text;
    }

    // Stands in for stored styled text: a control-word-heavy ASCII body of the requested size.
    QByteArray styledData(int bytes, const QString& plain) {
        QByteArray data = "rtfd\0\0\0\0{\\rtf1\\ansi\\ansicpg1252\\cocoartf2822 ";
        const QByteArray body = plain.toUtf8();
        // Each round appends control words, a 20 to 200 byte slice of the plain text's UTF-8 and a
        // line break. left() returns the whole body when it is shorter. truncate then cuts the
        // result to exactly bytes.
        while (data.size() < bytes) {
            data += "\\pard\\tx720\\f0\\fs26 \\cf0 ";
            data += body.left(between(20, 200));
            data += "\\\n";
        }
        data.truncate(bytes);
        return data;
    }

    Block textBlock() {
        Block block(BlockKind::text);
        // With a size of 3,000, the preview gets at least 1,000 characters and the styled data
        // exactly 3,000 bytes.
        const int size = logBetween(512, 20 * 1024);
        block.preview = paragraphs(size / 3);
        block.rtfd = styledData(size, block.preview);
        return block;
    }

    Stroke stroke() {
        Stroke stroke{
            QUuid::createUuid(), {}, {real(0, 1), real(0, 1), real(0, 1), 1}, real(1, 8), between(0, 5) == 0};
        double x = real(0, 800), y = real(0, 600);
        const int points = between(100, 400);
        for (int i = 0; i < points; ++i) {
            // A random walk in which each step is rounded to a quarter unit. For example, 1.37
            // becomes round(5.48) / 4 = 1.25. The walk can leave the 800 x 600 start area.
            x += std::round(real(-4, 4) * 4) / 4;
            y += std::round(real(-4, 4) * 4) / 4;
            stroke.points.append({x, y});
        }
        return stroke;
    }

    Note note(const QList<Folder>& folders) {
        // Out of 100 rolls: 70 text, 10 checklist, 8 board, 7 mind map and 5 drawing.
        const int roll = between(0, 99);
        const NoteKind kind = roll < 70   ? NoteKind::text
                              : roll < 80 ? NoteKind::checklist
                              : roll < 88 ? NoteKind::board
                              : roll < 95 ? NoteKind::mindmap
                                          : NoteKind::drawing;
        Note note(kind);
        note.created = real(600e6, 800e6);
        note.updated = note.created + real(0, 5e6);
        // between(0, 40) has 41 values, so one note in 41 is pinned.
        note.pinned = between(0, 40) == 0;
        // Four notes in five are filed. With no folders, every note stays unfiled.
        if (!folders.isEmpty() && between(0, 4) > 0)
            note.folderID = folders[between(0, int(folders.size()) - 1)].id;
        switch (kind) {
        case NoteKind::text: {
            note.blocks = {textBlock()};
            // Adds 0 to 3 extra blocks, so a note has 1 to 4 blocks. One extra in three is a
            // checklist block with a single unticked four-word item, and the others are text
            // blocks.
            for (int extra = between(0, 3); extra > 0; --extra) {
                note.blocks.append(between(0, 2) == 0 ? Block(BlockKind::checklist) : textBlock());
                if (note.blocks.last().kind == BlockKind::checklist)
                    note.blocks.last().checklist = {{QUuid::createUuid(), sentence(4), false}};
            }
            note.title = note.derivedTitle();
            break;
        }
        case NoteKind::checklist:
            for (int i = between(5, 30); i > 0; --i)
                note.checklist.append({QUuid::createUuid(), sentence(between(1, 6)), between(0, 1) == 1});
            break;
        case NoteKind::board:
            // Fills the columns a board Note starts with, giving each 0 to 8 cards whose last
            // field is 0 to 7.
            for (BoardColumn& column : note.columns)
                for (int i = between(0, 8); i > 0; --i)
                    column.cards.append({QUuid::createUuid(), sentence(between(2, 8)), between(0, 7)});
            break;
        case NoteKind::mindmap:
            // Each new node links to the id of a node already present, because the arguments are
            // read before the append. This needs the mind-map Note to start with at least one
            // node.
            for (int i = between(5, 40); i > 0; --i)
                note.nodes.append({QUuid::createUuid(), sentence(between(1, 3)), real(-500, 500),
                                   real(-500, 500), note.nodes[between(0, int(note.nodes.size()) - 1)].id,
                                   between(0, 7)});
            break;
        case NoteKind::drawing:
            for (int i = between(2, 12); i > 0; --i)
                note.strokes.append(stroke());
            break;
        }
        return note;
    }

    QList<Folder> folders(int count) {
        QList<Folder> list;
        // Parallel to list: the nesting level of each folder, with top level as 0.
        QList<int> depth;
        for (int i = 0; i < count; ++i) {
            Folder folder{QUuid::createUuid(),
                          sentence(between(1, 3)) + QStringLiteral(" %1").arg(i),
                          {},
                          between(0, 8),
                          between(0, 1) == 1};
            int level = 0;
            // One folder in four (and the first one) stays at top level. A chosen parent at level
            // 5 also leaves the child at top level, so levels run from 0 to 5. For example, a
            // parent at level 4 gives level 5.
            if (!list.isEmpty() && between(0, 3) > 0) {
                const int parent = between(0, int(list.size()) - 1);
                if (depth[parent] < 5) {
                    folder.parent = list[parent].id;
                    level = depth[parent] + 1;
                }
            }
            list.append(folder);
            depth.append(level);
        }
        return list;
    }

private:
    QRandomGenerator m_random;
};

} // namespace

Library generateLibrary(int noteCount, int folderCount, quint32 seed) {
    Generator generator(seed);
    Library library;
    library.folders = generator.folders(folderCount);
    library.notes.reserve(noteCount);
    for (int i = 0; i < noteCount; ++i)
        library.notes.append(generator.note(library.folders));
    return library;
}

QList<Folder> generateFolders(int count, quint32 seed) {
    return Generator(seed).folders(count);
}

QList<Stroke> spreadStrokes(int strokes, int pointsPerStroke, quint32 seed) {
    Generator generator(seed);
    QList<Stroke> drawing;
    for (int s = 0; s < strokes; ++s) {
        Stroke stroke{
            QUuid::createUuid(), {}, {generator.real(0, 1), 0.3, 0.6, 1}, generator.real(1, 6), false};
        for (int p = 0; p < pointsPerStroke; ++p)
            stroke.points.append({generator.real(0, 800), generator.real(0, 600)});
        drawing.append(stroke);
    }
    return drawing;
}

qint64 writeLibrary(const Library& library, const QString& folder) {
    QDir().mkpath(folder);
    const QByteArray notes = NoteJson::encodeNotes(library.notes);
    AtomicFile::write(folder + QStringLiteral("/notes.json"), notes);
    AtomicFile::write(folder + QStringLiteral("/folders.json"), NoteJson::encodeFolders(library.folders));
    // This is the size of the encoded notes only, not of folders.json.
    return notes.size();
}

} // namespace nimbral::bench
