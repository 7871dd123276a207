#pragma once

#include "text/TextChange.h"
#include "text/TextConventions.h"

#include <QString>
#include <optional>
#include <ostream>

// Texts written with their selection, for tables of editing cases: "‸" marks the caret, "«" and "»"
// a selection.
namespace nimbral::test {

inline const QChar caretMark(0x2038), selectionStart(0x00AB), selectionEnd(0x00BB);

inline QString u(const char16_t* s) {
    return QString::fromUtf16(s);
}

inline Attributes body() {
    return TextConventions::bodyAttributes(17);
}
inline Attributes mono() {
    Attributes a = body();
    a.font = TextConventions::monoFont(17);
    return a;
}
inline StyledText bodyText(const QString& s) {
    return StyledText(s, body());
}
inline StyledText monoText(const QString& s) {
    return StyledText(s, mono());
}

struct Marked {
    StyledText text;
    TextRange selection;
};

// The marks taken out of a text and turned into its selection.
inline Marked unmark(StyledText text) {
    TextRange selection;
    const qsizetype caret = text.string().indexOf(caretMark);
    if (caret >= 0) {
        text.remove({int(caret), 1});
        selection = {int(caret), 0};
    } else {
        const int from = int(text.string().indexOf(selectionStart));
        text.remove({from, 1});
        const int to = int(text.string().indexOf(selectionEnd));
        text.remove({to, 1});
        selection = {from, to - from};
    }
    return {text, selection};
}

inline QString marked(const QString& s, TextRange selection) {
    QString out = s;
    if (selection.length == 0) return out.insert(selection.location, caretMark);
    out.insert(selection.end(), selectionEnd);
    return out.insert(selection.location, selectionStart);
}

inline StyledText applied(StyledText text, const TextChange& change) {
    text.replace(change.range, change.replacement);
    return text;
}

// The characters and the selection after a change, or "no change".
inline QString outcome(const Marked& input, const std::optional<TextChange>& change) {
    if (!change) return QStringLiteral("no change");
    return marked(applied(input.text, *change).string(), change->selection);
}

// What the view types with: the attributes of the character before the caret (after it at the
// start of the text).
inline Attributes typingAt(const StyledText& text, int caret) {
    if (text.isEmpty()) return body();
    return text.attributesAt(std::clamp(caret - 1, 0, text.length() - 1));
}

} // namespace nimbral::test

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
