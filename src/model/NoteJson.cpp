#include "model/NoteJson.h"

#include "base/Base64.h"
#include "base/JsonWriter.h"
#include "model/Uuid.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <simdjson.h>
#include <span>
#include <thread>
#include <vector>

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

// Each record's fields, in declaration order, visited the same way for reading and writing, so the
// two directions cannot drift apart. A visitor gets the key, the member and how a missing key is read.
enum class Presence { required, optional, freshIfMissing };

template <class R, class V> void visitChecklistItem(R& item, V&& visit) {
    visit("id", item.id, Presence::required);
    visit("text", item.text, Presence::required);
    visit("done", item.done, Presence::required);
}

template <class R, class V> void visitCard(R& card, V&& visit) {
    visit("id", card.id, Presence::required);
    visit("text", card.text, Presence::required);
    visit("colorIndex", card.colorIndex, Presence::required);
}

template <class R, class V> void visitColumn(R& column, V&& visit) {
    visit("id", column.id, Presence::required);
    visit("title", column.title, Presence::required);
    visit("cards", column.cards, Presence::required);
}

template <class R, class V> void visitNode(R& node, V&& visit) {
    visit("id", node.id, Presence::required);
    visit("text", node.text, Presence::required);
    visit("x", node.x, Presence::required);
    visit("y", node.y, Presence::required);
    visit("parent", node.parent, Presence::optional);
    visit("colorIndex", node.colorIndex, Presence::required);
}

template <class R, class V> void visitColor(R& color, V&& visit) {
    visit("r", color.r, Presence::required);
    visit("g", color.g, Presence::required);
    visit("b", color.b, Presence::required);
    visit("a", color.a, Presence::required);
}

template <class R, class V> void visitStroke(R& stroke, V&& visit) {
    visit("id", stroke.id, Presence::required);
    visit("points", stroke.points, Presence::required);
    visit("color", stroke.color, Presence::required);
    visit("width", stroke.width, Presence::required);
    visit("highlighter", stroke.highlighter, Presence::required);
}

// The content keys that blocks and single-kind notes share, each with an empty default.
template <class R, class V> void visitContent(R& record, V&& visit) {
    visit("rtfd", record.rtfd, Presence::optional);
    visit("preview", record.preview, Presence::optional);
    visit("checklist", record.checklist, Presence::optional);
    visit("hideCompleted", record.hideCompleted, Presence::optional);
    visit("columns", record.columns, Presence::optional);
    visit("nodes", record.nodes, Presence::optional);
    visit("strokes", record.strokes, Presence::optional);
    visit("showGrid", record.showGrid, Presence::optional);
}

template <class R, class V> void visitBlock(R& block, V&& visit) {
    visit("id", block.id, Presence::freshIfMissing);
    visit("kind", block.kind, Presence::optional);
    visitContent(block, visit);
    visit("height", block.height, Presence::optional);
}

template <class R, class V> void visitNote(R& note, V&& visit) {
    visit("id", note.id, Presence::required);
    visit("kind", note.kind, Presence::required);
    visit("title", note.title, Presence::optional);
    visit("created", note.created, Presence::optional);
    visit("updated", note.updated, Presence::optional);
    visit("pinned", note.pinned, Presence::optional);
    visit("folderID", note.folderID, Presence::optional);
    visit("titleMigrated", note.titleMigrated, Presence::optional);
    visit("sourceID", note.sourceID, Presence::optional);
    visit("blocks", note.blocks, Presence::optional);
    visitContent(note, visit);
}

template <class R, class V> void visitFolder(R& folder, V&& visit) {
    visit("id", folder.id, Presence::required);
    visit("name", folder.name, Presence::required);
    visit("parent", folder.parent, Presence::optional);
    visit("colorIndex", folder.colorIndex, Presence::required);
    visit("expanded", folder.expanded, Presence::required);
}

// Which field list a record has; plain values have none.
template <class R, class V> void visitRecord(R& r, V&& v) {
    using T = std::remove_const_t<R>;
    if constexpr (std::is_same_v<T, ChecklistItem>)
        visitChecklistItem(r, v);
    else if constexpr (std::is_same_v<T, BoardCard>)
        visitCard(r, v);
    else if constexpr (std::is_same_v<T, BoardColumn>)
        visitColumn(r, v);
    else if constexpr (std::is_same_v<T, MindNode>)
        visitNode(r, v);
    else if constexpr (std::is_same_v<T, RGBA>)
        visitColor(r, v);
    else if constexpr (std::is_same_v<T, Stroke>)
        visitStroke(r, v);
    else if constexpr (std::is_same_v<T, Block>)
        visitBlock(r, v);
    else if constexpr (std::is_same_v<T, Note>)
        visitNote(r, v);
    else
        visitFolder(r, v);
}

template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<QList<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

NoteKind kindValue(element value, std::string_view key) {
    const auto kind = kindFromName(utf8Value(value, key));
    if (!kind) fail(key, "not a kind of note");
    return *kind;
}

Point pointValue(element value, std::string_view key) {
    const array pair = arrayValue(value, key);
    if (pair.size() != 2) fail(key, "not a point");
    return {doubleValue(pair.at(0).value_unsafe(), key), doubleValue(pair.at(1).value_unsafe(), key)};
}

template <class T> void readRecord(element value, std::string_view key, T& record);

// Reads one value of the member's type.
template <class T> void readValue(element value, std::string_view key, T& out) {
    if constexpr (std::is_same_v<T, QUuid>)
        out = uuidValue(value, key);
    else if constexpr (std::is_same_v<T, QString>)
        out = stringValue(value, key);
    else if constexpr (std::is_same_v<T, bool>)
        out = boolValue(value, key);
    else if constexpr (std::is_same_v<T, qint64>)
        out = integerValue(value, key);
    else if constexpr (std::is_same_v<T, double>)
        out = doubleValue(value, key);
    else if constexpr (std::is_same_v<T, QByteArray>)
        out = bytesValue(value, key);
    else if constexpr (std::is_same_v<T, NoteKind>)
        out = kindValue(value, key);
    else if constexpr (std::is_same_v<T, Point>)
        out = pointValue(value, key);
    else if constexpr (IsList<T>::value) {
        const array items = arrayValue(value, key);
        out.clear();
        out.reserve(qsizetype(items.size()));
        for (element item : items)
            readValue(item, key, out.emplace_back());
    } else
        readRecord(value, key, out);
}

template <class T> void readRecord(element value, std::string_view key, T& record) {
    const object obj = objectValue(value, key);
    visitRecord(record, [&](std::string_view name, auto& member, Presence presence) {
        using Member = std::decay_t<decltype(member)>;
        element field;
        if (obj.at_key(name).get(field)) {
            if (presence == Presence::required) fail(name, "missing");
            if constexpr (std::is_same_v<Member, QUuid>)
                if (presence == Presence::freshIfMissing) member = QUuid::createUuid();
            return;
        }
        if constexpr (IsOptional<Member>::value)
            readValue(field, name, member.emplace());
        else
            readValue(field, name, member);
    });
}

template <class T> struct DecodedRange {
    QList<T> list;
    std::optional<QString> error; // the first bad item's, decoding stops there
};

template <class T, class Decode>
DecodedRange<T> decodeRange(std::span<const element> items, size_t firstIndex, const char* what,
                            const Decode& decode) {
    DecodedRange<T> out;
    out.list.reserve(qsizetype(items.size()));
    size_t index = firstIndex;
    for (const element item : items) {
        try {
            out.list.append(decode(item));
        } catch (const DecodeError& error) {
            out.error =
                QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(what)).arg(index).arg(error.description);
            break;
        }
        ++index;
    }
    return out;
}

// Items decode independently, so a long file is shared out in ranges among the cores; the ranges
// are joined in order and the error of the first bad item is the one reported, as in one pass.
constexpr size_t itemsPerThread = 1000;

template <class T, class Decode>
Decoded<QList<T>> decodeFile(const QByteArray& bytes, const char* what, Decode decode) {
    simdjson::dom::parser parser;
    const bool padded = bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    element root;
    if (const auto error = parser.parse(bytes.constData(), size_t(bytes.size()), !padded).get(root))
        return {std::nullopt, QString::fromUtf8(simdjson::error_message(error))};
    array items;
    try {
        items = arrayValue(root, what);
    } catch (const DecodeError& error) {
        return {std::nullopt, error.description};
    }
    const std::vector<element> all(items.begin(), items.end());
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t ranges = std::clamp<size_t>(all.size() / itemsPerThread, 1, cores);
    const size_t rangeSize = (all.size() + ranges - 1) / ranges;
    const auto decodePart = [&](size_t part) {
        const size_t first = std::min(part * rangeSize, all.size());
        return decodeRange<T>(std::span(all).subspan(first, std::min(rangeSize, all.size() - first)), first,
                              what, decode);
    };
    std::vector<std::future<DecodedRange<T>>> others;
    for (size_t part = 1; part < ranges; ++part)
        // A range that gets no thread of its own (none left to start) is decoded here when joined.
        others.push_back(std::async(std::launch::async | std::launch::deferred, decodePart, part));
    DecodedRange<T> joined = decodePart(0);
    joined.list.reserve(qsizetype(all.size()));
    for (auto& other : others) {
        if (joined.error) break;
        DecodedRange<T> part = other.get();
        joined.list.append(std::move(part.list));
        joined.error = std::move(part.error);
    }
    if (joined.error) return {std::nullopt, *joined.error};
    return {std::move(joined.list), {}};
}

// Encoders, driven by the same field lists.

template <class T> void writeValue(JsonWriter& json, const T& value);

template <class T> void writeRecord(JsonWriter& json, const T& record) {
    json.raw('{');
    bool first = true;
    visitRecord(record, [&](std::string_view name, const auto& member, Presence) {
        if constexpr (IsOptional<std::decay_t<decltype(member)>>::value) {
            if (!member) return; // absent optionals are left out, never written as null
            json.key(name, first);
            writeValue(json, *member);
        } else {
            json.key(name, first);
            writeValue(json, member);
        }
        first = false;
    });
    json.raw('}');
}

template <class T> void writeValue(JsonWriter& json, const T& value) {
    if constexpr (std::is_same_v<T, QUuid>) {
        char text[uuidLength + 2];
        text[0] = text[uuidLength + 1] = '"';
        writeUuid(text + 1, value);
        json.raw(std::string_view(text, sizeof text));
    } else if constexpr (std::is_same_v<T, QString>)
        json.string(value);
    else if constexpr (std::is_same_v<T, bool>)
        json.boolean(value);
    else if constexpr (std::is_same_v<T, qint64>)
        json.integer(value);
    else if constexpr (std::is_same_v<T, double>)
        json.number(value);
    else if constexpr (std::is_same_v<T, QByteArray>)
        json.base64(value);
    else if constexpr (std::is_same_v<T, NoteKind>)
        json.string(kindName(value));
    else if constexpr (std::is_same_v<T, Point>) {
        json.raw('[');
        json.number(value.x);
        json.raw(',');
        json.number(value.y);
        json.raw(']');
    } else if constexpr (IsList<T>::value) {
        json.raw('[');
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (i > 0) json.raw(',');
            writeValue(json, value[i]);
        }
        json.raw(']');
    } else
        writeRecord(json, value);
}

} // namespace

Decoded<QList<Note>> decodeNotes(const QByteArray& bytes) {
    const Date now = Dates::now();
    return decodeFile<Note>(bytes, "note", [now](element item) {
        // A note without dates was made now, as far as anyone can tell.
        Note note;
        note.created = note.updated = now;
        readRecord(item, "note", note);
        return note;
    });
}

Decoded<QList<Folder>> decodeFolders(const QByteArray& bytes) {
    return decodeFile<Folder>(bytes, "folder", [](element item) {
        Folder folder;
        readRecord(item, "folder", folder);
        return folder;
    });
}

QByteArray encodeNote(const Note& note) {
    QByteArray out;
    appendNote(out, note);
    return out;
}

void appendNote(QByteArray& out, const Note& note) {
    JsonWriter json(out);
    writeValue(json, note);
}

QByteArray encodeNotes(const QList<Note>& notes) {
    QByteArray out;
    JsonWriter json(out);
    writeValue(json, notes);
    return out;
}

QByteArray encodeFolders(const QList<Folder>& folders) {
    QByteArray out;
    JsonWriter json(out);
    writeValue(json, folders);
    return out;
}

} // namespace nimbral::NoteJson
