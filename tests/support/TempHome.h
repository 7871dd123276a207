#pragma once

#include <QString>
#include <QTemporaryDir>

namespace nimbral::test {

// A private home for one test program: XDG_CONFIG_HOME, XDG_DATA_HOME and NIMBRAL_DATA all point
// into one temporary folder, set before anything reads them.
class TempHome {
public:
    static TempHome& instance();
    QString path() const { return m_dir.path(); }
    QString configHome() const { return m_dir.path() + QStringLiteral("/config"); }
    QString dataFolder() const { return m_dir.path() + QStringLiteral("/data"); }

private:
    TempHome();
    QTemporaryDir m_dir;
};

} // namespace nimbral::test
