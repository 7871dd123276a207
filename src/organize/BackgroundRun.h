#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>
#include <stop_token>

namespace nimbral {

// Work on a thread of its own that a stop cuts short. Destroying the run stops it and waits for
// the thread, so the work never outlives what it reports to.
class BackgroundRun {
public:
    BackgroundRun() = default;
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;
    ~BackgroundRun();

    // Starts `work` once; later calls do nothing.
    void start(std::function<void(std::stop_token)> work);
    void stop() { m_stop.request_stop(); }

    // Runs `deliver` with `target` on the main thread, if `target` still exists then.
    template <class Target, class Deliver>
    static void onMainThread(const QPointer<Target>& target, Deliver deliver) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, deliver = std::move(deliver)] {
                if (target) deliver(*target);
            },
            Qt::QueuedConnection);
    }

private:
    std::stop_source m_stop;
    std::unique_ptr<QThread> m_thread;
};

} // namespace nimbral
