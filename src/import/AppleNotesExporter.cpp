#include "import/AppleNotesExporter.h"

#include "import/AppleNotesJson.h"
#include "import/NotesDatabase.h"

#include <cstdio>

namespace nimbral::AppleNotesExporter {

int run(const QString& databasePath) {
    const auto result = NotesDatabase::read(databasePath);
    if (const QString* message = std::get_if<QString>(&result)) {
        std::fprintf(stderr, "%s\n", message->toUtf8().constData());
        return 1;
    }
    const QByteArray json = AppleNotesJson::encode(std::get<QList<AppleNotesFolder>>(result));
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace nimbral::AppleNotesExporter
