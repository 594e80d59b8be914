// main() of the OpenGL tests: the shared context group and the
// compatibility-profile format must be set before the application object
// exists. Run under an X server (scripts/test.sh starts a virtual one).
#include "GLTestDriver.h"
#include "VS_GLContextSetup.h"
#include "test_home.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    const TestHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // No session bus, at an address that fails at once: without one the bus
    // library forks the sanitized process to look for dbus-launch.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/celvane-no-session-bus");
    VS_GLContextSetup::PrepareApplication(0);
    QApplication app(argc, argv);
    // Before InitGoogleTest, which takes its flags out of argv.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    ::testing::InitGoogleTest(&argc, argv);
    if (!listing && QGuiApplication::platformName() == QLatin1String("xcb"))
        gltest::LoadGLDriver();
    return RUN_ALL_TESTS();
}
