#pragma once

#include <QByteArray>
#include <QUrl>
#include <chrono>

namespace nimbral {

// Where the language model runs: a server with an OpenAI-compatible API.
struct LanguageModelServer {
    QUrl url;       // invalid unless an http or https address
    QByteArray key; // sent as a bearer token when set; never logged
    std::chrono::milliseconds listTimeout{10'000};
    // Generous, since a model on a CPU takes minutes for a long answer, yet bounded so a server
    // that hangs ends the request.
    std::chrono::milliseconds requestTimeout{300'000};

    // NIMBRAL_LLM_URL and NIMBRAL_LLM_KEY; without an address, http://127.0.0.1:8080 with no key.
    static LanguageModelServer fromEnvironment();
    // `address` counts only when it is an absolute http or https address with a host. The key is
    // kept for https and for a plain http server on this computer.
    static LanguageModelServer at(const QString& address, QByteArray key = {});

    // Whether the notes stay on this computer.
    bool isLoopback() const;
};

} // namespace nimbral
