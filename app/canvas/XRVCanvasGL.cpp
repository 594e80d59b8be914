/*
 * Keeps one process-wide GL context, current on an off-screen surface, and gives each carrier
 * widget the same surface format. CommonContextGLCreate may add multisampling to that format, so
 * it has to run before a carrier is constructed if the carrier is to get the samples.
 */
#include "XRVCanvasGL.h"

#include "PR_Preferences.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <memory>

QOpenGLContext* XRVCanvasGL::s_sharedContext = nullptr;
QOffscreenSurface* XRVCanvasGL::s_sharedSurface = nullptr;

namespace {
constexpr int kFSAASamples = 4;
}

// Built on the first call from the default format of that moment. The reference is writable, which
// is how CommonContextGLCreate adds samples for later carriers.
QSurfaceFormat& XRVCanvasGL::GLFormat()
{
    static QSurfaceFormat format = [] {
        QSurfaceFormat f = QSurfaceFormat::defaultFormat();
        f.setStencilBufferSize(8);
        f.setAlphaBufferSize(8);
        return f;
    }();
    return format;
}

XRVCanvasGL::XRVCanvasGL(QWidget* parent) : QOpenGLWidget(parent)
{
    setFormat(GLFormat());
    // A paint after a brush piece was drawn over the picture only shows it:
    // the picture must outlast the paint that put it on screen.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

XRVCanvasGL::~XRVCanvasGL()
{
    if (s_sharedContext && s_sharedSurface)
        s_sharedContext->makeCurrent(s_sharedSurface);
}

void XRVCanvasGL::paintGL()
{
    PaintThroughDelegate();
}

bool XRVCanvasGL::CommonContextGLCreate()
{
    if (s_sharedContext)
        return true;
    QSurfaceFormat& format = GLFormat();
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    if (prefs.m_openGLFSAA) {
        format.setSamples(kFSAASamples);
        QSurfaceFormat::setDefaultFormat(format);
    }

    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    context->setShareContext(QOpenGLContext::globalShareContext());
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(format);
    surface->create();
    // On failure the unique_ptrs free both objects and the statics stay null, so a later call
    // tries again.
    if (!context->create() || !surface->isValid() || !context->makeCurrent(surface.get())) {
        prefs.m_startupOpenGLFSAA = false;
        return false;
    }
    // Read from the created context, since the driver may grant fewer samples than requested.
    prefs.m_startupOpenGLFSAA = context->format().samples() > 0;
    s_sharedContext = context.release();
    s_sharedSurface = surface.release();
    return true;
}

void XRVCanvasGL::CommonContextGLDestroy()
{
    if (s_sharedContext)
        s_sharedContext->doneCurrent();
    // The context goes before the surface it was current on.
    delete s_sharedContext;
    s_sharedContext = nullptr;
    delete s_sharedSurface;
    s_sharedSurface = nullptr;
}
