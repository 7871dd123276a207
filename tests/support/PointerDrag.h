#pragma once

#include <QPoint>
#include <QProcess>

namespace nimbral::test {

// A drag by a person's hand through a real X server: xdotool presses at one point, moves past the
// drag distance in steps and releases over another, so Qt's own drag and drop (QDrag with its
// nested event loop and the XDND machinery) carries the payload.
class PointerDrag {
public:
    ~PointerDrag();

    // Starts the drag from `from` to `to` (global coordinates) and returns at once; the test's event
    // loop serves the drag while the pointer moves.
    void start(QPoint from, QPoint to);
    // Waits for the pointer to have finished; returns whether xdotool ran to a clean end.
    bool finish();
    QString errors();

private:
    QProcess m_pointer;
};

} // namespace nimbral::test
