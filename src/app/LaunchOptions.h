#pragma once

#include <QString>
#include <QStringList>

namespace nimbral {

// What the process does, decided from its arguments (searched as whole words).
struct LaunchOptions {
    enum class Mode { exportIcon, exportAppleNotes, selfTest, organizeDemo, normal };

    Mode mode = Mode::normal;
    QString iconPath;      // with exportIcon: the argument right after the first "--export-icon"
    QString notesDatabase; // with exportAppleNotes: the argument right after "--export-apple-notes"

    // `arguments` without the program name. "--export-icon" and "--export-apple-notes" as the last
    // argument are ignored; "--export-icon" wins over "--export-apple-notes", which wins over
    // "--self-test", which wins over "--organize-demo".
    static LaunchOptions parse(const QStringList& arguments);
};

} // namespace nimbral
