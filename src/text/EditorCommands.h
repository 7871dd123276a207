#pragma once

#include "text/AutoFormatProse.h"
#include "text/ListStyle.h"
#include "text/TextChange.h"

#include <QDateTime>
#include <QLocale>

// The formatting commands of the editor bridge, decided over styled text without a view.
//
// Context: `text` is any stretch of the note that holds the whole lines of `selection`, with
// positions relative to it (the selected paragraphs are enough; the whole note works too). The
// caller offsets the returned ranges back. `autoFormat` is the exception: it needs the whole note,
// since code fences and the lines around the selection decide how the selection is formatted.
// `typing` is the view's typing attributes and `fontSize` the body size of the preferences.
//
// Each returns the change to apply as one undo step (named where the command has a name), or
// nothing when there is nothing to do. With nothing selected, the inline commands (trait, size,
// line attribute, apply, highlight) only change the typing attributes: the change edits no text.
// Attribute commands return the range with its characters unchanged and only their attributes new.
namespace nimbral::EditorCommands {

// Bold or italic: added over the selection when the font at its start lacks it, else removed.
std::optional<TextChange> toggleTrait(const StyledText& text, TextRange selection, const Attributes& typing,
                                      AutoFormat::FontTrait trait, double fontSize);
// Every font of the selection `points` bigger (smaller when negative), never below 8 points.
std::optional<TextChange> adjustSize(const StyledText& text, TextRange selection, const Attributes& typing,
                                     double points, double fontSize);
// Underline or strikethrough: set to 1 when absent or 0 at the selection's start, else removed.
std::optional<TextChange> toggleLineAttribute(const StyledText& text, TextRange selection,
                                              const Attributes& typing, AttributeKey key);
std::optional<TextChange> apply(const StyledText& text, TextRange selection, const Attributes& typing,
                                AttributeKey key, const AttributeValue& value);
// A background colour, or none to remove it.
std::optional<TextChange> setHighlight(const StyledText& text, TextRange selection, const Attributes& typing,
                                       const std::optional<Color>& color);

// Over the whole lines of the selection and as the typing attribute.
std::optional<TextChange> setParagraphFont(const StyledText& text, TextRange selection,
                                           const Attributes& typing, const FontDescription& font);
std::optional<TextChange> align(const StyledText& text, TextRange selection, const Attributes& typing,
                                TextAlignment alignment);
// Over the selection, or the lines when nothing is selected; typing returns to the body attributes.
std::optional<TextChange> clearFormatting(const StyledText& text, TextRange selection, double fontSize);
// Line spacing of the lines + `points`, kept within 0 to 30; undo "Line Spacing".
std::optional<TextChange> adjustLineSpacing(const StyledText& text, TextRange selection,
                                            const Attributes& typing, double points);
// A tab in at each line start, or one tab (else up to 4 spaces) out; undo "Indent" / "Outdent".
// Nothing when no line changes.
std::optional<TextChange> indent(const StyledText& text, TextRange selection, const Attributes& typing,
                                 bool in);
// Markers removed when every line already has the style's marker, else added to every line
// (replacing any other marker). The caret ends after the changed lines.
std::optional<TextChange> toggleList(const StyledText& text, TextRange selection, const Attributes& typing,
                                     ListStyle style);
// The date and time (medium date, short time, in `locale`) and a space, typed at the selection.
TextChange insertDate(TextRange selection, const Attributes& typing, const QDateTime& now,
                      const QLocale& locale = QLocale::system());
// The lines of the selection (or only the typing attributes, on an empty last line) become code.
std::optional<TextChange> codeBlock(const StyledText& text, TextRange selection, const Attributes& typing,
                                    double fontSize);
// Auto Format of the selection, or of the whole note when nothing is selected; undo "Auto Format".
// `text` must be the whole note. Nothing when the note is empty (the caller sounds the beep, as
// it does without a text view) or when formatting would change nothing (nothing happens).
std::optional<TextChange> autoFormat(const StyledText& text, TextRange selection, double fontSize);

// The attributes that make a line code: the mono font of `fontSize`, the code paragraph style
// without indentation and labelColor.
Attributes codeAttributes(double fontSize);

} // namespace nimbral::EditorCommands
