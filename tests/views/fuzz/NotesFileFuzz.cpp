// Feeds arbitrary bytes to the program as its notes file: decoded and made whole, then read by a
// store as at start-up, and the first notes opened in the editor, offscreen. Whatever the bytes,
// nothing may crash, and every note the store holds, and every block within a note, has an id of
// its own.
#include "FuzzedFolder.h"
#include "editor/EditorBridge.h"
#include "editor/EditorContainer.h"
#include "model/IdentityRepair.h"
#include "model/NoteJson.h"

#include <QSet>
#include <cstdint>

using namespace nimbral;

namespace {

constexpr qsizetype openedNotes = 4;

template <class Record> bool idsUnique(const QList<Record>& records) {
    QSet<QUuid> ids;
    for (const Record& record : records)
        ids.insert(record.id);
    return ids.size() == records.size();
}

bool whole(const QList<Note>& notes) {
    return idsUnique(notes) &&
           std::all_of(notes.cbegin(), notes.cend(), [](const Note& note) { return idsUnique(note.blocks); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    test::FuzzedFolder::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (auto decoded = NoteJson::decodeNotes(bytes); decoded.value) {
        IdentityRepair::makeWhole(*decoded.value, {});
        if (!whole(*decoded.value)) std::abort();
    }

    test::FuzzedFolder folder(QStringLiteral("notes.json"), bytes);
    NoteStore& store = folder.store();
    if (!whole(store.notes())) std::abort();
    EditorBridge::shared().attach(store);
    {
        EditorContainer container(store, folder.prefs());
        container.resize(640, 900);
        container.show();
        const QList<Note> notes = store.notes();
        for (qsizetype i = 0; i < std::min(openedNotes, notes.size()); ++i) {
            store.setSelectedID(notes[i].id);
            test::FuzzedFolder::settle();
        }
    }
    test::FuzzedFolder::settle();
    return 0;
}
