// Shows the settings panel on the X server of the session (run under xvfb-run) and writes a
// screenshot of the whole screen to the path given, for people to look at.
#include "settings/SettingsPanel.h"
#include "store/NoteStore.h"
#include "support/TempHome.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace nimbral;

int main(int argc, char** argv) {
    nimbral::test::TempHome::instance();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("settings.png");
    test::TestSettings settings;
    NoteStore store(settings.defaults, settings.prefs);
    SettingsPanel panel(settings.prefs, store, settings.defaults,
                        AutostartEntry(settings.dir.filePath(QStringLiteral("autostart/nimbral.desktop")),
                                       QStringLiteral("/usr/bin/nimbral")));
    ShortcutStatus status;
    status.rows[3].inUse = true;
    status.needsDesktopBinding = argc > 2;
    panel.setShortcutStatus(status);
    panel.move(20, 20);
    panel.show();
    // A second argument shows the end of the list, with the desktop-binding line.
    QTimer::singleShot(500, [&] {
        if (argc > 2) {
            QScrollBar* bar = panel.findChild<QScrollArea*>()->verticalScrollBar();
            bar->setValue(bar->maximum());
        }
    });
    QTimer::singleShot(1500, [&] {
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), out});
        app.quit();
    });
    return app.exec();
}
