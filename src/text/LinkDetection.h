#pragma once

#include "text/StyledText.h"

#include <QString>
#include <optional>

// Links found while typing: a web address or an e-mail address becomes a link once the word it
// stands in is finished (a space, tab or line break typed after it). Nothing is found in code.
namespace nimbral::LinkDetection {

struct Link {
    TextRange range;
    QString url;
    bool operator==(const Link&) const = default;
};

// The link formed by the word that ends at `end` (the position of the character just typed after
// it), or nothing: no address, a word starting in a fixed-pitch font, or a word already linked.
// Sentence punctuation after an address (".", ",", ")" without "(" ...) stays outside the link.
std::optional<Link> linkEndingAt(const StyledText& text, int end);

} // namespace nimbral::LinkDetection
