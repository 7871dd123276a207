/*
 * Asks whether the language model is available on the check's own background run and emits the
 * answer back on the main thread.
 */
#include "organize/AvailabilityCheck.h"

#include "organize/Organizer.h"

namespace nimbral {

AvailabilityCheck::AvailabilityCheck(LanguageModelServer server, QObject* parent)
    : QObject(parent)
    , m_server(std::move(server)) {}

void AvailabilityCheck::start() {
    const QPointer<AvailabilityCheck> self(this);
    // The server is copied into the work, and the QPointer lets a check destroyed in the meantime
    // receive nothing.
    m_run.start([self, server = m_server](std::stop_token stop) {
        const std::optional<QString> reason = Organizer::unavailableReason(server, stop);
        if (!stop.stop_requested())
            BackgroundRun::onMainThread(self,
                                        [reason](AvailabilityCheck& check) { emit check.answered(reason); });
    });
}

} // namespace nimbral
