/*
 * Finds the lines of a styled text that hold code, re-indents runs of them with tabs, builds their
 * paragraph style and colours them. `lines` splits the text into paragraphs, and its vector
 * indices are the line numbers used everywhere else. `codeFlags` decides code lines in four passes
 * over those lines: fences and a per-line test, gap filling, a 60 % majority over the target
 * range, and grouping into runs. `reindentRuns` sends each run to `reindent` and writes back the
 * tab strings it returns. `colorCode` works on one line at a time and passes the block-comment
 * state to the next call through `inComment`.
 */
#include "text/CodeLines.h"

#include "text/CodePatterns.h"
#include "text/TextConventions.h"

#include <algorithm>

namespace nimbral::AutoFormat {
namespace {
bool isSpaceOrTab(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Every font run over a range is fixed-pitch (a run without a font fails).
bool allFixedPitch(const StyledText& text, TextRange range) {
    // Starts true, so a range with no runs passes. Any run lacking a font or with a proportional
    // font turns it false.
    bool ok = true;
    text.enumerateRuns(range, [&](const Attributes& a, TextRange) {
        if (!a.font || !a.font->isFixedPitch()) ok = false;
    });
    return ok;
}

const Color& color(SemanticColor name) {
    // Built on the first call with one Color per enum value from 0 to systemGray, so the vector
    // index equals the enum value. `name` must therefore not lie past systemGray.
    static std::vector<Color> colors = [] {
        std::vector<Color> list;
        for (int i = 0; i <= int(SemanticColor::systemGray); ++i)
            list.push_back(Color::named(SemanticColor(i)));
        return list;
    }();
    return colors[size_t(name)];
}

// Empty ranges are skipped, so callers may pass zero-length matches.
void paint(StyledText& text, TextRange range, SemanticColor name) {
    if (range.length > 0) text.addAttribute(AttributeKey::foregroundColor, color(name), range);
}
} // namespace

bool isFixedPitch(const StyledText& text, TextRange content) {
    const QString& s = text.string();
    int start = content.location;
    int end = content.end();
    // The first loop skips spaces and tabs, the second any other whitespace, and the last trims
    // trailing whitespace. Example: content "\t  x = 1 " gives the range {3, 5}, which covers "x =
    // 1".
    while (start < end && isSpaceOrTab(s[start]))
        ++start;
    while (start < end && s[start].isSpace())
        ++start;
    while (end > start && s[end - 1].isSpace())
        --end;
    // Content that is all whitespace is never fixed-pitch, whatever its font.
    if (start >= end) return false;
    return allFixedPitch(text, {start, end - start});
}

bool looksLikeCode(const StyledText& text, TextRange content) {
    // The patterns see the trimmed text, so their ^ and $ anchor at the first and last non-blank
    // characters.
    const QString t = text.string().mid(content.location, content.length).trimmed();
    for (const Regex* pattern : CodePatterns::codePatterns())
        if (pattern->matches(t)) return true;
    // With fewer than two SQL words, every regex has already failed, so only the font can make the
    // line code. Example: "SELECT name FROM users" has two SQL words and starts with SELECT, so
    // the next test returns true.
    const int sqlWords = CodePatterns::sqlWord().countMatches(t);
    if (sqlWords < 2) return isFixedPitch(text, content);
    if (CodePatterns::sqlStart().matches(t)) return true;
    // Any lower-case letter counts as a code character. So with two or more SQL words, only a line
    // with no lower-case letter and none of the listed punctuation reaches the font test.
    if (std::any_of(t.begin(), t.end(), CodePatterns::isCodeChar)) return true;
    return isFixedPitch(text, content);
}

std::vector<Line> lines(const StyledText& text) {
    std::vector<Line> out;
    // An empty text yields no lines rather than one empty line.
    if (text.isEmpty()) return out;
    text.enumerateParagraphs({0, text.length()}, [&](TextRange full, TextRange content) {
        out.push_back({full, content});
    });
    return out;
}

CodeFlags codeFlags(const StyledText& text, const std::vector<Line>& lines, int skippedLine,
                    TextRange target) {
    const size_t n = lines.size();
    CodeFlags flags;
    flags.code.assign(n, false);
    flags.fence.assign(n, false);
    std::vector<bool> blank(n, false);
    std::vector<QString> trimmed(n);
    // Each line is trimmed once here; a line is blank when nothing but whitespace remains.
    for (size_t i = 0; i < n; ++i) {
        trimmed[i] = text.string().mid(lines[i].content.location, lines[i].content.length).trimmed();
        blank[i] = trimmed[i].isEmpty();
    }
    // 1. Fences and the per-line test.
    bool inFence = false;
    for (size_t i = 0; i < n; ++i) {
        // The skipped line never toggles a fence and is never flagged as code.
        if (int(i) == skippedLine) continue;
        // A line starting with three backticks toggles the fence state and is never code itself.
        // Non-blank lines between two fences are code without further tests; blank lines inside a
        // fence stay unflagged.
        if (trimmed[i].startsWith(QLatin1String("```"))) {
            flags.fence[i] = true;
            inFence = !inFence;
            continue;
        }
        if (blank[i]) continue;
        if (inFence) {
            flags.code[i] = true;
            continue;
        }
        // Outside fences, a divider line is never code in this step.
        if (TextConventions::dividerLine().matches(text.string(), lines[i].content)) continue;
        flags.code[i] = looksLikeCode(text, lines[i].content);
    }
    // 2. Gap filling, from the flags of step 1.
    const std::vector<bool> step1 = flags.code;
    std::vector<int> previousNonBlank(n, -1), nextNonBlank(n, -1);
    // previousNonBlank[i] is the nearest non-blank line above i and nextNonBlank[i] the nearest
    // below, each -1 when there is none.
    for (int i = 0, last = -1; i < int(n); ++i) {
        previousNonBlank[size_t(i)] = last;
        if (!blank[size_t(i)]) last = i;
    }
    for (int i = int(n) - 1, next = -1; i >= 0; --i) {
        nextNonBlank[size_t(i)] = next;
        if (!blank[size_t(i)]) next = i;
    }
    // A line becomes code when its nearest non-blank neighbours on both sides were code in step 1
    // and neither is the skipped line. Example: code, prose, blank, code fills the prose line. The
    // first or last non-blank line has a -1 neighbour, so it is never filled.
    for (size_t i = 0; i < n; ++i) {
        if (int(i) == skippedLine || blank[i] || flags.fence[i] || step1[i]) continue;
        const int p = previousNonBlank[i], q = nextNonBlank[i];
        if (p >= 0 && q >= 0 && p != skippedLine && q != skippedLine && step1[size_t(p)] && step1[size_t(q)])
            flags.code[i] = true;
    }
    // 3. The 60 % rule over the target range.
    std::vector<size_t> considered;
    // Strict overlap test, so a zero-length target at a line's first position selects no line. The
    // skipped line, blank lines and fence lines never take part.
    for (size_t i = 0; i < n; ++i) {
        if (int(i) == skippedLine || blank[i] || flags.fence[i]) continue;
        const TextRange full = lines[i].full;
        if (full.location < target.end() && target.location < full.end()) considered.push_back(i);
    }
    if (!considered.empty()) {
        const size_t codeCount = size_t(std::count_if(considered.begin(), considered.end(),
                                                      [&](size_t i) { return bool(flags.code[i]); }));
        // This is the integer form of codeCount / considered ≥ 0.6. Example: 3 of 5 gives 30 ≥ 30,
        // so all five become code; 2 of 4 gives 20 < 24, so nothing changes.
        if (10 * codeCount >= 6 * considered.size())
            for (size_t i : considered)
                flags.code[i] = true;
    }
    // 4. Runs.
    std::vector<int> run;
    // Blank non-code lines neither join nor break a run. A non-blank non-code line (a fence line
    // included) or the skipped line closes the current run.
    for (size_t i = 0; i < n; ++i) {
        if (flags.code[i]) {
            run.push_back(int(i));
        } else if (!blank[i] || int(i) == skippedLine) {
            if (!run.empty()) flags.runs.push_back(run);
            run.clear();
        }
    }
    // Flushes a run that reaches the last line.
    if (!run.empty()) flags.runs.push_back(run);
    return flags;
}

// Any line that looks like a Python block header makes the whole run keep its typed indentation.
std::optional<QStringList> reindent(const QStringList& lines) {
    using namespace CodePatterns;
    for (const QString& line : lines)
        if (pythonBlock().matches(line.trimmed())) return std::nullopt;
    // depth is the nesting before the current line. A line's tab count is depth, minus its leading
    // closing brackets, minus one more for a closing word.
    int depth = 0;
    bool changed = false;
    QStringList out;
    for (const QString& line : lines) {
        // Strings and comments are removed first, so brackets inside them are not counted. lead
        // counts the closing brackets at the very start of the stripped line.
        const QString s = stringsAndComments().removingMatches(line).trimmed();
        int opens = 0, closes = 0, lead = 0;
        bool leading = true;
        for (QChar c : s) {
            const bool open = c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[');
            const bool close = c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']');
            opens += open;
            closes += close;
            if (leading && close)
                ++lead;
            else
                leading = false;
        }
        const bool isElse = elseWord().matches(s);
        const bool isClose = closeWord().matches(s);
        // A closing word that is not an else word never also opens. An else word is dedented as a
        // closer but leaves depth unchanged, so it sits one tab left of its block.
        const bool opensWord = openWord().matches(s) && !(isClose && !isElse);
        // Example: "f(", "a,", ")". Depth starts at 0, so "f(" gets no tab and depth becomes 1.
        // "a," gets one tab. ")" has lead 1, so it gets 1 − 1 = 0 tabs and depth returns to 0.
        out << QString(std::max(0, depth - lead - (isClose ? 1 : 0)), QLatin1Char('\t'));
        depth += opens - closes + (isElse ? 0 : (opensWord ? 1 : 0) - (isClose ? 1 : 0));
        // Clamped so that a stray closer cannot push later lines below zero.
        if (depth < 0) depth = 0;
        // The result is applied only if some line opens more brackets than it closes or ends in an
        // opening word.
        if (opensWord || closes < opens) changed = true;
    }
    if (!changed) return std::nullopt;
    return out;
}

void reindentRuns(StyledText& text, const std::vector<Line>& lines, const CodeFlags& flags) {
    // From the last run to the first, so that earlier ranges stay valid.
    for (auto run = flags.runs.rbegin(); run != flags.runs.rend(); ++run) {
        QStringList contents;
        for (int i : *run)
            contents << text.string().mid(lines[size_t(i)].content.location, lines[size_t(i)].content.length);
        const std::optional<QStringList> tabs = reindent(contents);
        // A run that `reindent` declines keeps its typed indentation.
        if (!tabs) continue;
        // Lines inside a run also go from last to first, because each replacement changes the
        // offsets after it.
        for (int k = int(run->size()) - 1; k >= 0; --k) {
            const TextRange content = lines[size_t((*run)[size_t(k)])].content;
            const Regex::Match lead = TextConventions::leadingWhitespace().firstMatch(text.string(), content);
            // Without leading whitespace, the tabs are inserted at the content start. Identical
            // indentation is left alone, so unchanged lines make no edit.
            const TextRange r = lead.found() ? lead.range() : TextRange{content.location, 0};
            if (text.string().mid(r.location, r.length) != (*tabs)[k]) text.replace(r, (*tabs)[k]);
        }
    }
}

bool opensBlock(const QString& line) {
    using namespace CodePatterns;
    // Strings and comments are removed first. Example: "if (x) { // note" becomes "if (x) {",
    // which ends in "{", so the result is true.
    const QString s = stringsAndComments().removingMatches(line).trimmed();
    if (s.isEmpty()) return false;
    const QChar last = s.back();
    if (last == QLatin1Char('{') || last == QLatin1Char('(') || last == QLatin1Char('[') ||
        last == QLatin1Char(':'))
        return true;
    return openWord().matches(s) || elseWord().matches(s);
}

ParagraphStyle codeParagraph(const FontDescription& mono, const QString& indent) {
    // w is the width of one "0". A space adds w, a tab adds 4w, and the first other character
    // stops the count. Example: indent "\t  " gives a head indent of 6w.
    const double w = typesetWidth(QStringLiteral("0"), mono);
    ParagraphStyle style;
    style.defaultTabInterval = roundToTwips(4 * w);
    double head = 0;
    for (QChar c : indent) {
        if (c == QLatin1Char(' '))
            head += w;
        else if (c == QLatin1Char('\t'))
            head += 4 * w;
        else
            break;
    }
    style.headIndent = roundToTwips(head);
    style.firstLineHeadIndent = 0;
    return style;
}

void colorCode(StyledText& text, TextRange range, bool& inComment) {
    using namespace CodePatterns;
    // The range is clamped into the text; if it ends up empty, nothing is painted.
    const int start = std::clamp(range.location, 0, text.length());
    range = {start, std::clamp(range.length, 0, text.length() - start)};
    if (range.length == 0) return;
    const QString s = text.string(); // shares the characters; colouring does not change them
    // The whole line is first reset to the label colour, so later paints only override parts of it
    // and stale token colours disappear.
    paint(text, range, SemanticColor::labelColor);
    const QString t = s.mid(range.location, range.length).trimmed();
    auto startsWith = [&](const char* prefix) { return t.startsWith(QLatin1String(prefix)); };
    bool wholeLine = false;
    bool w = inComment;
    if (startsWith("--") || startsWith("//") || startsWith("/*") ||
        (startsWith("#") && !startsWith("#include") && !startsWith("#import") && !startsWith("#define") &&
         !startsWith("#!"))) {
        wholeLine = true;
    } else if (inComment) {
        wholeLine = true;
        w = true;
    }
    if (wholeLine) {
        paint(text, range, SemanticColor::secondaryLabelColor);
        if (startsWith("/*"))
            inComment = true;
        else if (!w)
            return;
        if (t.contains(QLatin1String("*/"))) inComment = false;
        return;
    }
    // On a shell command line, arguments that start before the command's end are skipped. Options
    // starting with "-" are painted orange, other arguments green, and the command itself blue.
    const Regex::Match shell = shellLine().firstMatch(s, range);
    if (shell.found()) {
        const TextRange command = shell.range(1);
        for (const Regex::Match& arg : shellArg().allMatches(s, range)) {
            const TextRange r = arg.range();
            if (r.location < command.end()) continue;
            paint(text, r,
                  s[r.location] == QLatin1Char('-') ? SemanticColor::systemOrange
                                                    : SemanticColor::systemGreen);
        }
        paint(text, command, SemanticColor::systemBlue);
    } else {
        // Calls, then numbers, then keywords are painted, and a later paint wins where they
        // overlap. So in "if (x)" the word "if" ends up purple, not blue.
        for (const Regex::Match& m : call().allMatches(s, range))
            paint(text, m.range(), SemanticColor::systemBlue);
        for (const Regex::Match& m : number().allMatches(s, range))
            paint(text, m.range(), SemanticColor::systemOrange);
        for (const Regex::Match& m : keyword().allMatches(s, range))
            paint(text, m.range(), SemanticColor::systemPurple);
    }
    // Strings are painted after the other tokens so their contents override them. The trailing
    // comment is painted last of all.
    for (const Regex::Match& m : string().allMatches(s, range))
        paint(text, m.range(), SemanticColor::systemGreen);
    const Regex::Match comment = trailingComment().firstMatch(s, range);
    if (comment.found()) {
        const TextRange r = comment.range();
        paint(text, r, SemanticColor::secondaryLabelColor);
        const QStringView rest = QStringView(s).mid(r.location, range.end() - r.location);
        if (rest.contains(QLatin1String("/*")) && !rest.contains(QLatin1String("*/"))) inComment = true;
    }
}

} // namespace nimbral::AutoFormat
