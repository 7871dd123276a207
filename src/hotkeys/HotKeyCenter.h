#pragma once

#include "hotkeys/HotKeyBackend.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>

namespace nimbral {

// The registry of system-wide key combinations. Registrations last for the life of the process;
// their callbacks run on the main thread, queued by the event handler.
class HotKeyCenter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using BackendFactory = std::function<std::unique_ptr<HotKeyBackend>(HotKeyBackend::Pressed)>;
    enum class Registration { pending, registered, failed };
    Q_ENUM(Registration)

    // The process's registry over the session's backend.
    static HotKeyCenter& shared();

    // The backend is made on the first registration; a factory that gives none makes every
    // registration fail.
    explicit HotKeyCenter(BackendFactory factory = HotKeyBackend::forSession, QObject* parent = nullptr);
    ~HotKeyCenter() override;

    // Registers a US-layout virtual key code with a modifier mask (command 0x0100, shift 0x0200,
    // option 0x0800, control 0x1000) and returns its identifier, counted from 1. A combination that
    // cannot be had, for example because another program owns it, fails silently: the handler is
    // kept but never runs. The description names the shortcut in the desktop's settings.
    quint32 registerHotKey(quint32 keyCode, quint32 modifiers, const QString& description, Handler handler);

    // Whether the combination under the identifier is the program's, for showing a taken shortcut.
    Registration registration(quint32 id) const;
    bool installed() const { return m_installed; }

signals:
    void registrationChanged(quint32 id, nimbral::HotKeyCenter::Registration registration);

private:
    // The event handler: runs the callback of the identifier later on the main thread, if any.
    void pressed(quint32 id);
    void settle(quint32 id, bool registered);

    BackendFactory m_factory;
    std::unique_ptr<HotKeyBackend> m_backend;
    std::map<quint32, Handler> m_handlers;
    std::map<quint32, Registration> m_registrations;
    quint32 m_nextID = 1;
    bool m_installed = false;
};

} // namespace nimbral
