#include "organize/LanguageModelTexts.h"

namespace nimbral::LanguageModelTexts {

QString unavailable(LanguageModelFailure::Kind kind) {
    using Kind = LanguageModelFailure::Kind;
    switch (kind) {
    case Kind::noServer:
        return QStringLiteral(
            "No local language model is running. Start llama-server or Ollama to organize notes.");
    case Kind::noModel:
        return QStringLiteral("The local language model server has no model loaded.");
    case Kind::loading:
        return QStringLiteral("The local language model is still loading. Try again in a few minutes.");
    default:
        return QStringLiteral("The local language model isn't available right now.");
    }
}

QString privacy(const LanguageModelServer& server) {
    if (server.isLoopback())
        return QStringLiteral("Your local language model does this on your computer, so your notes never "
                              "leave it.");
    return QStringLiteral("The language model at %1 does this, so your notes are sent there.")
        .arg(server.url.host());
}

} // namespace nimbral::LanguageModelTexts
