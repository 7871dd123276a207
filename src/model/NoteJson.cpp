#include "model/NoteJson.h"

#include "model/Base64.h"
#include "model/JsonWriter.h"
#include "model/Uuid.h"

#include <cmath>
#include <simdjson.h>

namespace nimbral::NoteJson {
namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

struct DecodeError {
    QString description;
};

[[noreturn]] void fail(std::string_view key, const char* problem) {
    throw DecodeError{
        QStringLiteral("\"%1\": %2")
            .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QString::fromLatin1(problem))};
}

// Decoders of one value each; `key` only names the value in an error.

object objectValue(element value, std::string_view key) {
    object result;
    if (value.get(result)) fail(key, "not an object");
    return result;
}

array arrayValue(element value, std::string_view key) {
    array result;
    if (value.get(result)) fail(key, "not an array");
    return result;
}

std::string_view utf8Value(element value, std::string_view key) {
    std::string_view text;
    if (value.get(text)) fail(key, "not a string");
    return text;
}

QString stringValue(element value, std::string_view key) {
    const std::string_view text = utf8Value(value, key);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool boolValue(element value, std::string_view key) {
    bool result;
    if (value.get(result)) fail(key, "not a boolean");
    return result;
}

double doubleValue(element value, std::string_view key) {
    switch (value.type()) {
    case element_type::DOUBLE:
        return double(value.get_double());
    case element_type::INT64:
        return double(int64_t(value.get_int64()));
    case element_type::UINT64:
        return double(uint64_t(value.get_uint64()));
    default:
        fail(key, "not a number");
    }
}

qint64 integerValue(element value, std::string_view key) {
    switch (value.type()) {
    case element_type::INT64:
        return int64_t(value.get_int64());
    case element_type::DOUBLE: {
        // A whole number written with a fraction is still an integer; anything else is not.
        const double number = value.get_double();
        if (number == std::trunc(number) && std::abs(number) < 9.2e18) return qint64(number);
        fail(key, "not an integer");
    }
    default:
        fail(key, "not an integer");
    }
}

QUuid uuidValue(element value, std::string_view key) {
    const auto id = parseUuid(utf8Value(value, key));
    if (!id) fail(key, "not a UUID");
    return *id;
}

QByteArray bytesValue(element value, std::string_view key) {
    auto bytes = Base64::decode(utf8Value(value, key));
    if (!bytes) fail(key, "not Base64");
    return std::move(*bytes);
}

template <class T, class Decode> QList<T> listValue(element value, std::string_view key, Decode decode) {
    const array items = arrayValue(value, key);
    QList<T> list;
    list.reserve(qsizetype(items.size()));
    for (element item : items)
        list.append(decode(item, key));
    return list;
}

// Reads a key when present; a missing key is not an error here.
template <class Read> bool readIf(object obj, std::string_view key, Read read) {
    element value;
    if (obj.at_key(key).get(value)) return false;
    read(value, key);
    return true;
}

template <class Read> void readRequired(object obj, std::string_view key, Read read) {
    if (!readIf(obj, key, read)) fail(key, "missing");
}

ChecklistItem checklistItemValue(element value, std::string_view key) {
    const object obj = objectValue(value, key);
    ChecklistItem item;
    readRequired(obj, "id", [&](element v, auto k) { item.id = uuidValue(v, k); });
    readRequired(obj, "text", [&](element v, auto k) { item.text = stringValue(v, k); });
    readRequired(obj, "done", [&](element v, auto k) { item.done = boolValue(v, k); });
    return item;
}

BoardCard boardCardValue(element value, std::string_view key) {
    const object obj = objectValue(value, key);
    BoardCard card;
    readRequired(obj, "id", [&](element v, auto k) { card.id = uuidValue(v, k); });
    readRequired(obj, "text", [&](element v, auto k) { card.text = stringValue(v, k); });
    readRequired(obj, "colorIndex", [&](element v, auto k) { card.colorIndex = integerValue(v, k); });
    return card;
}

BoardColumn boardColumnValue(element value, std::string_view key) {
    const object obj = objectValue(value, key);
    BoardColumn column;
    readRequired(obj, "id", [&](element v, auto k) { column.id = uuidValue(v, k); });
    readRequired(obj, "title", [&](element v, auto k) { column.title = stringValue(v, k); });
    readRequired(obj, "cards",
                 [&](element v, auto k) { column.cards = listValue<BoardCard>(v, k, boardCardValue); });
    return column;
}

MindNode mindNodeValue(element value, std::string_view key) {
    const object obj = objectValue(value, key);
    MindNode node;
    readRequired(obj, "id", [&](element v, auto k) { node.id = uuidValue(v, k); });
    readRequired(obj, "text", [&](element v, auto k) { node.text = stringValue(v, k); });
    readRequired(obj, "x", [&](element v, auto k) { node.x = doubleValue(v, k); });
    readRequired(obj, "y", [&](element v, auto k) { node.y = doubleValue(v, k); });
    readIf(obj, "parent", [&](element v, auto k) { node.parent = uuidValue(v, k); });
    readRequired(obj, "colorIndex", [&](element v, auto k) { node.colorIndex = integerValue(v, k); });
    return node;
}

Point pointValue(element value, std::string_view key) {
    const array pair = arrayValue(value, key);
    if (pair.size() != 2) fail(key, "not a point");
    return {doubleValue(pair.at(0).value_unsafe(), key), doubleValue(pair.at(1).value_unsafe(), key)};
}

RGBA rgbaValue(element value, std::string_view key) {
    const object obj = objectValue(value, key);
    RGBA color;
    readRequired(obj, "r", [&](element v, auto k) { color.r = doubleValue(v, k); });
    readRequired(obj, "g", [&](element v, auto k) { color.g = doubleValue(v, k); });
    readRequired(obj, "b", [&](element v, auto k) { color.b = doubleValue(v, k); });
    readRequired(obj, "a", [&](element v, auto k) { color.a = doubleValue(v, k); });
    return color;
}

Stroke strokeValue(element value, std::string_view key) {
    const object obj = objectValue(value, key);
    Stroke stroke;
    readRequired(obj, "id", [&](element v, auto k) { stroke.id = uuidValue(v, k); });
    readRequired(obj, "points",
                 [&](element v, auto k) { stroke.points = listValue<Point>(v, k, pointValue); });
    readRequired(obj, "color", [&](element v, auto k) { stroke.color = rgbaValue(v, k); });
    readRequired(obj, "width", [&](element v, auto k) { stroke.width = doubleValue(v, k); });
    readRequired(obj, "highlighter", [&](element v, auto k) { stroke.highlighter = boolValue(v, k); });
    return stroke;
}

// The content keys that blocks and single-kind notes share, each optional with an empty default.
template <class Record> void readContent(object obj, Record& record) {
    readIf(obj, "rtfd", [&](element v, auto k) { record.rtfd = bytesValue(v, k); });
    readIf(obj, "preview", [&](element v, auto k) { record.preview = stringValue(v, k); });
    readIf(obj, "checklist",
           [&](element v, auto k) { record.checklist = listValue<ChecklistItem>(v, k, checklistItemValue); });
    readIf(obj, "hideCompleted", [&](element v, auto k) { record.hideCompleted = boolValue(v, k); });
    readIf(obj, "columns",
           [&](element v, auto k) { record.columns = listValue<BoardColumn>(v, k, boardColumnValue); });
    readIf(obj, "nodes", [&](element v, auto k) { record.nodes = listValue<MindNode>(v, k, mindNodeValue); });
    readIf(obj, "strokes", [&](element v, auto k) { record.strokes = listValue<Stroke>(v, k, strokeValue); });
    readIf(obj, "showGrid", [&](element v, auto k) { record.showGrid = boolValue(v, k); });
}

NoteKind kindValue(element value, std::string_view key) {
    const auto kind = kindFromName(utf8Value(value, key));
    if (!kind) fail(key, "not a kind of note");
    return *kind;
}

Block blockValue(element value, std::string_view key) {
    const object obj = objectValue(value, key);
    Block block;
    if (!readIf(obj, "id", [&](element v, auto k) { block.id = uuidValue(v, k); }))
        block.id = QUuid::createUuid();
    readIf(obj, "kind", [&](element v, auto k) { block.kind = kindValue(v, k); });
    readContent(obj, block);
    readIf(obj, "height", [&](element v, auto k) { block.height = doubleValue(v, k); });
    return block;
}

Note noteValue(element value, std::string_view key, Date now) {
    const object obj = objectValue(value, key);
    Note note;
    readRequired(obj, "id", [&](element v, auto k) { note.id = uuidValue(v, k); });
    readRequired(obj, "kind", [&](element v, auto k) { note.kind = kindValue(v, k); });
    readIf(obj, "title", [&](element v, auto k) { note.title = stringValue(v, k); });
    note.created = note.updated = now;
    readIf(obj, "created", [&](element v, auto k) { note.created = doubleValue(v, k); });
    readIf(obj, "updated", [&](element v, auto k) { note.updated = doubleValue(v, k); });
    readIf(obj, "pinned", [&](element v, auto k) { note.pinned = boolValue(v, k); });
    readIf(obj, "folderID", [&](element v, auto k) { note.folderID = uuidValue(v, k); });
    readIf(obj, "titleMigrated", [&](element v, auto k) { note.titleMigrated = boolValue(v, k); });
    readIf(obj, "sourceID", [&](element v, auto k) { note.sourceID = stringValue(v, k); });
    readIf(obj, "blocks", [&](element v, auto k) { note.blocks = listValue<Block>(v, k, blockValue); });
    readContent(obj, note);
    return note;
}

Folder folderValue(element value, std::string_view key) {
    const object obj = objectValue(value, key);
    Folder folder;
    readRequired(obj, "id", [&](element v, auto k) { folder.id = uuidValue(v, k); });
    readRequired(obj, "name", [&](element v, auto k) { folder.name = stringValue(v, k); });
    readIf(obj, "parent", [&](element v, auto k) { folder.parent = uuidValue(v, k); });
    readRequired(obj, "colorIndex", [&](element v, auto k) { folder.colorIndex = integerValue(v, k); });
    readRequired(obj, "expanded", [&](element v, auto k) { folder.expanded = boolValue(v, k); });
    return folder;
}

template <class T, class Decode>
Decoded<QList<T>> decodeFile(const QByteArray& bytes, const char* what, Decode decode) {
    simdjson::dom::parser parser;
    const bool padded = bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    element root;
    if (const auto error = parser.parse(bytes.constData(), size_t(bytes.size()), !padded).get(root))
        return {std::nullopt, QString::fromUtf8(simdjson::error_message(error))};
    try {
        const array items = arrayValue(root, what);
        QList<T> list;
        list.reserve(qsizetype(items.size()));
        qsizetype index = 0;
        for (element item : items) {
            try {
                list.append(decode(item));
            } catch (const DecodeError& error) {
                throw DecodeError{QStringLiteral("%1 %2: %3")
                                      .arg(QString::fromLatin1(what))
                                      .arg(index)
                                      .arg(error.description)};
            }
            ++index;
        }
        return {std::move(list), {}};
    } catch (const DecodeError& error) {
        return {std::nullopt, error.description};
    }
}

// Encoders, in the records' declaration order.

void writeUuid(JsonWriter& json, const QUuid& id) {
    QByteArray text;
    text.reserve(38);
    text.append('"');
    appendUuid(text, id);
    text.append('"');
    json.raw(std::string_view(text.constData(), size_t(text.size())));
}

template <class T, class Write> void writeList(JsonWriter& json, const QList<T>& list, Write write) {
    json.raw('[');
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) json.raw(',');
        write(json, list[i]);
    }
    json.raw(']');
}

void writeChecklistItem(JsonWriter& json, const ChecklistItem& item) {
    json.raw('{');
    json.key("id", true);
    writeUuid(json, item.id);
    json.key("text");
    json.string(item.text);
    json.key("done");
    json.boolean(item.done);
    json.raw('}');
}

void writeBoardCard(JsonWriter& json, const BoardCard& card) {
    json.raw('{');
    json.key("id", true);
    writeUuid(json, card.id);
    json.key("text");
    json.string(card.text);
    json.key("colorIndex");
    json.integer(card.colorIndex);
    json.raw('}');
}

void writeBoardColumn(JsonWriter& json, const BoardColumn& column) {
    json.raw('{');
    json.key("id", true);
    writeUuid(json, column.id);
    json.key("title");
    json.string(column.title);
    json.key("cards");
    writeList(json, column.cards, writeBoardCard);
    json.raw('}');
}

void writeMindNode(JsonWriter& json, const MindNode& node) {
    json.raw('{');
    json.key("id", true);
    writeUuid(json, node.id);
    json.key("text");
    json.string(node.text);
    json.key("x");
    json.number(node.x);
    json.key("y");
    json.number(node.y);
    if (node.parent) {
        json.key("parent");
        writeUuid(json, *node.parent);
    }
    json.key("colorIndex");
    json.integer(node.colorIndex);
    json.raw('}');
}

void writePoint(JsonWriter& json, const Point& point) {
    json.raw('[');
    json.number(point.x);
    json.raw(',');
    json.number(point.y);
    json.raw(']');
}

void writeStroke(JsonWriter& json, const Stroke& stroke) {
    json.raw('{');
    json.key("id", true);
    writeUuid(json, stroke.id);
    json.key("points");
    writeList(json, stroke.points, writePoint);
    json.key("color");
    json.raw('{');
    json.key("r", true);
    json.number(stroke.color.r);
    json.key("g");
    json.number(stroke.color.g);
    json.key("b");
    json.number(stroke.color.b);
    json.key("a");
    json.number(stroke.color.a);
    json.raw('}');
    json.key("width");
    json.number(stroke.width);
    json.key("highlighter");
    json.boolean(stroke.highlighter);
    json.raw('}');
}

template <class Record> void writeContent(JsonWriter& json, const Record& record) {
    if (record.rtfd) {
        json.key("rtfd");
        json.base64(*record.rtfd);
    }
    json.key("preview");
    json.string(record.preview);
    json.key("checklist");
    writeList(json, record.checklist, writeChecklistItem);
    json.key("hideCompleted");
    json.boolean(record.hideCompleted);
    json.key("columns");
    writeList(json, record.columns, writeBoardColumn);
    json.key("nodes");
    writeList(json, record.nodes, writeMindNode);
    json.key("strokes");
    writeList(json, record.strokes, writeStroke);
    json.key("showGrid");
    json.boolean(record.showGrid);
}

void writeKind(JsonWriter& json, NoteKind kind) {
    json.string(kindName(kind));
}

void writeBlock(JsonWriter& json, const Block& block) {
    json.raw('{');
    json.key("id", true);
    writeUuid(json, block.id);
    json.key("kind");
    writeKind(json, block.kind);
    writeContent(json, block);
    json.key("height");
    json.number(block.height);
    json.raw('}');
}

void writeNote(JsonWriter& json, const Note& note) {
    json.raw('{');
    json.key("id", true);
    writeUuid(json, note.id);
    json.key("kind");
    writeKind(json, note.kind);
    json.key("title");
    json.string(note.title);
    json.key("created");
    json.number(note.created);
    json.key("updated");
    json.number(note.updated);
    json.key("pinned");
    json.boolean(note.pinned);
    if (note.folderID) {
        json.key("folderID");
        writeUuid(json, *note.folderID);
    }
    json.key("titleMigrated");
    json.boolean(note.titleMigrated);
    if (note.sourceID) {
        json.key("sourceID");
        json.string(*note.sourceID);
    }
    json.key("blocks");
    writeList(json, note.blocks, writeBlock);
    writeContent(json, note);
    json.raw('}');
}

void writeFolder(JsonWriter& json, const Folder& folder) {
    json.raw('{');
    json.key("id", true);
    writeUuid(json, folder.id);
    json.key("name");
    json.string(folder.name);
    if (folder.parent) {
        json.key("parent");
        writeUuid(json, *folder.parent);
    }
    json.key("colorIndex");
    json.integer(folder.colorIndex);
    json.key("expanded");
    json.boolean(folder.expanded);
    json.raw('}');
}

} // namespace

Decoded<QList<Note>> decodeNotes(const QByteArray& bytes) {
    const Date now = Dates::now();
    return decodeFile<Note>(bytes, "note", [now](element item) { return noteValue(item, "note", now); });
}

Decoded<QList<Folder>> decodeFolders(const QByteArray& bytes) {
    return decodeFile<Folder>(bytes, "folder", [](element item) { return folderValue(item, "folder"); });
}

QByteArray encodeNote(const Note& note) {
    QByteArray out;
    JsonWriter json(out);
    writeNote(json, note);
    return out;
}

QByteArray encodeNotes(const QList<Note>& notes) {
    QByteArray out;
    JsonWriter json(out);
    writeList(json, notes, writeNote);
    return out;
}

QByteArray encodeFolders(const QList<Folder>& folders) {
    QByteArray out;
    JsonWriter json(out);
    writeList(json, folders, writeFolder);
    return out;
}

} // namespace nimbral::NoteJson
