#pragma once

#include "organize/GuidedSchema.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace nimbral::GuidedAnswers {

// The records the organizer asks the model for, their schemas, and readers of the answers' JSON
// text. A reader gives nothing when the answer does not have the record's shape.

struct NoteTopic {
    qint64 number;
    QString topic;
};

struct TopicFolder {
    QString topic;
    QString folder;
};

const GuidedSchema& noteTopicsSchema();
const GuidedSchema& folderIdeasSchema();
// "Result": items of a topic and a folder that is one of `folders`.
GuidedSchema resultSchema(const QStringList& folders);

std::optional<QList<NoteTopic>> readNoteTopics(const QByteArray& json);
std::optional<QStringList> readFolderIdeas(const QByteArray& json);
// Items that are not a pair of strings, or whose folder is not one of `folders`, are left out one by
// one; only an answer without an "items" list fails.
std::optional<QList<TopicFolder>> readResult(const QByteArray& json, const QStringList& folders);

} // namespace nimbral::GuidedAnswers
