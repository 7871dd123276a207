#pragma once

#include "model/Note.h"

namespace nimbral {

// Makes the identities of notes whole as they enter memory: note ids unique in the list; block ids
// unique within a note; checklist item, board column, board card, mind-map node and stroke ids
// unique within their block or note. A faulty peer, an old build or a hand edit can leave repeats,
// and every view and edit finds a record by its id. The first holder of an id keeps it; a later
// repeat gets a new id and keeps all its content, so nothing is dropped. The new id is derived from
// the repeated one and its count, so two computers that repair the same synced file agree on it.
namespace IdentityRepair {

// Renews the repeated ids in the notes and writes one log line naming how many, when any;
// `where` says what the notes came from. Gives the number renewed. Notes without repeats are not
// touched, so lists that share them stay shared.
qsizetype makeWhole(QList<Note>& notes, const QString& where);
// Renews repeated ids within one note only.
qsizetype makeWhole(Note& note);

} // namespace IdentityRepair
} // namespace nimbral
