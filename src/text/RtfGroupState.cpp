/*
 * Applies body control words to a group's state. paragraphWord handles paragraph layout, list and
 * table membership, and characterWord handles the character look; each returns false so the caller
 * can try the other. Lengths arrive in twips and are stored in points by dividing by 20. \pard and
 * \plain reset their halves of the state to defaults.
 */
#include "text/RtfGroupState.h"

#include <algorithm>

namespace nimbral {
namespace {

struct AlignmentWord {
    std::string_view word;
    TextAlignment alignment;
};
constexpr AlignmentWord alignmentWords[] = {{"ql", TextAlignment::left},
                                            {"qc", TextAlignment::center},
                                            {"qr", TextAlignment::right},
                                            {"qj", TextAlignment::justified}};

// Paragraph lengths given in twips.
struct LengthWord {
    std::string_view word;
    double ParagraphStyle::*length;
};
constexpr LengthWord lengthWords[] = {{"sb", &ParagraphStyle::paragraphSpacingBefore},
                                      {"sa", &ParagraphStyle::paragraphSpacing},
                                      {"slleading", &ParagraphStyle::lineSpacing},
                                      {"pardeftab", &ParagraphStyle::defaultTabInterval}};

} // namespace

bool RtfGroupState::paragraphWord(const RtfControlWord& word) {
    const int v = word.value();
    // \pard resets the paragraph style and everything tied to the paragraph, including indents,
    // list, table membership and a pending tab alignment; character settings are kept.
    if (word.is("pard")) {
        paragraph = ParagraphStyle{};
        leftIndent = firstIndent = 0;
        listOverride = -1;
        listLevel = 0;
        inTable = false;
        pendingTab = TextAlignment::left;
        return true;
    }
    for (const AlignmentWord& a : alignmentWords)
        if (word.is(a.word)) {
            paragraph.alignment = a.alignment;
            return true;
        }
    for (const LengthWord& l : lengthWords)
        if (word.is(l.word)) {
            // E.g. \sb240 sets 12 points of spacing before.
            paragraph.*l.length = v / 20.0;
            return true;
        }
    // Both indents are kept in twips so either word can come first. The first-line indent is
    // relative to the left one, so \li720\fi-360 gives headIndent 36 and firstLineHeadIndent 18.
    if (word.is("li") || word.is("fi")) {
        (word.is("li") ? leftIndent : firstIndent) = v;
        paragraph.headIndent = double(leftIndent) / 20.0;
        paragraph.firstLineHeadIndent = double(leftIndent + firstIndent) / 20.0;
    } else if (word.isAny({"tqr", "tqdec"}))
        pendingTab = TextAlignment::right;
    else if (word.is("tqc"))
        pendingTab = TextAlignment::center;
    else if (word.is("tx")) {
        // An alignment word applies to the next \tx only, and \tqdec is read as right-aligned. At
        // most 1000 stops are kept; later ones are dropped.
        if (paragraph.tabStops.size() < 1000) paragraph.tabStops.append({pendingTab, v / 20.0});
        pendingTab = TextAlignment::left;
    } else if (word.is("ls"))
        listOverride = v;
    else if (word.is("ilvl"))
        listLevel = std::clamp(v, 0, 8);
    else if (word.is("intbl") || (word.is("itap") && v > 0))
        inTable = true;
    else if (word.is("itap") && v == 0)
        inTable = false;
    else
        return false;
    return true;
}

bool RtfGroupState::characterWord(const RtfControlWord& word, int defaultFont) {
    const int v = word.value();
    if (word.is("plain")) {
        // \plain returns to the document's default font at 24 half points (12 points), with no
        // styling and colour index 0.
        font = defaultFont;
        halfPoints = 24;
        bold = italic = false;
        underline = strike = false;
        color = background = 0;
    } else if (word.is("f"))
        font = v;
    else if (word.is("fs"))
        halfPoints = word.hasParam ? v : 24;
    else if (word.is("b"))
        bold = word.on();
    else if (word.is("i"))
        italic = word.on();
    else if (word.isAny({"ul", "uld", "uldb", "ulw", "ulth", "uldash", "ulwave"}))
        underline = word.on();
    else if (word.is("ulnone"))
        underline = false;
    else if (word.isAny({"strike", "striked"}))
        strike = word.on();
    else if (word.is("cf"))
        color = v;
    else if (word.isAny({"cb", "highlight", "chcbpat"}))
        background = v;
    else
        return false;
    return true;
}

} // namespace nimbral
