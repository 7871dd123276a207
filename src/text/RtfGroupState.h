#pragma once

#include "text/ParagraphStyle.h"
#include "text/RtfControlWord.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace nimbral {

// What an RTF group has set: where its text goes, and the character and paragraph settings of
// text in the body. A group starts with its parent's state and gives it back when it ends.
struct RtfGroupState {
    enum class Destination : std::uint8_t {
        text,
        skip,
        fontTable,
        colorTable,
        expandedColorTable,
        fieldInstruction,
        graphic, // \NeXTGraphic
        listTable,
        listOverrideTable,
        levelMarker,
    };

    Destination destination = Destination::text;
    int font = -1;
    int halfPoints = 24;
    bool bold = false, italic = false;
    bool underline = false, strike = false;
    int color = 0, background = 0;
    int uc = 1; // bytes of fallback after each \u
    ParagraphStyle paragraph;
    TextAlignment pendingTab = TextAlignment::left; // of the next \tx
    std::optional<QString> link;
    bool inTable = false;
    long long leftIndent = 0, firstIndent = 0; // twips
    int listOverride = -1, listLevel = 0;

    // Applies a paragraph setting (\pard, alignment, indents, spacing, tabs, list and table
    // membership); false for any other word.
    bool paragraphWord(const RtfControlWord& word);
    // Applies a character setting (\plain, font, size, bold, italic, underline, strikethrough,
    // colours); false for any other word.
    bool characterWord(const RtfControlWord& word, int defaultFont);
};

} // namespace nimbral
