#pragma once

#include <QPoint>
#include <QString>

namespace nimbral::test {

// Input as a person gives it: the X server's own pointer and keyboard, driven through XTest
// (xdotool), so every event lands where the window system sends it.
class Person {
public:
    void click(QPoint at, int button = 1);
    // Presses at `from`, moves there in steps as a hand does and releases at `to`.
    void drag(QPoint from, QPoint to);
    void type(const QString& text);
    // Keys as xdotool names them, for example "ctrl+shift+k" or "Return".
    void press(const QString& keys);
    // Turns the wheel at `at`: positive clicks scroll down.
    void wheel(QPoint at, int clicks);
    void moveTo(QPoint at);
};

} // namespace nimbral::test
