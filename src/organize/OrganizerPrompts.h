#pragma once

#include "model/Note.h"
#include "organize/GuidedSchema.h"

#include <QStringList>

namespace nimbral::OrganizerPrompts {

// The instructions every request starts with.
QString instructions();

// The line each prompt carries for the person's hint: empty when the hint is only spaces and tabs.
QString hintLine(const QString& hint);

// What the model sees of a note besides its title: its plain text on one line, without the title,
// cut to 160 characters, so prompts stay small.
QString snippet(const Note& note);

// Asks for a topic for each note of `chunk`, numbered from 1.
QString topics(const QList<Note>& chunk, const QString& hintLine);

struct TopicCount {
    QString topic;
    qsizetype count;
};

// Asks for `maxFolders` folders covering `topics` (already in order and cut to size).
QString folders(const QList<TopicCount>& topics, int maxFolders, const QString& hintLine);

// Asks which of `folders` each of `topics` belongs in.
QString sorting(const QStringList& folders, const QStringList& topics, const QString& hintLine);

// The prompt followed by the schema its answer must follow, so the model sees the shape it fills.
QString withSchema(const QString& prompt, const GuidedSchema& schema);

} // namespace nimbral::OrganizerPrompts
