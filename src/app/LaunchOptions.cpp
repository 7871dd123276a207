#include "app/LaunchOptions.h"

namespace nimbral {

LaunchOptions LaunchOptions::parse(const QStringList& arguments) {
    const qsizetype exportAt = arguments.indexOf(QStringLiteral("--export-icon"));
    if (exportAt >= 0 && exportAt + 1 < arguments.size())
        return {Mode::exportIcon, arguments[exportAt + 1], {}};
    const qsizetype notesAt = arguments.indexOf(QStringLiteral("--export-apple-notes"));
    if (notesAt >= 0 && notesAt + 1 < arguments.size())
        return {Mode::exportAppleNotes, {}, arguments[notesAt + 1]};
    if (arguments.contains(QStringLiteral("--self-test"))) return {Mode::selfTest, {}, {}};
    if (arguments.contains(QStringLiteral("--organize-demo"))) return {Mode::organizeDemo, {}, {}};
    return {Mode::normal, {}, {}};
}

} // namespace nimbral
