/*
 * Holds the current framework and a table of installer functions, one slot per back end, that
 * start-up runs to make a back end current. Back ends must register before CreateForRendererType
 * is called, since an empty slot counts as a failed back end. The default shader and picking
 * canvas factories return new objects that the caller takes over.
 */
#include "VS_Framework.h"

#include "VS_GradientShader.h"
#include "VS_PickingCanvas.h"
#include "VS_TextureShader.h"

VS_Framework* VS_Framework::m_pInst = nullptr;
VS_Framework::Installer VS_Framework::s_installers[BackEndCount] = {nullptr, nullptr};

VS_Canvas* VS_Framework::CreatePickingCanvas(long width, long height)
{
    return new VS_PickingCanvas(width, height, false);
}

VS_Shader* VS_Framework::CreateGradientShader(CM_Color* colour)
{
    return new VS_GradientShader(colour);
}

VS_Shader* VS_Framework::CreateTextureShader(BM_Bitmap const* bitmap)
{
    return new VS_TextureShader(bitmap);
}

void VS_Framework::RegisterInstaller(BackEnd backEnd, Installer installer)
{
    if (backEnd >= 0 && backEnd < BackEndCount)
        s_installers[backEnd] = installer;
}

bool VS_Framework::CreateCoreGraphicsFramework()
{
    Installer const install = s_installers[CoreGraphics];
    return install && install();
}

bool VS_Framework::CreateOpenGLFramework()
{
    Installer const install = s_installers[OpenGL];
    return install && install();
}

bool VS_Framework::CreateForRendererType(int type, bool& usesOpenGL)
{
    bool made = false;
    if (type == CoreGraphicsRenderer)
        made = CreateCoreGraphicsFramework();
    else if (type == AGGRenderer)
        made = CreateAGGFramework();
    if (made) {
        usesOpenGL = false;
        return true;
    }
    // Set before the attempt, so it is true even when OpenGL fails too. Type 15 always arrives
    // here, as CreateAGGFramework returns false.
    usesOpenGL = true;
    return CreateOpenGLFramework();
}
