// Shared main() of every test executable: one application object for the whole
// run (QApplication for widget tests, QGuiApplication for tests that need fonts
// or pixmaps, QCoreApplication otherwise), then GoogleTest.
#include "test_home.h"

#if defined(CELVANE_GUI_TESTS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(CELVANE_QGUI_TESTS)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TestHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
