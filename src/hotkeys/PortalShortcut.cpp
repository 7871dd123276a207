/*
 * Marshals PortalShortcut to and from the portal's (sa{sv}) structure, and registers it and its
 * list so Qt D-Bus can carry them inside variants.
 */
#include "hotkeys/PortalShortcut.h"

#include <QDBusMetaType>

namespace nimbral {

void PortalShortcut::registerMetaTypes() {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    // The field order must match the signature: the identifier first, then the property map.
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace nimbral
