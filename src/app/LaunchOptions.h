#pragma once

#include <QString>
#include <QStringList>

namespace nimbral {

// What the process does, decided from its arguments (searched as whole words).
struct LaunchOptions {
    enum class Mode {
        exportIcon,
        exportAppleNotes,
        exportMarkdown,
        importPath,
        selfTest,
        organizeDemo,
        help,
        version,
        normal
    };
    // What a normal start asks of the window, also handed to an instance already running.
    enum class Request { show, toggle, quickNote };

    Mode mode = Mode::normal;
    QString iconPath;      // with exportIcon: the argument right after the first "--export-icon"
    QString notesDatabase; // with exportAppleNotes: the argument right after "--export-apple-notes"
    QString path;          // with exportMarkdown or importPath: the argument right after the option
    Request request = Request::show;
    bool loginLaunch = false; // started by the desktop's autostart: stays in the background
    QStringList unknown;      // options this program does not know, reported and otherwise ignored

    // `arguments` without the program name. An option that takes a path is ignored as the last
    // argument; "--export-icon" wins over "--export-apple-notes", which wins over
    // "--export-markdown", then "--import", "--self-test" and "--organize-demo"; "--help" and
    // "--version" win over a normal start.
    static LaunchOptions parse(const QStringList& arguments);

    // The usage text, in the user's language once the translation is installed.
    static QString helpText();
    static QString versionText();
};

} // namespace nimbral
