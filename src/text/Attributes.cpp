/*
 * Keeps the attributes of one run as optional fields: merged, read and written by key through the
 * AttributeValue variant, where monostate means absent, normalized so "none" values become absent,
 * and hashed consistently with equality. Small helpers for list markers, indent depth, rounding
 * and paragraph style hashing sit beside them.
 */
#include "text/Attributes.h"

#include <QHashFunctions>
#include <cmath>

namespace nimbral {

// Any of the named bullet markers is unordered; any other format counts as ordered only when it
// holds a brace.
bool TextList::isOrdered() const {
    static const char* const unordered[] = {"{disc}",  "{circle}",  "{square}", "{hyphen}",
                                            "{check}", "{diamond}", "{box}"};
    for (const char* marker : unordered)
        if (markerFormat == QLatin1String(marker)) return false;
    return markerFormat.contains(QLatin1Char('{'));
}

// One level per 18 points, counted from zero: an indent of 36 gives lround(2.0) - 1 = 1, and no
// indent gives -1.
int listDepthFromIndent(double firstLineHeadIndent) {
    return int(std::lround(firstLineHeadIndent / 18.0)) - 1;
}

// Rounds to the nearest twentieth of a point: 10.03 gives round(200.6) / 20 = 10.05.
double roundToTwips(double points) {
    return std::round(points * 20.0) / 20.0;
}

// Tab stops, lists and text blocks are folded in their order, so the same entries in another order
// hash differently.
size_t qHash(const ParagraphStyle& s, size_t seed) noexcept {
    size_t h = qHashMulti(seed, int(s.alignment), s.firstLineHeadIndent, s.headIndent,
                          s.paragraphSpacingBefore, s.paragraphSpacing, s.lineSpacing, s.defaultTabInterval);
    for (const TextTab& tab : s.tabStops)
        h = qHashMulti(h, int(tab.alignment), tab.location);
    for (const TextList& list : s.textLists)
        h = qHashMulti(h, list.markerFormat, list.startingItemNumber);
    for (const TextBlock& block : s.textBlocks)
        h = qHashMulti(h, block.table, block.row, block.column, block.rowSpan, block.columnSpan);
    return h;
}

bool Attachment::operator==(const Attachment& other) const {
    if (fileName != other.fileName || width != other.width || height != other.height) return false;
    // The same data pointer and size means the same bytes, so the full comparison is skipped.
    if (contents.constData() == other.contents.constData() && contents.size() == other.contents.size())
        return true;
    return contents == other.contents;
}

Attributes Attributes::mergedWith(const Attributes& o) const {
    // Copies this set so fields absent from other keep our values; the result is not normalized.
    Attributes r = *this;
    if (o.font) r.font = o.font;
    if (o.foregroundColor) r.foregroundColor = o.foregroundColor;
    if (o.backgroundColor) r.backgroundColor = o.backgroundColor;
    if (o.paragraphStyle) r.paragraphStyle = o.paragraphStyle;
    if (o.strikethrough) r.strikethrough = o.strikethrough;
    if (o.underline) r.underline = o.underline;
    if (o.link) r.link = o.link;
    if (o.attachment) r.attachment = o.attachment;
    return r;
}

AttributeValue Attributes::value(AttributeKey key) const {
    switch (key) {
    case AttributeKey::font:
        if (font) return *font;
        break;
    case AttributeKey::foregroundColor:
        if (foregroundColor) return *foregroundColor;
        break;
    case AttributeKey::backgroundColor:
        if (backgroundColor) return *backgroundColor;
        break;
    case AttributeKey::paragraphStyle:
        if (paragraphStyle) return *paragraphStyle;
        break;
    case AttributeKey::strikethrough:
        if (strikethrough) return *strikethrough;
        break;
    case AttributeKey::underline:
        if (underline) return *underline;
        break;
    case AttributeKey::link:
        if (link) return *link;
        break;
    case AttributeKey::attachment:
        if (attachment) return *attachment;
        break;
    }
    return std::monostate{};
}

namespace {
template <class T> std::optional<T> get(const AttributeValue& v) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    return std::nullopt;
}
} // namespace

// A field takes the value only if the variant holds that field's type; any other alternative,
// monostate included, resets it, which is how remove works.
void Attributes::set(AttributeKey key, const AttributeValue& v) {
    switch (key) {
    case AttributeKey::font:
        font = get<FontDescription>(v);
        break;
    case AttributeKey::foregroundColor:
        foregroundColor = get<Color>(v);
        break;
    case AttributeKey::backgroundColor:
        backgroundColor = get<Color>(v);
        break;
    case AttributeKey::paragraphStyle:
        paragraphStyle = get<ParagraphStyle>(v);
        break;
    case AttributeKey::strikethrough:
        strikethrough = get<int>(v);
        break;
    case AttributeKey::underline:
        underline = get<int>(v);
        break;
    case AttributeKey::link:
        link = get<QString>(v);
        break;
    case AttributeKey::attachment:
        attachment = get<Attachment>(v);
        break;
    }
}

Attributes Attributes::normalized() const {
    Attributes r = *this;
    // Values that mean none become absent, so runs meaning the same compare and hash equal.
    if (r.paragraphStyle && r.paragraphStyle->isDefault()) r.paragraphStyle.reset();
    if (r.strikethrough && *r.strikethrough == 0) r.strikethrough.reset();
    if (r.underline && *r.underline == 0) r.underline.reset();
    if (r.link && r.link->isEmpty()) r.link.reset();
    return r;
}

size_t qHash(const Attributes& a, size_t seed) noexcept {
    // Each present field is mixed in under its own constant so equal values in different fields
    // differ; absent fields add nothing.
    size_t h = seed;
    if (a.font) h = qHash(*a.font, h ^ 0x11);
    if (a.foregroundColor) h = qHash(*a.foregroundColor, h ^ 0x22);
    if (a.backgroundColor) h = qHash(*a.backgroundColor, h ^ 0x33);
    if (a.paragraphStyle) h = qHash(*a.paragraphStyle, h ^ 0x44);
    if (a.strikethrough) h = qHashMulti(h, 0x55, *a.strikethrough);
    if (a.underline) h = qHashMulti(h, 0x66, *a.underline);
    if (a.link) h = qHashMulti(h, 0x77, *a.link);
    // Only the file name and byte count are hashed; attachments equal under operator== share both.
    if (a.attachment) h = qHashMulti(h, 0x88, a.attachment->fileName, a.attachment->contents.size());
    return h;
}

} // namespace nimbral
