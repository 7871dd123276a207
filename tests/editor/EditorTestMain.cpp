/*
 * Creates the temporary home first, then the Qt application, and hands test settings to the shared
 * editor bridge before running every Google Test case.
 */
#include "editor/EditorBridge.h"
#include "support/TempHome.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    nimbral::test::TempHome::instance();
    QApplication app(argc, argv);
    nimbral::test::TestSettings settings;
    nimbral::EditorBridge::shared().setPrefs(settings.prefs);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
