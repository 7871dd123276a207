#pragma once

#include "store/NoteBinding.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace nimbral {

// Where a text editor writes its text back: the stored styled text (`rtfd`) and its plain string
// (`preview`). Either may be left unset.
struct TextBindings {
    std::function<void(const std::optional<QByteArray>&)> setRtfd;
    std::function<void(const QString&)> setPreview;

    // The fields of one block of a note; writes to a block that is gone change nothing.
    static TextBindings forBlock(const NoteBinding& note, const QUuid& blockID);
};

} // namespace nimbral
