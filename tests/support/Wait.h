#pragma once

#include <QElapsedTimer>
#include <QTest>

namespace nimbral::test {

// Runs the event loop until `condition` holds or `timeoutMs` passes; returns whether it held.
// GoogleTest cannot see QTest's own failures, so tests assert on the result instead of QTRY_*.
template <class Condition> bool waitUntil(Condition condition, int timeoutMs = 5000) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs) return false;
        QTest::qWait(10);
    }
    return true;
}

} // namespace nimbral::test
