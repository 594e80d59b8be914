#include "VS_CanvasGLQt.h"

#include "PL_DeviceContext.h"
#include "PL_Window.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>

#include <GL/gl.h>

VS_CanvasGLQt::~VS_CanvasGLQt()
{
    if (GetLayerPictureCount() > 0 && m_widget && m_widget->context())
        m_widget->makeCurrent();
    DropLayerPictures();
}

bool VS_CanvasGLQt::Create(PL_Window const& window)
{
    m_widget = qobject_cast<QOpenGLWidget*>(window.GetQWidget());
    m_created = true;
    return true;
}

bool VS_CanvasGLQt::Current()
{
    m_pCurrentCanvas = this;
    // A widget not yet shown has no context to make current.
    if (!m_widget || !m_widget->context())
        return false;
    m_widget->makeCurrent();
    return m_widget->context() == QOpenGLContext::currentContext();
}

bool VS_CanvasGLQt::GetDC(PL_DeviceContext& context)
{
    return m_widget && context.Create(PL_Window(m_widget));
}

bool VS_CanvasGLQt::SetDamage(UT_Rect const& rect)
{
    if (!rect.IsEmpty() && (!m_widget || m_widget->updateBehavior() != QOpenGLWidget::PartialUpdate)) {
        VS_CanvasGL::SetDamage(UT_Rect());
        return false;
    }
    return VS_CanvasGL::SetDamage(rect);
}

bool VS_CanvasGLQt::BeginDraw(bool backBuffer, bool clear, bool keepPrevious)
{
    m_drawnIntoFront = !backBuffer;
    return VS_CanvasGL::BeginDraw(backBuffer, clear, keepPrevious);
}

void VS_CanvasGLQt::EndDraw(bool swap)
{
    bool const wasDrawing = IsDrawing();
    m_backEqFront = swap || m_drawnIntoFront;
    if (wasDrawing) {
        glFlush();
        // The framebuffer reaches the screen when the toolkit composes it;
        // a widget being painted composes it right after, and asking again
        // from its paint would repaint forever.
        if (swap && !m_drawnIntoFront && m_widget && !m_widget->testAttribute(Qt::WA_WState_InPaintEvent))
            m_widget->update();
    }
    VS_CanvasGL::EndDraw(swap);
}
