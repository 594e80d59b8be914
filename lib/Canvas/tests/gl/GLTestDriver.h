#pragma once
// The GL driver keeps blocks of its one-time set-up for the life of the
// process and is unloaded before the leak check can name them: programs that
// draw with OpenGL first show a GL widget with leak tracking off, so that
// only their own allocations are checked.

#include <QOpenGLWidget>
#include <QTest>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace gltest {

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
