/*
 * Drives Organizer::plan end to end against a PlayedModel answering through a local
 * ScriptedModelServer. A plan is one model-list request, topic questions in chunks of at most
 * fifteen numbered notes, a folder-ideas question and a sorting question, followed by grouping.
 * The tests check prompts, schemas and request settings, progress texts, how bad answers are read
 * at each step, stopping through a std::stop_token, availability reasons, and which addresses
 * receive the key. A failed topic chunk loses only its notes, while a failed folder request ends
 * the plan with a LanguageModelFailure. PlanRun holds one configured run, and its questions and
 * asked methods read back what the server received.
 */
#include "PlayedModel.h"
#include "base/SystemLog.h"
#include "organize/LanguageModelFailure.h"
#include "organize/LanguageModelTexts.h"
#include "organize/Organizer.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;
using Kind = LanguageModelFailure::Kind;

namespace {

// Sent as a Bearer token on every request, and checked never to appear in failure details or log
// lines.
const QByteArray key = "secret-key";

// Expected as the system message of every chat.
const QString instructions =
    "You sort a person's notes into folders by topic. Folder names are short (one to three "
    "words), in Title Case, and in the same language as most of the notes.";
const QString topicsAsk =
    "For every note, give its number and a broad category, in one or two words, that similar "
    "notes would share (for example, church notes share one category, bills and payments "
    "share one).";
// "%1" is filled with the folder limit.
const QString foldersAsk =
    "These are the topics of a person's notes, with how many notes each has. Suggest %1 "
    "folders that together cover as many notes as possible. Each folder is one clear area, "
    "like Software Development, Church, Money or Fitness. Never use vague names like "
    "General, Personal, Miscellaneous or Other.";
// "%1" is filled with the folder names, separated by commas.
const QString sortingAsk =
    "Folders: %1.\nFor every topic below, give the topic and the folder it belongs in. "
    "Pick the closest folder.";

// Returns an empty object when the text is not a JSON object.
QJsonObject parsed(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

// Text notes titled as given; the played model takes a note's topic from its title's first word,
// and gives "Mystery" notes none.
QList<Note> notesTitled(const QStringList& titles) {
    QList<Note> notes;
    for (const QString& title : titles) {
        Note note(NoteKind::text);
        note.blocks.first().preview = title + QStringLiteral("\nabout ") + title.toLower();
        note.title = note.derivedTitle();
        notes.append(note);
    }
    return notes;
}

// Each note's topic is the first word of its title, and titles starting with "Mystery" get none.
// Any extra items are handed on to the played answer as given.
PlayedModel::Answer topicsFromTitles(const QList<Note>& notes, const QJsonArray& extra = {}) {
    QHash<QString, QString> topics;
    for (const Note& note : notes)
        if (!note.title.startsWith(u"Mystery")) topics.insert(note.title, note.title.section(u' ', 0, 0));
    return PlayedModel::topicsByTitle(topics, extra);
}

QList<QUuid> idsAt(const QList<Note>& notes, const QList<int>& indices) {
    QList<QUuid> ids;
    for (int i : indices)
        ids.append(notes[i].id);
    return ids;
}

struct Outcome {
    QList<OrganizeGroup> groups;
    QStringList progress;
    std::optional<LanguageModelFailure> failure;
};

// One plan against a played model on a local server.
struct PlanRun {
    PlayedModel model;
    QList<Note> notes;
    int maxFolders = 4;
    QString hint;
    std::chrono::milliseconds requestTimeout{60'000};
    std::function<void(const QString&)> onProgress;
    std::stop_source stop;
    ScriptedModelServer server{[this](const ReceivedRequest& request) { return model(request); }};

    // plan either returns the groups or throws a LanguageModelFailure, which is kept in the
    // outcome so tests can inspect it.
    Outcome run() {
        LanguageModelServer at = LanguageModelServer::at(server.address(), key);
        at.requestTimeout = requestTimeout;
        Outcome outcome;
        // Each status is recorded before onProgress runs, so a stop requested from onProgress
        // still leaves that status in the list.
        const auto progress = [&](const QString& status) {
            outcome.progress.append(status);
            if (onProgress) onProgress(status);
        };
        try {
            outcome.groups = Organizer::plan(notes, maxFolders, hint, progress, stop.get_token(), at);
        } catch (const LanguageModelFailure& failure) {
            outcome.failure = failure;
        }
        return outcome;
    }

    QList<Question> questions() const {
        QList<Question> questions;
        for (const ReceivedRequest& request : server.chats())
            questions.append(Question::of(request));
        return questions;
    }

    // The kinds of question asked, in order. A connection closed before an answer is tried once
    // more by the network layer, so such a question shows twice.
    QStringList asked() const {
        // Adjacent repeats are collapsed, so a retried question counts once but the same kind
        // asked later still shows.
        QStringList names;
        for (const Question& question : questions())
            if (names.isEmpty() || names.last() != question.schemaName) names.append(question.schemaName);
        return names;
    }
};

// Seventeen notes make two topic requests; numbers count from 1 in each, so the 16 and the 8 that
// the model adds fall outside the second chunk, and the 1 repeats a note that already has a topic.
class NormalRun : public testing::Test {
protected:
    static void SetUpTestSuite() {
        run = new PlanRun;
        run->notes = notesTitled({"Church a", "Bills a", "Church b", "Gym a", "Travel a", "Church c",
                                  "Bills b", "Mystery a", "Cooking a", "Church d", "Travel b", "Bills c",
                                  "Gym b", "Church e", "Travel c", "Bills d", "Mystery b"});
        run->maxFolders = 3;
        run->hint = QStringLiteral(" by place");
        // In the first chunk, numbers 0 and 16 fall outside, number 1 repeats "Church a", and
        // number 8 gives "Mystery a" a topic of bare dots. None of these appears in the folder
        // prompt.
        run->model.topics = topicsFromTitles(run->notes, {parsed(R"({"number":0,"topic":"zero"})"),
                                                          parsed(R"({"number":16,"topic":"outside"})"),
                                                          parsed(R"({"number":1,"topic":"again"})"),
                                                          parsed(R"({"number":8,"topic":" ... "})")});
        // "misc" and "Other" are vague, "Money." and "money" are the same folder, and "  health "
        // becomes "Health". That leaves four names even though the limit is three.
        run->model.folders =
            PlayedModel::suggesting({"Faith", "misc", "Money.", "money", "Trips", "  health ", "Other"});
        // The extra items name a topic with no notes and a second folder for "Church.". Church
        // stays in Faith, so the first answer for a topic wins.
        run->model.sorting = PlayedModel::sortingBy({{"church", "Faith"},
                                                     {"bills", "Money"},
                                                     {"travel", "Trips"},
                                                     {"gym", "Health"},
                                                     {"cooking", "Health"}},
                                                    {parsed(R"({"topic":"unknown","folder":"Faith"})"),
                                                     parsed(R"({"topic":"Church.","folder":"Money"})")});
        outcome = run->run();
    }
    static void TearDownTestSuite() { delete run; }

    static inline PlanRun* run = nullptr;
    static inline Outcome outcome;
};

TEST_F(NormalRun, groupsTheNotesByTheAnswers) {
    ASSERT_FALSE(outcome.failure) << outcome.failure->detail.toStdString();
    const QList<Note>& notes = run->notes;
    // Health and Trips tie at three notes; Health was seen first and the limit is three.
    EXPECT_EQ(outcome.groups, (QList<OrganizeGroup>{{"Faith", idsAt(notes, {0, 2, 5, 9, 13})},
                                                    {"Money", idsAt(notes, {1, 6, 11, 15})},
                                                    {"Health", idsAt(notes, {3, 8, 12})}}));
    // Seventeen notes are read in chunks of 15 and 2, and the five topics give "Sorting topics 5
    // of 5".
    EXPECT_EQ(outcome.progress, (QStringList{"Reading notes 15 of 17…", "Reading notes 17 of 17…",
                                             "Choosing folders…", "Sorting topics 5 of 5…"}));
}

TEST_F(NormalRun, asksEachQuestionFreshGreedyAndConstrainedToItsSchema) {
    const QList<ReceivedRequest> requests = run->server.requests();
    // The model-list request, then the four chats.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].method + ' ' + requests[0].path, "GET /v1/models");
    for (const ReceivedRequest& request : requests)
        EXPECT_EQ(request.headers.value("authorization"), "Bearer " + key);
    for (const ReceivedRequest& chat : run->server.chats()) {
        const QJsonObject body = chat.json();
        EXPECT_EQ(body["model"], "tiny-model");
        // Temperature 0 asks for greedy answers, and the schema goes both into response_format and
        // into the prompt text.
        EXPECT_EQ(body["temperature"], 0);
        EXPECT_EQ(body["response_format"]["type"], "json_schema");
        const QJsonArray messages = body["messages"].toArray();
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0]["role"], "system");
        EXPECT_EQ(messages[1]["role"], "user");
        const Question question = Question::of(chat);
        EXPECT_EQ(question.instructions, instructions);
        EXPECT_FALSE(question.schema.isEmpty());
        EXPECT_EQ(question.schemaInPrompt, question.schema);
    }
}

TEST_F(NormalRun, promptsAndSchemas) {
    const QList<Question> questions = run->questions();
    ASSERT_EQ(questions.size(), 4);
    const QString hintLine = QStringLiteral("\nThe person wants them grouped this way:  by place");
    QStringList lines;
    for (const Note& note : run->notes)
        lines.append(note.title + QStringLiteral(" — about ") + note.title.toLower());
    QStringList firstChunk, secondChunk;
    for (int i = 0; i < 15; ++i)
        firstChunk.append(QString::number(i + 1) + ". " + lines[i]);
    // The second chunk numbers its notes from 1 again: notes 16 and 17 become 1 and 2.
    for (int i = 15; i < 17; ++i)
        secondChunk.append(QString::number(i - 14) + ". " + lines[i]);

    EXPECT_EQ(questions[0].schemaName, "NoteTopics");
    EXPECT_EQ(questions[0].prompt, topicsAsk + hintLine + "\n\n" + firstChunk.join(u'\n'));
    EXPECT_EQ(questions[1].prompt, topicsAsk + hintLine + "\n\n" + secondChunk.join(u'\n'));
    EXPECT_EQ(questions[0].schema["properties"]["topics"]["items"]["properties"].toObject(),
              parsed(R"({"number":{"type":"integer","description":"The number in front of the note"},
                         "topic":{"type":"string","description":"A broad category of one or two words"}})"));

    EXPECT_EQ(questions[2].schemaName, "FolderIdeas");
    EXPECT_EQ(questions[2].prompt,
              foldersAsk.arg(3) + hintLine + "\n\nchurch (5), bills (4), travel (3), gym (2), cooking");
    EXPECT_EQ(questions[2].schema["properties"].toObject(),
              parsed(R"({"folders":{"type":"array","items":{"type":"string"},
                         "description":"Folder names, one to three words each"}})"));

    EXPECT_EQ(questions[3].schemaName, "Result");
    // The sorting question lists the four kept folder names, and its schema only allows those
    // names as folders.
    EXPECT_EQ(questions[3].prompt, sortingAsk.arg("Faith, Money, Trips, Health") + hintLine +
                                       "\n\n- church\n- bills\n- travel\n- gym\n- cooking");
    EXPECT_EQ(questions[3].schema["properties"]["items"]["items"]["properties"].toObject(),
              parsed(R"({"topic":{"type":"string","description":"The topic, copied from the list"},
                         "folder":{"title":"Folder","type":"string","enum":["Faith","Money","Trips","Health"]}})"));
}

// The second chunk's one note keeps its topic when the first chunk's request fails.
struct TopicFailure {
    const char* name;
    ScriptedReply reply;
};

class FailedTopicRequest : public testing::TestWithParam<TopicFailure> {};

// Sixteen notes split into fifteen church notes and one bills note. Only the fifteen-line chunk
// gets the failing reply.
TEST_P(FailedTopicRequest, losesOnlyItsChunk) {
    PlanRun run;
    run.notes = notesTitled({"Church a", "Church b", "Church c", "Church d", "Church e", "Church f",
                             "Church g", "Church h", "Church i", "Church j", "Church k", "Church l",
                             "Church m", "Church n", "Church o", "Bills a"});
    const auto topics = topicsFromTitles(run.notes);
    run.model.topics = [&](const Question& question) {
        return question.lines.size() == 15 ? GetParam().reply : topics(question);
    };
    run.model.folders = PlayedModel::suggesting({"Money"});
    run.model.sorting = PlayedModel::sortingBy({{"bills", "Money"}});

    const Outcome outcome = run.run();

    EXPECT_FALSE(outcome.failure);
    // Bills alone is asked about and sorted, but one note makes no group, so the plan ends without
    // groups or a failure.
    EXPECT_TRUE(outcome.groups.isEmpty());
    EXPECT_EQ(run.asked(), (QStringList{"NoteTopics", "FolderIdeas", "Result"}));
    for (const Question& question : run.questions())
        if (question.schemaName == u"FolderIdeas") EXPECT_EQ(question.lines, QStringList{"bills"});
}

INSTANTIATE_TEST_SUITE_P(
    Plan, FailedTopicRequest,
    testing::Values(TopicFailure{"numberAsText",
                                 ScriptedReply::chat(parsed(R"({"topics":[{"number":"1","topic":"x"}]})"))},
                    TopicFailure{"missingTopic", ScriptedReply::chat(parsed(R"({"topics":[{"number":1}]})"))},
                    TopicFailure{"notJson", ScriptedReply::chat(QByteArray("church, church"))},
                    TopicFailure{"serverError", ScriptedReply::raw("{}", 500)},
                    TopicFailure{"hangUp", ScriptedReply::hangUp()}),
    [](const auto& info) { return std::string(info.param.name); });

struct FolderFailure {
    const char* name;
    ScriptedReply reply;
    Kind kind;
};

class FailedFolderRequest : public testing::TestWithParam<FolderFailure> {};

// A 300 ms request timeout makes a silent server fail fast, and the log handler collects every
// line written meanwhile.
TEST_P(FailedFolderRequest, endsThePlanAndLogsNoKey) {
    QStringList log;
    SystemLog::setHandler([&](const QString& line) { log.append(line); });
    PlanRun run;
    run.requestTimeout = std::chrono::milliseconds(300);
    run.notes = notesTitled({"Church a", "Church b"});
    run.model.topics = topicsFromTitles(run.notes);
    run.model.folders = [&](const Question&) { return GetParam().reply; };

    const Outcome outcome = run.run();
    // Clears the handler so later tests do not write into this test's local list.
    SystemLog::setHandler({});

    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->kind, GetParam().kind) << outcome.failure->detail.toStdString();
    EXPECT_FALSE(outcome.failure->detail.contains(QString::fromLatin1(key)));
    // The plan ends while choosing folders, so the sorting question is never asked.
    EXPECT_EQ(outcome.progress.last(), "Choosing folders…");
    EXPECT_EQ(run.asked(), (QStringList{"NoteTopics", "FolderIdeas"}));
    for (const QString& line : log)
        EXPECT_FALSE(line.contains(QString::fromLatin1(key))) << line.toStdString();
}

// Unreadable or wrongly shaped answers are unfit, a 500 or a dropped connection is other, a 503 is
// loading, and silence is timedOut.
INSTANTIATE_TEST_SUITE_P(
    Plan, FailedFolderRequest,
    testing::Values(
        FolderFailure{"notJson", ScriptedReply::chat(QByteArray("Faith")), Kind::unfit},
        FolderFailure{"foldersNotAList", ScriptedReply::chat(parsed(R"({"folders":"Faith"})")), Kind::unfit},
        FolderFailure{"namesNotText", ScriptedReply::chat(parsed(R"({"folders":["Faith",2]})")), Kind::unfit},
        FolderFailure{"noChatCompletion", ScriptedReply::json(parsed(R"({"error":"no"})")), Kind::unfit},
        FolderFailure{"serverError", ScriptedReply::raw("{}", 500), Kind::other},
        FolderFailure{"loading", ScriptedReply::raw(R"({"error":{"code":503}})", 503), Kind::loading},
        FolderFailure{"hangUp", ScriptedReply::hangUp(), Kind::other},
        FolderFailure{"neverAnswers", ScriptedReply::silence(), Kind::timedOut}),
    [](const auto& info) { return std::string(info.param.name); });

struct SortingCase {
    const char* name;
    QByteArray answer;
    QList<std::pair<QString, QList<int>>> groups;
};

class SortingAnswer : public testing::TestWithParam<SortingCase> {};

// Items that cannot be used are skipped one by one, and the rest still count.
TEST_P(SortingAnswer, isReadItemByItem) {
    PlanRun run;
    run.notes = notesTitled({"Church a", "Church b", "Bills a", "Bills b"});
    run.model.topics = topicsFromTitles(run.notes);
    run.model.folders = PlayedModel::suggesting({"Faith", "Money"});
    run.model.sorting = [&](const Question&) { return ScriptedReply::chat(GetParam().answer); };

    const Outcome outcome = run.run();

    ASSERT_FALSE(outcome.failure);
    QList<OrganizeGroup> expected;
    for (const auto& [name, indices] : GetParam().groups)
        expected.append({name, idsAt(run.notes, indices)});
    EXPECT_EQ(outcome.groups, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Plan, SortingAnswer,
    testing::Values(
        // A folder outside the allowed names is no answer, so a later item for the topic counts.
        SortingCase{"folderOutsideTheNames",
                    R"({"items":[{"topic":"church","folder":"Religion"},{"topic":"Church!","folder":"Faith"},
                                 {"topic":"bills","folder":"money"}]})",
                    {{"Faith", {0, 1}}}},
        SortingCase{"firstAnswerForATopicWins",
                    R"({"items":[{"topic":"travel","folder":"Money"},{"topic":"bills","folder":"Money"},
                                 {"topic":"bills","folder":"Faith"},{"topic":"church","folder":"Faith"}]})",
                    {{"Faith", {0, 1}}, {"Money", {2, 3}}}},
        SortingCase{"itemsNotText",
                    R"({"items":[{"topic":7,"folder":"Faith"},{"topic":"bills","folder":["Money"]},"x",
                                 {"topic":"church","folder":"Faith"}]})",
                    {{"Faith", {0, 1}}}},
        SortingCase{"itemsNotAList", R"({"items":"Faith"})", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every suggestion is vague or empty, so no folders remain and the sorting question is never
// asked.
TEST(Plan, onlyVagueFolderNamesGiveNoProposal) {
    PlanRun run;
    run.notes = notesTitled({"Church a", "Church b"});
    run.model.topics = topicsFromTitles(run.notes);
    run.model.folders = PlayedModel::suggesting({"Misc", "Other", " general.", ""});

    const Outcome outcome = run.run();

    EXPECT_FALSE(outcome.failure);
    EXPECT_TRUE(outcome.groups.isEmpty());
    EXPECT_EQ(run.asked(), (QStringList{"NoteTopics", "FolderIdeas"}));
}

// With no topics there is nothing to suggest folders for, so only the topics chat is made.
TEST(Plan, noTopicsGiveNoProposalWithoutAskingForFolders) {
    PlanRun run;
    run.notes = notesTitled({"Mystery a", "Mystery b"});
    run.model.topics = topicsFromTitles(run.notes);

    const Outcome outcome = run.run();

    EXPECT_FALSE(outcome.failure);
    EXPECT_TRUE(outcome.groups.isEmpty());
    EXPECT_EQ(outcome.progress, QStringList{"Reading notes 2 of 2…"});
    EXPECT_EQ(run.server.chats().size(), 1);
}

struct StopCase {
    const char* name;
    std::function<void(PlanRun&)> arrange;
};

class Stop : public testing::TestWithParam<StopCase> {};

// Either way the plan throws a cancelled failure after only the topics chat.
TEST_P(Stop, endsThePlanWithoutFurtherRequests) {
    PlanRun run;
    run.notes = notesTitled({"Church a", "Church b"});
    run.model.topics = topicsFromTitles(run.notes);
    GetParam().arrange(run);

    const Outcome outcome = run.run();

    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->kind, Kind::cancelled);
    EXPECT_EQ(run.server.chats().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Plan, Stop,
                         testing::Values(StopCase{"betweenRequests",
                                                  [](PlanRun& run) {
                                                      // "Choosing folders…" is reported before the folder
                                                      // request is sent, so stopping here means it is
                                                      // never sent.
                                                      run.onProgress = [&run](const QString& status) {
                                                          if (status == u"Choosing folders…")
                                                              run.stop.request_stop();
                                                      };
                                                  }},
                                         // The request would wait for a minute; the stop ends it at once.
                                         StopCase{"duringARequest",
                                                  [](PlanRun& run) {
                                                      // The stop is requested while the server is handling
                                                      // the question, and the silent reply keeps the
                                                      // request pending.
                                                      run.model.topics = [&run](const Question&) {
                                                          run.stop.request_stop();
                                                          return ScriptedReply::silence();
                                                      };
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Plan, serverStillLoadingGivesNoProposal) {
    PlanRun run;
    run.notes = notesTitled({"Church a", "Church b"});
    // A 503 model list makes the plan end without groups or a failure and without any chat.
    // Reading progress is still reported.
    run.model.modelList = ScriptedReply::raw(R"({"error":{"code":503,"message":"Loading model"}})", 503);

    const Outcome outcome = run.run();

    EXPECT_FALSE(outcome.failure);
    EXPECT_TRUE(outcome.groups.isEmpty());
    EXPECT_EQ(outcome.progress, QStringList{"Reading notes 2 of 2…"});
    EXPECT_TRUE(run.server.chats().isEmpty());
}

struct AvailabilityCase {
    const char* name;
    std::optional<ScriptedReply> modelList; // none: nothing listens
    std::optional<QString> reason;
};

class Availability : public testing::TestWithParam<AvailabilityCase> {};

TEST_P(Availability, reasonFollowsTheModelList) {
    const AvailabilityCase& c = GetParam();
    // The handler dereferences modelList, and it is reached only when that is set, since otherwise
    // the closed address is used.
    ScriptedModelServer server([&](const ReceivedRequest&) { return *c.modelList; });
    LanguageModelServer at =
        LanguageModelServer::at(c.modelList ? server.address() : ScriptedModelServer::closedAddress(), key);
    // Keeps the silent-list case short.
    at.listTimeout = std::chrono::milliseconds(300);
    EXPECT_EQ(Organizer::unavailableReason(at), c.reason);
    // Checking availability asks only for the model list.
    for (const ReceivedRequest& request : server.requests())
        EXPECT_EQ(request.method + ' ' + request.path, "GET /v1/models");
}

INSTANTIATE_TEST_SUITE_P(
    Organizer, Availability,
    testing::Values(
        AvailabilityCase{"ready", ScriptedReply::models({"m"}), std::nullopt},
        AvailabilityCase{
            "noServer", std::nullopt,
            "No local language model is running. Start llama-server or Ollama to organize notes."},
        AvailabilityCase{"noModel", ScriptedReply::models({}),
                         "The local language model server has no model loaded."},
        AvailabilityCase{"loading", ScriptedReply::raw(R"({"error":{"code":503}})", 503),
                         "The local language model is still loading. Try again in a few minutes."},
        AvailabilityCase{"serverError", ScriptedReply::raw("{}", 500),
                         "The local language model isn't available right now."},
        AvailabilityCase{"unreadableList", ScriptedReply::raw("models: m"),
                         "The local language model isn't available right now."},
        AvailabilityCase{"neverAnswers", ScriptedReply::silence(),
                         "The local language model isn't available right now."}),
    [](const auto& info) { return std::string(info.param.name); });

// Only http or https addresses with a host are usable. Loopback hosts, in any letter case, are
// called local in the privacy text, and any other host is named as where the notes are sent.
TEST(LanguageModelServer, onlyHttpAddressesAndWhereTheNotesGo) {
    const struct {
        QString address;
        bool usable;
        QString privacy;
    } cases[] = {
        {"http://127.0.0.1:8080", true,
         "Your local language model does this on your computer, so your notes never leave it."},
        {"http://LOCALHOST:11434/", true,
         "Your local language model does this on your computer, so your notes never leave it."},
        {"http://[::1]:8080", true,
         "Your local language model does this on your computer, so your notes never leave it."},
        {"https://llm.example.com/api", true,
         "The language model at llm.example.com does this, so your notes are sent there."},
        {"http://192.168.1.5:8080", true,
         "The language model at 192.168.1.5 does this, so your notes are sent there."},
        {"ftp://127.0.0.1", false, {}},
        {"file:///tmp/model", false, {}},
        {"http://", false, {}},
        {"127.0.0.1:8080", false, {}},
    };
    for (const auto& c : cases) {
        const LanguageModelServer server = LanguageModelServer::at(c.address);
        EXPECT_EQ(server.url.isValid(), c.usable) << c.address.toStdString();
        if (c.usable) EXPECT_EQ(LanguageModelTexts::privacy(server), c.privacy);
    }
    // An unusable address gives the generic reason rather than the no-server one.
    EXPECT_EQ(Organizer::unavailableReason(LanguageModelServer::at("ftp://127.0.0.1")),
              "The local language model isn't available right now.");
}

// The key goes over https, or over plain http to a server on this computer the person named; the
// usual local port can be taken by any local user first, so the default address gets no key.
TEST(LanguageModelServer, keyTravelsOnlyOverHttpsOrToANamedServerOnThisComputer) {
    const struct {
        std::optional<QByteArray> named; // NIMBRAL_LLM_URL, or unset
        QString url;
        bool keySent;
    } cases[] = {
        {std::nullopt, "http://127.0.0.1:8080", false},
        {"", "http://127.0.0.1:8080", false},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", true},
        {"http://localhost:11434", "http://localhost:11434", true},
        {"http://[::1]:8080", "http://[::1]:8080", true},
        {"https://llm.example.com/api", "https://llm.example.com/api", true},
        {"http://192.168.1.5:8080", "http://192.168.1.5:8080", false},
        {"http://llm.example.com", "http://llm.example.com", false},
    };
    // The variables are saved before the loop and put back after it, so later tests see the values
    // set before this one.
    const QByteArray savedUrl = qgetenv("NIMBRAL_LLM_URL");
    const QByteArray savedKey = qgetenv("NIMBRAL_LLM_KEY");
    qputenv("NIMBRAL_LLM_KEY", key);
    for (const auto& c : cases) {
        if (c.named)
            qputenv("NIMBRAL_LLM_URL", *c.named);
        else
            qunsetenv("NIMBRAL_LLM_URL");
        const LanguageModelServer server = LanguageModelServer::fromEnvironment();
        const std::string name = c.named.value_or("(unset)").toStdString();
        EXPECT_EQ(server.url, QUrl(c.url)) << name;
        EXPECT_EQ(server.key, c.keySent ? key : QByteArray()) << name;
    }
    qputenv("NIMBRAL_LLM_URL", savedUrl);
    qputenv("NIMBRAL_LLM_KEY", savedKey);
}

} // namespace
