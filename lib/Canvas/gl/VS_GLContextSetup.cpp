/*
 * Sets process-wide Qt defaults that GL widgets created later start from.
 */
#include "VS_GLContextSetup.h"

#include <QCoreApplication>
#include <QSurfaceFormat>

void VS_GLContextSetup::PrepareApplication(int samples)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setAlphaBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    // Zero and negative counts both ask for 0 samples, so -1 turns multisampling off as well.
    format.setSamples(samples > 0 ? samples : 0);
    QSurfaceFormat::setDefaultFormat(format);
}
