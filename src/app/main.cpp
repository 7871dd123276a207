#include "app/AlertDialog.h"
#include "app/AppDelegate.h"
#include "app/AppIcon.h"
#include "app/AppSettings.h"
#include "app/FirstFrameProbe.h"
#include "app/LaunchOptions.h"
#include "app/LibraryCommandLine.h"
#include "app/MainWindow.h"
#include "app/OrganizeDemo.h"
#include "app/SelfTest.h"
#include "app/SingleInstance.h"
#include "app/Translations.h"
#include "base/BuildInfo.h"
#include "editor/EditorBridge.h"
#include "import/AppleNotesExporter.h"
#include "platform/TerminationSignals.h"
#include "speech/SpeechCenter.h"
#include "store/DataFolders.h"
#include "store/NoteStore.h"
#include "views/RootView.h"

#include <QApplication>
#include <QDesktopServices>
#include <cstdio>

using namespace nimbral;

namespace {

// The language a mode prints in: the user's, except for the self-test, which checks the source texts.
enum class Language { user, source };

void reportUnknownOptions(const LaunchOptions& options) {
    for (const QString& unknown : options.unknown)
        std::fputs(
            qPrintable(
                QCoreApplication::translate("main", "nimbral: unknown option %1 ignored").arg(unknown) +
                u'\n'),
            stderr);
}

// Runs a mode without a window once its application object is made and, for `Language::user`,
// the translation installed, so that every line it prints is in the user's language.
template <typename Application>
int runMode(int argc, char** argv, const LaunchOptions& options, Language language,
            const std::function<int()>& work) {
    Application app(argc, argv);
    if (language == Language::user) Translations::install();
    reportUnknownOptions(options);
    return work();
}

// The icon export, the self-test and the library's export and import draw and lay out text but
// show no window.
int runWithoutWindows(int argc, char** argv, const LaunchOptions& options, Language language,
                      const std::function<int()>& work) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMode<QApplication>(argc, argv, options, language, work);
}

int startApplication(int argc, char** argv, const QStringList& arguments, const LaunchOptions& options) {
    // A program already running on the data folder takes the request and this start ends here.
    SingleInstance instance(DataFolders::localFolder());
    switch (instance.begin(arguments)) {
    case SingleInstance::Start::first:
        break;
    case SingleInstance::Start::handedOver:
        return 0;
    case SingleInstance::Start::refused:
        return 1;
    }
    // Pinning needs X11 stacking and workspaces; in a Wayland session with XWayland the program runs
    // there unless told otherwise, and as a native Wayland client only without it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The notes file is read and decoded while the windowing system starts.
    NoteStore::startPreload(AppSettings::userDefaults());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nimbral"));
    QApplication::setApplicationVersion(QString::fromUtf8(BuildInfo::version));
    // Docks and Wayland shells match the window to the installed desktop entry by this name.
    QApplication::setDesktopFileName(QString::fromUtf8(BuildInfo::appId));
    QApplication::setQuitOnLastWindowClosed(false);
    Translations::install();
    TerminationSignals::quitApplicationOnSignals();
    // The menus ask the speech centre for its state, so it starts anyway; started now, while the
    // notes are still loading, its engine's start (which may spawn a service) overlaps the load
    // and forks a small process rather than one holding every note.
    SpeechCenter::shared();

    EditorBridge::shared().setPrefs(AppSettings::prefs());
    AppDelegate delegate(AppSettings::userDefaults(), AppSettings::prefs());
    EditorBridge::shared().attach(delegate.store());
    const AlertPresenter present = [&delegate](const Alert& alert) {
        return AlertDialog::present(alert, &delegate.window());
    };
    EditorBridge::shared().setLinkOpener(
        LinkOpener(present, [](const QUrl& link) { QDesktopServices::openUrl(link); }));
    auto* root = new RootView(delegate.store(), AppSettings::prefs(), SpeechCenter::shared(), present);
    delegate.setRootView(root);
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &delegate,
                     [&](const QStringList& later) { delegate.handle(LaunchOptions::parse(later)); });
    instance.listen();
    FirstFrameProbe::installIfAsked(&delegate.window());
    delegate.launch(options);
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
        return runWithoutWindows(argc, argv, options, Language::user, [&] {
            AppIcon::writePNG(options.iconPath, 1024);
            return 0;
        });
    case LaunchOptions::Mode::exportAppleNotes:
        // Console only: reads a copied Notes database and prints it for the importer.
        return runMode<QCoreApplication>(argc, argv, options, Language::user,
                                         [&] { return AppleNotesExporter::run(options.notesDatabase); });
    case LaunchOptions::Mode::exportMarkdown:
        // Drawings are drawn into pictures, so there is a GUI application without windows.
        return runWithoutWindows(argc, argv, options, Language::user,
                                 [&] { return LibraryCommandLine::exportMarkdown(options.path); });
    case LaunchOptions::Mode::importPath:
        return runWithoutWindows(argc, argv, options, Language::user,
                                 [&] { return LibraryCommandLine::importPath(options.path); });
    case LaunchOptions::Mode::selfTest:
        return runWithoutWindows(argc, argv, options, Language::source, SelfTest::run);
    case LaunchOptions::Mode::organizeDemo:
        // Console only: the model is reached over the network, nothing is drawn.
        return runMode<QCoreApplication>(argc, argv, options, Language::user, OrganizeDemo::run);
    case LaunchOptions::Mode::help:
        return runMode<QCoreApplication>(argc, argv, options, Language::user, [] {
            std::fputs(qPrintable(LaunchOptions::helpText()), stdout);
            return 0;
        });
    case LaunchOptions::Mode::version:
        return runMode<QCoreApplication>(argc, argv, options, Language::user, [] {
            std::fputs(qPrintable(LaunchOptions::versionText()), stdout);
            return 0;
        });
    case LaunchOptions::Mode::normal:
        // A later start hands its request over before any application object exists, so the
        // warning goes out in the source language here.
        reportUnknownOptions(options);
        return startApplication(argc, argv, arguments, options);
    }
    return 0;
}
