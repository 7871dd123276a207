/*
 * Screenshot tests, run once per Shot (width, appearance and file-name suffix). SetUp sets the
 * preferences, fills a fresh NoteStore in a temporary directory from a generated library, selects
 * the first sorted note and shows a frameless RootView. save paints a grab of a window over a flat
 * background, writes a PNG and checks the picture has enough distinct colors. The tests are
 * skipped unless the platform is xcb.
 */
#include "LibraryGenerator.h"
#include "app/AlertDialog.h"
#include "speech/FakeSpeech.h"
#include "speech/SpeechCenter.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"
#include "support/Wait.h"
#include "views/DictationOverlay.h"
#include "views/RootView.h"
#include "views/SpeechAlert.h"

#include <QApplication>
#include <QMessageBox>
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

// The root view over a generated library, shown frameless at a width in an appearance.
class Screenshots : public testing::TestWithParam<Shot> {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
        const Shot shot = GetParam();
        settings.prefs.setAppearance(shot.appearance);
        settings.prefs.setSidebarVisible(true);
        settings.prefs.setFoldersVisible(true);
        settings.prefs.setFocusFolders(false);
        // The same generateLibrary arguments are used for every shot, so pictures at different
        // widths and appearances show the same notes.
        const bench::Library library = bench::generateLibrary(400, 24, 7);
        store = std::make_unique<NoteStore>(settings.defaults, settings.prefs, dir.path());
        store->setFolders(library.folders);
        store->setNotes(library.notes);
        // sortedNotes() must not be empty here, since first() is taken without a check.
        store->setSelectedID(store->sortedNotes().first().id);
        root = std::make_unique<RootView>(*store, settings.prefs, speech,
                                          [](const Alert& alert) { return AlertDialog::present(alert); });
        root->setWindowFlag(Qt::FramelessWindowHint);
        root->resize(shot.width, 620);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        // Runs pending events after exposure so layout and painting have settled before a grab.
        QCoreApplication::processEvents();
    }

    // Saves `window` as NAME-SHOT.png and checks the picture is not blank. Without a compositor
    // nothing shows through the window, so the picture puts a plain desktop of the appearance behind
    // it.
    void save(QWidget& window, const char* name) {
        const Shot shot = GetParam();
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(shot.appearance == AppearanceMode::dark ? QColor(30, 32, 36) : QColor(214, 220, 228));
        QPainter desktop(&image);
        desktop.drawPixmap(0, 0, window.grab());
        desktop.end();
        const QString path = QStringLiteral(NIMBRAL_SCREENSHOTS "/%1-%2.png")
                                 .arg(QLatin1String(name), QLatin1String(shot.name));
        ASSERT_TRUE(image.save(path));
        // Samples every 7th pixel in both directions. A blank or single-color picture has far
        // fewer than 21 distinct colors and fails.
        QSet<QRgb> colors;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colors.insert(image.pixel(x, y));
        EXPECT_GT(colors.size(), 20) << path.toStdString();
    }

    test::TestSettings settings;
    QTemporaryDir dir;
    // Declared before speech, so the pointer is set when speech takes ownership of it; the test
    // keeps the raw pointer to feed the recognizer.
    test::FakeRecognizer* recognizer = new test::FakeRecognizer;
    SpeechCenter speech{std::make_unique<test::FakeSynthesizer>(),
                        std::unique_ptr<SpeechRecognizer>(recognizer)};
    std::unique_ptr<NoteStore> store;
    std::unique_ptr<RootView> root;
};

// The view must have drawn its columns over the background.
TEST_P(Screenshots, rootView) {
    save(*root, "root");
}

// Dictation under way, then a problem with speech in its alert.
TEST_P(Screenshots, speech) {
    // Starts listening and feeds a long phrase; waitUntil must see the overlay visible and showing
    // part of the phrase before the shot.
    speech.toggleListening({});
    recognizer->hear(QStringLiteral("remember to call the plumber about the kitchen sink before friday and "
                                    "ask whether the landlord pays for the new tap"),
                     false);
    ASSERT_TRUE(test::waitUntil([&] {
        return root->dictationOverlay()->isVisible() &&
               root->dictationOverlay()->shownText().contains(QStringLiteral("plumber"));
    }));
    save(*root, "dictation");
    // Ends dictation and makes the recognizer unavailable, so toggling again raises the speech
    // alert that is shot next.
    speech.finish();
    recognizer->available = false;
    speech.toggleListening({});
    QMessageBox* alert = root->speechAlert()->shown();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    save(*alert, "speech-alert");
}

// Each suffix becomes a test name with '-' replaced and a 'w' in front, so "599-light" gives
// "w599_light".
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
