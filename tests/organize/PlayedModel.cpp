/*
 * Plays a language model for tests: a chat request is taken apart into a Question and routed by
 * its response-format schema name to one of three scripted answers. Question::of reads the first
 * message as the system instructions and the second as the user message. The prompt is the user
 * message up to an optional schema marker, and its list is whatever follows its last blank line.
 * The static helpers build answers that pick the list items their table knows and reply with JSON
 * content in the shape each schema asks for.
 */
#include "PlayedModel.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace nimbral::test {
namespace {

// Separates the prompt from a copy of the schema appended to the user message; everything after
// the marker is parsed as a JSON object.
const QString schemaMarker = QStringLiteral("\n\nAnswer with JSON that follows this schema:\n");

} // namespace

Question Question::of(const ReceivedRequest& request) {
    const QJsonObject body = request.json();
    const QJsonObject format = body["response_format"].toObject()["json_schema"].toObject();
    const QJsonArray messages = body["messages"].toArray();
    const QString user = messages.at(1).toObject()["content"].toString();
    const qsizetype marker = user.indexOf(schemaMarker);
    Question question;
    question.schemaName = format["name"].toString();
    question.schema = format["schema"].toObject();
    question.instructions = messages.at(0).toObject()["content"].toString();
    // Without the marker the whole user message is the prompt and schemaInPrompt stays empty.
    question.prompt = user.first(marker < 0 ? user.size() : marker);
    if (marker >= 0)
        question.schemaInPrompt =
            QJsonDocument::fromJson(user.sliced(marker + schemaMarker.size()).toUtf8()).object();
    // The list is whatever follows the last blank line; e.g. "Sort these:\n\n1. A\n2. B" gives the
    // lines "1. A" and "2. B".
    const qsizetype blank = question.prompt.lastIndexOf(QStringLiteral("\n\n"));
    question.lines = question.prompt.sliced(blank + 2).split(u'\n');
    return question;
}

ScriptedReply PlayedModel::operator()(const ReceivedRequest& request) const {
    // The model list is answered before any chat parsing, so it needs none of the three answers to
    // be set.
    if (request.method == "GET" && request.path == "/v1/models") return modelList;
    if (!request.isChat()) return ScriptedReply::raw("{}", 404);
    const Question question = Question::of(request);
    // Calling an answer that was left unset throws std::bad_function_call.
    if (question.schemaName == u"NoteTopics") return topics(question);
    if (question.schemaName == u"FolderIdeas") return folders(question);
    if (question.schemaName == u"Result") return sorting(question);
    return ScriptedReply::raw("{}", 400);
}

PlayedModel::Answer PlayedModel::topicsByTitle(const QHash<QString, QString>& topicOfTitle,
                                               const QJsonArray& extra) {
    // The table and the extra items are captured by value, so the answer outlives the caller's
    // arguments.
    return [topicOfTitle, extra](const Question& question) {
        QJsonArray items;
        for (const QString& line : question.lines) {
            const qsizetype dot = line.indexOf(QStringLiteral(". "));
            // For "3. Title — text" the number is the text before ". " (3) and the title is what
            // lies between it and the first " — " (Title); without " — " the rest of the line is
            // the title.
            const QString title = line.sliced(dot + 2).section(QStringLiteral(" — "), 0, 0);
            if (topicOfTitle.contains(title))
                items.append(
                    QJsonObject{{"number", line.first(dot).toInt()}, {"topic", topicOfTitle[title]}});
        }
        // Extra items are appended unconditionally, letting a test add entries that no list line
        // would produce.
        for (const QJsonValue& item : extra)
            items.append(item);
        return ScriptedReply::chat(QJsonObject{{"topics", items}});
    };
}

PlayedModel::Answer PlayedModel::suggesting(const QStringList& folders) {
    // Ignores the question and always returns the same folder list.
    return [folders](const Question&) {
        return ScriptedReply::chat(QJsonObject{{"folders", QJsonArray::fromStringList(folders)}});
    };
}

PlayedModel::Answer PlayedModel::sortingBy(const QHash<QString, QString>& folderOfTopic,
                                           const QJsonArray& extra) {
    return [folderOfTopic, extra](const Question& question) {
        QJsonArray items;
        for (const QString& line : question.lines) {
            // Drops the two-character "- " bullet, so "- recipes" gives the topic "recipes".
            const QString topic = line.sliced(2);
            if (folderOfTopic.contains(topic))
                items.append(QJsonObject{{"topic", topic}, {"folder", folderOfTopic[topic]}});
        }
        for (const QJsonValue& item : extra)
            items.append(item);
        return ScriptedReply::chat(QJsonObject{{"items", items}});
    };
}

} // namespace nimbral::test
