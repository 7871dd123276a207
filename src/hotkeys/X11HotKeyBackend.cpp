/*
 * Grabs keys on the X11 root windows. grab finds every keycode that carries a chord's key symbol,
 * grabs each one with its modifiers on every root in all Caps Lock and Num Lock combinations, and
 * checks each request for errors. The grabs are kept in m_grabs only if all of them succeed;
 * otherwise all are released. nativeEventFilter masks the lock bits off each key press, matches it
 * against m_grabs and reports the id, and the destructor releases every kept grab. The Num Lock
 * mask is read once, at construction.
 */
#include "hotkeys/X11HotKeyBackend.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>

namespace nimbral {
namespace {

// The key symbol of Num Lock, looked up to find which modifier carries it.
constexpr quint32 numLockKeysym = 0xff7f;
// The modifiers that tell combinations apart; lock modifiers and mouse buttons are ignored.
constexpr quint16 relevantModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// Maps chord flags to X masks, with alt as Mod1 and super as Mod4. nativeEventFilter compares a
// press's relevantModifiers against exactly these masks.
quint16 x11Modifiers(quint8 modifiers) {
    quint16 mask = 0;
    if (modifiers & HotKeyChord::shift) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotKeyChord::control) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & HotKeyChord::alt) mask |= XCB_MOD_MASK_1;
    if (modifiers & HotKeyChord::super) mask |= XCB_MOD_MASK_4;
    return mask;
}

// Visits the root window of each screen of the connection.
template <class Visit> void forEachRoot(xcb_connection_t* connection, Visit visit) {
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
         xcb_screen_next(&screens))
        visit(screens.data->root);
}

// A key symbol may sit on several keycodes. The list ends at XCB_NO_SYMBOL and is freed here; a
// null result gives an empty vector.
std::vector<xcb_keycode_t> keycodesFor(xcb_key_symbols_t* symbols, quint32 keysym) {
    std::vector<xcb_keycode_t> keycodes;
    xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols, keysym);
    for (xcb_keycode_t* code = found; code && *code != XCB_NO_SYMBOL; ++code)
        keycodes.push_back(*code);
    std::free(found);
    return keycodes;
}

} // namespace

// Gives null without a GUI application or an X connection.
std::unique_ptr<X11HotKeyBackend> X11HotKeyBackend::create(Pressed pressed) {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return nullptr;
    return std::make_unique<X11HotKeyBackend>(x11->connection(), std::move(pressed));
}

X11HotKeyBackend::X11HotKeyBackend(xcb_connection_t* connection, Pressed pressed)
    : m_connection(connection)
    , m_symbols(xcb_key_symbols_alloc(connection))
    , m_numLock(numLockMask(connection, m_symbols))
    , m_pressed(std::move(pressed)) {
    qGuiApp->installNativeEventFilter(this);
}

X11HotKeyBackend::~X11HotKeyBackend() {
    for (const Grab& grab : m_grabs)
        ungrab(grab);
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_symbols);
}

// Reads the server's modifier map and returns the bit of the first of the eight modifiers whose
// keycodes include a Num Lock keycode. Returns 0 if the reply fails or no modifier matches.
quint16 X11HotKeyBackend::numLockMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols) {
    const std::vector<xcb_keycode_t> numLockCodes = keycodesFor(symbols, numLockKeysym);
    xcb_get_modifier_mapping_reply_t* mapping =
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
    if (!mapping) return 0;
    quint16 mask = 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping);
    const int perModifier = mapping->keycodes_per_modifier;
    // Eight modifiers in the order Shift, Lock, Control, Mod1 ... Mod5; the mask bit is the index.
    for (int modifier = 0; modifier < 8 && !mask; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            if (code != XCB_NO_SYMBOL &&
                std::find(numLockCodes.begin(), numLockCodes.end(), code) != numLockCodes.end())
                mask = quint16(1u << modifier);
        }
    }
    std::free(mapping);
    return mask;
}

// Gives two variants, or four when Num Lock is mapped. For Ctrl with Num Lock at 0x10: Ctrl,
// Ctrl|Lock, Ctrl|0x10 and Ctrl|0x10|Lock.
std::vector<quint16> X11HotKeyBackend::lockVariants(quint16 modifiers) const {
    std::vector<quint16> variants{modifiers, quint16(modifiers | XCB_MOD_MASK_LOCK)};
    if (m_numLock) {
        variants.push_back(modifiers | m_numLock);
        variants.push_back(modifiers | m_numLock | XCB_MOD_MASK_LOCK);
    }
    return variants;
}

// All checked requests are sent before any is waited on; each cookie then reports its own error.
bool X11HotKeyBackend::grabOnRoots(const Grab& grab) {
    std::vector<xcb_void_cookie_t> cookies;
    forEachRoot(m_connection, [&](xcb_window_t root) {
        for (quint16 variant : lockVariants(grab.modifiers))
            cookies.push_back(xcb_grab_key_checked(m_connection, 1, root, variant, grab.keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    });
    bool granted = true;
    // BadAccess means another client owns the combination.
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            granted = false;
            std::free(error);
        }
    }
    return granted;
}

void X11HotKeyBackend::ungrab(const Grab& grab) {
    forEachRoot(m_connection, [&](xcb_window_t root) {
        for (quint16 variant : lockVariants(grab.modifiers))
            xcb_ungrab_key(m_connection, grab.keycode, root, variant);
    });
}

void X11HotKeyBackend::grab(quint32 id, const HotKeyChord& chord, const QString&, Outcome outcome) {
    std::vector<Grab> grabs;
    for (xcb_keycode_t keycode : keycodesFor(m_symbols, chord.keysym))
        grabs.push_back({keycode, x11Modifiers(chord.modifiers), id});
    // A key symbol with no keycode on this keyboard fails. all_of stops at the first keycode that
    // is refused.
    const bool granted = !grabs.empty() && std::all_of(grabs.begin(), grabs.end(),
                                                       [this](const Grab& g) { return grabOnRoots(g); });
    if (!granted) {
        // Half a combination would take keys from the client that owns the rest; ungrabbing what
        // another client holds does nothing.
        for (const Grab& grab : grabs)
            ungrab(grab);
        xcb_flush(m_connection);
        outcome(false);
        return;
    }
    // Kept only after every keycode was granted, so the destructor releases exactly these.
    m_grabs.insert(m_grabs.end(), grabs.begin(), grabs.end());
    outcome(true);
}

bool X11HotKeyBackend::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<xcb_generic_event_t*>(message);
    // Clearing the high bit also matches presses that were delivered through SendEvent.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
    const auto* press = static_cast<xcb_key_press_event_t*>(message);
    // Caps Lock and Num Lock bits drop out here, which is why grabOnRoots grabbed every lock
    // variant.
    const quint16 modifiers = press->state & relevantModifiers;
    for (const Grab& grab : m_grabs) {
        if (grab.keycode == press->detail && grab.modifiers == modifiers) {
            m_pressed(grab.id);
            // Returning true consumes the press, so Qt does not deliver it further.
            return true;
        }
    }
    return false;
}

} // namespace nimbral
