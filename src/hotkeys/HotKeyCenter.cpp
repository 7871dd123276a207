/*
 * Keeps hot key registrations, each under an identifier it hands out, and runs a registration's
 * handler when the backend reports its combination. The backend comes from the factory on the
 * first registration. The backend's answers arrive through settle, which records the outcome and
 * emits registrationChanged.
 */
#include "hotkeys/HotKeyCenter.h"

#include <QPointer>

namespace nimbral {

HotKeyCenter& HotKeyCenter::shared() {
    // Never destroyed: the X connection its grabs live on is closed before static destructors run.
    static auto* center = new HotKeyCenter;
    return *center;
}

HotKeyCenter::HotKeyCenter(BackendFactory factory, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory)) {}

HotKeyCenter::~HotKeyCenter() = default;

quint32 HotKeyCenter::registerHotKey(quint32 keyCode, quint32 modifiers, const QString& description,
                                     Handler handler) {
    // The factory is called only once, even if it returns no backend, in which case every later
    // registration fails at once.
    if (!m_installed) {
        m_backend = m_factory([self = QPointer(this)](quint32 id) {
            if (self) self->pressed(id);
        });
        m_installed = true;
    }
    const quint32 id = m_nextID++;
    m_handlers[id] = std::move(handler);
    m_registrations[id] = Registration::pending;
    const std::optional<HotKeyChord> chord = HotKeyChord::fromVirtualKey(keyCode, modifiers);
    // Fails synchronously, so registrationChanged is emitted before the caller receives the id.
    if (!m_backend || !chord) {
        settle(id, false);
        return id;
    }
    m_backend->grab(id, *chord, description, [self = QPointer(this), id](bool registered) {
        if (self) self->settle(id, registered);
    });
    return id;
}

HotKeyCenter::Registration HotKeyCenter::registration(quint32 id) const {
    const auto found = m_registrations.find(id);
    // An unknown id reads as failed.
    return found == m_registrations.end() ? Registration::failed : found->second;
}

void HotKeyCenter::settle(quint32 id, bool registered) {
    m_registrations[id] = registered ? Registration::registered : Registration::failed;
    emit registrationChanged(id, m_registrations[id]);
}

void HotKeyCenter::pressed(quint32 id) {
    // Queued, so the handler runs from the event loop rather than inside the backend's callback.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            const auto found = m_handlers.find(id);
            if (found != m_handlers.end() && found->second) found->second();
        },
        Qt::QueuedConnection);
}

} // namespace nimbral
