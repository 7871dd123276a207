#pragma once

#include "text/StyledText.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Code lines: detection, re-indentation and colouring. These are the code functions of the
// auto-format engine; `format` itself calls them.
namespace nimbral::AutoFormat {

// The engine's test (`isFixedPitch`): over a line's content range, skip leading spaces and tabs;
// an empty rest is no; otherwise every font run over the trimmed text must be fixed-pitch (a run
// without a font fails).
bool isFixedPitch(const StyledText& text, TextRange content);

// The engine's code-line test of one line (not blank, not a fence, not inside a fence, not a rule):
// its trimmed text matches a code pattern or reads as SQL with code characters; failing that, the
// fixed-pitch test decides.
bool looksLikeCode(const StyledText& text, TextRange content);

// One line of a text: its whole range (with the terminator) and its content.
struct Line {
    TextRange full;
    TextRange content;
};
std::vector<Line> lines(const StyledText& text);

// The note-wide code flags and the runs for re-indentation.
struct CodeFlags {
    std::vector<bool> code;             // per line
    std::vector<bool> fence;            // per line: a "```" line
    std::vector<std::vector<int>> runs; // consecutive code lines (blank lines do not break a run)
};
// `skippedLine` is the index of the title line left alone (-1 for none); `target` the range being
// formatted (its lines take part in the 60 % rule).
CodeFlags codeFlags(const StyledText& text, const std::vector<Line>& lines, int skippedLine,
                    TextRange target);

// One string of tabs per line, or nothing when the run is to stay as typed.
std::optional<QStringList> reindent(const QStringList& lines);

// Re-indentation applied: each run's lines go to `reindent`, and a returned indentation
// replaces the line's leading spaces and tabs (the first match of "^[ \t]*"). The lines must be
// those of the text; they are stale afterwards.
void reindentRuns(StyledText& text, const std::vector<Line>& lines, const CodeFlags& flags);

// Whether a line opens a block, so the lines after it go one level deeper.
bool opensBlock(const QString& line);

// The paragraph style of a code line: w = width of "0" in the mono font; no tab stops, default tab interval
// 4w, head indent from the leading spaces (w) and tabs (4w) of the text, first-line head indent 0. Lengths
// are kept to a twip.
ParagraphStyle codeParagraph(const FontDescription& mono, const QString& indent);

// Colours one line of code in place, carrying the block-comment state.
void colorCode(StyledText& text, TextRange range, bool& inComment);

} // namespace nimbral::AutoFormat
