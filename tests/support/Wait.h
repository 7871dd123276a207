#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <functional>

namespace nimbral::test {

// Runs the event loop, so timers fire, until `condition` holds or `timeoutMs` passes; returns
// whether it held. `onTheWay`, when given, runs at every look. GoogleTest cannot see QTest's own
// failures, so tests assert on the result instead of QTRY_*.
template <class Condition>
bool waitUntil(Condition condition, int timeoutMs = 5000, const std::function<void()>& onTheWay = {}) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs) return false;
        if (onTheWay) onTheWay();
        QTest::qWait(10);
    }
    return true;
}

} // namespace nimbral::test
