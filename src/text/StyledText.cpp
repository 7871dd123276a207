/*
 * Holds a string together with attribute runs. Each run is a start offset plus an id into a Pool
 * of distinct normalized Attributes, and texts derived from one another can share that pool. The
 * runs live in a gap buffer: m_front holds the runs before the gap with absolute starts, while
 * m_back holds the rest in reverse order with starts stored relative to the text's end, so they
 * stay correct when text before them changes length. Every edit goes through splice, which splits
 * runs at both ends, moves the gap there, drops the covered runs, pushes the new ones and merges
 * neighbours that share an id. Readers locate runs by binary search through findRun and runAt.
 */
#include "text/StyledText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <deque>
#include <mutex>

namespace nimbral {

// Append-only table: an id is a position in items, and index maps a value back to its id. Slot 0
// is always the empty Attributes, so a text without a pool can use id 0. The mutex guards both
// containers for every text that shares the pool.
struct StyledText::Pool {
    std::mutex mutex;
    std::deque<Attributes> items; // references stay valid as items are added
    QHash<Attributes, int> index;
    Pool() {
        items.emplace_back();
        index.insert(Attributes{}, 0);
    }
};

StyledText::StyledText() = default;

StyledText::StyledText(const QString& string, const Attributes& attributes)
    : m_text(string) {
    // An empty string gets no runs, since runs only ever cover characters.
    if (!m_text.isEmpty()) m_front.push_back({0, intern(attributes)});
}

// Returns the pool id of the normalized attributes, adding them if they are new. The pool is
// created lazily, so empty attributes on a text without a pool cost nothing and get id 0. Because
// this method is const yet may create m_pool, m_pool is mutable.
int StyledText::intern(const Attributes& attributes) const {
    const Attributes normal = attributes.normalized();
    if (!m_pool) {
        if (normal.isEmpty()) return 0;
        m_pool = std::make_shared<Pool>();
    }
    std::lock_guard lock(m_pool->mutex);
    auto it = m_pool->index.constFind(normal);
    if (it != m_pool->index.constEnd()) return it.value();
    const int id = int(m_pool->items.size());
    m_pool->items.push_back(normal);
    m_pool->index.insert(normal, id);
    return id;
}

// The returned reference points into the deque and stays valid after the lock is released, because
// push_back on a deque never moves existing items.
const Attributes& StyledText::attributesOf(int id) const {
    static const Attributes none;
    if (!m_pool) return none; // only id 0 exists without a pool
    std::lock_guard lock(m_pool->mutex);
    return m_pool->items[size_t(id)];
}

// Indices below the front size read m_front directly; higher indices count back from the end of
// the reversed m_back. For example, with two front runs and m_back holding {run3, run2}, index 2
// reads m_back[1], which is run2.
StyledText::Run StyledText::runAt(int index) const {
    const int front = int(m_front.size());
    if (index < front) return m_front[size_t(index)];
    Run r = m_back[m_back.size() - 1 - size_t(index - front)];
    r.start += length();
    return r;
}

// A run ends where the next run starts, or at the text length for the last run.
int StyledText::runEnd(int index) const {
    return index + 1 < runCount() ? runAt(index + 1).start : length();
}

int StyledText::findRun(int position) const {
    // The last run whose start is <= position.
    int lo = 0, hi = runCount() - 1;
    while (lo < hi) {
        // mid rounds up so that lo = mid always makes progress. With no runs, the loop never runs
        // and 0 is returned.
        const int mid = (lo + hi + 1) / 2;
        if (runAt(mid).start <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// Moves runs across the gap until m_front holds exactly index runs, converting their starts
// between absolute and end-relative form. The cost is one step per run moved, so repeated edits
// near the same place are cheap.
void StyledText::moveGap(int index) {
    const int len = length();
    while (int(m_front.size()) > index) {
        Run r = m_front.back();
        m_front.pop_back();
        r.start -= len;
        m_back.push_back(r);
    }
    while (int(m_front.size()) < index) {
        Run r = m_back.back();
        m_back.pop_back();
        r.start += len;
        m_front.push_back(r);
    }
}

// Makes a run start at position (0 <= position <= length) and returns its index (runCount() at the
// end).
int StyledText::splitAt(int position) {
    if (position >= length()) return runCount();
    const int k = findRun(position);
    const Run r = runAt(k);
    if (r.start == position) return k;
    // Opens the gap right after run k and inserts a copy of its id starting at position.
    moveGap(k + 1);
    m_front.push_back({position, r.id});
    return k + 1;
}

// Replaces the runs over [from, to) with runs, whose starts are relative to from, and also
// replaces those characters when replacement is given. Runs that would start at or past the new
// end are dropped, as are runs repeating the previous id. A following back run with the same id as
// the last front run is removed too, so adjacent runs never share an id. Example: "abcdefg" in one
// run A, with runs {0:B} over [2,5), ends with runs 0:A, 2:B, 5:A.
void StyledText::splice(int from, int to, const std::vector<Run>& runs, const QString* replacement) {
    const int first = splitAt(from);
    const int last = splitAt(to);
    moveGap(last);
    m_front.resize(size_t(first));
    if (replacement) m_text.replace(from, to - from, *replacement);
    const int newEnd = replacement ? from + int(replacement->size()) : to;
    for (const Run& r : runs) {
        const int start = from + r.start;
        if (start >= newEnd) break;
        if (!m_front.empty() && m_front.back().id == r.id) continue;
        m_front.push_back({start, r.id});
    }
    if (!m_front.empty() && !m_back.empty() && m_front.back().id == m_back.back().id) m_back.pop_back();
    // A text emptied by the edit keeps no runs, matching the constructor.
    if (m_text.isEmpty()) {
        m_front.clear();
        m_back.clear();
    }
}

// Clamps into [0, length] and treats a negative length as zero. For example, {-3, 10} on a
// 5-character text gives {0, 5}.
TextRange StyledText::clip(TextRange range) const {
    const int start = std::clamp(range.location, 0, length());
    const int end = std::clamp(range.location + std::max(range.length, 0), start, length());
    return {start, end - start};
}

// Positions outside the text, including length() itself, give empty attributes and a zero-length
// range at that position. The effective range is the whole run, and since adjacent runs never
// share an id, it ends where the attributes change.
const Attributes& StyledText::attributesAt(int position, TextRange* effectiveRange) const {
    static const Attributes empty;
    if (position < 0 || position >= length()) {
        if (effectiveRange) *effectiveRange = {position, 0};
        return empty;
    }
    const int k = findRun(position);
    const Run r = runAt(k);
    if (effectiveRange) *effectiveRange = {r.start, runEnd(k) - r.start};
    return attributesOf(r.id);
}

// Widens the effective range across neighbouring runs that have the same value for key, even when
// their other attributes differ.
AttributeValue StyledText::attributeAt(AttributeKey key, int position, TextRange* effectiveRange) const {
    if (position < 0 || position >= length()) {
        if (effectiveRange) *effectiveRange = {position, 0};
        return std::monostate{};
    }
    const int k = findRun(position);
    const AttributeValue value = attributesOf(runAt(k).id).value(key);
    if (effectiveRange) {
        int lo = k, hi = k;
        while (lo > 0 && attributesOf(runAt(lo - 1).id).value(key) == value)
            --lo;
        while (hi + 1 < runCount() && attributesOf(runAt(hi + 1).id).value(key) == value)
            ++hi;
        *effectiveRange = {runAt(lo).start, runEnd(hi) - runAt(lo).start};
    }
    return value;
}

// Calls body once for each run that overlaps the clipped range, passing only the overlapping part.
// An empty range produces no calls.
void StyledText::enumerateRuns(TextRange range,
                               const std::function<void(const Attributes&, TextRange)>& body) const {
    range = clip(range);
    if (range.length == 0) return;
    for (int k = findRun(range.location); k < runCount(); ++k) {
        const Run r = runAt(k);
        if (r.start >= range.end()) break;
        const int s = std::max(r.start, range.location);
        const int e = std::min(runEnd(k), range.end());
        body(attributesOf(r.id), {s, e - s});
    }
}

// Merges consecutive runs that have the same value for key, so body sees maximal spans. For
// example, two runs that differ only in another key produce a single call.
void StyledText::enumerateAttribute(AttributeKey key, TextRange range,
                                    const std::function<void(const AttributeValue&, TextRange)>& body) const {
    bool have = false;
    AttributeValue current;
    TextRange span;
    enumerateRuns(range, [&](const Attributes& attributes, TextRange r) {
        AttributeValue v = attributes.value(key);
        if (have && v == current) {
            span.length = r.end() - span.location;
            return;
        }
        if (have) body(current, span);
        have = true;
        current = std::move(v);
        span = r;
    });
    if (have) body(current, span);
}

// Calls transform once per distinct id in the range and caches the result in mapped. The runs are
// cut at the range ends, so the text outside the range keeps its attributes, and splice merges any
// new run that matches its neighbour.
void StyledText::transformAttributes(TextRange range,
                                     const std::function<Attributes(const Attributes&)>& transform) {
    range = clip(range);
    if (range.length == 0) return;
    std::vector<Run> runs;
    QHash<int, int> mapped;
    for (int k = findRun(range.location); k < runCount(); ++k) {
        const Run r = runAt(k);
        if (r.start >= range.end()) break;
        auto it = mapped.constFind(r.id);
        int id;
        if (it != mapped.constEnd()) {
            id = it.value();
        } else {
            const Attributes copy = attributesOf(r.id);
            id = intern(transform(copy));
            mapped.insert(r.id, id);
        }
        runs.push_back({std::max(r.start, range.location) - range.location, id});
    }
    splice(range.location, range.end(), runs, nullptr);
}

void StyledText::setAttributes(const Attributes& attributes, TextRange range) {
    range = clip(range);
    if (range.length == 0) return;
    // A single run carrying the interned id covers the whole range.
    splice(range.location, range.end(), {{0, intern(attributes)}}, nullptr);
}

void StyledText::addAttributes(const Attributes& attributes, TextRange range) {
    transformAttributes(range, [&](const Attributes& a) { return a.mergedWith(attributes); });
}

void StyledText::addAttribute(AttributeKey key, const AttributeValue& value, TextRange range) {
    transformAttributes(range, [&](const Attributes& a) {
        Attributes r = a;
        r.set(key, value);
        return r;
    });
}

void StyledText::removeAttribute(AttributeKey key, TextRange range) {
    // Removal means setting the key to std::monostate through addAttribute.
    addAttribute(key, std::monostate{}, range);
}

// When both texts share a pool, for example one made by substring, ids are copied as they are;
// otherwise each distinct id is interned here once. The replacement's runs start at 0, and splice
// offsets them by range.location.
void StyledText::replace(TextRange range, const StyledText& replacement) {
    range = clip(range);
    std::vector<Run> runs;
    runs.reserve(size_t(replacement.runCount()));
    const bool samePool = replacement.m_pool == m_pool;
    QHash<int, int> mapped;
    for (int k = 0; k < replacement.runCount(); ++k) {
        const Run r = replacement.runAt(k);
        int id = r.id;
        if (!samePool) {
            auto it = mapped.constFind(r.id);
            if (it != mapped.constEnd()) {
                id = it.value();
            } else {
                id = intern(replacement.attributesOf(r.id));
                mapped.insert(r.id, id);
            }
        }
        runs.push_back({r.start, id});
    }
    splice(range.location, range.end(), runs, &replacement.m_text);
}

void StyledText::append(const QString& string, const Attributes& attributes) {
    // Empty strings are ignored, so no run is added without characters to cover.
    if (string.isEmpty()) return;
    const int at = length();
    splice(at, at, {{0, intern(attributes)}}, &string);
}

void StyledText::remove(TextRange range) {
    range = clip(range);
    if (range.length == 0) return;
    static const QString nothing;
    // An empty run list plus an empty replacement closes the gap: the runs after the range move
    // up, and the first one merges with the run before it when their ids match.
    splice(range.location, range.end(), {}, &nothing);
}

// Plain text takes the id of the first replaced character, or for an insertion the id of the
// character before it, or at the very start of the text the first character's id. For example,
// inserting at 2 in "ab" uses the run at 1. On an empty text the id is 0.
void StyledText::replace(TextRange range, const QString& replacement) {
    range = clip(range);
    int id = 0;
    if (length() > 0) {
        int at = range.length > 0 ? range.location : range.location - 1;
        if (at < 0) at = 0;
        if (at >= length()) at = length() - 1;
        id = runAt(findRun(at)).id;
    }
    splice(range.location, range.end(), {{0, id}}, &replacement);
}

StyledText StyledText::substring(TextRange range) const {
    range = clip(range);
    StyledText result;
    // Shares this text's pool, so ids carry over without interning; run starts are rebased to the
    // range's start.
    result.m_pool = m_pool;
    result.m_text = m_text.mid(range.location, range.length);
    if (range.length == 0) return result;
    for (int k = findRun(range.location); k < runCount(); ++k) {
        const Run r = runAt(k);
        if (r.start >= range.end()) break;
        result.m_front.push_back({std::max(r.start, range.location) - range.location, r.id});
    }
    return result;
}

namespace {
bool isParagraphSeparator(QChar c) {
    // Line feed, carriage return and U+2029 each end a paragraph.
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2029);
}
} // namespace

// Grows the clipped range to whole paragraphs, including the trailing separator, and counts CRLF
// as one separator. A range whose last character is a separator ends there instead of taking in
// the next paragraph. For example, in "ab\ncd", {1, 0} gives {0, 3}.
TextRange StyledText::paragraphRange(TextRange range) const {
    range = clip(range);
    int start = range.location;
    while (start > 0 && !isParagraphSeparator(m_text[start - 1]))
        --start;
    // A CR that ends a CRLF belongs to the paragraph before.
    int end = range.length > 0 ? range.end() - 1 : range.location;
    if (range.length > 0 && isParagraphSeparator(m_text[end])) {
        ++end;
        if (m_text[end - 1] == QLatin1Char('\r') && end < length() && m_text[end] == QLatin1Char('\n')) ++end;
    } else {
        while (end < length() && !isParagraphSeparator(m_text[end]))
            ++end;
        if (end < length()) {
            ++end;
            if (m_text[end - 1] == QLatin1Char('\r') && end < length() && m_text[end] == QLatin1Char('\n'))
                ++end;
        }
    }
    return {start, end - start};
}

// Walks the paragraphs inside paragraphRange, passing each one's full range with its separator and
// its content range without. An empty text, or an empty range at the end after a final separator,
// gives one call with two empty ranges at that point.
void StyledText::enumerateParagraphs(TextRange range,
                                     const std::function<void(TextRange, TextRange)>& body) const {
    const TextRange whole = paragraphRange(range);
    int at = whole.location;
    const int stop = whole.end();
    if (whole.length == 0) {
        body({at, 0}, {at, 0});
        return;
    }
    while (at < stop) {
        int end = at;
        while (end < stop && !isParagraphSeparator(m_text[end]))
            ++end;
        const int contentEnd = end;
        if (end < stop) {
            ++end;
            if (m_text[end - 1] == QLatin1Char('\r') && end < stop && m_text[end] == QLatin1Char('\n')) ++end;
        }
        body({at, end - at}, {at, contentEnd - at});
        at = end;
    }
}

// Texts on the same pool compare ids directly; otherwise both ids are looked up and their
// attributes compared by value.
bool StyledText::operator==(const StyledText& other) const {
    if (m_text != other.m_text || runCount() != other.runCount()) return false;
    const bool samePool = m_pool == other.m_pool;
    for (int k = 0; k < runCount(); ++k) {
        const Run a = runAt(k), b = other.runAt(k);
        if (a.start != b.start) return false;
        if (samePool ? a.id != b.id : !(attributesOf(a.id) == other.attributesOf(b.id))) return false;
    }
    return true;
}

namespace {
// Semantic colours print by name, with an alpha suffix only when alpha differs from Color::unit;
// other colours print their raw components.
QString describeColor(const Color& c) {
    if (c.isSemantic())
        return c.alpha == Color::unit ? c.name() : QStringLiteral("%1@%2").arg(c.name()).arg(c.alphaF());
    return QStringLiteral("srgb(%1,%2,%3,%4)").arg(c.red).arg(c.green).arg(c.blue).arg(c.alpha);
}
} // namespace

// Produces one line per run: the quoted characters, then the attributes that are set, joined by
// semicolons. Paragraph styles show counts of tab stops, lists and blocks, not their contents.
QString StyledText::debugDescription() const {
    QString out;
    enumerateRuns({0, length()}, [&](const Attributes& a, TextRange r) {
        out += QLatin1Char('"') + m_text.mid(r.location, r.length) + QStringLiteral("\" {");
        QStringList parts;
        if (a.font)
            parts << QStringLiteral("font %1 %2 %3%4")
                         .arg(a.font->role == FontDescription::Role::system ? QStringLiteral("system")
                              : a.font->role == FontDescription::Role::monospacedSystem
                                  ? QStringLiteral("mono")
                                  : a.font->family)
                         .arg(a.font->size)
                         .arg(a.font->weight)
                         .arg(a.font->italic ? QStringLiteral(" italic") : QString());
        if (a.foregroundColor) parts << QStringLiteral("color ") + describeColor(*a.foregroundColor);
        if (a.backgroundColor) parts << QStringLiteral("background ") + describeColor(*a.backgroundColor);
        if (a.paragraphStyle) {
            const ParagraphStyle& p = *a.paragraphStyle;
            parts << QStringLiteral(
                         "para(align %1 first %2 head %3 before %4 after %5 line %6 tabs %7 deftab %8 "
                         "lists %9 blocks %10)")
                         .arg(int(p.alignment))
                         .arg(p.firstLineHeadIndent)
                         .arg(p.headIndent)
                         .arg(p.paragraphSpacingBefore)
                         .arg(p.paragraphSpacing)
                         .arg(p.lineSpacing)
                         .arg(p.tabStops.size())
                         .arg(p.defaultTabInterval)
                         .arg(p.textLists.size())
                         .arg(p.textBlocks.size());
        }
        if (a.strikethrough) parts << QStringLiteral("strike %1").arg(*a.strikethrough);
        if (a.underline) parts << QStringLiteral("underline %1").arg(*a.underline);
        if (a.link) parts << QStringLiteral("link ") + *a.link;
        if (a.attachment)
            parts << QStringLiteral("attachment %1 (%2 bytes)")
                         .arg(a.attachment->fileName)
                         .arg(a.attachment->contents.size());
        out += parts.join(QStringLiteral("; ")) + QStringLiteral("}\n");
    });
    return out;
}

// Returns the width in points. Without a GUI application it uses an estimate, so 10 characters at
// size 12 give 0.55 × 12 × 10 = 66.
double typesetWidth(const QString& string, const FontDescription& font) {
    // Font metrics need a GUI application; without one, an estimate of average glyph widths.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0.55 * font.size * string.size();
    // An image of 72 dots per inch, so one pixel is one point.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 72 / 0.0254 is about 2834.6, rounded here to 2835.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    const QFontMetricsF metrics(font.toQFont(), &device);
    // Scaling by 72 over the logical DPI the device reports turns the advance into points.
    return metrics.horizontalAdvance(string) * 72.0 / device.logicalDpiX();
}

double typesetWidth(const QString& string, const Attributes& attributes) {
    // Text without a font is measured in the system font at size 13.
    return typesetWidth(string, attributes.font.value_or(FontDescription::system(13)));
}

} // namespace nimbral
