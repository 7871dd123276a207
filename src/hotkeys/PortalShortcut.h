#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace nimbral {

// One entry of the desktop portal's shortcut lists, D-Bus signature (sa{sv}): an identifier and
// its properties ("description", "preferred_trigger", "trigger_description").
struct PortalShortcut {
    QString id;
    QVariantMap properties;

    // Makes the entry and its list known to Qt D-Bus; safe to call more than once.
    static void registerMetaTypes();
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

} // namespace nimbral

Q_DECLARE_METATYPE(nimbral::PortalShortcut)
