#include "SetCurrentCGContext.h"

#include "VS_CGWindowSurface.h"
#include "VS_CanvasCG.h"
#include "VS_FrameworkCG.h"

#include <QPainter>
#include <QWidget>

int SetCurrentCGContext::s_success = 0;
QPointer<QWidget> SetCurrentCGContext::s_widget;

SetCurrentCGContext::SetCurrentCGContext(QWidget const* widget)
{
    if (!VS_FrameworkCG::IsCurrent()) {
        ++s_success;
        m_counted = true;
        return;
    }
    if (!VS_CanvasCG::s_context) {
        VS_CGWindowSurface* surface = VS_CGWindowSurface::For(widget);
        if (!surface)
            return;
        VS_CanvasCG::s_context = VS_CanvasCG::BeginContext(surface->GetImage());
        if (!VS_CanvasCG::s_context)
            return;
    }
    ++s_success;
    m_counted = true;
    s_widget = const_cast<QWidget*>(widget);
}

SetCurrentCGContext::~SetCurrentCGContext()
{
    // A scope that obtained nothing gives nothing back.
    if (!m_counted || s_success <= 0)
        return;
    --s_success;
    if (s_success > 0 || !VS_CanvasCG::s_context)
        return;
    VS_CanvasCG::EndContext(VS_CanvasCG::s_context);
    VS_CanvasCG::s_context = nullptr;
    // A widget being painted shows the picture itself; asking again from
    // inside its paint event would repaint forever.
    if (s_widget && !s_widget->paintingActive() && !s_widget->testAttribute(Qt::WA_WState_InPaintEvent))
        s_widget->update();
    s_widget = nullptr;
}
