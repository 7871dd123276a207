/*
 * Converts between the exporter's JSON text and a list of AppleNotesFolder values. decode parses
 * with simdjson's DOM parser, then walks the root array through folder and note, whose helpers
 * field, text, number and get throw Malformed at the first missing key or wrongly typed value.
 * decode catches that and returns nothing, so one bad note discards the whole result. encode
 * writes the same shape back with JsonWriter, one object per folder with its notes array, using
 * the keys decode reads.
 */
#include "import/AppleNotesJson.h"

#include "base/JsonWriter.h"

#include <simdjson.h>

namespace nimbral::AppleNotesJson {
namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

// Thrown by the helpers below on any missing key or wrongly typed value; it never leaves decode,
// which turns it into nullopt.
struct Malformed {};

element field(const object& o, std::string_view key) {
    element value;
    if (o.at_key(key).get(value)) throw Malformed{};
    return value;
}

QString text(element value) {
    std::string_view s;
    if (value.get(s)) throw Malformed{};
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Accepts any JSON number, whether double, signed or unsigned integer, each converted to double,
// so a date written as 700000000 reads the same as 700000000.0.
double number(element value) {
    double d;
    if (value.is_double() && !value.get(d)) return d;
    int64_t i;
    if (value.is_int64() && !value.get(i)) return double(i);
    uint64_t u;
    if (value.is_uint64() && !value.get(u)) return double(u);
    throw Malformed{};
}

template <class T> T get(element value) {
    T result;
    if (value.get(result)) throw Malformed{};
    return result;
}

AppleNote note(element value) {
    const auto o = get<object>(value);
    return AppleNote{text(field(o, "id")),         text(field(o, "name")),
                     text(field(o, "body")),       number(field(o, "created")),
                     number(field(o, "modified")), get<bool>(field(o, "locked"))};
}

AppleNotesFolder folder(element value) {
    const auto o = get<object>(value);
    AppleNotesFolder f;
    f.id = text(field(o, "id"));
    f.name = text(field(o, "name"));
    element parent;
    // parent is the one optional key: missing or null leaves f.parent empty, while a present value
    // that is not a string still throws through text.
    if (!o.at_key("parent").get(parent) && !parent.is_null()) f.parent = text(parent);
    f.account = text(field(o, "account"));
    for (element n : get<array>(field(o, "notes")))
        f.notes.append(note(n));
    return f;
}

void writeNote(JsonWriter& w, const AppleNote& note) {
    w.raw('{');
    w.key("id", true);
    w.string(note.id);
    w.key("name");
    w.string(note.name);
    w.key("body");
    w.string(note.body);
    w.key("created");
    w.doubleNumber(note.created);
    w.key("modified");
    w.doubleNumber(note.modified);
    w.key("locked");
    w.boolean(note.locked);
    w.raw('}');
}

void writeFolder(JsonWriter& w, const AppleNotesFolder& folder) {
    w.raw('{');
    w.key("id", true);
    w.string(folder.id);
    w.key("name");
    w.string(folder.name);
    w.key("parent");
    // A folder without a parent writes JSON null, which decode reads back as no parent.
    if (folder.parent)
        w.string(*folder.parent);
    else
        w.raw("null");
    w.key("account");
    w.string(folder.account);
    w.key("notes");
    w.raw('[');
    for (qsizetype i = 0; i < folder.notes.size(); ++i) {
        if (i) w.raw(',');
        writeNote(w, folder.notes[i]);
    }
    w.raw("]}");
}

} // namespace

QByteArray encode(const QList<AppleNotesFolder>& folders) {
    QByteArray out;
    JsonWriter w(out);
    w.raw('[');
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (i) w.raw(',');
        writeFolder(w, folders[i]);
    }
    w.raw(']');
    return out;
}

std::optional<QList<AppleNotesFolder>> decode(const QByteArray& json) {
    simdjson::dom::parser parser;
    element root;
    // Text that is not valid JSON returns nothing before any folder is built.
    if (parser.parse(json.constData(), size_t(json.size())).get(root)) return std::nullopt;
    try {
        QList<AppleNotesFolder> folders;
        for (element f : get<array>(root))
            folders.append(folder(f));
        return folders;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

} // namespace nimbral::AppleNotesJson
