/*
 * Builds the JSON schemas for the organizer's three requests and reads the model's answers to them
 * with simdjson. Each reader keeps its parser local and copies every string into a Qt string
 * before returning, since the parsed elements point into that parser. readNoteTopics and
 * readFolderIdeas refuse a whole answer over one bad item, while readResult drops bad items one by
 * one.
 */
#include "organize/GuidedAnswers.h"

#include "base/JsonWriter.h"

#include <simdjson.h>

namespace nimbral::GuidedAnswers {
namespace {

using simdjson::dom::array;
using simdjson::dom::element;

// simdjson's get returns an error code that is non-zero on failure, so a true condition here means
// the text is not JSON.
std::optional<element> parsed(simdjson::dom::parser& parser, const QByteArray& json) {
    element root;
    if (parser.parse(json.constData(), size_t(json.size())).get(root)) return std::nullopt;
    return root;
}

// Gives nothing when the text failed to parse, the key is missing or its value is not an array.
std::optional<array> arrayAt(const std::optional<element>& root, const char* key) {
    array list;
    if (!root || (*root)[key].get(list)) return std::nullopt;
    return list;
}

std::optional<QString> stringAt(element object, const char* key) {
    std::string_view text;
    if (object[key].get(text)) return std::nullopt;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

const GuidedSchema& noteTopicsSchema() {
    // Built once on first use and kept for the rest of the program, so callers may hold the
    // returned reference.
    static const GuidedSchema schema{
        QStringLiteral("NoteTopics"),
        R"({"title":"NoteTopics","type":"object","properties":{"topics":{"type":"array","items":{)"
        R"("title":"NoteTopic","type":"object","properties":{)"
        R"("number":{"type":"integer","description":"The number in front of the note"},)"
        R"("topic":{"type":"string","description":"A broad category of one or two words"}},)"
        R"("required":["number","topic"],"additionalProperties":false}}},)"
        R"("required":["topics"],"additionalProperties":false})"};
    return schema;
}

const GuidedSchema& folderIdeasSchema() {
    static const GuidedSchema schema{
        QStringLiteral("FolderIdeas"),
        R"({"title":"FolderIdeas","type":"object","properties":{"folders":{"type":"array",)"
        R"("items":{"type":"string"},"description":"Folder names, one to three words each"}},)"
        R"("required":["folders"],"additionalProperties":false})"};
    return schema;
}

GuidedSchema resultSchema(const QStringList& folders) {
    // The folder names become the enum of the "folder" property, so an answer that keeps to the
    // schema can name only those folders.
    QByteArray json(R"({"title":"Result","type":"object","properties":{"items":{"type":"array","items":{)"
                    R"("title":"Item","type":"object","properties":{)"
                    R"("topic":{"type":"string","description":"The topic, copied from the list"},)"
                    R"("folder":{"title":"Folder","type":"string","enum":[)");
    JsonWriter writer(json);
    // Each name is written as an escaped JSON string with commas between; an empty list gives
    // "enum":[].
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (i > 0) writer.raw(',');
        writer.string(folders[i]);
    }
    writer.raw(R"(]}},"required":["topic","folder"],"additionalProperties":false}}},)"
               R"("required":["items"],"additionalProperties":false})");
    return {QStringLiteral("Result"), json};
}

std::optional<QList<NoteTopic>> readNoteTopics(const QByteArray& json) {
    simdjson::dom::parser parser;
    const std::optional<array> topics = arrayAt(parsed(parser, json), "topics");
    if (!topics) return std::nullopt;
    QList<NoteTopic> result;
    for (element item : *topics) {
        int64_t number;
        const std::optional<QString> topic = stringAt(item, "topic");
        // One item without an integer number or a string topic refuses the whole answer.
        if (item["number"].get(number) || !topic) return std::nullopt;
        result.append({number, *topic});
    }
    return result;
}

std::optional<QStringList> readFolderIdeas(const QByteArray& json) {
    simdjson::dom::parser parser;
    const std::optional<array> folders = arrayAt(parsed(parser, json), "folders");
    if (!folders) return std::nullopt;
    QStringList result;
    for (element item : *folders) {
        std::string_view name;
        // Any entry that is not a string refuses the whole list; duplicates and empty names are
        // kept as they come.
        if (item.get(name)) return std::nullopt;
        result.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    return result;
}

std::optional<QList<TopicFolder>> readResult(const QByteArray& json, const QStringList& folders) {
    simdjson::dom::parser parser;
    const std::optional<array> items = arrayAt(parsed(parser, json), "items");
    if (!items) return std::nullopt;
    QList<TopicFolder> result;
    for (element item : *items) {
        const std::optional<QString> topic = stringAt(item, "topic");
        const std::optional<QString> folder = stringAt(item, "folder");
        // The folder is checked against the list again, case-sensitively, whatever the answer
        // holds; an empty items array yields an empty list rather than nothing.
        if (topic && folder && folders.contains(*folder)) result.append({*topic, *folder});
    }
    return result;
}

} // namespace nimbral::GuidedAnswers
