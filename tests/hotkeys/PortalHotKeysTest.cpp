/*
 * Runs the portal hot-key backend over D-Bus, either against a fake GlobalShortcuts portal or with
 * no portal at all. The fake portal exports itself on a second connection to the session bus. It
 * answers CreateSession and BindShortcuts with a request path and sends that request's Response
 * signal later, and it can emit Activated signals for any session. The fixture builds prefs and a
 * registry whose backend talks to the session bus, and each test waits until no registration is
 * pending before checking results. The tests need a session bus, such as one started by
 * dbus-run-session.
 */
#include "app/LaunchShortcuts.h"
#include "hotkeys/HotKeyCenter.h"
#include "hotkeys/PortalHotKeyBackend.h"
#include "hotkeys/PortalShortcut.h"
#include "platform/UserDefaults.h"
#include "prefs/Prefs.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

// These are the portal names the backend calls; the fake registers under them, so it takes the
// portal's place on the test bus.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// A desktop portal on its own connection to the private bus of the test: it opens one session,
// accepts the shortcuts it is not told to refuse, and answers each call through a request
// object as the portal does.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
public:
    // A named connection separate from the default session connection, so the backend's calls
    // arrive from another peer and message() reports the caller's unique name.
    explicit FakePortal(QSet<QString> refused)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal")))
        , m_refused(std::move(refused)) {
        m_bus.registerObject(portalPath, this, QDBusConnection::ExportAllSlots);
        m_bus.registerService(portalService);
    }
    // Releases the name and path before disconnecting, so a later test finds no portal on the bus.
    ~FakePortal() override {
        m_bus.unregisterService(portalService);
        m_bus.unregisterObject(portalPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    void activate(const QString& session, const QString& shortcutId) {
        QDBusMessage signal =
            QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        // The arguments are the session path, the shortcut id, a timestamp of 0 and empty options.
        signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcutId << qulonglong(0)
               << QVariantMap();
        m_bus.send(signal);
    }

    // The session handle that every CreateSession returns and that BindShortcuts and activations
    // are matched against.
    const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/nimbral");
    // Each BindShortcuts call's full list, recorded before refused ids are filtered out.
    std::vector<QList<PortalShortcut>> binds;

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options) {
        return answer(options, {{QStringLiteral("session_handle"), session}});
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath& sessionHandle,
                                  const QList<nimbral::PortalShortcut>& shortcuts, const QString&,
                                  const QVariantMap& options) {
        binds.push_back(shortcuts);
        QList<PortalShortcut> accepted;
        for (const PortalShortcut& shortcut : shortcuts)
            if (!m_refused.contains(shortcut.id)) accepted.append(shortcut);
        // A bind on any other session gets response 2 and no shortcut list; otherwise the result
        // lists the requested shortcuts minus the refused ids.
        if (sessionHandle.path() != session) return answer(options, {}, 2);
        return answer(options, {{QStringLiteral("shortcuts"), QVariant::fromValue(accepted)}});
    }

private:
    QDBusObjectPath answer(const QVariantMap& options, const QVariantMap& results, uint response = 0) {
        // The request path combines the caller's unique name, without its leading colon and with
        // dots turned into underscores, and the caller's handle_token; for example, sender :1.42
        // with token t gives .../request/1_42/t.
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString request =
            QStringLiteral("%1/request/%2/%3")
                .arg(portalPath, sender, options.value(QStringLiteral("handle_token")).toString());
        // The Response is sent on a later event loop turn, after the method reply, so the caller
        // already holds the request path when the signal arrives.
        QTimer::singleShot(0, this, [this, request, results, response] {
            QDBusMessage signal = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << response << results;
            m_bus.send(signal);
        });
        return QDBusObjectPath(request);
    }

    QDBusConnection m_bus;
    QSet<QString> m_refused;
};

class PortalHotKeys : public testing::Test {
protected:
    // Registers the PortalShortcut D-Bus types before any shortcut list is marshalled.
    PortalHotKeys() { PortalShortcut::registerMetaTypes(); }

    // True once no identifier is pending, whether each one ended registered or failed.
    bool settled(const std::vector<quint32>& ids) const {
        return std::none_of(ids.begin(), ids.end(), [this](quint32 id) {
            return m_center.registration(id) == HotKeyCenter::Registration::pending;
        });
    }

    // Prefs depends on the defaults, which depend on the temporary directory, so these members
    // must stay declared in this order.
    QTemporaryDir m_dir;
    UserDefaults m_defaults{m_dir.filePath(QStringLiteral("defaults.json"))};
    Prefs m_prefs{m_defaults};
    HotKeyCenter m_center{[](HotKeyBackend::Pressed pressed) {
        return std::make_unique<PortalHotKeyBackend>(QDBusConnection::sessionBus(), std::move(pressed));
    }};
};

TEST_F(PortalHotKeys, withoutThePortalEveryRegistrationFails) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    const std::vector<quint32> ids = registerLaunchShortcuts(nullptr, m_center, m_prefs);
    // With no portal on the bus, every launch shortcut must leave pending and end failed within
    // the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(ids); }, 5000));
    for (quint32 id : ids)
        EXPECT_EQ(m_center.registration(id), HotKeyCenter::Registration::failed) << id;
    // A later registration fails at once instead of asking again.
    EXPECT_EQ(m_center.registration(m_center.registerHotKey(45, 0x0900, QStringLiteral("n"), [] {})),
              HotKeyCenter::Registration::failed);
}

TEST_F(PortalHotKeys, shortcutsAreBoundTogetherAndActivatedBySession) {
    // Refusing shortcut-1 leaves the first launch shortcut, id 1, unbound.
    FakePortal portal({QStringLiteral("shortcut-1")});
    const std::vector<quint32> ids = registerLaunchShortcuts(nullptr, m_center, m_prefs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(ids); }, 5000));

    // All nine launch shortcuts go out in a single BindShortcuts call, with portal ids shortcut-1
    // to shortcut-9 following the registry identifiers.
    ASSERT_EQ(portal.binds.size(), 1u);
    const QList<PortalShortcut>& bound = portal.binds.front();
    ASSERT_EQ(bound.size(), 9);
    EXPECT_EQ(bound[0].id, QStringLiteral("shortcut-1"));
    EXPECT_EQ(bound[0].properties.value(QStringLiteral("description")).toString(),
              QStringLiteral("Show or hide window"));
    EXPECT_EQ(bound[0].properties.value(QStringLiteral("preferred_trigger")).toString(),
              QStringLiteral("CTRL+ALT+n"));
    EXPECT_EQ(bound[8].properties.value(QStringLiteral("preferred_trigger")).toString(),
              QStringLiteral("CTRL+ALT+Down"));
    EXPECT_EQ(m_center.registration(ids[0]), HotKeyCenter::Registration::failed);
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_EQ(m_center.registration(ids[i]), HotKeyCenter::Registration::registered) << ids[i];

    // Another session's activation is not ours; ours flips the pin once.
    portal.activate(QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/other"),
                    QStringLiteral("shortcut-6"));
    portal.activate(portal.session, QStringLiteral("shortcut-6"));
    // Shortcut-7 turns click-through on; waiting for it, as the last signal sent, gives the
    // earlier activations time to be handled before the pin is checked.
    portal.activate(portal.session, QStringLiteral("shortcut-7"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_prefs.clickThrough(); }, 5000));
    EXPECT_FALSE(m_prefs.pinned());
}

} // namespace

#include "PortalHotKeysTest.moc"
