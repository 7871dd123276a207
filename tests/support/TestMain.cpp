#include "support/TempHome.h"

#include <gtest/gtest.h>

#ifdef NIMBRAL_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

// Every test program gets a private home before any code reads the environment, and an
// application object (offscreen) so timers, fonts and painting work; programs testing widgets
// get one that can show them.
int main(int argc, char** argv) {
    nimbral::test::TempHome::instance();
    TestApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
