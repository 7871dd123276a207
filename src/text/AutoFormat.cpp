/*
 * Restyles the lines touched by a range. Every line of the text is first classified into a
 * LineRecord, label-header lists are marked and neighbour indices computed, then one pass walks
 * all lines in order. That pass feeds every line to ListContext, even outside the target, so list
 * nesting sees what came before, but it emits only lines inside the target. Fence lines are
 * dropped, blank lines copied, code lines styled in mono with comment state carried from line to
 * line, and other lines go through styleProse; underline is then removed from the whole output.
 */
#include "text/AutoFormat.h"

#include "text/AutoFormatProse.h"
#include "text/CodeLines.h"
#include "text/TextConventions.h"

#include <QStringList>

namespace nimbral::AutoFormat {
namespace {

using namespace TextConventions;

// What the engine knows of one line of the whole text during one run.
struct LineRecord {
    TextRange full;
    TextRange content;
    QString string;
    QString trimmed;
    bool blank = false;
    bool inTarget = false;
    bool fence = false;
    bool code = false;
    bool divider = false;
    bool bullet = false;
    bool number = false;
    bool listLike = false; // a check item, bullet, number or markdown heading
    bool makeBullet = false;
    std::optional<QString> indentation;
};

std::vector<LineRecord> lineRecords(const StyledText& text, TextRange target, int skip) {
    const std::vector<Line> all = lines(text);
    const CodeFlags flags = codeFlags(text, all, skip, target);
    std::vector<LineRecord> records(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        LineRecord& r = records[i];
        r.full = all[i].full;
        r.content = all[i].content;
        r.string = text.string().mid(r.content.location, r.content.length);
        r.trimmed = trimmedLine(r.string);
        r.blank = r.trimmed.isEmpty();
        // Only lines lying wholly inside the target with a non-zero length count; an empty last
        // line never does.
        r.inTarget = r.full.length > 0 && r.full.location >= target.location && r.full.end() <= target.end();
        r.fence = flags.fence[i];
        r.code = flags.code[i];
        r.divider = !r.blank && dividerLine().matches(r.string);
        r.bullet = bulletItem().matches(r.string);
        r.number = numberItem().matches(r.string);
        r.listLike =
            r.bullet || r.number || checkItem().matches(r.string) || markdownHeading().matches(r.string);
    }
    // A run is re-indented as a whole; runs that miss the target need no indentation.
    for (const std::vector<int>& run : flags.runs) {
        // A run with no line in the target is skipped; otherwise the whole run is re-indented
        // together, and when reindent gives nothing the lines keep their whitespace.
        if (std::none_of(run.begin(), run.end(), [&](int i) { return records[size_t(i)].inTarget; }))
            continue;
        QStringList contents;
        for (int i : run)
            contents.append(records[size_t(i)].string);
        if (const std::optional<QStringList> tabs = reindent(contents))
            for (size_t k = 0; k < run.size(); ++k)
                records[size_t(run[k])].indentation = tabs->at(qsizetype(k));
    }
    return records;
}

// Example: "Milk" passes, while "Buy milk." fails for its full stop, and any list-like line or
// divider fails.
bool isShortItem(const LineRecord& r) {
    const QString& t = r.trimmed;
    return !t.isEmpty() && t.size() <= 60 && wordCount(t, false) <= 8 && !t.endsWith(QLatin1Char('.')) &&
           !t.endsWith(QLatin1Char(':')) && !t.endsWith(QLatin1Char(';')) && !r.listLike && !r.divider;
}

// Example: "Groceries:" is a header; "Note: see:" is not, because the part before the last colon
// holds a colon.
bool isListHeader(const LineRecord& r) {
    if (r.blank || r.code || !r.trimmed.endsWith(QLatin1Char(':'))) return false;
    const QString header = r.trimmed.chopped(1);
    const QString trimmedHeader = trimmedLine(header);
    return !header.contains(QLatin1Char(':')) && trimmedHeader.size() <= 40 &&
           wordCount(trimmedHeader, false) < 7 && !r.listLike;
}

// Lines under a short header ending in ":" become bullets when all of them are short items.
void markLabelHeaderLists(std::vector<LineRecord>& records, int skip) {
    const size_t n = records.size();
    for (size_t j = 0; j < n; ++j) {
        if (int(j) == skip || !isListHeader(records[j])) continue;
        size_t end = j + 1;
        bool allShort = true;
        // Items run until a blank, code or fence line; one long item rejects the whole block.
        for (; end < n && !records[end].blank && !records[end].code && !records[end].fence; ++end)
            if (!isShortItem(records[end])) {
                allShort = false;
                break;
            }
        // At least two items are needed; j then jumps to the last item so the scan resumes after
        // the list.
        if (!allShort || end - j - 1 < 2) continue;
        for (size_t k = j + 1; k < end; ++k)
            records[k].makeBullet = true;
        j = end - 1;
    }
}

// A numbered item opens a list context, bullets continue it and any other written line closes
// it; a bullet that starts with white space inside it is nested one level deeper.
class ListContext {
public:
    // Example: "1. a" sets both flags, then " - b" starting with a space nests at 1; a bullet with
    // no list before it does not open one. Blank and code lines leave the state as it is, and any
    // other written line closes the list.
    int nestFor(const LineRecord& r) {
        int nest = 0;
        if (r.bullet) {
            if (m_prevList) {
                nest =
                    r.string.startsWith(QLatin1Char(' ')) || r.string.startsWith(QLatin1Char('\t')) ? 1 : 0;
                m_curList = true;
            } else {
                m_curList = false;
            }
        }
        if (!r.blank && !r.code) {
            if (r.number)
                m_curList = true;
            else
                m_curList = m_curList && r.bullet;
            m_prevList = m_curList;
        }
        return nest;
    }

private:
    bool m_prevList = false;
    bool m_curList = false;
};

// Indices of the nearest non-blank lines before and after each line (-1 for none).
struct Neighbours {
    std::vector<int> previous, next;
    // Two sweeps: for the lines [A, blank, B], previous is [-1, 0, 0] and next is [2, 2, -1].
    explicit Neighbours(const std::vector<LineRecord>& records)
        : previous(records.size(), -1)
        , next(records.size(), -1) {
        const int n = int(records.size());
        for (int i = 0, last = -1; i < n; ++i) {
            previous[size_t(i)] = last;
            if (!records[size_t(i)].blank) last = i;
        }
        for (int i = n - 1, following = -1; i >= 0; --i) {
            next[size_t(i)] = following;
            if (!records[size_t(i)].blank) following = i;
        }
    }
};

bool endsSentence(const QString& trimmed) {
    return !trimmed.isEmpty() && QStringLiteral(".!?:\u201D\"").contains(trimmed.back());
}

NeighbourFacts neighbourFacts(const std::vector<LineRecord>& records, const Neighbours& around, int i,
                              int skip) {
    NeighbourFacts facts;
    // The first line counts as following a blank; the line after the skipped title does not, and a
    // divider counts as blank.
    if (i == 0)
        facts.prevBlank = true;
    else if (i - 1 != skip)
        facts.prevBlank = records[size_t(i - 1)].blank || records[size_t(i - 1)].divider;
    facts.nextFilled = size_t(i + 1) < records.size() && !records[size_t(i + 1)].blank;
    const int before = around.previous[size_t(i)];
    // A skipped title counts as ending a sentence.
    facts.afterSentence = before >= 0 && (before == skip || endsSentence(records[size_t(before)].trimmed));
    const int after = around.next[size_t(i)];
    facts.nextIsList = after >= 0 && records[size_t(after)].listLike;
    return facts;
}

bool isBlankInsideCode(const std::vector<LineRecord>& records, const Neighbours& around, int i) {
    const int before = around.previous[size_t(i)], after = around.next[size_t(i)];
    return before >= 0 && after >= 0 && records[size_t(before)].code && records[size_t(after)].code;
}

// Base code attributes go on first and colorCode then colours over them; inComment carries an open
// comment into the next code line.
void styleCodeLine(StyledText& line, const FontDescription& mono, bool& inComment) {
    const TextRange all{0, line.length()};
    Attributes code;
    code.font = mono;
    code.foregroundColor = labelColor();
    code.paragraphStyle = codeParagraph(mono, line.string());
    line.addAttributes(code, all);
    colorCode(line, all, inComment);
}

} // namespace

FormatResult format(const StyledText& text, TextRange range, const FontDescription& body,
                    bool skipFirstLine) {
    const TextRange target = text.paragraphRange(range);
    // Index 0 when the title is skipped, else -1, which matches no line.
    const int skip = skipFirstLine && !text.isEmpty() ? 0 : -1;
    std::vector<LineRecord> records = lineRecords(text, target, skip);
    markLabelHeaderLists(records, skip);
    const Neighbours around(records);
    const FontDescription mono = monoFont(body.pointSize());

    StyledText output;
    bool inComment = false;
    ListContext listContext;
    for (int i = 0; i < int(records.size()); ++i) {
        const LineRecord& r = records[size_t(i)];
        // Called before the target check so the context follows every line up to the target.
        const int nest = listContext.nestFor(r);
        // Fence lines produce no output, so they vanish from the result.
        if (!r.inTarget || r.fence) continue;
        if (i == skip || r.blank) {
            StyledText copy = text.substring(r.full);
            // A blank between two code lines takes the mono font so the block stays in one font.
            if (i != skip && isBlankInsideCode(records, around, i))
                copy.addAttribute(AttributeKey::font, mono, {0, copy.length()});
            output.append(copy);
            continue;
        }
        StyledText line = text.substring(r.content);
        // The line break after the content, kept apart so reindenting and styling touch only the
        // content.
        StyledText terminator = text.substring({r.content.end(), r.full.end() - r.content.end()});
        if (r.indentation)
            line.replace(leadingWhitespace().firstMatch(line.string()).range(), *r.indentation);
        // The bullet goes after the leading whitespace before styling, so the prose step sees it
        // as part of the line.
        if (r.makeBullet) {
            const int at = leadingWhitespace().firstMatch(line.string()).range().end();
            line.replace({at, 0}, QStringLiteral("\u2022 "));
        }
        if (r.code) {
            styleCodeLine(line, mono, inComment);
        } else {
            const NeighbourFacts f = neighbourFacts(records, around, i, skip);
            styleProse(line, body, mono, f.prevBlank, f.nextFilled, f.afterSentence, f.nextIsList, nest);
        }
        // The terminator takes the line's starting paragraph style so the whole paragraph, break
        // included, carries one style.
        if (!line.isEmpty() && !terminator.isEmpty()) {
            const std::optional<ParagraphStyle> style = line.attributesAt(0).paragraphStyle;
            terminator.transformAttributes({0, terminator.length()}, [&](const Attributes& a) {
                Attributes r = a;
                r.paragraphStyle = style;
                return r;
            });
        }
        output.append(line);
        output.append(terminator);
    }
    // Applies across every emitted line, code and blank ones included.
    output.removeAttribute(AttributeKey::underline, {0, output.length()});
    return {target, output};
}

} // namespace nimbral::AutoFormat
