/*
 * Runs the Markdown export and the import from the command line, each through runOrHandOver. The
 * single-instance lock on the local data folder decides whether this process does the work itself
 * or passes the option and an absolute path to the program already running. Work done here opens
 * its own NoteStore while holding the lock and prints its report. Success goes to stdout and any
 * failure to stderr, and the returned value becomes the exit code.
 */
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

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <functional>

namespace nimbral::LibraryCommandLine {
namespace {

void print(std::FILE* stream, const QString& text) {
    // The newline is appended before conversion, so each call prints exactly one line; qPrintable
    // converts through the local 8-bit encoding.
    std::fputs(qPrintable(text + u'\n'), stream);
}

// Runs `work` while this start holds the data folder's lock, so no program runs beside it; when a
// program already runs, it owns the notes file and gets `option` and `path` to do the work and show
// its report.
int runOrHandOver(const QString& option, const QString& path, const std::function<int()>& work) {
    SingleInstance instance(DataFolders::localFolder());
    switch (instance.begin({option, path})) {
    case SingleInstance::Start::first:
        return work();
    case SingleInstance::Start::handedOver:
        print(stdout, QCoreApplication::translate("LibraryCommandLine",
                                                  "Handed %1 to the running Nimbral, which shows its report.")
                          .arg(path));
        return 0;
    case SingleInstance::Start::refused:
        print(stderr, QCoreApplication::translate("LibraryCommandLine",
                                                  "Nimbral is running but could not be reached; nothing was "
                                                  "done with %1.")
                          .arg(path));
        return 1;
    }
    // Reached only if begin returns a value outside the three cases, which counts as failure.
    return 1;
}

} // namespace

int exportMarkdown(const QString& directory) {
    // Made absolute before it can be handed over, because the running program resolves paths
    // against its own working directory, not this one's.
    const QString folder = QFileInfo(directory).absoluteFilePath();
    return runOrHandOver(QStringLiteral("--export-markdown"), folder, [&] {
        NoteStore store(AppSettings::userDefaults(), AppSettings::prefs());
        const LibraryExport::Report report =
            LibraryExport::write(folder, store.notes(), store.folders(), Sketch::png);
        print(report.failed.isEmpty() ? stdout : stderr, report.text(folder));
        return report.failed.isEmpty() ? 0 : 1;
    });
}

int importPath(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Checked before taking the lock, so an unreadable path fails without starting or contacting
    // the program; the message names the path as it was typed.
    if (!ImportSource::kindOf(absolute)) {
        print(stderr, LibraryImportAlerts::nothingToRead(path));
        return 1;
    }
    return runOrHandOver(QStringLiteral("--import"), absolute, [&] {
        NoteStore store(AppSettings::userDefaults(), AppSettings::prefs());
        const auto outcome = LibraryImport::run(store, absolute);
        // run yields either a failure text or Finished. The text goes to stderr with exit code 1;
        // otherwise informativeText is added on its own line only when it is not empty.
        if (const QString* failure = std::get_if<QString>(&outcome)) {
            print(stderr, *failure);
            return 1;
        }
        const Alert& report = std::get<LibraryImport::Finished>(outcome).report;
        print(stdout, report.informativeText.isEmpty() ? report.message
                                                       : report.message + u'\n' + report.informativeText);
        return 0;
    });
}

} // namespace nimbral::LibraryCommandLine
