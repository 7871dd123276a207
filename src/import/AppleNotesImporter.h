#pragma once

#include "import/AppleNotesFolder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

namespace nimbral::AppleNotesImporter {

// Why reading Apple Notes did not work.
struct Failure {
    enum class Kind {
        notAllowed, // the user has not let the program read Notes
        failed,     // the exporter failed or its output could not be decoded; `message` says how
        launch,     // the exporter could not be started; `message` is the system's description
    };
    Kind kind = Kind::failed;
    QString message;

    QString description() const;
    bool operator==(const Failure&) const = default;
};

using FetchResult = std::variant<QList<AppleNotesFolder>, Failure>;

// The process that prints the notes as JSON, run with an argument list (never through a shell).
struct Command {
    QString program;
    QStringList arguments;
};

// Where the Notes application's script runner exists, Notes is asked directly; otherwise the
// notes come from a Notes database copied from a Mac, read by the exporter that
// NIMBRAL_NOTES_EXPORTER names or by this program's own exporter mode.
bool readsDatabaseFile();
Command exporterCommand(const QString& databasePath);

// Runs the exporter and decodes what it prints. Blocks until the exporter ends, so it is called off
// the main thread. `databasePath` is used only when readsDatabaseFile().
FetchResult fetch(const QString& databasePath);

} // namespace nimbral::AppleNotesImporter
