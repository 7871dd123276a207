/*
 * Recolours code in loaded styled text, judging paragraphs by their fonts alone.
 * isFixedPitchParagraph tests a paragraph's runs, and colorCodeParagraphs walks AutoFormat's lines
 * in order, handing code paragraphs to AutoFormat::colorCode with one comment flag shared across
 * consecutive code paragraphs.
 */
#include "text/EditorCodeLines.h"

#include "text/CodeLines.h"
#include "text/Color.h"

namespace nimbral::EditorCodeLines {

bool isFixedPitchParagraph(const StyledText& text, TextRange paragraph) {
    const QString& s = text.string();
    TextRange r = paragraph;
    // An empty paragraph is never code.
    if (r.length <= 0) return false;
    // Without the final line feed, unless the paragraph is a lone line feed.
    if (r.length > 1 && s[r.end() - 1] == QLatin1Char('\n')) r.length -= 1;
    bool ok = true;
    // A single run without a font, or with a proportional one, makes the whole paragraph fail.
    text.enumerateRuns(r, [&](const Attributes& a, TextRange) {
        if (!a.font || !a.font->isFixedPitch()) ok = false;
    });
    return ok;
}

void colorCodeParagraphs(StyledText& text) {
    // colorCode reads and updates this flag, so state from one code paragraph reaches the next;
    // any non-code paragraph clears it.
    bool inComment = false;
    const std::vector<AutoFormat::Line> all = AutoFormat::lines(text);
    for (const AutoFormat::Line& line : all) {
        if (isFixedPitchParagraph(text, line.full)) {
            AutoFormat::colorCode(text, line.content, inComment);
        } else {
            inComment = false;
            // The ranges are collected first so that no attributes change while enumerateRuns is
            // walking them.
            std::vector<TextRange> fixed;
            text.enumerateRuns(line.full, [&](const Attributes& a, TextRange r) {
                if (a.font && a.font->isFixedPitch()) fixed.push_back(r);
            });
            for (const TextRange& r : fixed)
                text.addAttribute(AttributeKey::foregroundColor, labelColor(), r);
        }
    }
}

} // namespace nimbral::EditorCodeLines
