#include "app/LaunchOptions.h"

namespace nimbral {

LaunchOptions LaunchOptions::parse(const QStringList& arguments) {
    const qsizetype exportAt = arguments.indexOf(QStringLiteral("--export-icon"));
    if (exportAt >= 0 && exportAt + 1 < arguments.size()) return {Mode::exportIcon, arguments[exportAt + 1]};
    if (arguments.contains(QStringLiteral("--self-test"))) return {Mode::selfTest, {}};
    return {Mode::normal, {}};
}

} // namespace nimbral
