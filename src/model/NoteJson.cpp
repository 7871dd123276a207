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

using simdjson::ondemand::array;
using simdjson::ondemand::document;
using simdjson::ondemand::json_type;
using simdjson::ondemand::number;
using simdjson::ondemand::number_type;
using simdjson::ondemand::object;
using simdjson::ondemand::parser;
using simdjson::ondemand::value;

struct DecodeError {
    QString description;
};

// Counts the values decoding made up for keys the file lacks where no fixed default exists (a fresh
// id, the present time), so that a record's JSON is known to be all of it or not.
thread_local quint64 madeUpValues = 0;

[[noreturn]] void fail(std::string_view key, const char* problem) {
    throw DecodeError{
        QStringLiteral("\"%1\": %2")
            .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QString::fromLatin1(problem))};
}

// A fault in the JSON itself, met while walking the value `key` names.
void check(simdjson::error_code error, std::string_view key) {
    if (error) fail(key, simdjson::error_message(error));
}

// Decoders of one value each; `key` only names the value in an error.

template <class T> T valueAs(simdjson::simdjson_result<T> result, std::string_view key, const char* problem) {
    T out;
    if (std::move(result).get(out)) fail(key, problem);
    return out;
}

object objectValue(value value, std::string_view key) {
    return valueAs(value.get_object(), key, "not an object");
}

array arrayValue(value value, std::string_view key) {
    return valueAs(value.get_array(), key, "not an array");
}

std::string_view utf8Value(value value, std::string_view key) {
    return valueAs(value.get_string(), key, "not a string");
}

QString stringValue(value value, std::string_view key) {
    const std::string_view text = utf8Value(value, key);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool boolValue(value value, std::string_view key) {
    return valueAs(value.get_bool(), key, "not a boolean");
}

double doubleValue(value value, std::string_view key) {
    return valueAs(value.get_double(), key, "not a number");
}

qint64 integerValue(value value, std::string_view key) {
    number result = valueAs(value.get_number(), key, "not an integer");
    switch (result.get_number_type()) {
    case number_type::signed_integer:
        return result.get_int64();
    case number_type::floating_point_number: {
        // A whole number written with a fraction is still an integer; anything else is not.
        const double whole = result.get_double();
        if (whole == std::trunc(whole) && std::abs(whole) < 9.2e18) return qint64(whole);
        fail(key, "not an integer");
    }
    default:
        fail(key, "not an integer");
    }
}

QUuid uuidValue(value value, std::string_view key) {
    const auto id = parseUuid(utf8Value(value, key));
    if (!id) fail(key, "not a UUID");
    return *id;
}

// The characters of a JSON string as they stand in the file, or nothing when the token is not a
// string. The token runs from the opening quote to the next structural character, so trailing
// blanks are cut before the closing quote.
std::optional<std::string_view> rawStringContent(value value) {
    std::string_view token = value.raw_json_token();
    if (token.empty() || token.front() != '"') return std::nullopt;
    while (token.size() > 1 && token.back() != '"')
        token.remove_suffix(1);
    if (token.size() < 2) return std::nullopt;
    return token.substr(1, token.size() - 2);
}

// Base64 text as written: its only escape is the one of "/". Dropping those backslashes needs no
// general unescaping, so the text goes from the file's bytes to the decoder with one copy at most.
// Gives nothing when another escape appears, which the general path then reads.
std::optional<std::string_view> withoutSlashEscapes(std::string_view raw, std::string& scratch) {
    size_t backslash = raw.find('\\');
    if (backslash == std::string_view::npos) return raw;
    scratch.clear();
    size_t from = 0;
    while (backslash != std::string_view::npos) {
        if (backslash + 1 >= raw.size() || raw[backslash + 1] != '/') return std::nullopt;
        scratch.append(raw.substr(from, backslash - from));
        from = backslash + 1;
        backslash = raw.find('\\', backslash + 2);
    }
    scratch.append(raw.substr(from));
    return std::string_view(scratch);
}

QByteArray bytesValue(value value, std::string_view key) {
    thread_local std::string scratch;
    std::optional<std::string_view> text;
    if (const auto raw = rawStringContent(value)) text = withoutSlashEscapes(*raw, scratch);
    auto bytes = Base64::decode(text ? *text : utf8Value(value, key));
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

NoteKind kindValue(value value, std::string_view key) {
    const auto kind = kindFromName(utf8Value(value, key));
    if (!kind) fail(key, "not a kind of note");
    return *kind;
}

Point pointValue(value value, std::string_view key) {
    double coordinates[2];
    size_t count = 0;
    for (auto item : arrayValue(value, key)) {
        if (count == 2) fail(key, "not a point");
        check(item.error(), key);
        coordinates[count++] = doubleValue(item.value_unsafe(), key);
    }
    if (count != 2) fail(key, "not a point");
    return {coordinates[0], coordinates[1]};
}

template <class T> void readRecord(object record, std::string_view key, T& out);

// Reads one value of the member's type.
template <class T> void readValue(value value, std::string_view key, T& out) {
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
        out.clear();
        for (auto item : arrayValue(value, key)) {
            check(item.error(), key);
            readValue(item.value_unsafe(), key, out.emplace_back());
        }
    } else
        readRecord(objectValue(value, key), key, out);
}

// A value no member takes (an unknown key, a repeated one) is still walked to its last scalar, so
// broken JSON anywhere in a note fails the file as it would in a full parse.
void checkWellFormed(value value, std::string_view key) {
    json_type type;
    check(value.type().get(type), key);
    switch (type) {
    case json_type::array:
        for (auto item : arrayValue(value, key)) {
            check(item.error(), key);
            checkWellFormed(item.value_unsafe(), key);
        }
        break;
    case json_type::object:
        for (auto field : objectValue(value, key)) {
            check(field.error(), key);
            std::string_view name;
            check(field.value_unsafe().unescaped_key().get(name), key);
            checkWellFormed(field.value_unsafe().value(), key);
        }
        break;
    case json_type::number:
        valueAs(value.get_number(), key, "not a number");
        break;
    case json_type::string:
        utf8Value(value, key);
        break;
    case json_type::boolean:
        boolValue(value, key);
        break;
    case json_type::null:
        if (!valueAs(value.is_null(), key, "not null")) fail(key, "not null");
        break;
    }
}

// The fields are read in the order the file has them, each value once as it passes; a key the
// record does not know is only checked, and of a repeated key the first value counts.
template <class T> void readRecord(object record, std::string_view key, T& out) {
    quint32 seen = 0; // one bit per member, in declaration order
    for (auto field : record) {
        check(field.error(), key);
        std::string_view name;
        check(field.value_unsafe().unescaped_key().get(name), key);
        int index = 0;
        bool taken = false;
        visitRecord(out, [&](std::string_view memberName, auto& member, Presence) {
            const quint32 bit = 1u << index++;
            if (memberName != name || (seen & bit)) return;
            seen |= bit;
            taken = true;
            if constexpr (IsOptional<std::decay_t<decltype(member)>>::value)
                readValue(field.value_unsafe().value(), memberName, member.emplace());
            else
                readValue(field.value_unsafe().value(), memberName, member);
        });
        if (!taken) checkWellFormed(field.value_unsafe().value(), name);
    }
    int index = 0;
    visitRecord(out, [&](std::string_view memberName, auto& member, Presence presence) {
        if (seen & (1u << index++)) return;
        if (presence == Presence::required) fail(memberName, "missing");
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, QUuid>)
            if (presence == Presence::freshIfMissing) {
                member = QUuid::createUuid();
                ++madeUpValues;
            }
    });
}

template <class T> struct DecodedRange {
    QList<T> list;
    std::optional<QString> error; // the first bad item's, decoding stops there
    std::vector<size_t> madeUp;   // the items whose JSON lacks a value decoding made up
};

// One item of the file: its JSON text, empty when the item is not an object.
using ItemText = std::string_view;

// Each item is parsed on its own, so every range needs no more than its own parser and the file's
// bytes; `end` is where the padded buffer the items lie in ends.
template <class T, class Decode>
DecodedRange<T> decodeRange(std::span<const ItemText> items, const char* end, size_t firstIndex,
                            const char* what, const Decode& decode) {
    DecodedRange<T> out;
    out.list.reserve(qsizetype(items.size()));
    parser itemParser;
    size_t index = firstIndex;
    for (const ItemText item : items) {
        try {
            if (item.empty()) fail(what, "not an object");
            document doc;
            check(itemParser.iterate(item.data(), item.size(), size_t(end - item.data())).get(doc), what);
            object record;
            check(doc.get_object().get(record), what);
            const quint64 before = madeUpValues;
            out.list.append(decode(record));
            if (madeUpValues != before) out.madeUp.push_back(index);
        } catch (const DecodeError& error) {
            out.error =
                QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(what)).arg(index).arg(error.description);
            break;
        }
        ++index;
    }
    return out;
}

// Finds where each item of the file's array lies, walking the document's structure without reading
// any value. Gives the error that stops the walk, if any.
std::optional<QString> splitItems(parser& fileParser, const char* data, size_t size, size_t capacity,
                                  const char* what, std::vector<ItemText>& items) {
    document doc;
    if (const auto error = fileParser.iterate(data, size, capacity).get(doc))
        return QString::fromUtf8(simdjson::error_message(error));
    array all;
    if (doc.get_array().get(all))
        return QStringLiteral("\"%1\": not an array").arg(QString::fromLatin1(what));
    for (auto item : all) {
        value one;
        if (const auto error = item.get(one)) return QString::fromUtf8(simdjson::error_message(error));
        object record;
        ItemText text;
        if (one.get_object().get(record) == simdjson::SUCCESS) {
            if (const auto error = record.raw_json().get(text))
                return QString::fromUtf8(simdjson::error_message(error));
        }
        items.push_back(text);
    }
    // Past the array's end, the document has a location only when something follows it.
    if (doc.current_location().error() == simdjson::SUCCESS)
        return QString::fromUtf8(simdjson::error_message(simdjson::TRAILING_CONTENT));
    return std::nullopt;
}

// Items decode independently, so a long file is shared out in ranges among the cores; the ranges
// are joined in order and the error of the first bad item is the one reported, as in one pass.
constexpr size_t itemsPerThread = 1000;

template <class T, class Decode>
Decoded<QList<T>> decodeFile(const char* bytes, qsizetype byteCount, qsizetype readable, const char* what,
                             Decode decode, QList<JsonRange>* itemRanges = nullptr) {
    const size_t size = size_t(byteCount);
    const bool padded = readable - byteCount >= qsizetype(simdjson::SIMDJSON_PADDING);
    simdjson::padded_string copy;
    if (!padded) copy = simdjson::padded_string(bytes, size);
    const char* data = padded ? bytes : copy.data();
    const size_t capacity = padded ? size_t(readable) : size + simdjson::SIMDJSON_PADDING;

    std::vector<ItemText> all;
    {
        parser fileParser;
        if (auto error = splitItems(fileParser, data, size, capacity, what, all))
            return {std::nullopt, *error};
    }
    const char* end = data + capacity;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t ranges = std::clamp<size_t>(all.size() / itemsPerThread, 1, cores);
    const size_t rangeSize = (all.size() + ranges - 1) / ranges;
    const auto decodePart = [&](size_t part) {
        const size_t first = std::min(part * rangeSize, all.size());
        return decodeRange<T>(std::span(all).subspan(first, std::min(rangeSize, all.size() - first)), end,
                              first, what, decode);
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
        joined.madeUp.insert(joined.madeUp.end(), part.madeUp.begin(), part.madeUp.end());
    }
    if (joined.error) return {std::nullopt, *joined.error};
    if (itemRanges) {
        itemRanges->clear();
        itemRanges->reserve(qsizetype(all.size()));
        for (const ItemText item : all)
            itemRanges->append({qint64(item.data() - data), qint64(item.size())});
        for (const size_t index : joined.madeUp)
            (*itemRanges)[qsizetype(index)] = {};
    }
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

Decoded<QList<Note>> decodeNotes(const QByteArray& bytes, QList<JsonRange>* ranges) {
    return decodeNotes(bytes.constData(), bytes.size(), bytes.capacity(), ranges);
}

Decoded<QList<Note>> decodeNotes(const char* data, qsizetype size, qsizetype capacity,
                                 QList<JsonRange>* ranges) {
    const Date now = Dates::now();
    return decodeFile<Note>(
        data, size, capacity, "note",
        [now](object item) {
            // A note without dates was made now, as far as anyone can tell.
            Note note;
            note.created = note.updated = now;
            readRecord(item, "note", note);
            if (note.created == now || note.updated == now) ++madeUpValues;
            return note;
        },
        ranges);
}

Decoded<QList<Folder>> decodeFolders(const QByteArray& bytes) {
    return decodeFile<Folder>(bytes.constData(), bytes.size(), bytes.capacity(), "folder", [](object item) {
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
