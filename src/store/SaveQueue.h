#pragma once

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <future>

namespace nimbral {

// Runs saves one at a time on a thread of its own, so that writing a large library never holds up
// the thread that owns the data. A save begins on the owner's thread, where `prepare` takes what is
// to be written and gives the work that writes it; the work runs on the worker and gives what is
// then done on the owner's thread, such as reporting a failure. Saves asked for while one runs
// become one more save after it, prepared from what there is then.
class SaveQueue : public QObject {
public:
    using Report = std::function<void()>;
    using Work = std::function<Report()>;

    explicit SaveQueue(std::function<Work()> prepare, QObject* parent = nullptr);
    // Waits for the running work; its report is dropped, as its owner is going.
    ~SaveQueue() override;

    // Starts a save on the worker, or asks for one more after the running one.
    void request();
    // Saves on this thread: waits for the running save and reports it, then saves in place of any
    // save asked for.
    void saveNow();
    // Waits for the running save and reports it; a save asked for meanwhile still follows.
    void finishRunning();
    bool running() const { return m_running.valid(); }
    // Whether a save waits for the running one, or for the event loop to start it.
    bool requested() const { return m_again; }

private:
    Work prepare();
    void start();
    void report();

    std::function<Work()> m_prepare;
    std::future<Report> m_running;
    quint64 m_started = 0;
    bool m_again = false;
    bool m_preparing = false; // preparing may answer a question in an event loop of its own
    QThreadPool m_worker;
};

} // namespace nimbral
