#pragma once

#include "import/AppleNote.h"

#include <QList>
#include <QString>
#include <optional>

namespace nimbral {

// One folder as the exporter reports it, with the notes directly in it.
struct AppleNotesFolder {
    QString id;
    QString name;
    std::optional<QString> parent; // absent for a folder that sits directly in its account
    QString account;               // the account's name
    QList<AppleNote> notes;
    bool operator==(const AppleNotesFolder&) const = default;
};

} // namespace nimbral
