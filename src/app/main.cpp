#include "app/AppIcon.h"
#include "app/AppSettings.h"
#include "app/LaunchOptions.h"
#include "app/LaunchShortcuts.h"
#include "app/OrganizeDemo.h"
#include "app/selftest/SelfTest.h"
#include "editor/EditorBridge.h"
#include "import/AppleNotesExporter.h"
#include "platform/TerminationSignals.h"
#include "store/NoteStore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

using namespace nimbral;

namespace {

// The icon export and the self-test draw and lay out text but show no window.
int runWithoutWindows(int argc, char** argv, const std::function<int()>& work) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return work();
}

int startApplication(int argc, char** argv) {
    // The notes file is read and decoded while the windowing system starts.
    NoteStore::startPreload(AppSettings::userDefaults());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nimbral"));
    TerminationSignals::quitApplicationOnSignals();
    NoteStore store(AppSettings::userDefaults(), AppSettings::prefs());
    EditorBridge::shared().setPrefs(AppSettings::prefs());
    EditorBridge::shared().attach(store);
    registerLaunchShortcuts(nullptr);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Nimbral"));
    window.resize(920, 620);
    window.show();

    QObject::connect(&app, &QCoreApplication::aboutToQuit, &store, [&store] {
        EditorBridge::shared().flush();
        store.saveNow();
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const LaunchOptions options = LaunchOptions::parse(arguments);

    switch (options.mode) {
    case LaunchOptions::Mode::exportIcon:
        return runWithoutWindows(argc, argv, [&] {
            AppIcon::writePNG(options.iconPath, 1024);
            return 0;
        });
    case LaunchOptions::Mode::exportAppleNotes: {
        // Console only: reads a copied Notes database and prints it for the importer.
        QCoreApplication app(argc, argv);
        return AppleNotesExporter::run(options.notesDatabase);
    }
    case LaunchOptions::Mode::selfTest:
        return runWithoutWindows(argc, argv, SelfTest::run);
    case LaunchOptions::Mode::organizeDemo: {
        // Console only: the model is reached over the network, nothing is drawn.
        QCoreApplication app(argc, argv);
        return OrganizeDemo::run();
    }
    case LaunchOptions::Mode::normal:
        return startApplication(argc, argv);
    }
    return 0;
}
