#include "app/LibraryCommandLine.h"

#include "app/AppSettings.h"
#include "app/SingleInstance.h"
#include "blocks/Sketch.h"
#include "import/ImportSource.h"
#include "store/DataFolders.h"
#include "store/LibraryExport.h"
#include "store/LibraryImport.h"
#include "store/LibraryImportAlerts.h"
#include "store/NoteStore.h"

#include <QFileInfo>
#include <cstdio>

namespace nimbral::LibraryCommandLine {
namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stream);
}

} // namespace

int exportMarkdown(const QString& directory) {
    NoteStore store(AppSettings::userDefaults(), AppSettings::prefs());
    const QString folder = QFileInfo(directory).absoluteFilePath();
    const LibraryExport::Report report =
        LibraryExport::write(folder, store.notes(), store.folders(), Sketch::png);
    print(report.failed.isEmpty() ? stdout : stderr, report.text(folder));
    return report.failed.isEmpty() ? 0 : 1;
}

int importPath(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!ImportSource::kindOf(absolute)) {
        print(stderr, LibraryImportAlerts::nothingToRead(path));
        return 1;
    }
    // The running program owns the notes file, so it does the import and shows its report.
    // While this start holds the data folder's lock, no program can start beside it.
    SingleInstance instance(DataFolders::localFolder());
    switch (instance.begin({QStringLiteral("--import"), absolute})) {
    case SingleInstance::Start::first:
        break;
    case SingleInstance::Start::handedOver:
        print(stdout, QStringLiteral("Handed %1 to the running Nimbral, which shows what it imported.").arg(absolute));
        return 0;
    case SingleInstance::Start::refused:
        print(stderr, QStringLiteral("Nimbral is running but could not be reached; %1 was not imported.").arg(absolute));
        return 1;
    }
    NoteStore store(AppSettings::userDefaults(), AppSettings::prefs());
    const auto outcome = LibraryImport::run(store, absolute);
    if (const QString* failure = std::get_if<QString>(&outcome)) {
        print(stderr, *failure);
        return 1;
    }
    const Alert& report = std::get<LibraryImport::Finished>(outcome).report;
    print(stdout, report.informativeText.isEmpty() ? report.message
                                                   : report.message + u'\n' + report.informativeText);
    return 0;
}

} // namespace nimbral::LibraryCommandLine
