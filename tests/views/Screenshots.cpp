#include "LibraryGenerator.h"
#include "app/AlertDialog.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"
#include "views/RootView.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbral;

namespace {

struct Shot {
    int width;
    AppearanceMode appearance;
    const char* name;
};

class Screenshots : public testing::TestWithParam<Shot> {};

// Saves the root view over a generated library and checks the picture is not blank: the view
// must have drawn its columns over the background.
TEST_P(Screenshots, rootView) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    const Shot shot = GetParam();
    test::TestSettings settings;
    settings.prefs.setAppearance(shot.appearance);
    settings.prefs.setSidebarVisible(true);
    settings.prefs.setFoldersVisible(true);
    settings.prefs.setFocusFolders(false);
    QTemporaryDir dir;
    const bench::Library library = bench::generateLibrary(400, 24, 7);
    NoteStore store(settings.defaults, settings.prefs, dir.path());
    store.setFolders(library.folders);
    store.setNotes(library.notes);
    store.setSelectedID(store.sortedNotes().first().id);
    RootView root(store, settings.prefs, [](const Alert& alert) { return AlertDialog::present(alert); });
    root.setWindowFlag(Qt::FramelessWindowHint);
    root.resize(shot.width, 620);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    QTest::qWait(50);
    // Without a compositor nothing shows through the window, so the picture puts a plain desktop
    // of the appearance behind the translucent view.
    QImage image(root.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(shot.appearance == AppearanceMode::dark ? QColor(30, 32, 36) : QColor(214, 220, 228));
    QPainter desktop(&image);
    desktop.drawPixmap(0, 0, root.grab());
    desktop.end();
    const QString path = QStringLiteral(NIMBRAL_SCREENSHOTS "/root-%1.png").arg(QLatin1String(shot.name));
    ASSERT_TRUE(image.save(path));
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colors.insert(image.pixel(x, y));
    EXPECT_GT(colors.size(), 20) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, Screenshots,
                         testing::Values(Shot{599, AppearanceMode::light, "599-light"},
                                         Shot{820, AppearanceMode::light, "820-light"},
                                         Shot{1100, AppearanceMode::light, "1100-light"},
                                         Shot{599, AppearanceMode::dark, "599-dark"},
                                         Shot{820, AppearanceMode::dark, "820-dark"},
                                         Shot{1100, AppearanceMode::dark, "1100-dark"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return "w" + name;
                         });

} // namespace
