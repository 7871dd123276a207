#pragma once

#include "organize/BackgroundRun.h"
#include "organize/LanguageModelServer.h"

#include <QObject>
#include <optional>

namespace nimbral {

// Asks, on a thread of its own, whether the language model can be used, and answers on the main
// thread with the reason it cannot, or nothing when it can. A window asks this way so that a
// server that hangs never freezes it.
class AvailabilityCheck : public QObject {
    Q_OBJECT

public:
    explicit AvailabilityCheck(LanguageModelServer server = LanguageModelServer::fromEnvironment(),
                               QObject* parent = nullptr);

    void start();

signals:
    void answered(const std::optional<QString>& unavailableReason);

private:
    LanguageModelServer m_server;
    BackgroundRun m_run;
};

} // namespace nimbral
