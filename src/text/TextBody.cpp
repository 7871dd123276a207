/*
 * Turns a StyledText into a TextBody by storing it through RichTextEditor::data next to its plain
 * string. The other builders go through fromStyledText, so the two fields stay in step.
 */
#include "text/TextBody.h"

#include "text/RichTextEditor.h"

namespace nimbral {

TextBody TextBody::fromStyledText(const StyledText& text) {
    return {RichTextEditor::data(text), text.plainString()};
}

TextBody TextBody::fromPlainText(const QString& text, double fontSize) {
    return fromStyledText(StyledText(text, RichTextEditor::defaultAttributes(fontSize)));
}

TextBody TextBody::withFirstLine(const QString& line, double fontSize) const {
    const Attributes defaults = RichTextEditor::defaultAttributes(fontSize);
    std::optional<StyledText> body = rtfd ? RichTextEditor::load(*rtfd) : std::nullopt;
    // When rtfd is absent or does not load, the preview string in the default attributes stands in
    // for the body.
    return fromStyledText(StyledText(line + u'\n', defaults) + body.value_or(StyledText(preview, defaults)));
}

} // namespace nimbral
