#pragma once

#include "text/Regex.h"
#include "text/StyledText.h"

#include <optional>

// The restyling of one written (non-code) line by the auto-format engine: rules, kept headings,
// fonts, check boxes, bullets with smart glyphs, numbers, headings, inline marks and labels. Every
// function works on one line's content (no terminator) in place.
namespace nimbral::AutoFormat {

enum class FontTrait { bold, italic };

// What the lines around a line tell about it.
struct NeighbourFacts {
    bool prevBlank = false;
    bool nextFilled = false;
    bool afterSentence = false;
    bool nextIsList = false;
};

void styleProse(StyledText& line, const FontDescription& body, const FontDescription& mono, bool prevBlank,
                bool nextFilled, bool afterSentence, bool nextIsList, int nest);

// The point size a written line is promoted to as a heading, or nothing.
std::optional<double> headingSize(const QString& trimmed, bool prevBlank, bool nextFilled, bool afterSentence,
                                  bool nextIsList);

// The depth of a list line from its leading whitespace, its stored indent and its glyph.
int listDepth(const StyledText& line, const Regex::Match& match, const QString& glyph);

// Replaces a list pattern's match by a new marker and gives the line the list paragraph style;
// returns the marker's length.
int replaceMarker(StyledText& line, const Regex::Match& match, const QString& marker, int depth,
                  const std::optional<Color>& color, const FontDescription& body);

void setHeading(StyledText& line, double pointSize);
void inlineMarks(StyledText& line, int from, const FontDescription& mono);
void setTrait(StyledText& text, FontTrait trait, TextRange range);
void normalizeFonts(StyledText& line, const FontDescription& body, const FontDescription& mono);

// Spaces and tabs (white space that does not break a line) removed at both ends.
QString trimmedLine(QStringView s);
// Pieces between separators, empty pieces dropped.
int wordCount(QStringView s, bool tabsSeparate);

} // namespace nimbral::AutoFormat
