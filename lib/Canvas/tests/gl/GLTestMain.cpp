// main() of the OpenGL tests: the shared context group and the
// compatibility-profile format must be set before the application object
// exists. Run under an X server (scripts/test.sh starts a virtual one).
#include "VS_GLContextSetup.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The GL driver keeps blocks of its one-time set-up for the life of the
// process and is unloaded before the leak check can name it: a first GL
// widget is shown with leak tracking off, so that only the tests' own
// allocations are checked.
void LoadGLDriver()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler untracked;
#endif
    QOpenGLWidget first;
    first.resize(8, 8);
    first.show();
    if (QTest::qWaitForWindowExposed(&first))
        first.makeCurrent();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    VS_GLContextSetup::PrepareApplication(0);
    QApplication app(argc, argv);
    // Before InitGoogleTest, which takes its flags out of argv.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    ::testing::InitGoogleTest(&argc, argv);
    if (!listing && QGuiApplication::platformName() == QLatin1String("xcb"))
        LoadGLDriver();
    return RUN_ALL_TESTS();
}
