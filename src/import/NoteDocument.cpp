/*
 * Decodes a Notes body from its protocol-buffer bytes. message descends to the nested document,
 * then parse reads the text field and each run. readRun reads a run's length, paragraph style,
 * check state, inline styles, link and attachment through small nested readers. Each reader
 * reports damage as false or nothing, and any damage anywhere rejects the whole document instead
 * of returning part of it.
 */
#include "import/NoteDocument.h"

#include "import/ProtobufReader.h"

#include <limits>

namespace nimbral {
namespace {

using Field = ProtobufReader::Field;
using WireType = ProtobufReader::WireType;

// The bytes of the last field `number` of a message, if it is length-delimited.
std::optional<QByteArrayView> message(QByteArrayView bytes, quint32 number) {
    ProtobufReader reader(bytes);
    std::optional<QByteArrayView> found;
    Field field;
    while (reader.next(field))
        if (field.number == number && field.type == WireType::bytes) found = field.bytes;
    if (reader.failed()) return std::nullopt;
    return found;
}

// Calls `each` with every field of a message; false when the message is damaged.
template <class Each> bool forEachField(QByteArrayView bytes, Each each) {
    ProtobufReader reader(bytes);
    Field field;
    while (reader.next(field))
        each(field);
    return !reader.failed();
}

QString utf8(QByteArrayView bytes) {
    return QString::fromUtf8(bytes);
}

bool readChecklist(QByteArrayView bytes, NoteDocument::Run& run) {
    return forEachField(bytes, [&](const Field& f) {
        if (f.number == 2 && f.type == WireType::varint) run.done = f.varint != 0;
    });
}

bool readParagraphStyle(QByteArrayView bytes, NoteDocument::Run& run) {
    bool sound = true;
    const bool read = forEachField(bytes, [&](const Field& f) {
        if (f.type == WireType::varint && f.number == 1)
            run.style = NoteDocument::Style(qint32(f.varint));
        else if (f.type == WireType::varint && f.number == 4)
            run.indent = int(qMin<quint64>(f.varint, 64));
        else if (f.type == WireType::bytes && f.number == 5)
            sound = readChecklist(f.bytes, run) && sound;
    });
    return read && sound;
}

bool readAttachment(QByteArrayView bytes, NoteDocument::Run& run) {
    return forEachField(bytes, [&](const Field& f) {
        if (f.number == 1 && f.type == WireType::bytes) run.attachment = utf8(f.bytes);
    });
}

std::optional<NoteDocument::Run> readRun(QByteArrayView bytes) {
    NoteDocument::Run run;
    bool sound = true;
    const bool read = forEachField(bytes, [&](const Field& f) {
        // Only a nonzero varint counts as on; an underline or strikethrough field of another type
        // reads as off.
        const bool on = f.type == WireType::varint && f.varint != 0;
        switch (f.number) {
        case 1:
            // The length must be a varint that fits an int; anything else rejects the run, and
            // with it the note.
            if (f.type != WireType::varint || f.varint > quint64(std::numeric_limits<int>::max()))
                sound = false;
            else
                run.length = int(f.varint);
            break;
        case 2:
            if (f.type == WireType::bytes) sound = readParagraphStyle(f.bytes, run) && sound;
            break;
        case 5:
            if (f.type == WireType::varint) {
                // Field 5 holds both styles: 1 is bold, 2 italic, 3 both; any other value leaves
                // both off.
                run.bold = f.varint == 1 || f.varint == 3;
                run.italic = f.varint == 2 || f.varint == 3;
            }
            break;
        case 6:
            run.underline = on;
            break;
        case 7:
            run.strikethrough = on;
            break;
        case 9:
            if (f.type == WireType::bytes) run.link = utf8(f.bytes);
            break;
        case 12:
            if (f.type == WireType::bytes) sound = readAttachment(f.bytes, run) && sound;
            break;
        default:
            break;
        }
    });
    if (!read || !sound) return std::nullopt;
    return run;
}

} // namespace

std::optional<NoteDocument> NoteDocument::parse(QByteArrayView bytes) {
    // The note sits in the document (field 3) of the root's field 2.
    std::optional<QByteArrayView> document = message(bytes, 2);
    if (document) document = message(*document, 3);
    if (!document) return std::nullopt;

    NoteDocument note;
    bool sound = true;
    qint64 covered = 0;
    const bool read = forEachField(*document, [&](const Field& f) {
        if (f.type != WireType::bytes) return;
        if (f.number == 2) {
            note.text = utf8(f.bytes);
        } else if (f.number == 5) {
            const std::optional<Run> run = readRun(f.bytes);
            if (!run)
                sound = false;
            else {
                // Lengths are summed in qint64 so the total cannot overflow. A total beyond the
                // text rejects the note, while a shorter one is allowed because the HTML writer
                // gives the rest a plain run.
                covered += run->length;
                note.runs.append(*run);
            }
        }
    });
    if (!read || !sound || covered > note.text.size()) return std::nullopt;
    return note;
}

} // namespace nimbral
