/*
 * Finds which note ids differ between two note lists, matching them by id and comparing their
 * records.
 */
#include "store/NoteChange.h"

#include <QHash>

namespace nimbral {

NoteChange NoteChange::between(const QList<Note>& before, const QList<Note>& after, Origin origin) {
    QHash<QUuid, const Note*> earlier;
    earlier.reserve(before.size());
    for (const Note& note : before)
        earlier.insert(note.id, &note);
    NoteChange change{{}, origin};
    for (const Note& note : after) {
        // take removes each matched id, so whatever is left afterwards was in before but not in
        // after, which means it was removed.
        const Note* old = earlier.take(note.id);
        // Unchanged notes usually share their data, which compares at once.
        if (!old || !(*old == note)) change.notes.insert(note.id);
    }
    for (auto gone = earlier.cbegin(); gone != earlier.cend(); ++gone)
        change.notes.insert(gone.key());
    return change;
}

} // namespace nimbral
