#pragma once

#include "text/StyledText.h"
#include "text/TextConventions.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace nimbral {

// The body of a text block as the note records keep it: the stored styled text and its plain string.
struct TextBody {
    std::optional<QByteArray> rtfd;
    QString preview;

    static TextBody fromStyledText(const StyledText& text);
    // Plain text in the editor's default attributes at `fontSize`.
    static TextBody fromPlainText(const QString& text, double fontSize = TextConventions::defaultFontSize);
    // This body with `line` and a line break before it, in the editor's default attributes at
    // `fontSize`. A body whose stored form does not load is read as its plain string.
    TextBody withFirstLine(const QString& line, double fontSize) const;
};

} // namespace nimbral
