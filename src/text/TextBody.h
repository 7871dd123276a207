#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace nimbral {

// The body of a text block as the note records keep it: the stored styled text and its plain string.
// Built from plain text in the editor's default attributes; the stored styled form is left absent
// until the rich-text codec writes it, and readers then fall back to the plain string.
struct TextBody {
    std::optional<QByteArray> rtfd;
    QString preview;

    static TextBody fromPlainText(const QString& text);
    // This body with `line` and a line break before it.
    TextBody withFirstLine(const QString& line) const;
};

} // namespace nimbral
