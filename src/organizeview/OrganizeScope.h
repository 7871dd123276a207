#pragma once

#include "model/Note.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace nimbral {

// What one organize run sorts: the notes directly in one folder (or outside any folder), in display
// order, the folder's name, and the folder new folders go under.
struct OrganizeScope {
    QString title;
    std::optional<QUuid> parent;
    QList<Note> notes;
};

} // namespace nimbral
