#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace nimbral {

struct Folder {
    QUuid id;
    QString name;
    std::optional<QUuid> parent; // absent at the top level
    qint64 colorIndex = 0;       // into Palette::folders
    bool expanded = false;       // its children are shown in the sidebar tree
    bool operator==(const Folder&) const = default;
};

} // namespace nimbral
