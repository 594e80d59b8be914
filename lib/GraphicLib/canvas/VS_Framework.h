#pragma once
// The factory of the canvas back end in use. Exactly one framework is
// current for the process, chosen once at start-up before any palette colour
// exists (every colour makes its gradient shader through it). Views create
// their canvases, the colour model its shaders, through the current one
// without knowing which back end runs.
//
// The back ends live in libraries above this one; each registers how it
// installs itself, and the creators below run that installer.

#include "VS_Canvas.h"

class BM_Bitmap;
class CM_Color;
class VS_Shader;

class VS_Framework
{
public:
    // Values of the preference "Renderer"/"Type".
    enum RendererType : int { CoreGraphicsRenderer = 13, OpenGLRenderer = 14, AGGRenderer = 15 };
    enum BackEnd : int { CoreGraphics = 0, OpenGL = 1, BackEndCount = 2 };
    // Makes the back end's framework current; false when it cannot run.
    using Installer = bool (*)();

    VS_Framework() = default;
    VS_Framework(VS_Framework const&) = delete;
    VS_Framework& operator=(VS_Framework const&) = delete;
    virtual ~VS_Framework() = default;

    // A new window canvas of the back end.
    virtual VS_Canvas* CreateCanvas() = 0;
    // A new off-screen canvas, or none.
    virtual VS_Canvas* CreateBitmapCanvas() = 0;
    // A new software picking canvas of that size (VS_PickingCanvas); back
    // ends that pick through a canvas of their own make that instead.
    virtual VS_Canvas* CreatePickingCanvas(long width, long height);
    // Deletes a canvas made by this framework; nothing for none.
    virtual void DestroyCanvas(VS_Canvas* canvas) = 0;
    // The gradient shader of a palette colour.
    virtual VS_Shader* CreateGradientShader(CM_Color* colour);
    virtual VS_Shader* CreateTextureShader(BM_Bitmap const* bitmap);

    // The current framework; none before start-up chooses one.
    static VS_Framework* Instance() { return m_pInst; }
    // Makes the framework current; it is not owned (each back end keeps its
    // framework for the life of the process).
    static void SetInstance(VS_Framework* framework) { m_pInst = framework; }

    static void RegisterInstaller(BackEnd backEnd, Installer installer);
    // True when the CoreGraphics back end became current; false when it is
    // not built into the program.
    static bool CreateCoreGraphicsFramework();
    // The result of loading the OpenGL back end's entry points; false when
    // it is not built into the program.
    static bool CreateOpenGLFramework();
    // There is no such back end: false, so the caller falls back to OpenGL.
    static bool CreateAGGFramework() { return false; }
    // The start-up choice from "Renderer"/"Type": 13 CoreGraphics, 15 AGG,
    // anything else OpenGL; OpenGL also when the chosen back end fails. Sets
    // usesOpenGL to whether the views must draw with OpenGL; false when no
    // back end could be made current.
    static bool CreateForRendererType(int type, bool& usesOpenGL);

private:
    static VS_Framework* m_pInst;
    static Installer s_installers[BackEndCount];
};
