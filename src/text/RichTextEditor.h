#pragma once

#include "text/StyledText.h"
#include "text/TextConventions.h"

#include <QByteArray>
#include <optional>

namespace nimbral {

// The stored form of a text block: pure functions over StyledText. The live editor
// widget is another type (nimbral_ui).
class RichTextEditor {
public:
    // The default body attributes: the system font at the preference size "fontSize" (passed in;
    // the preference's default is 17) and labelColor.
    static Attributes defaultAttributes(double fontSize = TextConventions::defaultFontSize);

    // Flattened RTFD holding "TXT.rtf" and one entry per attachment, or nothing if
    // it cannot be made.
    static std::optional<QByteArray> data(const StyledText& text);

    // Reads RTFD, then plain RTF, then gives nothing; then applies the three load rules
    // (adaptive text colour, no underline on links, code colouring of code paragraphs).
    static std::optional<StyledText> load(const QByteArray& data);

    // The load rules alone.
    static void applyLoadRules(StyledText& text);
};

} // namespace nimbral
