#pragma once
// The GL driver keeps blocks of its one-time set-up for the life of the
// process and is unloaded before the leak check can name them: programs that
// draw with OpenGL first show a GL widget with leak tracking off, so that
// only their own allocations are checked.

#include <QOpenGLWidget>
#include <QTest>
#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>

namespace gltest {

// Whether an X server is there to draw on (the xcb platform, the default,
// with a display); says why not on the standard error otherwise. A program
// that needs OpenGL refuses with this rather than failing inside Qt.
inline bool HasDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
        std::fprintf(stderr,
                     "needs OpenGL on an X server (QT_QPA_PLATFORM=xcb), not the %s platform: "
                     "run it under xvfb-run -a\n",
                     qgetenv("QT_QPA_PLATFORM").constData());
        return false;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr,
                     "needs OpenGL on an X server, and DISPLAY is not set: run it under xvfb-run -a\n");
        return false;
    }
    return true;
}

// False when no GL widget could be shown.
inline bool LoadGLDriver()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler untracked;
#endif
    QOpenGLWidget first;
    first.resize(8, 8);
    first.show();
    if (!QTest::qWaitForWindowExposed(&first) || !first.context())
        return false;
    first.makeCurrent();
    return true;
}

} // namespace gltest
