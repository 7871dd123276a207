/*
 * Drives a drag with one xdotool process. `start` builds the whole press, move and release script
 * as arguments, launches it and returns without waiting for it to end. `finish` lets the event
 * loop run until the process ends, so the drag can be served meanwhile. The destructor calls
 * `finish`, so the script never outlives the object.
 */
#include "support/PointerDrag.h"

#include "support/Wait.h"

namespace nimbral::test {

PointerDrag::~PointerDrag() {
    finish();
}

// The pauses pace the pointer the way a hand does, so every motion reaches the drag's event loop.
void PointerDrag::start(QPoint from, QPoint to) {
    const auto at = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    const QPoint mid = (from + to) / 2;
    QStringList args = QStringList{"mousemove", "--sync"} + at(from) + QStringList{"mousedown", "1"};
    // The first two moves go 12 and 24 pixels straight down from the press. The last one lands a
    // pixel past `to`, giving one more motion over the target.
    for (const QPoint step : {from + QPoint(0, 12), from + QPoint(0, 24), mid, to, to + QPoint(1, 1)})
        args += QStringList{"sleep", "0.15", "mousemove"} + at(step);
    args += QStringList{"sleep", "0.2", "mouseup", "1"};
    m_pointer.start(QStringLiteral("xdotool"), args);
    m_pointer.waitForStarted();
}

bool PointerDrag::finish() {
    // Once ended, only the exit code decides.
    if (m_pointer.state() == QProcess::NotRunning) return m_pointer.exitCode() == 0;
    if (!waitUntil([&] { return m_pointer.state() == QProcess::NotRunning; })) {
        // If the script has not ended when `waitUntil` gives up, it is killed and reaped so the
        // drag fails instead of hanging.
        m_pointer.kill();
        m_pointer.waitForFinished();
        return false;
    }
    return m_pointer.exitStatus() == QProcess::NormalExit && m_pointer.exitCode() == 0;
}

QString PointerDrag::errors() {
    return QString::fromLocal8Bit(m_pointer.readAllStandardError());
}

} // namespace nimbral::test
