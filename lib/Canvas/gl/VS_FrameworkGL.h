#pragma once
// The factory of the OpenGL back end: window canvases on the shared GL
// widgets, no bitmap canvas, and the generic picking canvas and shaders.

#include "VS_Framework.h"

#include <memory>

class VS_FrameworkGL : public VS_Framework
{
public:
    static VS_FrameworkGL& GetInstance();
    // Makes the instance current; the result of MapGLFunctions.
    static bool Install();
    // The GL 1.x entry points are linked directly: true.
    static bool MapGLFunctions() { return true; }

    ~VS_FrameworkGL() override = default;
    VS_Canvas* CreateCanvas() override;
    VS_Canvas* CreateBitmapCanvas() override;
    void DestroyCanvas(VS_Canvas* canvas) override { delete canvas; }

private:
    VS_FrameworkGL() = default;
    friend struct std::default_delete<VS_FrameworkGL>;

    static std::unique_ptr<VS_FrameworkGL> m_pInstance;
};
