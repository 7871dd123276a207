#pragma once

#include "organize/GuidedSchema.h"
#include "organize/LanguageModelServer.h"

#include <QNetworkRequest>
#include <QStringList>
#include <memory>
#include <stop_token>

class QNetworkAccessManager;

namespace nimbral {

// Asks the language model server, blocking the calling thread until the answer, the time bound or a
// stop. Every failure is thrown as a LanguageModelFailure. One client serves one thread.
class LanguageModelClient {
public:
    explicit LanguageModelClient(LanguageModelServer server, std::stop_token stop = {});
    ~LanguageModelClient();

    // The identifiers of the models the server offers.
    QStringList models();

    // The JSON text of the model's answer to `prompt`: a fresh conversation with `instructions`,
    // greedy sampling, constrained to `schema`, which the prompt also shows the model.
    QByteArray respond(const QString& instructions, const QString& prompt, const GuidedSchema& schema);

private:
    QByteArray fetch(QNetworkRequest request, const QByteArray* body, std::chrono::milliseconds timeout);
    QNetworkRequest request(const QString& path) const;

    LanguageModelServer m_server;
    std::stop_token m_stop;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QString m_model; // the first model the server offers, looked up once
};

} // namespace nimbral
