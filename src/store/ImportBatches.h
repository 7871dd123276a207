#pragma once

#include "store/AppleNotesAlerts.h"
#include "store/ImportResult.h"
#include "store/NoteStore.h"

#include <QPointer>
#include <functional>
#include <memory>

// Adding the notes of an import to the store a batch at a time. A placement offers isDone(),
// done(), total(), result() and nextBatch().
namespace nimbral::ImportBatches {

// One batch per turn of the event loop, so input is handled between them, with the progress in
// the store's activity; `finish` gets the result after the last. Nothing happens once the store
// is gone.
template <class Placement>
void add(const QPointer<NoteStore>& store, const std::shared_ptr<Placement>& placement,
         const std::function<void(NoteStore&, const ImportResult&)>& finish) {
    if (!store) return;
    if (!placement->isDone()) store->setNotes(store->notes() + placement->nextBatch());
    if (placement->isDone()) return finish(*store, placement->result());
    store->setActivity(AppleNotesAlerts::progress(placement->done(), placement->total()));
    QMetaObject::invokeMethod(
        store.data(), [store, placement, finish] { add(store, placement, finish); }, Qt::QueuedConnection);
}

// Every batch at once, for a run with no window to keep responsive; then saves.
template <class Placement>
ImportResult addAll(NoteStore& store, Placement& placement) {
    while (!placement.isDone())
        store.setNotes(store.notes() + placement.nextBatch());
    store.saveNow();
    return placement.result();
}

} // namespace nimbral::ImportBatches
