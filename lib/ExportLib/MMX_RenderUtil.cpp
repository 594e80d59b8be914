/*
 * Fits one drawing's world box into a canvas and paints it over a cleared background. The graphic
 * ops are tied to the canvas, renderer and palettes first, then the projection is set, and the
 * image opened by Clear is closed by FinishImage on both the drawn and the empty path.
 */
#include "MMX_RenderUtil.h"

#include "AS_DopeSheetDrawingObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "GR_Box2d.h"
#include "GR_DrawingObj.h"
#include "GR_RendererAdaptor.h"
#include "VS_Canvas.h"
#include "VS_Matrix.h"

#include <algorithm>

namespace {

void Clear(VS_Canvas& canvas, const VS_RGBA& background, GR_RendererAdaptor& renderer)
{
    renderer.StartNewImage();
    canvas.SetBackground(background);
    canvas.BeginDraw(false, true, false);
}

} // namespace

bool MMX_RenderUtil::RenderDrawing(AS_DopeSheetDrawingObj* drawing, CDopeSheetObj* scene, VS_Canvas* canvas,
                                   const VS_RGBA& background, GR_RendererAdaptor* renderer)
{
    if (!canvas || !renderer)
        return false;
    const auto [width, height] = canvas->GetDimension();
    GR_DrawingObj* picture = drawing ? drawing->GetDrawingObj() : nullptr;
    const GR_Box2d box = picture ? picture->GetWorldBBox() : GR_Box2d();
    CGraphicOps ops(renderer);
    ops.SetWindowCoord(0, 0, static_cast<int>(width), static_cast<int>(height));
    ops.SetVisualCanvas(canvas);
    ops.SetRenderMode(false);
    if (scene)
        ops.AttachPalettes(scene->GetPalList(), scene->GetDopeSheetId());
    // Nothing to draw still clears the canvas, so an earlier picture does not linger; a zero
    // canvas size would also divide by zero below.
    if (!picture || box.IsEmpty() || width == 0 || height == 0) {
        Clear(*canvas, background, *renderer);
        renderer->FinishImage();
        return false;
    }
    // The drawing's box, grown by a twentieth, fills the canvas keeping its
    // proportions, centred.
    const double w = std::max(box.GetMax().x - box.GetMin().x, 1e-6);
    const double h = std::max(box.GetMax().y - box.GetMin().y, 1e-6);
    // The tighter side wins: a 200 by 100 box on 640 by 480 gives min(2.91, 4.36) = 2.91.
    const double scale = std::min(width / (w * 1.1), height / (h * 1.1));
    const double cx = (box.GetMin().x + box.GetMax().x) / 2.0;
    const double cy = (box.GetMin().y + box.GetMax().y) / 2.0;
    const double kx = 2.0 * scale / width;
    const double ky = 2.0 * scale / height;
    VS_Matrix projection;
    projection.ScaleMatrix(static_cast<float>(kx), static_cast<float>(ky), 1.0f);
    // The offset is in scaled units and brings the box centre to 0; in that example the sides land
    // at ±0.91.
    projection.Translate(static_cast<float>(-cx * kx), static_cast<float>(-cy * ky), 0.0f);
    ops.SetProjectionMatrix(projection);
    Clear(*canvas, background, *renderer);
    picture->Draw(ops);
    renderer->FinishImage();
    return true;
}
