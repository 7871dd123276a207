// The status item as a desktop's StatusNotifierItem host sees it: a stand-in watcher on the private
// session bus this test runs on (dbus-run-session), the real program on an X server (xvfb-run), in
// the C locale and in a German one, whose menu the program's translation writes.
#include "NimbralProcess.h"
#include "StandInWatcher.h"
#include "support/Wait.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <gtest/gtest.h>

using namespace nimbral::test;

namespace {

const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

struct MenuEntry {
    int id = 0;
    QString label; // "-" for a separator
};

QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 10000);
}

struct MenuNode {
    int id = 0;
    QVariantMap properties;
    std::vector<QDBusArgument> children;
};

// One item of a dbusmenu layout, "(ia{sv}av)".
MenuNode read(const QDBusArgument& layout) {
    MenuNode node;
    layout.beginStructure();
    layout >> node.id >> node.properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        node.children.push_back(child.variant().value<QDBusArgument>());
    }
    layout.endArray();
    layout.endStructure();
    return node;
}

// The entries a host shows at the top of the menu, in order.
std::vector<MenuEntry> topLevel(const QDBusArgument& layout) {
    std::vector<MenuEntry> entries;
    for (const QDBusArgument& childLayout : read(layout).children) {
        const MenuNode child = read(childLayout);
        if (!child.properties.value(QStringLiteral("visible"), true).toBool()) continue;
        const bool separator = child.properties.value(QStringLiteral("type")) == QStringLiteral("separator");
        entries.push_back({child.id, separator ? QStringLiteral("-")
                                               : child.properties.value(QStringLiteral("label")).toString()});
    }
    return entries;
}

bool windowVisible() {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                  QStringLiteral("^" NIMBRAL_WM_CLASS "$")});
    search.waitForFinished(10000);
    return !search.readAllStandardOutput().trimmed().isEmpty();
}

// The locale the program starts in and the status item's menu it shows there.
struct Language {
    const char* locale;
    const char* menu;
};

class StatusItem : public testing::TestWithParam<Language> {};

} // namespace

TEST_P(StatusItem, registersWithTheWatcherExportsItsMenuAndShowsTheWindowWhenActivated) {
    StandInWatcher watcher;
    ASSERT_TRUE(watcher.serve()) << "no private session bus to serve the watcher on";
    NimbralProcess nimbral;
    nimbral.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    nimbral.environment().remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    nimbral.environment().remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    // No system locale of that name needs to exist: Qt reads the language from these itself.
    for (const char* variable : {"LC_ALL", "LANG"})
        nimbral.environment().insert(QString::fromLatin1(variable), QString::fromLatin1(GetParam().locale));
    ASSERT_TRUE(nimbral.launch({QStringLiteral("--login-launch")}));

    ASSERT_TRUE(waitUntil([&] { return !watcher.registrations().empty(); }, 30000))
        << "the program registered no status item";
    ASSERT_EQ(watcher.registrations().size(), 1u);
    const auto [sender, service] = watcher.registrations().front();
    // An item registers its own bus name, or only its object path on the connection it calls from.
    const bool pathOnly = service.startsWith(QLatin1Char('/'));
    const QString itemService = pathOnly ? sender : service;
    const QString itemPath = pathOnly ? service : QStringLiteral("/StatusNotifierItem");

    const QDBusMessage menuPath =
        call(itemService, itemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {itemInterface, QStringLiteral("Menu")});
    ASSERT_EQ(menuPath.type(), QDBusMessage::ReplyMessage) << menuPath.errorMessage().toStdString();
    const QString menu =
        menuPath.arguments().front().value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    ASSERT_FALSE(menu.isEmpty());

    // As a host does when the user opens the menu.
    call(itemService, menu, menuInterface, QStringLiteral("AboutToShow"), {0});
    const QDBusMessage layout =
        call(itemService, menu, menuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList{}});
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    ASSERT_EQ(layout.arguments().size(), 2);
    const std::vector<MenuEntry> entries = topLevel(layout.arguments().at(1).value<QDBusArgument>());
    QStringList labels;
    for (const MenuEntry& entry : entries)
        labels << entry.label;
    EXPECT_EQ(labels.join(QLatin1Char('|')).toStdString(), GetParam().menu);

    EXPECT_FALSE(windowVisible()) << "a window shows after a start in the background";
    const QDBusMessage activated =
        call(itemService, itemPath, itemInterface, QStringLiteral("Activate"), {0, 0});
    EXPECT_EQ(activated.type(), QDBusMessage::ReplyMessage) << activated.errorMessage().toStdString();
    EXPECT_TRUE(waitUntil(windowVisible, 20000)) << "activating the item showed no window";

    // The menu's last entry ends the program as the host's click on it would.
    ASSERT_FALSE(entries.empty());
    call(itemService, menu, menuInterface, QStringLiteral("Event"),
         {entries.back().id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u});
    ASSERT_TRUE(nimbral.process().waitForFinished(20000)) << "Quit did not end the program";
    EXPECT_EQ(nimbral.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(nimbral.process().exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StatusItem,
    testing::Values(Language{"C.UTF-8", "Show / Hide Nimbral|Shrink to Bubble|Notes List|Pin on Top|"
                                        "Click-Through Mode|-|New Note|Insert Checklist|-|Quit Nimbral"},
                    Language{"de_DE.UTF-8", "Nimbral ein-/ausblenden|Zur Blase verkleinern|Notizliste|"
                                            "Im Vordergrund halten|Durchklickmodus|-|Neue Notiz|"
                                            "Checkliste einfügen|-|Nimbral beenden"}),
    [](const testing::TestParamInfo<Language>& info) { return info.index == 0 ? "c" : "german"; });
