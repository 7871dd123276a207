#pragma once

class QWidget;

namespace nimbral::WindowHints {

// Puts a top-level window on every desktop, or back on the current one only. Takes effect when the
// window is next mapped, so callers change it while the window is hidden. Does nothing outside X11.
void setOnAllDesktops(QWidget* window, bool on);

// Whether a compositor blends translucent windows with what lies below; true outside X11, where
// the platform always does.
bool compositing();

} // namespace nimbral::WindowHints
