#pragma once

#include <QString>
#include <QStringList>

namespace nimbral {

// What the process does, decided from its arguments (searched as whole words).
struct LaunchOptions {
    enum class Mode { exportIcon, selfTest, organizeDemo, normal };

    Mode mode = Mode::normal;
    QString iconPath; // with exportIcon: the argument right after the first "--export-icon"

    // `arguments` without the program name. "--export-icon" as the last argument is ignored;
    // "--self-test" wins over "--organize-demo".
    static LaunchOptions parse(const QStringList& arguments);
};

} // namespace nimbral
