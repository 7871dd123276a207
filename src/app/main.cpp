#include "app/LaunchShortcuts.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    nimbral::registerLaunchShortcuts(nullptr);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Nimbral"));
    window.resize(920, 620);
    window.show();
    return app.exec();
}
