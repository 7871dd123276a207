#pragma once

#include <QObject>

namespace nimbral {

// The window commands of the application delegate that global shortcuts run. The delegate, a
// QObject, implements this interface and declares it with Q_INTERFACES, so the shortcuts can hold
// the delegate weakly and find the commands again when a key is pressed.
class WindowCommands {
public:
    virtual ~WindowCommands() = default;

    // Shows the window, or hides it when it is in front.
    virtual void toggleWindow() = 0;
    // Adds a text note and shows the window.
    virtual void newText() = 0;
    // Shows the window from the bubble, or shrinks it to the bubble.
    virtual void toggleMini() = 0;
};

} // namespace nimbral

Q_DECLARE_INTERFACE(nimbral::WindowCommands, "nimbral.WindowCommands")
