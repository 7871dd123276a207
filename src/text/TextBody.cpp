#include "text/TextBody.h"

namespace nimbral {

TextBody TextBody::fromPlainText(const QString& text) {
    return {std::nullopt, text};
}

TextBody TextBody::withFirstLine(const QString& line) const {
    return fromPlainText(line + u'\n' + preview);
}

} // namespace nimbral
