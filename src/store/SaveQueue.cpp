#include "store/SaveQueue.h"

#include <QScopeGuard>
#include <memory>
#include <utility>

namespace nimbral {

SaveQueue::SaveQueue(std::function<Work()> prepare, QObject* parent)
    : QObject(parent)
    , m_prepare(std::move(prepare)) {
    m_worker.setMaxThreadCount(1);
}

SaveQueue::~SaveQueue() {
    // The work posts its end to this object, which must outlive the posting.
    m_worker.waitForDone();
}

void SaveQueue::request() {
    if (running() || m_preparing) {
        m_again = true;
        return;
    }
    start();
}

SaveQueue::Work SaveQueue::prepare() {
    m_again = false;
    // A save made at once from an event loop inside preparing leaves the outer one preparing.
    const bool outer = std::exchange(m_preparing, true);
    const auto prepared = qScopeGuard([this, outer] { m_preparing = outer; });
    return m_prepare();
}

void SaveQueue::start() {
    auto task = std::make_shared<std::packaged_task<Report()>>(prepare());
    m_running = task->get_future();
    const quint64 job = ++m_started;
    m_worker.start([this, task, job] {
        (*task)();
        QMetaObject::invokeMethod(
            this,
            [this, job] {
                // A wait on this thread may have reported it already, and another may run by now.
                if (job == m_started && running()) report();
            },
            Qt::QueuedConnection);
    });
}

void SaveQueue::report() {
    const Report done = m_running.get();
    done();
    if (!m_again) return;
    // Started from the event loop, so that whoever waited here sees the report first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_again) request();
        },
        Qt::QueuedConnection);
}

void SaveQueue::finishRunning() {
    if (!running()) return;
    // The whole task rather than its result: its notice of the end is then posted already and
    // finds the save reported.
    m_worker.waitForDone();
    report();
}

void SaveQueue::saveNow() {
    finishRunning();
    prepare()()();
}

} // namespace nimbral
