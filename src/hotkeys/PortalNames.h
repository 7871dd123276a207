#pragma once

#include <QString>

// Where the desktop's GlobalShortcuts portal lives on the session bus.
namespace nimbral::PortalNames {

inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
inline const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

} // namespace nimbral::PortalNames
