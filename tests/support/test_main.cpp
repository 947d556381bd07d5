// Test main shared by all test executables: a Qt application first, so that tests may use
// event loops, timers, sockets and (for GUI tests) widgets on the offscreen platform, set up as
// the programs set up their desktop.
#include <gtest/gtest.h>

#ifdef STOCK_TEST_GUI
#include "platform/ui/ChineseDesktop.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
#ifdef STOCK_TEST_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestApplication app(argc, argv);
#ifdef STOCK_TEST_GUI
    // Widgets are tested as the programs show them: in Chinese, in the interface font.
    PrepareChineseDesktop();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
