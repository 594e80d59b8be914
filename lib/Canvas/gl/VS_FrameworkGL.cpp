/*
 * Builds the single factory on first request, registers its address with VS_Framework in Install,
 * and hands out heap canvases that DestroyCanvas deletes.
 */
#include "VS_FrameworkGL.h"

#include "VS_CanvasGLQt.h"

std::unique_ptr<VS_FrameworkGL> VS_FrameworkGL::m_pInstance;

VS_FrameworkGL& VS_FrameworkGL::GetInstance()
{
    if (!m_pInstance)
        m_pInstance.reset(new VS_FrameworkGL);
    return *m_pInstance;
}

bool VS_FrameworkGL::Install()
{
    VS_Framework::SetInstance(&GetInstance());
    return MapGLFunctions();
}

VS_Canvas* VS_FrameworkGL::CreateCanvas()
{
    return new VS_CanvasGLQt();
}

VS_Canvas* VS_FrameworkGL::CreateBitmapCanvas()
{
    return VS_CanvasGL::CreateBitmapCanvas();
}
