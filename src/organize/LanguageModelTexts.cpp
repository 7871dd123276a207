/*
 * Builds the translatable sentences the organize feature shows about the language model: why
 * organizing can't run, for a failure kind, and where the notes go while they are organized. Every
 * text uses the "LanguageModelTexts" translation context, so its translations are found together.
 */
#include "organize/LanguageModelTexts.h"

#include <QCoreApplication>

namespace nimbral::LanguageModelTexts {

QString unavailable(LanguageModelFailure::Kind kind) {
    using Kind = LanguageModelFailure::Kind;
    switch (kind) {
    case Kind::noServer:
        return QCoreApplication::translate(
            "LanguageModelTexts",
            "No local language model is running. Start llama-server or Ollama to organize notes.");
    case Kind::noModel:
        return QCoreApplication::translate("LanguageModelTexts",
                                           "The local language model server has no model loaded.");
    case Kind::loading:
        return QCoreApplication::translate(
            "LanguageModelTexts", "The local language model is still loading. Try again in a few minutes.");
    // Any kind without its own sentence, such as a timeout, gets this general one.
    default:
        return QCoreApplication::translate("LanguageModelTexts",
                                           "The local language model isn't available right now.");
    }
}

QString privacy(const LanguageModelServer& server) {
    // For a remote server only the URL's host is named, not its scheme, port or path.
    if (server.isLoopback())
        return QCoreApplication::translate(
            "LanguageModelTexts", "Your local language model does this on your computer, so your notes never "
                                  "leave it.");
    return QCoreApplication::translate("LanguageModelTexts",
                                       "The language model at %1 does this, so your notes are sent there.")
        .arg(server.url.host());
}

} // namespace nimbral::LanguageModelTexts
