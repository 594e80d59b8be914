/*
 * Renders a single drawing, or one frame of a media's scene, into a canvas. A drawing gets a
 * temporary drawing context and a flat view fitted to its box. Media goes through an
 * MMX_FrameRenderer that has already been set up, with the scene's camera changed for the time of
 * the call and then put back.
 */
#include "MMX_RenderUtil.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_MediaObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "GR_Box2d.h"
#include "GR_DrawingObj.h"
#include "GR_GraphicOpsCanvas.h"
#include "GR_RendererAdaptor.h"
#include "MMX_FrameRenderer.h"
#include "VL_DrawingView.h"
#include "VS_Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Drawing units of margin around a drawing's box.
constexpr double kRenderDrawingMargin = 100.0;

} // namespace

bool MMX_RenderUtil::RenderDrawing(GR_DrawingObj* drawing, CDopeSheetObj* scene, VS_Canvas* canvas,
                                   const VS_RGBA& background, GR_RendererAdaptor* renderer)
{
    if (!canvas)
        return false;
    CGraphicOps ops(renderer);
    VL_DrawingView view;
    if (scene)
        ops.AttachPalettes(scene->GetPalList(), scene->GetDopeSheetId());
    if (!drawing) {
        GR_GraphicOpsCanvas attached(ops, canvas);
        if (canvas->BeginDraw(false, true, false))
            canvas->EndDraw(true);
        return false;
    }
    const auto [width, height] = canvas->GetDimension();
    ops.SetWindowCoord(0, 0, static_cast<int>(width), static_cast<int>(height));
    GR_Box2d box = drawing->GetWorldBBox();
    box.Enlarge(kRenderDrawingMargin);
    if (!box.IsEmpty()) {
        const double w = box.GetMax().x - box.GetMin().x;
        const double h = box.GetMax().y - box.GetMin().y;
        // The longer side decides, so the whole box fits. A box of 300 by 150 grows by 100 on each
        // side to 500 by 350 and gives a world size of 500. Rounding up avoids cutting a fraction
        // off, and the lower bound of 1 keeps the size positive.
        view.SetWorldSize(std::max(1, static_cast<int>(std::ceil(std::max(w, h)))));
        view.SetCenter((box.GetMin().x + box.GetMax().x) / 2.0, (box.GetMin().y + box.GetMax().y) / 2.0);
    }
    if (height > 0)
        view.SetAspectRatio(static_cast<double>(width) / static_cast<double>(height));
    // The canvas is attached before the view sets up the context and before drawing starts; the
    // attachment lasts to the end of the function.
    GR_GraphicOpsCanvas attached(ops, canvas);
    view.SetupGraphicOps(ops, 0);
    canvas->SetBackground(background);
    if (!canvas->BeginDraw(false, true, false))
        return false;
    if (renderer)
        renderer->StartNewImage();
    drawing->Draw(ops);
    if (renderer)
        renderer->FinishImage();
    canvas->EndDraw(true);
    return true;
}

bool MMX_RenderUtil::RenderDrawing(AS_DopeSheetDrawingObj* cell, CDopeSheetObj* scene, VS_Canvas* canvas,
                                   const VS_RGBA& background, GR_RendererAdaptor* renderer)
{
    return RenderDrawing(cell ? cell->GetDrawingObj() : nullptr, scene, canvas, background, renderer);
}

// Needs a renderer whose Setup has run, since the camera takes its size from that canvas. True
// means that a scene was found, not that the canvas accepted the image.
bool MMX_RenderUtil::RenderMedia(MMX_FrameRenderer& renderer, AS_MediaObj* media, unsigned int frame)
{
    AS_CellIterator cells;
    if (!media || !media->GetCellIterator(cells) || !cells.GetDopeSheet())
        return false;
    CDopeSheetObj* scene = cells.GetDopeSheet();
    // Without a project the default levels are made for 640 by 480.
    const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    scene->AddDefaultLevels(project ? project->GetCameraWidth() : 640,
                            project ? project->GetCameraHeight() : 480);
    // Remembered before the default camera is made current, so that the scene can be given it back
    // at the end.
    AS_DopeSheetLevelObj* const current = scene->GetCurrentCamera();
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(scene->GetDefaultCamera());
    scene->SetCurrentCamera(scene->GetDefaultCamera());
    double width = 0.0;
    double height = 0.0;
    if (camera) {
        width = camera->GetWidth();
        height = camera->GetHeight();
        // With the camera as large as the canvas, the target ratio set in Render equals the canvas
        // ratio from Setup: 160 by 90 gives 1.78 for both.
        const auto [w, h] = renderer.GetCanvasSize();
        camera->SetWidth(static_cast<double>(w));
        camera->SetHeight(static_cast<double>(h));
    }
    renderer.SetRenderScene(scene);
    renderer.Render(static_cast<int>(frame));
    // Setting the same scene twice does nothing, so forgetting it here makes the next call copy
    // the composition order afresh. It also leaves the renderer without a pointer to this scene.
    renderer.SetRenderScene(nullptr);
    if (camera) {
        camera->SetWidth(width);
        camera->SetHeight(height);
    }
    scene->SetCurrentCamera(current);
    return true;
}

bool MMX_RenderUtil::RenderMediaAsSceneOrDrawing(VS_Canvas*, const VS_RGBA&, GR_RendererAdaptor*,
                                                 MMX_FrameRenderer& frameRenderer, AS_MediaObj* media,
                                                 unsigned int frame)
{
    return RenderMedia(frameRenderer, media, frame);
}
