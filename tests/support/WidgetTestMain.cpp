#include "support/TempHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// For test programs of widgets: like TestMain, with an application object that has widgets.
int main(int argc, char** argv) {
    nimbral::test::TempHome::instance();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
