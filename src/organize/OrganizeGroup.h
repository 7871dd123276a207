#pragma once

#include <QList>
#include <QString>
#include <QUuid>

namespace nimbral {

// One proposed folder: its name in Title Case and its notes in the order they were given.
struct OrganizeGroup {
    QString name;
    QList<QUuid> ids;

    bool operator==(const OrganizeGroup&) const = default;
};

} // namespace nimbral
