#pragma once

class QWidget;

namespace nimbral::WindowHints {

// Puts a top-level window on every desktop, or back on the first one: on the window itself, read
// when it is mapped, and as a request to the window manager when it is shown. A flag change can
// give the window a new native window, so callers apply it again after showing. Nothing outside X11.
void setOnAllDesktops(QWidget* window, bool on);

// Whether a compositor blends translucent windows with what lies below; true outside X11, where
// the platform always does.
bool compositing();

} // namespace nimbral::WindowHints
