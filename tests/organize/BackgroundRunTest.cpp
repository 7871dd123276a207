/*
 * Runs OrganizeJob and AvailabilityCheck against a ScriptedModelServer and checks what their
 * signals deliver and on which thread. A normal run reports progress and groups, cancel ends a
 * pending request with a cancelled failure, and a check on a server answering 503 gives the
 * loading reason. Deleting either object while a request is pending drops anything it would still
 * report. Waits poll for up to 20 seconds.
 */
#include "PlayedModel.h"
#include "organize/AvailabilityCheck.h"
#include "organize/OrganizeJob.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// Both titles get the topic "church" from churchModel, so a good run yields one group holding both
// notes.
QList<Note> twoNotes() {
    QList<Note> notes;
    for (const char* title : {"Church a", "Church b"}) {
        Note note(NoteKind::text);
        note.blocks.first().preview = QString::fromLatin1(title);
        note.title = note.derivedTitle();
        notes.append(note);
    }
    return notes;
}

// Everything the job reports, with whether it arrived on the thread that made the job.
struct Reports {
    // Every handler records the thread first, so any one report arriving off the main thread is
    // enough to fail the check.
    explicit Reports(OrganizeJob& job) {
        QObject::connect(&job, &OrganizeJob::progress, [this](const QString& status) {
            noteThread();
            progress.append(status);
        });
        QObject::connect(&job, &OrganizeJob::finished, [this](const QList<OrganizeGroup>& result) {
            noteThread();
            groups = result;
        });
        QObject::connect(&job, &OrganizeJob::failed, [this](const LanguageModelFailure& result) {
            noteThread();
            failure = result;
        });
    }
    // Once false, onMainThread stays false, because later reports are ANDed into it.
    void noteThread() { onMainThread = onMainThread && QThread::currentThread() == qApp->thread(); }
    // A run has ended when either groups or a failure has arrived.
    bool ended() const { return groups || failure; }

    QStringList progress;
    std::optional<QList<OrganizeGroup>> groups;
    std::optional<LanguageModelFailure> failure;
    bool onMainThread = true;
};

// Both notes map to "church", the only folder suggested is "Faith", and church is sorted into
// Faith.
PlayedModel churchModel() {
    PlayedModel model;
    model.topics = PlayedModel::topicsByTitle({{"Church a", "church"}, {"Church b", "church"}});
    model.folders = PlayedModel::suggesting({"Faith"});
    model.sorting = PlayedModel::sortingBy({{"church", "Faith"}});
    return model;
}

TEST(OrganizeJob, reportsOnTheMainThread) {
    const PlayedModel model = churchModel();
    ScriptedModelServer server(model);
    const QList<Note> notes = twoNotes();
    OrganizeJob job(notes, 8, {}, LanguageModelServer::at(server.address()));
    Reports reports(job);
    job.start();
    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }, 20000));
    ASSERT_TRUE(reports.groups);
    EXPECT_EQ(*reports.groups, (QList<OrganizeGroup>{{"Faith", {notes[0].id, notes[1].id}}}));
    // Two notes make one reading chunk, and a single shared topic makes "Sorting topics 1 of 1".
    EXPECT_EQ(reports.progress,
              (QStringList{"Reading notes 2 of 2…", "Choosing folders…", "Sorting topics 1 of 1…"}));
    EXPECT_TRUE(reports.onMainThread);
}

// A model that never answers a question, nor, when `listToo`, its model list.
struct SilentModel {
    bool listToo = false;
    std::atomic<bool> asked = false;
    // The server is declared after listToo and asked, so both are built before the handler that
    // reads them through this can run.
    ScriptedModelServer server{[this](const ReceivedRequest& request) {
        if (!request.isChat() && !listToo) return ScriptedReply::models({"m"});
        asked = true;
        return ScriptedReply::silence();
    }};

    bool waitForAQuestion() {
        return waitUntil([&] { return asked.load(); }, 20000);
    }
};

TEST(OrganizeJob, cancelEndsARequestUnderWay) {
    SilentModel model;
    OrganizeJob job(twoNotes(), 8, {}, LanguageModelServer::at(model.server.address()));
    Reports reports(job);
    job.start();
    // Cancelling only after the server has a question makes this cover a request in flight, not
    // one that has not yet started.
    ASSERT_TRUE(model.waitForAQuestion());
    job.cancel();
    ASSERT_TRUE(waitUntil([&] { return reports.ended(); }, 20000));
    ASSERT_TRUE(reports.failure);
    EXPECT_EQ(reports.failure->kind, LanguageModelFailure::Kind::cancelled);
}

// Whatever the run had still to report is dropped once the job is gone.
TEST(OrganizeJob, reportsNothingOnceDeleted) {
    SilentModel model;
    auto job = std::make_unique<OrganizeJob>(twoNotes(), 8, QString(),
                                             LanguageModelServer::at(model.server.address()));
    int reported = 0;
    QObject::connect(job.get(), &OrganizeJob::progress, [&] { ++reported; });
    QObject::connect(job.get(), &OrganizeJob::failed, [&] { ++reported; });
    job->start();
    ASSERT_TRUE(model.waitForAQuestion());
    // The counter is cleared once the question is pending, so only reports after deletion count.
    // sendPostedEvents then delivers anything still queued.
    reported = 0;
    job.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(reported, 0);
}

TEST(AvailabilityCheck, answersOnTheMainThread) {
    // Every request gets a 503 status, which the check turns into the loading reason.
    ScriptedModelServer server([](const ReceivedRequest&) { return ScriptedReply::raw("{}", 503); });
    AvailabilityCheck check(LanguageModelServer::at(server.address()));
    // The outer optional is empty until the answer arrives, and an empty inner value would mean
    // the model is available.
    std::optional<std::optional<QString>> answer;
    bool onMainThread = false;
    QObject::connect(&check, &AvailabilityCheck::answered, [&](const std::optional<QString>& reason) {
        onMainThread = QThread::currentThread() == qApp->thread();
        answer = reason;
    });
    check.start();
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 20000));
    EXPECT_EQ(*answer, "The local language model is still loading. Try again in a few minutes.");
    EXPECT_TRUE(onMainThread);
}

// The model list would wait ten seconds; deleting the check ends it at once and drops the answer.
TEST(AvailabilityCheck, deletedWhileTheServerIsSilentReportsNothing) {
    // With listToo set, even the model list goes unanswered, so the check is still waiting when it
    // is deleted.
    SilentModel model{.listToo = true};
    auto check = std::make_unique<AvailabilityCheck>(LanguageModelServer::at(model.server.address()));
    bool answered = false;
    QObject::connect(check.get(), &AvailabilityCheck::answered, [&] { answered = true; });
    check->start();
    ASSERT_TRUE(model.waitForAQuestion());
    check.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(answered);
}

} // namespace
