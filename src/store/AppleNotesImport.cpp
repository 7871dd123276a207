/*
 * Runs an Apple Notes import around a store. The confirmation alert leads to a read on the global
 * thread pool, and its result comes back to the application's thread through the event loop to the
 * store's addImported. Placing hands the notes to ImportBatches, and finish clears the activity
 * and reports. The store's activity works as a lock: read will not start while one is set, and
 * both the failure path and finish clear it.
 */
#include "store/AppleNotesImport.h"

#include "import/AppleNotesImporter.h"
#include "prefs/Prefs.h"
#include "store/AppleNotesAlerts.h"
#include "store/AppleNotesPlacement.h"
#include "store/ImportBatches.h"
#include "store/NoteStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace nimbral::AppleNotesImport {
namespace {

// A failure clears the activity that read set, since no placement follows to clear it. Otherwise
// the folders go to the store's addImported.
void fetched(NoteStore& store, const AppleNotesImporter::FetchResult& result, const AlertPresenter& present) {
    if (const auto* failure = std::get_if<AppleNotesImporter::Failure>(&result)) {
        store.setActivity(std::nullopt);
        if (present) present(AppleNotesAlerts::failure(failure->description()));
        return;
    }
    store.addImported(std::get<QList<AppleNotesFolder>>(result));
}

} // namespace

void read(NoteStore& store, const QString& databasePath, const AlertPresenter& present) {
    if (store.activity()) return; // another long task is running
    store.setActivity(QCoreApplication::translate("AppleNotesImport", "Reading Apple Notes…"));
    // The store is held by a QPointer and checked only back on the application's thread, so a
    // store destroyed during the read is never touched. The path and presenter are copied into the
    // task.
    QThreadPool::globalInstance()->start([target = QPointer<NoteStore>(&store), databasePath, present] {
        const AppleNotesImporter::FetchResult result = AppleNotesImporter::fetch(databasePath);
        // Queued on the application object, so fetched runs on the application's thread rather
        // than on the pool thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, result, present] {
                if (target) fetched(*target, result, present);
            },
            Qt::QueuedConnection);
    });
}

void start(NoteStore& store, const AppleNotesDialogs& dialogs) {
    const bool choosesDatabase = AppleNotesImporter::readsDatabaseFile();
    // The action captures the store and dialogs by reference. That holds only because answer runs
    // it below, before start returns.
    const Alert alert = AppleNotesAlerts::confirmation(choosesDatabase, [&store, &dialogs, choosesDatabase] {
        QString path;
        if (choosesDatabase) {
            const std::optional<QString> chosen =
                dialogs.chooseDatabase ? dialogs.chooseDatabase() : std::nullopt;
            // Cancelling the file choice ends the import quietly, before any activity is set.
            if (!chosen) return;
            path = *chosen;
        }
        read(store, path, dialogs.present);
    });
    alert.answer(dialogs.present(alert));
}

void place(NoteStore& store, const QList<AppleNotesFolder>& folders) {
    ImportBatches::add(&store, std::make_shared<AppleNotesPlacement>(store, folders),
                       [](NoteStore& target, const ImportResult& result) { target.finish(result); });
}

void finish(NoteStore& store, const ImportResult& result, const AlertPresenter& present) {
    store.setActivity(std::nullopt);
    store.saveNow();
    // The root folder is opened only when the result names one. An empty present skips the report
    // but not the save.
    if (result.rootFolder) store.setFolderFilter(FolderFilter::folder(*result.rootFolder));
    if (present) present(AppleNotesAlerts::result(result));
}

} // namespace nimbral::AppleNotesImport
