/*
 * Owns at most one thread per run and a stop source whose token the work receives as its argument.
 */
#include "organize/BackgroundRun.h"

namespace nimbral {

BackgroundRun::~BackgroundRun() {
    m_stop.request_stop();
    if (m_thread) m_thread->wait();
}

void BackgroundRun::start(std::function<void(std::stop_token)> work) {
    if (m_thread) return;
    m_thread.reset(QThread::create(std::move(work), m_stop.get_token()));
    m_thread->start();
}

} // namespace nimbral
