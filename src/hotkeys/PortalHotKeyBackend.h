#pragma once

#include "hotkeys/HotKeyBackend.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>
#include <vector>

namespace nimbral {

// Shortcuts through the desktop's GlobalShortcuts portal over D-Bus, for Wayland sessions where
// no client may grab keys. The portal works per session: the first registration opens one, and
// the registrations made meanwhile are bound together once it is open, since binding may ask the
// user. Without the portal every registration fails.
class PortalHotKeyBackend : public QObject, public HotKeyBackend {
    Q_OBJECT
public:
    PortalHotKeyBackend(QDBusConnection bus, Pressed pressed, QObject* parent = nullptr);

    void grab(quint32 id, const HotKeyChord& chord, const QString& description, Outcome outcome) override;

private slots:
    void activated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong timestamp,
                   const QVariantMap& options);

private:
    struct Shortcut {
        quint32 id;
        QString trigger;
        QString description;
        Outcome outcome; // empty once answered
    };

    void openSession();
    void sessionOpened(uint response, const QVariantMap& results);
    void bindWaiting();
    void bound(uint response, const QVariantMap& results);
    void failWaiting();
    static QString shortcutId(quint32 id);

    QDBusConnection m_bus;
    Pressed m_pressed;
    enum class State { closed, opening, open, unavailable } m_state = State::closed;
    QString m_session;
    bool m_binding = false;
    std::vector<Shortcut> m_shortcuts;
};

} // namespace nimbral
