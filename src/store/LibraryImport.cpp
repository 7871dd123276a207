/*
 * Imports what a path holds, chosen by its kind. Notes databases go the Apple Notes way. Other
 * kinds are read by ImportSource, placed by LibraryPlacement and added through ImportBatches.
 * start reads on a pool thread, passes the outcome back to the main thread and adds the notes
 * there in batches. finish then clears the activity, saves and presents the alert. run does the
 * same work synchronously and returns the outcome instead of presenting it.
 */
#include "store/LibraryImport.h"

#include "import/AppleNotesImporter.h"
#include "import/ImportSource.h"
#include "prefs/Prefs.h"
#include "store/AppleNotesAlerts.h"
#include "store/AppleNotesImport.h"
#include "store/AppleNotesPlacement.h"
#include "store/ImportBatches.h"
#include "store/LibraryImportAlerts.h"
#include "store/LibraryPlacement.h"
#include "store/NoteStore.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace nimbral::LibraryImport {
namespace {

// The library, or why it holds nothing to import.
std::variant<ImportedLibrary, QString> readable(const QString& path, ImportSource::Kind kind, double fontSize) {
    ImportedLibrary library = ImportSource::read(path, kind, fontSize);
    // One readable note is enough to go on. Files that failed are then reported only in the final
    // alert, through the placement's result.
    if (!library.notes.isEmpty()) return library;
    // Tells an empty source apart from one where every file failed. Two failed files, for example,
    // give a message listing both reasons, one per line.
    if (library.unreadable.isEmpty())
        return QCoreApplication::translate("LibraryImport", "%1 holds no notes.").arg(path);
    return QCoreApplication::translate("LibraryImport", "No note in %1 could be read:\n%2")
        .arg(path, library.unreadable.join(u'\n'));
}

void finish(NoteStore& store, const ImportResult& result, const AlertPresenter& present) {
    // Clearing the activity lets start accept another import, since it refuses while an activity
    // is set.
    store.setActivity(std::nullopt);
    store.saveNow();
    if (present) present(LibraryImportAlerts::result(result));
}

} // namespace

void start(NoteStore& store, const QString& path, const AlertPresenter& present) {
    const std::optional<ImportSource::Kind> kind = ImportSource::kindOf(path);
    if (!kind) {
        // An unknown kind is answered at once, before any activity is set.
        if (present) present(AppleNotesAlerts::failure(LibraryImportAlerts::nothingToRead(path)));
        return;
    }
    // A Notes database goes to AppleNotesImport before the activity check below.
    if (*kind == ImportSource::Kind::notesDatabase) return AppleNotesImport::read(store, path, present);
    // Only one long task runs at a time; a second request returns without an alert.
    if (store.activity()) return; // another long task is running
    store.setActivity(QCoreApplication::translate("LibraryImport", "Reading notes…"));
    // The font size is read here on the main thread and captured by value, so the pool thread
    // never touches the store.
    const double fontSize = store.prefs().fontSize();
    // The QPointer lets the later main-thread step see whether the store was destroyed while
    // reading.
    QThreadPool::globalInstance()->start([target = QPointer<NoteStore>(&store), path, kind, fontSize, present] {
        auto read = readable(path, *kind, fontSize);
        // Queued onto the application object, so the rest runs on the main thread, where the store
        // is used.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, read = std::move(read), present] {
                // If the store is gone, the read result is dropped and no alert is shown.
                if (!target) return;
                if (const QString* failure = std::get_if<QString>(&read)) {
                    target->setActivity(std::nullopt);
                    if (present) present(AppleNotesAlerts::failure(*failure));
                    return;
                }
                // The shared placement lives on in each queued batch call until the last one
                // finishes.
                ImportBatches::add(
                    target, std::make_shared<LibraryPlacement>(*target, std::get<ImportedLibrary>(read)),
                    [present](NoteStore& store, const ImportResult& result) { finish(store, result, present); });
            },
            Qt::QueuedConnection);
    });
}

std::variant<Finished, QString> run(NoteStore& store, const QString& path) {
    const std::optional<ImportSource::Kind> kind = ImportSource::kindOf(path);
    if (!kind) return LibraryImportAlerts::nothingToRead(path);
    if (*kind == ImportSource::Kind::notesDatabase) {
        const AppleNotesImporter::FetchResult fetched = AppleNotesImporter::fetch(path);
        if (const auto* failure = std::get_if<AppleNotesImporter::Failure>(&fetched))
            return failure->description();
        AppleNotesPlacement placement(store, std::get<QList<AppleNotesFolder>>(fetched));
        const ImportResult result = ImportBatches::addAll(store, placement);
        return Finished{result, AppleNotesAlerts::result(result)};
    }
    // The same check as start applies: a source with no readable note returns its message instead
    // of a result.
    auto read = readable(path, *kind, store.prefs().fontSize());
    if (const QString* failure = std::get_if<QString>(&read)) return *failure;
    LibraryPlacement placement(store, std::get<ImportedLibrary>(read));
    const ImportResult result = ImportBatches::addAll(store, placement);
    return Finished{result, LibraryImportAlerts::result(result)};
}

} // namespace nimbral::LibraryImport
