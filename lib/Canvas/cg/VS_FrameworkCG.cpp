/*
 * Registers one process-wide factory as the current framework, so that code asking for the
 * framework gets the canvases and shaders built here. The create methods return a new object on
 * each call, and a canvas is given back through DestroyCanvas, which deletes it.
 */
#include "VS_FrameworkCG.h"

#include "VS_CanvasCG.h"
#include "VS_GradientShaderCG.h"
#include "VS_TextureShaderCG.h"

VS_FrameworkCG& VS_FrameworkCG::GetInstance()
{
    static VS_FrameworkCG s_instance;
    return s_instance;
}

bool VS_FrameworkCG::Install()
{
    VS_Framework::SetInstance(&GetInstance());
    return true;
}

bool VS_FrameworkCG::IsCurrent()
{
    return VS_Framework::Instance() == &GetInstance();
}

VS_Canvas* VS_FrameworkCG::CreateCanvas()
{
    return new VS_CanvasCG();
}

VS_Canvas* VS_FrameworkCG::CreatePickingCanvas(long width, long height)
{
    return new VS_CanvasCG(width, height, false);
}

VS_Shader* VS_FrameworkCG::CreateGradientShader(CM_Color* colour)
{
    return new VS_GradientShaderCG(colour);
}

VS_Shader* VS_FrameworkCG::CreateTextureShader(BM_Bitmap const* bitmap)
{
    return new VS_TextureShaderCG(bitmap);
}
