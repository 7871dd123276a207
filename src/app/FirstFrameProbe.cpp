/*
 * Times start-up for a benchmark. installIfAsked attaches a Watcher only when the start variable
 * is set, and report prints a label, the milliseconds since that start time and the resident
 * memory. The Watcher is parented to the window and removes its filter after the first paint. It
 * then schedules the report and the quit for the next event-loop turn.
 */
#include "app/FirstFrameProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace nimbral::FirstFrameProbe {
namespace {

constexpr char startVariable[] = "NIMBRAL_FIRST_FRAME_T0";

qint64 residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    // An unreadable file, or one with no VmRSS line, prints -1 as the memory.
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Watches for the window's first paint event; the frame is on screen once that event has been
// handled, so the report comes on the next turn of the event loop.
class Watcher : public QObject {
public:
    explicit Watcher(QWidget* window)
        : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returns false in every case, so the paint still reaches the window.
        if (event->type() != QEvent::Paint) return false;
        watched->removeEventFilter(this);
        // A zero-delay timer runs after the current paint has been handled.
        QTimer::singleShot(0, qApp, [] {
            report("first-frame");
            QCoreApplication::quit();
        });
        return false;
    }
};

} // namespace

void installIfAsked(QWidget* window) {
    if (qEnvironmentVariableIsSet(startVariable)) new Watcher(window);
}

void report(const char* what) {
    bool ok = false;
    const qint64 start = qEnvironmentVariable(startVariable).toLongLong(&ok);
    // An unset or non-numeric variable prints nothing.
    if (!ok) return;
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // Nanoseconds to milliseconds: a difference of 1234500000 prints as 1234.5.
    std::printf("%s %.1f %lld\n", what, double(now - start) / 1e6,
                static_cast<long long>(residentKilobytes()));
    std::fflush(stdout);
}

} // namespace nimbral::FirstFrameProbe
