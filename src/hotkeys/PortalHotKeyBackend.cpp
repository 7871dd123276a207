/*
 * Drives the GlobalShortcuts portal with a small state machine. grab queues each shortcut with its
 * outcome, and the first grab opens a session. Once the session is open, bindWaiting sends one
 * BindShortcuts carrying every shortcut held. bound answers each waiting outcome and starts
 * another bind for shortcuts that arrived in the meantime. failWaiting answers false to all
 * waiting shortcuts when the session cannot open or a bind fails. Presses come back through the
 * Activated signal, matched on session and on the "shortcut-<id>" identifier. Callbacks hold a
 * QPointer, so an answer that arrives after the backend is gone is dropped.
 */
#include "hotkeys/PortalHotKeyBackend.h"

#include "hotkeys/PortalNames.h"
#include "hotkeys/PortalRequest.h"
#include "hotkeys/PortalShortcut.h"

#include <QDBusArgument>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>

namespace nimbral {
namespace {

// Portal identifiers are this prefix plus the numeric id; activated strips the prefix to get the
// id back.
const QString shortcutPrefix = QStringLiteral("shortcut-");

// The session handle may come as an object path or as a plain string; both give the path text. Any
// other type falls back to QVariant::toString.
QString pathText(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

PortalHotKeyBackend::PortalHotKeyBackend(QDBusConnection bus, Pressed pressed, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_pressed(std::move(pressed)) {
    // These must be registered before bindWaiting marshals a list or bound demarshals one.
    PortalShortcut::registerMetaTypes();
    // Listens to Activated on the portal object itself; activated drops signals that belong to any
    // other session.
    m_bus.connect(PortalNames::service, PortalNames::path, PortalNames::shortcutsInterface,
                  QStringLiteral("Activated"), this,
                  SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

QString PortalHotKeyBackend::shortcutId(quint32 id) {
    return shortcutPrefix + QString::number(id);
}

void PortalHotKeyBackend::grab(quint32 id, const HotKeyChord& chord, const QString& description,
                               Outcome outcome) {
    // Once the session has failed to open, the backend stays unavailable, so later grabs fail at
    // once without being queued.
    if (m_state == State::unavailable) {
        outcome(false);
        return;
    }
    m_shortcuts.push_back({id, chord.trigger(), description, std::move(outcome)});
    // While the session is opening, the new shortcut just waits; sessionOpened binds it together
    // with the rest.
    if (m_state == State::closed) openSession();
    // Registrations come in a burst at launch; one bind takes them all.
    if (m_state == State::open && !m_binding)
        QMetaObject::invokeMethod(this, &PortalHotKeyBackend::bindWaiting, Qt::QueuedConnection);
}

void PortalHotKeyBackend::openSession() {
    m_state = State::opening;
    PortalRequest::call(m_bus, QStringLiteral("CreateSession"), {},
                        {{QStringLiteral("session_handle_token"), QStringLiteral("nimbral")}},
                        [self = QPointer(this)](uint response, const QVariantMap& results) {
                            if (self) self->sessionOpened(response, results);
                        });
}

// A non-zero response or a missing handle makes the backend unavailable for the rest of its life.
void PortalHotKeyBackend::sessionOpened(uint response, const QVariantMap& results) {
    m_session = pathText(results.value(QStringLiteral("session_handle")));
    if (response != 0 || m_session.isEmpty()) {
        m_state = State::unavailable;
        failWaiting();
        return;
    }
    m_state = State::open;
    bindWaiting();
}

void PortalHotKeyBackend::bindWaiting() {
    // Only one bind runs at a time. bound calls this again, so shortcuts added during a bind go
    // into the next one.
    if (m_binding) return;
    const bool waiting = std::any_of(m_shortcuts.begin(), m_shortcuts.end(),
                                     [](const Shortcut& shortcut) { return bool(shortcut.outcome); });
    // If every shortcut has already been answered, no bind is sent.
    if (!waiting) return;
    // Every shortcut of the session goes into each bind, so a portal that replaces the session's
    // list keeps the earlier ones.
    QList<PortalShortcut> list;
    for (const Shortcut& shortcut : m_shortcuts)
        list.append({shortcutId(shortcut.id),
                     {{QStringLiteral("description"), shortcut.description},
                      {QStringLiteral("preferred_trigger"), shortcut.trigger}}});
    m_binding = true;
    PortalRequest::call(
        m_bus, QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(list), QString()}, {},
        [self = QPointer(this)](uint response, const QVariantMap& results) {
            if (self) self->bound(response, results);
        });
}

void PortalHotKeyBackend::bound(uint response, const QVariantMap& results) {
    m_binding = false;
    if (response != 0) {
        failWaiting();
        return;
    }
    // The answer lists the shortcuts the desktop accepted; without a list, all of them.
    std::optional<QSet<QString>> accepted;
    const QVariant listed = results.value(QStringLiteral("shortcuts"));
    if (listed.metaType() == QMetaType::fromType<QDBusArgument>()) {
        accepted.emplace();
        for (const PortalShortcut& shortcut :
             qdbus_cast<QList<PortalShortcut>>(listed.value<QDBusArgument>()))
            accepted->insert(shortcut.id);
    }
    for (Shortcut& shortcut : m_shortcuts) {
        if (!shortcut.outcome) continue;
        // The outcome is taken out before it runs, so each runs once and the following bindWaiting
        // treats the shortcut as answered.
        const Outcome outcome = std::exchange(shortcut.outcome, nullptr);
        // Example: shortcut 3 counts as accepted when the returned list contains "shortcut-3".
        outcome(!accepted || accepted->contains(shortcutId(shortcut.id)));
    }
    // Binds any shortcuts that were queued while this bind was in flight.
    bindWaiting();
}

// Answers false to every waiting shortcut. Answered shortcuts are left alone, and all stay in the
// list for later binds.
void PortalHotKeyBackend::failWaiting() {
    for (Shortcut& shortcut : m_shortcuts)
        if (shortcut.outcome) std::exchange(shortcut.outcome, nullptr)(false);
}

void PortalHotKeyBackend::activated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong,
                                    const QVariantMap&) {
    // Ignores signals from other sessions and identifiers without the prefix.
    if (session.path() != m_session || !shortcutId.startsWith(shortcutPrefix)) return;
    bool ok = false;
    // Example: "shortcut-12" gives 12. A tail that is not a number fails toUInt and the press is
    // dropped.
    const quint32 id = shortcutId.mid(shortcutPrefix.size()).toUInt(&ok);
    if (ok) m_pressed(id);
}

} // namespace nimbral
