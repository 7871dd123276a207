#pragma once

#include "model/Note.h"

#include <QByteArray>
#include <QString>
#include <variant>

namespace nimbral {

// One ".note" file of the notes programs whose files share the "tomboy" XML namespace, read with
// Qt's stream reader: the title, the content with its inline styles, lists and links, the dates
// and the tags that name its notebook or mark it a template or pinned.
struct GnoteNote {
    Note note;        // a text note; its sourceID names the file's note
    QString notebook; // empty for none
    bool isTemplate = false;

    // The note, or why the file is not one (a sentence naming the line of the fault).
    static std::variant<GnoteNote, QString> read(const QByteArray& bytes, const QString& fileID, double fontSize);
};

} // namespace nimbral
