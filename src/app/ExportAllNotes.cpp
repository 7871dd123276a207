/*
 * Runs the library export on the global thread pool. On the main thread it flushes the editor,
 * marks the store busy and hands copies of the notes and folders to the task. The worker writes
 * the files, then queues a lambda to the application object. That lambda clears the activity and
 * shows an informational alert, or a warning when any note failed.
 */
#include "app/ExportAllNotes.h"

#include "blocks/Sketch.h"
#include "store/LibraryExport.h"
#include "store/NoteStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace nimbral::ExportAllNotes {

void start(NoteStore& store, const QString& directory, const AlertPresenter& present) {
    if (store.activity()) return; // another long task is running
    // Pending typing reaches the store before the notes are copied, so the export includes it.
    store.flushEditor();
    store.setActivity(QCoreApplication::translate("ExportAllNotes", "Exporting notes…"));
    QThreadPool::globalInstance()->start(
        [target = QPointer<NoteStore>(&store), directory, notes = store.notes(), folders = store.folders(),
         present] {
            const LibraryExport::Report report = LibraryExport::write(directory, notes, folders, Sketch::png);
            // Queued onto the application object, so the store and the alert are touched on the
            // main thread, not the worker.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [target, report, directory, present] {
                    if (target) target->setActivity(std::nullopt);
                    Alert alert;
                    alert.style = report.failed.isEmpty() ? Alert::Style::informational : Alert::Style::warning;
                    alert.message =
                        report.failed.isEmpty()
                            ? QCoreApplication::translate("ExportAllNotes", "Notes exported")
                            : QCoreApplication::translate("ExportAllNotes", "Some notes were not exported");
                    alert.informativeText = report.text(directory);
                    alert.buttons = {Alert::ok()};
                    // The only button, OK, is also the answer for Escape.
                    alert.cancelButton = 0;
                    if (present) present(alert);
                },
                Qt::QueuedConnection);
        });
}

} // namespace nimbral::ExportAllNotes
