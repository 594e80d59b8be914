#pragma once
// One frame of a scene, or the levels a cell iterator designates, drawn off
// screen into a canvas: through the scene's camera (composed with pegs,
// cameras and effects) or flat as the exposure sheet exposes it.

#include "AS_SceneExportIterator.h"

#include <memory>
#include <utility>

class AS_CellIterator;
class AS_SPCompositionOrder;
class CDopeSheetObj;
class CGraphicOps;
class GR_RendererAdaptor;
class SR_BitMapRenderer;
class VL_View;
class VS_Canvas;

class MMX_FrameRenderer
{
public:
    MMX_FrameRenderer();
    ~MMX_FrameRenderer();
    MMX_FrameRenderer(const MMX_FrameRenderer&) = delete;
    MMX_FrameRenderer& operator=(const MMX_FrameRenderer&) = delete;

    // Sizes the canvas and binds it with the view (a camera view or a
    // drawing view of the whole field when null) to the drawing context,
    // made on the first call with the renderer (the default one when null).
    void Setup(bool cameraMode, unsigned int width, unsigned int height, VS_Canvas* canvas, VL_View* view,
               GR_RendererAdaptor* renderer, int depth);
    // (0, 0) without a canvas.
    std::pair<unsigned, unsigned> GetCanvasSize() const;
    // Null forgets the scene; the same scene keeps its composition copy.
    void SetRenderScene(const CDopeSheetObj* scene);
    const CDopeSheetObj* GetRenderScene() const { return m_scene; }
    // Frame 0-based.
    void Render(int frame);
    void Render(const AS_CellIterator& cells);

    VL_View* GetView() const { return m_view; }
    CGraphicOps* GetGraphicOps() const { return m_graphicOps.get(); }
    bool IsCameraMode() const;

private:
    bool BeginImage();
    void EndImage();

    VL_View* m_view = nullptr;
    bool m_ownsView = false;
    std::unique_ptr<CGraphicOps> m_graphicOps;
    VS_Canvas* m_canvas = nullptr;
    const CDopeSheetObj* m_scene = nullptr;
    std::unique_ptr<AS_SPCompositionOrder> m_compositionOrder;
};

// The frames of an export (every scene and range of a scene export
// iterator, laid end to end) by running number.
class MMX_BitmapExporter
{
public:
    MMX_BitmapExporter(SR_BitMapRenderer* renderer, VS_Canvas* canvas, const AS_SceneExportIterator& scenes,
                       VL_View* view);
    virtual ~MMX_BitmapExporter();
    MMX_BitmapExporter(const MMX_BitmapExporter&) = delete;
    MMX_BitmapExporter& operator=(const MMX_BitmapExporter&) = delete;

    // False, nothing drawn, when the index lies beyond the export.
    bool RenderFrame(int index);
    // Frame 0 of the project's current scene through its camera.
    static void GetSampleImage(const AS_SceneExportIterator& scenes, SR_BitMapRenderer* renderer,
                               VS_Canvas* canvas);

    MMX_FrameRenderer& GetFrameRenderer() { return m_frameRenderer; }

private:
    SR_BitMapRenderer* m_renderer;
    VS_Canvas* m_canvas;
    VL_View* m_view = nullptr;
    bool m_ownsView = false;
    AS_SceneExportIterator m_scenes;
    MMX_FrameRenderer m_frameRenderer;
};

// Read by the software renderer at the start of every image: 1, whether its
// texture cache follows the preference.
int MMX_SoftRenderOptions_TextureUseAA();
