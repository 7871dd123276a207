/*
 * Runs the built application in a child process with --organize-demo, points NIMBRAL_LLM_URL at a
 * ScriptedModelServer or at a closed address, and checks standard output line by line. The
 * expected order is the availability line, progress lines, one "folder -> titles" line per group,
 * and a timing line. Without a server the demo still reads the notes, prints the reason and exits
 * with code 0.
 */
#include "PlayedModel.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace nimbral;
using namespace nimbral::test;

namespace {

// The child inherits this process's environment plus the model address. Splitting on '\n' leaves
// an empty last element after the final newline.
QStringList demoLines(const QString& modelAddress) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NIMBRAL_LLM_URL"), modelAddress);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NIMBRAL_BINARY), {QStringLiteral("--organize-demo")});
    // A run gets up to a minute; a timeout, a crash or a nonzero exit code each fails the test
    // here.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
}

// Matches a timing line such as "took 12.3s": whole seconds, then exactly one decimal digit.
const QRegularExpression tookLine(QStringLiteral("^took \\d+\\.\\ds$"));

TEST(OrganizeDemo, printsTheGroupsOfTheTenNotes) {
    PlayedModel model;
    // "Bible study" gets "Church" with a capital and still joins Faith, so topics that differ only
    // in case are treated as one.
    model.topics = PlayedModel::topicsByTitle({{"Prayer", "church"},
                                               {"Choir practice", "church"},
                                               {"Bible study", "Church"},
                                               {"Telebirr payment", "bills"},
                                               {"Invoice March", "bills"},
                                               {"Electricity bill", "bills"},
                                               {"Team meeting", "work"},
                                               {"Client call", "work"},
                                               {"Pasta recipe", "food"},
                                               {"Groceries", "food"}});
    // "Misc" is suggested but no topic is sorted into it, so it gets no line.
    model.folders = PlayedModel::suggesting({"Faith", "Money", "Misc", "Work", "Food"});
    model.sorting =
        PlayedModel::sortingBy({{"church", "Faith"}, {"bills", "Money"}, {"work", "Work"}, {"food", "Food"}});
    ScriptedModelServer server(model);

    const QStringList lines = demoLines(server.address());

    // Eight fixed lines, the timing line, and the empty element after the last newline make ten.
    ASSERT_EQ(lines.size(), 10) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.first(8), (QStringList{
                                  "unavailable: no, ready",
                                  "Reading notes 10 of 10…",
                                  "Choosing folders…",
                                  "Sorting topics 4 of 4…",
                                  R"(Faith -> ["Prayer", "Choir practice", "Bible study"])",
                                  R"(Money -> ["Telebirr payment", "Invoice March", "Electricity bill"])",
                                  R"(Work -> ["Team meeting", "Client call"])",
                                  R"(Food -> ["Pasta recipe", "Groceries"])",
                              }));
    EXPECT_TRUE(tookLine.match(lines[8]).hasMatch()) << lines[8].toStdString();
    EXPECT_EQ(lines[9], "");
    // Every note was shown to the model with the text after its title.
    const Question topics = Question::of(server.chats().first());
    EXPECT_EQ(topics.lines.first(), "1. Prayer — Sunday program, prayer team");
    EXPECT_EQ(topics.lines.last(), "10. Groceries — Milk, eggs, bread, injera");
}

TEST(OrganizeDemo, withoutAServerSaysWhyAndStillEndsWell) {
    const QStringList lines = demoLines(ScriptedModelServer::closedAddress());
    // Without a server there are no folder, sorting or group lines: just the reason, reading
    // progress, timing and the trailing empty element.
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_EQ(
        lines[0],
        "unavailable: No local language model is running. Start llama-server or Ollama to organize notes.");
    EXPECT_EQ(lines[1], "Reading notes 10 of 10…");
    EXPECT_TRUE(tookLine.match(lines[2]).hasMatch()) << lines[2].toStdString();
}

} // namespace
