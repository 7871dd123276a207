#include "import/AppleNotesExporter.h"

#include "base/SystemLog.h"
#include "import/AppleNotesJson.h"
#include "import/NotesDatabase.h"

#include <cstdio>

namespace nimbral::AppleNotesExporter {

int run(const QString& databasePath) {
    // What the reader logs (bodies it could not read) follows a successful export, so that on
    // failure the importer shows the one line that says why.
    QStringList logged;
    SystemLog::setHandler([&logged](const QString& line) { logged.append(line); });
    const auto result = NotesDatabase::read(databasePath);
    SystemLog::setHandler({});
    if (const QString* message = std::get_if<QString>(&result)) {
        std::fprintf(stderr, "%s\n", message->toUtf8().constData());
        return 1;
    }
    for (const QString& line : logged)
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    const QByteArray json = AppleNotesJson::encode(std::get<QList<AppleNotesFolder>>(result));
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace nimbral::AppleNotesExporter
