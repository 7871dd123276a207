#pragma once

#include "ScriptedModelServer.h"

#include <QJsonArray>
#include <QStringList>

namespace nimbral::test {

// What a chat request asked, taken apart.
struct Question {
    QString schemaName;   // the response format's schema name
    QJsonObject schema;   // the response format's schema
    QString instructions; // the system message
    QString prompt;       // the user message without the schema shown after it
    QJsonObject schemaInPrompt;
    QStringList lines; // the prompt's list, after its blank line

    static Question of(const ReceivedRequest& request);
};

// A language model played by the test: the model list, and an answer for each kind of question.
struct PlayedModel {
    using Answer = std::function<ScriptedReply(const Question&)>;

    Answer topics;
    Answer folders;
    Answer sorting;
    ScriptedReply modelList = ScriptedReply::models({QStringLiteral("tiny-model")});

    ScriptedReply operator()(const ReceivedRequest& request) const;

    // Topics by note title ("3. Title — text"); titles not in the table get no item. `extra` items
    // follow in every answer.
    static Answer topicsByTitle(const QHash<QString, QString>& topicOfTitle, const QJsonArray& extra = {});
    static Answer suggesting(const QStringList& folders);
    // Folders by topic ("- topic"); topics not in the table get no item. `extra` items follow.
    static Answer sortingBy(const QHash<QString, QString>& folderOfTopic, const QJsonArray& extra = {});
};

} // namespace nimbral::test
