#pragma once

#include "hotkeys/HotKeyBackend.h"

#include <QAbstractNativeEventFilter>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace nimbral {

// Passive key grabs on the root windows of the application's X connection. Each combination is
// grabbed with every mix of Caps Lock and Num Lock, so it works whatever the lock state. Presses
// arrive through Qt's native event filter on the main thread.
class X11HotKeyBackend : public HotKeyBackend, public QAbstractNativeEventFilter {
public:
    // Nothing when the application does not run on an X server.
    static std::unique_ptr<X11HotKeyBackend> create(Pressed pressed);

    X11HotKeyBackend(xcb_connection_t* connection, Pressed pressed);
    ~X11HotKeyBackend() override;

    void grab(quint32 id, const HotKeyChord& chord, const QString& description, Outcome outcome) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The modifier bit that Num Lock sets on this server, 0 when no modifier holds it.
    static quint16 numLockMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols);

private:
    struct Grab {
        xcb_keycode_t keycode;
        quint16 modifiers;
        quint32 id;
    };

    bool grabOnRoots(const Grab& grab);
    void ungrab(const Grab& grab);
    std::vector<quint16> lockVariants(quint16 modifiers) const;

    xcb_connection_t* m_connection;
    xcb_key_symbols_t* m_symbols;
    quint16 m_numLock;
    Pressed m_pressed;
    std::vector<Grab> m_grabs;
};

} // namespace nimbral
