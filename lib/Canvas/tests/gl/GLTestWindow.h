#pragma once
// A shown GL widget of the given size with an OpenGL canvas bound to it, the
// canvas's viewport the whole widget. The widget keeps what the canvas drew
// between frames, as the views' carriers do.

#include "PL_Window.h"
#include "VS_CanvasGLQt.h"

#include <QOpenGLWidget>
#include <QTest>

#include <memory>

namespace gltest {

class GLWindow
{
public:
    GLWindow(int width, int height)
    {
        widget.setUpdateBehavior(QOpenGLWidget::PartialUpdate);
        widget.resize(width, height);
        widget.show();
        exposed = QTest::qWaitForWindowExposed(&widget) && widget.context();
        canvas.Create(PL_Window(&widget));
        canvas.SetWindowPos(0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }

    QOpenGLWidget widget;
    VS_CanvasGLQt canvas;
    bool exposed = false;
};

} // namespace gltest
