#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace nimbral {

// One dragged item as the views pass it around: "note:" or "folder:" followed by an id.
struct FolderDrop {
    enum class Kind { note, folder };

    Kind kind;
    QUuid id;

    // The item named by a payload; nothing for any other kind, a missing part or an id that is
    // not a UUID.
    static std::optional<FolderDrop> parse(const QString& payload);
    QString payload() const;
};

} // namespace nimbral
