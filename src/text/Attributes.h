#pragma once

#include "text/Color.h"
#include "text/FontDescription.h"
#include "text/ParagraphStyle.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

namespace nimbral {

// An attachment (U+FFFC in the string): a file by name with its contents, and its size in points
// when known.
struct Attachment {
    QString fileName;
    QByteArray contents;
    double width = 0, height = 0;
    bool operator==(const Attachment& other) const;
};

enum class AttributeKey : std::uint8_t {
    font,
    foregroundColor,
    backgroundColor,
    paragraphStyle,
    strikethrough,
    underline,
    link,
    attachment,
};

using AttributeValue =
    std::variant<std::monostate, FontDescription, Color, ParagraphStyle, int, QString, Attachment>;

// The attributes of one run. An absent field is an absent attribute. Values that mean "none"
// (a default paragraph style, strikethrough or underline 0, an empty link) are kept as absent, so
// equal texts compare equal however they were built.
struct Attributes {
    std::optional<FontDescription> font;
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<int> strikethrough; // 1 single line
    std::optional<int> underline;     // 1 single line
    std::optional<QString> link;
    std::optional<Attachment> attachment;

    bool operator==(const Attributes&) const = default;
    bool isEmpty() const { return *this == Attributes{}; }

    // Present fields of `other` override ours.
    Attributes mergedWith(const Attributes& other) const;
    AttributeValue value(AttributeKey key) const;
    void set(AttributeKey key, const AttributeValue& value); // monostate removes
    void remove(AttributeKey key) { set(key, std::monostate{}); }
    Attributes normalized() const;
};

size_t qHash(const Attributes& attributes, size_t seed = 0) noexcept;

} // namespace nimbral
