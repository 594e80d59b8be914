#pragma once
// An OpenGL canvas on a QOpenGLWidget. All GL widgets of the program share
// one context group (VS_GLContextSetup), so recorded textures serve every
// view. The widget renders into a framebuffer object that the toolkit then
// shows: the "front" and "back" buffers of the canvas interface are both
// that framebuffer, a back-buffer frame is shown by asking the widget to
// update, and a front-buffer frame is simply flushed.

#include "VS_CanvasGL.h"

#include <QOpenGLWidget>
#include <QPointer>

class PL_DeviceContext;

class VS_CanvasGLQt : public VS_CanvasGL
{
public:
    VS_CanvasGLQt() = default;
    // Frees the layer pictures with the widget's context current.
    ~VS_CanvasGLQt() override;

    // Keeps the window's GL widget (none when it is not one); true.
    bool Create(PL_Window const& window) override;
    // No bitmap target: false.
    bool Create(unsigned, unsigned, unsigned) override { return false; }
    bool BeginDraw(bool backBuffer, bool clear, bool keepPrevious) override;
    void EndDraw(bool swap) override;
    // Only a widget that keeps its framebuffer between paints keeps the
    // picture outside the damage.
    bool SetDamage(UT_Rect const& rect) override;
    bool IsBackEqFront() override { return m_backEqFront; }

    bool Current() override;
    // A device context on the widget; false without one.
    virtual bool GetDC(PL_DeviceContext& context);
    virtual void ReleaseDC(PL_DeviceContext&) {}

    QOpenGLWidget* GetWidget() const { return m_widget; }

private:
    QPointer<QOpenGLWidget> m_widget;
    bool m_backEqFront = false;
    bool m_drawnIntoFront = false;
};
