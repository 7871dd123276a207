/*
 * Plans folders for a list of notes in three passes over one Run. readTopics asks for each note's
 * topic in chunks of 15, topicsByCount ranks the topics, suggestFolders asks once for folder
 * names, and sortTopics asks for each topic's folder in chunks of 40. group then joins the two
 * maps into groups. Every request goes through Run::step and Run::ask, so a stop check and a
 * progress report come before each one. A topic or sorting request that fails loses only its
 * chunk; a failed folder request or a stop throws out of plan. unavailableReason asks separately
 * whether the server lists any model.
 */
#include "organize/Organizer.h"

#include "base/SystemLog.h"
#include "model/Chunked.h"
#include "organize/GuidedAnswers.h"
#include "organize/LanguageModelClient.h"
#include "organize/LanguageModelFailure.h"
#include "organize/LanguageModelTexts.h"
#include "organize/OrganizerPrompts.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

namespace nimbral::Organizer {
namespace {

using Kind = LanguageModelFailure::Kind;
using OrganizerPrompts::TopicCount;

// Small prompts for a small model.
constexpr qsizetype notesPerRequest = 15;
// Only the 120 most common topics go into the one folder request; rarer topics are still sorted
// into the folders later.
constexpr qsizetype topicsInFolderRequest = 120;
constexpr qsizetype topicsPerSortingRequest = 40;

// What one run shares between its requests.
struct Run {
    // Built once per run with the run's stop token, so a stop can also cut short a request under
    // way.
    LanguageModelClient model;
    // Built once from the hint and appended to every prompt; empty when the hint is only spaces
    // and tabs.
    QString hintLine;
    // Held by reference; it is the Progress given to plan, which owns this Run and outlives it.
    const Progress& progress;
    std::stop_token stop;

    // Every request starts here, so a stop takes effect before the next request is sent.
    void step(const QString& status) const {
        if (stop.stop_requested()) throw LanguageModelFailure{Kind::cancelled, QStringLiteral("stopped")};
        if (progress) progress(status);
    }

    // The raw answer goes to `read`, which returns an optional-like value; an empty one becomes an
    // unfit failure naming the schema. A failure thrown by respond itself passes through
    // unchanged.
    template <class Read> auto ask(const QString& prompt, const GuidedSchema& schema, Read read) {
        auto answer = read(model.respond(OrganizerPrompts::instructions(), prompt, schema));
        if (!answer)
            throw LanguageModelFailure{Kind::unfit,
                                       QStringLiteral("the answer does not fit %1").arg(schema.name)};
        return *std::move(answer);
    }

    // A failed request loses only its own chunk; a stop still ends the run.
    template <class Request> void losingOnlyThisChunk(const char* what, Request request) {
        try {
            request();
        } catch (const LanguageModelFailure& failure) {
            // Rethrowing a cancelled failure lets a stop end the whole run; any other kind is
            // logged and the loop goes on with the next chunk.
            if (failure.kind == Kind::cancelled) throw;
            SystemLog::write(
                QStringLiteral("%1 request failed: %2").arg(QLatin1String(what), failure.detail));
        }
    }
};

// For example "Reading notes 15 of 32…". The phrase was marked with QT_TRANSLATE_NOOP where it is
// written, so it is translated here in the same "Organizer" context.
QString counted(const char* what, qsizetype done, qsizetype total) {
    return QCoreApplication::translate("Organizer", "%1 %2 of %3…")
        .arg(QCoreApplication::translate("Organizer", what))
        .arg(done)
        .arg(total);
}

TopicMap readTopics(Run& run, const QList<Note>& notes) {
    TopicMap topicOf;
    const QList<QList<Note>> chunks = chunked(notes, notesPerRequest);
    for (qsizetype k = 0; k < chunks.size(); ++k) {
        const QList<Note>& chunk = chunks[k];
        // Shows the notes covered once this chunk is done: with 32 notes, chunks 0, 1 and 2 show
        // 15, 30 and then min(32, 45) = 32.
        run.step(counted(QT_TRANSLATE_NOOP("Organizer", "Reading notes"),
                         std::min(notes.size(), notesPerRequest * (k + 1)), notes.size()));
        run.losingOnlyThisChunk("topic", [&] {
            const auto answer = run.ask(OrganizerPrompts::topics(chunk, run.hintLine),
                                        GuidedAnswers::noteTopicsSchema(), GuidedAnswers::readNoteTopics);
            for (const GuidedAnswers::NoteTopic& item : answer) {
                // Numbers are 1-based positions in the chunk; one outside 1 to chunk.size(), such
                // as 16 in a chunk of 15, is ignored rather than read out of range.
                if (item.number < 1 || item.number > chunk.size()) continue;
                const QString topic = normalized(item.topic);
                const QUuid& id = chunk[item.number - 1].id;
                // A topic that normalizes to empty leaves the note without one, and when the model
                // names a note twice only its first topic counts.
                if (!topic.isEmpty() && !topicOf.contains(id)) topicOf.insert(id, topic);
            }
        });
    }
    return topicOf;
}

// Topics with their number of notes, the most common first, ties in text order.
QList<TopicCount> topicsByCount(const TopicMap& topicOf) {
    QHash<QString, qsizetype> counts;
    for (const QString& topic : topicOf)
        ++counts[topic];
    QList<TopicCount> topics;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        topics.append({it.key(), it.value()});
    // Ties in count go by topic text, so the order doesn't depend on hash order: bills 2, gym 1,
    // art 1 become bills, art, gym.
    std::sort(topics.begin(), topics.end(), [](const TopicCount& a, const TopicCount& b) {
        return a.count != b.count ? a.count > b.count : a.topic < b.topic;
    });
    return topics;
}

// The model's folder names in Title Case, in its order, without empty, vague or repeated names.
QStringList suggestFolders(Run& run, const QList<TopicCount>& topics, int maxFolders) {
    // This request is not wrapped in losingOnlyThisChunk, so its failure, or a stop here, ends
    // plan.
    run.step(QCoreApplication::translate("Organizer", "Choosing folders…"));
    const QStringList ideas =
        run.ask(OrganizerPrompts::folders(topics.first(std::min(topics.size(), topicsInFolderRequest)),
                                          maxFolders, run.hintLine),
                GuidedAnswers::folderIdeasSchema(), GuidedAnswers::readFolderIdeas);
    QStringList candidates;
    QSet<QString> taken;
    for (const QString& idea : ideas) {
        const QString name = titled(idea);
        const QString key = normalized(name);
        // Repeats are found by the normalized name, so "Money" and "money." count once and the
        // first spelling is kept.
        if (name.isEmpty() || isVague(key) || taken.contains(key)) continue;
        taken.insert(key);
        candidates.append(name);
    }
    return candidates;
}

FolderMap sortTopics(Run& run, const QList<TopicCount>& topics, const QStringList& folders) {
    // The schema is built from the folder list once and shared by every chunk; readResult is given
    // the same folders.
    const GuidedSchema schema = GuidedAnswers::resultSchema(folders);
    QStringList names;
    for (const TopicCount& entry : topics)
        names.append(entry.topic);
    FolderMap folderOf;
    const QList<QStringList> chunks = chunked(names, topicsPerSortingRequest);
    for (qsizetype k = 0; k < chunks.size(); ++k) {
        const QStringList& chunk = chunks[k];
        run.step(counted(QT_TRANSLATE_NOOP("Organizer", "Sorting topics"),
                         std::min(names.size(), topicsPerSortingRequest * (k + 1)), names.size()));
        run.losingOnlyThisChunk("sorting", [&] {
            const auto answer =
                run.ask(OrganizerPrompts::sorting(folders, chunk, run.hintLine), schema,
                        [&](const QByteArray& json) { return GuidedAnswers::readResult(json, folders); });
            for (const GuidedAnswers::TopicFolder& item : answer) {
                const QString topic = normalized(item.topic);
                // Only topics this chunk asked about are kept, compared after normalizing, so an
                // invented topic is dropped; the first answer for a topic wins.
                if (chunk.contains(topic) && !folderOf.contains(topic)) folderOf.insert(topic, item.folder);
            }
        });
    }
    return folderOf;
}

} // namespace

// A server listing at least one model means organizing can run; an empty list gives the no-model
// text, and a thrown failure gives the text for its kind.
std::optional<QString> unavailableReason(const LanguageModelServer& server, std::stop_token stop) {
    try {
        if (!LanguageModelClient(server, std::move(stop)).models().isEmpty()) return std::nullopt;
        return LanguageModelTexts::unavailable(Kind::noModel);
    } catch (const LanguageModelFailure& failure) {
        // Only these two kinds are logged; the others have their own sentence for the person.
        if (failure.kind == Kind::other || failure.kind == Kind::timedOut)
            SystemLog::write(QStringLiteral("the language model is unavailable: ") + failure.detail);
        return LanguageModelTexts::unavailable(failure.kind);
    }
}

QList<OrganizeGroup> plan(const QList<Note>& notes, int maxFolders, const QString& hint,
                          const Progress& progress, std::stop_token stop, const LanguageModelServer& server) {
    // The client and step each get their own copy of the stop token, so one stop affects both.
    Run run{LanguageModelClient(server, stop), OrganizerPrompts::hintLine(hint), progress, stop};
    const TopicMap topicOf = readTopics(run, notes);
    const QList<TopicCount> topics = topicsByCount(topicOf);
    // No topics means no topic request gave a usable answer; the run ends with no groups rather
    // than asking for folders.
    if (topics.isEmpty()) return {};
    const QStringList folders = suggestFolders(run, topics, maxFolders);
    // With no usable folder name there is nothing to sort into, so no sorting requests are sent.
    if (folders.isEmpty()) return {};
    const FolderMap folderOf = sortTopics(run, topics, folders);
    // The ids keep the notes' order, so each group lists its notes in that order and folders are
    // met in first-seen order.
    QList<QUuid> ids;
    ids.reserve(notes.size());
    for (const Note& note : notes)
        ids.append(note.id);
    return group(ids, topicOf, folderOf, maxFolders);
}

} // namespace nimbral::Organizer
