#include "support/TempHome.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Every test program gets a private home before any code reads the environment, and an
// application object (offscreen) so timers, fonts and painting work.
int main(int argc, char** argv) {
    nimbral::test::TempHome::instance();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
