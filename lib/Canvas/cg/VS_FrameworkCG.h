#pragma once
// The factory of the QPainter back end (renderer type 13): window canvases,
// bitmap picking canvases without antialiasing, and the native gradient and
// texture shaders. One instance for the process.

#include "VS_Framework.h"

class VS_FrameworkCG : public VS_Framework
{
public:
    static VS_FrameworkCG& GetInstance();
    // Makes the instance the current framework; true.
    static bool Install();
    // Whether this back end is the current framework.
    static bool IsCurrent();

    VS_Canvas* CreateCanvas() override;
    // None: off-screen pictures go through the software renderer.
    VS_Canvas* CreateBitmapCanvas() override { return nullptr; }
    VS_Canvas* CreatePickingCanvas(long width, long height) override;
    void DestroyCanvas(VS_Canvas* canvas) override { delete canvas; }
    VS_Shader* CreateGradientShader(CM_Color* colour) override;
    VS_Shader* CreateTextureShader(BM_Bitmap const* bitmap) override;

private:
    VS_FrameworkCG() = default;
};
