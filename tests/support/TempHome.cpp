/*
 * Builds the single temporary home on the first call to `instance` and exports its subfolders
 * through the environment variables the program reads.
 */
#include "support/TempHome.h"

namespace nimbral::test {

TempHome& TempHome::instance() {
    static TempHome home;
    return home;
}

TempHome::TempHome() {
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/share")).toUtf8());
    qputenv("NIMBRAL_DATA", dataFolder().toUtf8());
    qputenv("NIMBRAL_CLOUD", (m_dir.path() + QStringLiteral("/no-cloud")).toUtf8());
}

} // namespace nimbral::test
