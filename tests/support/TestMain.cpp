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
// get one that can show them. Tests assert the source language's texts, so they and the programs
// they start run in the C locale whatever the developer's desktop speaks.
int main(int argc, char** argv) {
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    nimbral::test::TempHome::instance();
    TestApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
