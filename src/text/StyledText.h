#pragma once

#include "text/Attributes.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace nimbral {

// A range of UTF-16 code units.
struct TextRange {
    int location = 0;
    int length = 0;
    int end() const { return location + length; }
    bool contains(int position) const { return position >= location && position < end(); }
    bool operator==(const TextRange&) const = default;
};

// A UTF-16 string with attribute runs (design.md §4): the value type behind all note text.
//
// Runs are coalesced (two neighbouring runs never carry equal attributes), so two texts with the
// same characters and the same attributes at every position compare equal however they were
// built. Attribute sets are interned in a pool shared by copies; the runs are kept in a gap
// buffer, so edits that walk the text in order (appending, colouring line after line) cost
// O(log n) each and random edits O(distance moved).
//
// A text and its copies share an interning pool that is guarded by a mutex, so copies may be used
// on different threads; one text object itself is not to be used from two threads at once.
class StyledText {
public:
    StyledText();
    explicit StyledText(const QString& string, const Attributes& attributes = {});

    const QString& string() const { return m_text; }
    QString plainString() const { return m_text; }
    int length() const { return int(m_text.size()); }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Attributes at a position (0 <= position < length) and the run they hold over.
    const Attributes& attributesAt(int position, TextRange* effectiveRange = nullptr) const;
    // One attribute at a position, with the longest range over which it keeps that value.
    AttributeValue attributeAt(AttributeKey key, int position, TextRange* effectiveRange = nullptr) const;
    std::optional<FontDescription> fontAt(int position) const { return attributesAt(position).font; }

    // Runs of all attributes, or of one attribute (neighbouring runs with an equal value of that
    // attribute joined), over a range, in order.
    void enumerateRuns(TextRange range, const std::function<void(const Attributes&, TextRange)>& body) const;
    void enumerateAttribute(AttributeKey key, TextRange range,
                            const std::function<void(const AttributeValue&, TextRange)>& body) const;
    int runCount() const { return int(m_front.size() + m_back.size()); }

    // Editing. Ranges are clipped to the text.
    void setAttributes(const Attributes& attributes, TextRange range);
    void addAttributes(const Attributes& attributes, TextRange range); // present fields override
    void addAttribute(AttributeKey key, const AttributeValue& value, TextRange range);
    void removeAttribute(AttributeKey key, TextRange range);
    void transformAttributes(TextRange range, const std::function<Attributes(const Attributes&)>& transform);
    void replace(TextRange range, const StyledText& replacement);
    // New characters take the attributes of the first replaced character, or, when the range is
    // empty, of the character before it (after it at the start).
    void replace(TextRange range, const QString& replacement);
    void insert(int position, const StyledText& text) { replace({position, 0}, text); }
    void append(const StyledText& text) { replace({length(), 0}, text); }
    void append(const QString& string, const Attributes& attributes);
    void remove(TextRange range);

    StyledText substring(TextRange range) const;

    // Whole lines (with their terminators) around a range.
    TextRange paragraphRange(TextRange range) const;
    // Every paragraph of a range: its full range and its content range (without the terminator).
    void enumerateParagraphs(TextRange range,
                             const std::function<void(TextRange full, TextRange content)>& body) const;

    bool operator==(const StyledText& other) const;

    // For tests and debugging: "text" {attributes} runs.
    QString debugDescription() const;

private:
    struct Run {
        int start;
        int id;
    };
    struct Pool;

    Run runAt(int index) const;
    int runEnd(int index) const;
    int findRun(int position) const;
    void moveGap(int index);
    int splitAt(int position);
    void splice(int from, int to, const std::vector<Run>& runs, const QString* replacement);
    int intern(const Attributes& attributes) const;
    const Attributes& attributesOf(int id) const;
    TextRange clip(TextRange range) const;

    mutable std::shared_ptr<Pool> m_pool; // made on the first attributes that are not empty
    QString m_text;
    std::vector<Run> m_front; // absolute starts
    std::vector<Run> m_back;  // reversed, starts relative to the end of the text
};

// Concatenation.
inline StyledText operator+(StyledText left, const StyledText& right) {
    left.append(right);
    return left;
}

// Typeset width in points of a string in the font of some attributes (the body system font of
// 13 points when there is none), measured with Qt's font metrics at 72 dots per inch. Needs a
// QGuiApplication; without one it is an estimate (0.55 x size per UTF-16 unit).
double typesetWidth(const QString& string, const Attributes& attributes);
double typesetWidth(const QString& string, const FontDescription& font);

} // namespace nimbral
