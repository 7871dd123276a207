/*
 * Sets X11 window-manager hints through the XCB connection Qt already holds, and asks whether a
 * compositor is running. Both public functions first look for that connection and do nothing
 * X-specific without it. Atom names are interned on each call. The sticky state is merged into the
 * _NET_WM_STATE list the window already has rather than replacing it.
 */
#include "app/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <xcb/xcb.h>

namespace nimbral::WindowHints {
namespace {

// Interns the name, creating the atom if the server lacks it; a failed request gives
// XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

// Reads an ATOM-typed property of at most 1024 32-bit units. A missing property or one of another
// format gives an empty list, and the byte length is divided by four to count the atoms.
std::vector<xcb_atom_t> atoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const auto cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<xcb_atom_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

// The X server's connection, when the program runs on one.
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void setOnAllDesktops(QWidget* window, bool on) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;
    // A widget's own id goes stale when a flag change makes a new native window; its QWindow's does not.
    window->winId();
    const auto id = xcb_window_t(window->windowHandle()->winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t sticky = atom(connection, "_NET_WM_STATE_STICKY");
    const xcb_atom_t desktop = atom(connection, "_NET_WM_DESKTOP");

    // The window manager reads both when the window is mapped; Qt keeps states it does not set.
    std::vector<xcb_atom_t> states = atoms(connection, id, state);
    // Removing the sticky atom before adding it back keeps it listed once, however often this
    // runs.
    std::erase(states, sticky);
    if (on) states.push_back(sticky);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    if (on) {
        // In the window-manager hints standard, this desktop number means every desktop.
        const uint32_t everyDesktop = 0xFFFFFFFF;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1,
                            &everyDesktop);
    } else {
        xcb_delete_property(connection, id, desktop);
    }
    // Sends the queued requests now, since no reply is awaited that would flush them.
    xcb_flush(connection);
}

bool compositing() {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return true;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(0);
    const auto cookie = xcb_get_selection_owner(connection, atom(connection, name.constData()));
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(connection, cookie, nullptr);
    // A compositor owns the _NET_WM_CM_S selection of its screen; only screen 0 is asked here.
    const bool owned = reply && reply->owner != XCB_NONE;
    free(reply);
    return owned;
}

} // namespace nimbral::WindowHints
