#pragma once

#include "editor/NimbralTextView.h"
#include "editor/RichTextCoordinator.h"
#include "text/RichTextEditor.h"

#include <optional>

// Text views and texts for the tests of the commands that format them.
namespace nimbral::test {

// A text view with the coordinator of typing, writing back nowhere.
inline NimbralTextView* formattingTextView(QWidget* parent) {
    auto* view = new NimbralTextView(parent);
    new RichTextCoordinator(view, {[](const std::optional<QByteArray>&) {}, [](const QString&) {}});
    return view;
}

// Body text of `fontSize`, its lines in `style` when given.
inline StyledText bodyText(const QString& text, double fontSize, std::optional<ParagraphStyle> style = {}) {
    Attributes attributes = RichTextEditor::defaultAttributes(fontSize);
    attributes.paragraphStyle = style;
    return StyledText(text, attributes);
}

inline ParagraphStyle lineSpacing(double points) {
    ParagraphStyle style;
    style.lineSpacing = points;
    return style;
}

} // namespace nimbral::test
