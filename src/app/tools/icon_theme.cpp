// Build-time tool: draws the application icon into an icon theme folder.
//   nimbral_icon_theme FOLDER NAME SIZE...
// writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png for every size.
#include "app/AppIcon.h"

#include <QDir>
#include <QImage>
#include <cstdio>

using namespace nimbral;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: nimbral_icon_theme FOLDER NAME SIZE...\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int pixels = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(pixels);
        if (!ok || pixels <= 0 || !QDir().mkpath(apps) ||
            !AppIcon::image(pixels).save(apps + u'/' + name + QStringLiteral(".png"), "PNG")) {
            std::fprintf(stderr, "nimbral_icon_theme: cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
