/*
 * Tests the Apple Notes importer from the outside. It checks which command the importer builds to
 * run the exporter, and how the exporter's exit status, standard error and standard output become
 * either folders or a Failure. It also checks how each Failure reads to the user and how strictly
 * AppleNotesJson decodes the exporter's text. ExporterVariable sets NIMBRAL_NOTES_EXPORTER for one
 * scope, and the fetch test writes small shell scripts and points the variable at each in turn, so
 * fetch launches them as the exporter.
 */
#include "import/AppleNotesImporter.h"
#include "import/AppleNotesJson.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nimbral;
using Failure = AppleNotesImporter::Failure;
using Kind = Failure::Kind;

namespace {

// Points the importer at an exporter for the life of the object.
class ExporterVariable {
public:
    explicit ExporterVariable(const QString& program) { qputenv("NIMBRAL_NOTES_EXPORTER", program.toUtf8()); }
    // Unsetting on destruction sends later calls in the same process back to the default program,
    // which the last check of the first test relies on.
    ~ExporterVariable() { qunsetenv("NIMBRAL_NOTES_EXPORTER"); }
};

} // namespace

TEST(AppleNotesImporter, theExporterIsRunWithTheDatabaseAndNeverThroughAShell) {
    // Both process tests apply only when readsDatabaseFile() is true; otherwise they are skipped.
    if (!AppleNotesImporter::readsDatabaseFile()) GTEST_SKIP() << "the script runner exists here";
    // A path with a space, a semicolon and a command must reach the exporter as one unchanged
    // argument, which holds only if no shell splits or interprets it.
    const QString path = QStringLiteral("/tmp/a b; rm -rf x/NoteStore.sqlite");
    {
        const ExporterVariable exporter(QStringLiteral("/opt/exporter"));
        const AppleNotesImporter::Command command = AppleNotesImporter::exporterCommand(path);
        EXPECT_EQ(command.program, QStringLiteral("/opt/exporter"));
        EXPECT_EQ(command.arguments, QStringList({QStringLiteral("--export-apple-notes"), path}));
    }
    // Once the variable's scope has ended, the program falls back to this executable itself, so
    // under the test runner it equals the test binary's path.
    EXPECT_EQ(AppleNotesImporter::exporterCommand(path).program, QCoreApplication::applicationFilePath());
}

TEST(AppleNotesImporter, theExporterStatusAndOutputDecideTheResult) {
    if (!AppleNotesImporter::readsDatabaseFile()) GTEST_SKIP() << "the script runner exists here";
    // Each case gives a script body, the expected Failure (or none for success) and the folder
    // count on success. The first case shows that a non-zero exit wins even when stdout holds
    // valid JSON, and that spaces around the stderr text are trimmed. The last case shows that
    // stderr is ignored when the exit status is zero.
    const struct {
        const char* name;
        QByteArray script;
        std::optional<Failure> failure;
        qsizetype folders;
    } cases[] = {
        {"failure with its message trimmed", "echo '  The disk is gone.  ' >&2\necho '[]'\nexit 3\n",
         Failure{Kind::failed, QStringLiteral("The disk is gone.")}, 0},
        {"automation refused",
         "echo 'execution error: Not authorized to send Apple events to Notes. (-1743)' >&2\nexit 1\n",
         Failure{Kind::notAllowed, {}}, 0},
        {"not JSON", "echo 'hello'\n",
         Failure{Kind::failed, QStringLiteral("The notes came back in an unexpected format.")}, 0},
        {"a folder without notes key",
         R"(echo '[{"id":"1","name":"N","account":"A"}]')"
         "\n",
         Failure{Kind::failed, QStringLiteral("The notes came back in an unexpected format.")}, 0},
        {"messages on success are ignored",
         R"(echo 'warning' >&2; echo '[{"id":"1","name":"N","parent":null,"account":"A","notes":[]}]')"
         "\n",
         std::nullopt, 1},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Script names come from case names with spaces turned into hyphens, e.g. "not JSON"
        // becomes not-JSON, so each case gets its own file.
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(u' ', u'-'));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + c.script);
        script.close();
        // The file must be executable so it can be launched directly through its #!/bin/sh line;
        // only the owner needs the permission.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Set for one iteration and unset when it ends; none of the scripts read the database path
        // "db" passed below.
        const ExporterVariable exporter(path);
        const AppleNotesImporter::FetchResult result = AppleNotesImporter::fetch(QStringLiteral("db"));
        if (c.failure) {
            ASSERT_TRUE(std::holds_alternative<Failure>(result));
            EXPECT_EQ(std::get<Failure>(result), *c.failure);
        } else {
            ASSERT_TRUE(std::holds_alternative<QList<AppleNotesFolder>>(result));
            EXPECT_EQ(std::get<QList<AppleNotesFolder>>(result).size(), c.folders);
        }
    }
    // A path that does not exist must give Kind::launch rather than failed, and must still carry a
    // non-empty description.
    const ExporterVariable missing(dir.filePath(QStringLiteral("no-such-exporter")));
    const AppleNotesImporter::FetchResult result = AppleNotesImporter::fetch(QStringLiteral("db"));
    ASSERT_TRUE(std::holds_alternative<Failure>(result));
    EXPECT_EQ(std::get<Failure>(result).kind, Kind::launch);
    EXPECT_FALSE(std::get<Failure>(result).description().isEmpty());
}

TEST(AppleNotesImporter, failuresDescribeThemselvesInTheUsersWords) {
    EXPECT_EQ(Failure({Kind::failed, QStringLiteral("Oops.")}).description(),
              QStringLiteral("Couldn't read Apple Notes. Oops."));
    EXPECT_EQ(Failure({Kind::notAllowed, {}}).description(),
              QStringLiteral(
                  "Nimbral isn't allowed to read Apple Notes. Turn it on in System Settings \u203A Privacy "
                  "& Security \u203A Automation \u203A Nimbral \u203A Notes, then try again."));
}

// Decoding must refuse the whole text when any key is missing or has the wrong type. The exception
// is parent, which may be missing, null or a string. Unknown keys such as the note's "x" are
// accepted.
TEST(AppleNotesJson, everyKeyIsRequiredWithItsTypeExceptTheParent) {
    const QByteArray note =
        R"({"id":"n","name":"N","body":"<b>x</b>","created":1,"modified":2.5,"locked":false,"x":0})";
    // Builds a one-folder array; the parent fragment is spliced in verbatim with its own trailing
    // comma, and an empty notes argument uses the full note above.
    const auto folder = [&](const QByteArray& parent, const QByteArray& notes = {}) {
        return "[{\"id\":\"f\",\"name\":\"F\"," + parent + "\"account\":\"A\",\"notes\":[" +
               (notes.isEmpty() ? note : notes) + "]}]";
    };
    const struct {
        const char* name;
        QByteArray json;
        std::optional<std::optional<QString>> parent; // absent: the text is refused
    } cases[] = {
        {"null parent", folder("\"parent\":null,"), std::optional<QString>()},
        {"no parent", folder(""), std::optional<QString>()},
        {"a parent", folder("\"parent\":\"p\","), QStringLiteral("p")},
        {"a numeric parent", folder("\"parent\":3,"), std::nullopt},
        {"a string date",
         folder("", R"({"id":"n","name":"N","body":"","created":"1","modified":2,"locked":false})"),
         std::nullopt},
        {"no locked key", folder("", R"({"id":"n","name":"N","body":"","created":1,"modified":2})"),
         std::nullopt},
        {"an object", "{}", std::nullopt},
        {"truncated", folder("").chopped(3), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = AppleNotesJson::decode(c.json);
        // decoded is set exactly for the accepted cases; "truncated" chops the final three
        // characters "]}]", so the array never closes.
        ASSERT_EQ(decoded.has_value(), c.parent.has_value());
        if (!decoded) continue;
        ASSERT_EQ(decoded->size(), 1);
        EXPECT_EQ(decoded->first().parent, *c.parent);
        // Every accepted case uses the default note, so the integer created 1 reads back as 1.0
        // and modified stays 2.5.
        EXPECT_EQ(decoded->first().notes, QList<AppleNote>({{"n", "N", "<b>x</b>", 1.0, 2.5, false}}));
    }
}
