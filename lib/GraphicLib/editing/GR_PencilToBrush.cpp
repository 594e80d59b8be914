/*
 * Collects a drawing's pencil lines into passes, one per layer and colour, while growing one box
 * around them, then converts pass by pass. The box fixes the mapping between drawing units and
 * bitmap pixels that the passes share, so collection has to finish before Convert runs. A pass
 * goes from strokes to bitmap, to traced outlines, back through the inverse matrix and into a new
 * layer, and only then are its source lines restyled. The strokes are held by pointer and must
 * stay alive from collection to the end of Convert.
 */
#include "GR_PencilToBrush.h"

#include "CColorList.h"
#include "GR_Bitmap2Vector.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_LineStyle.h"
#include "GR_OutlineTracer.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_VectorizationCanvas.h"

#include <utility>

GR_PencilToBrush::GR_PencilToBrush(GR_VectorDrawingObj& drawing, CGraphicOps const& ops, Choice const* choice)
{
    for (GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode()) {
        GR_Layer* layer = node->GetLayer();
        if (!layer)
            continue;
        GR_StrokeSet const* chosen = nullptr;
        if (choice) {
            auto const found = choice->find(layer);
            if (found == choice->end())
                continue;
            chosen = &found->second;
        }
        LayerLines lines{layer, {}};
        for (GR_VectorStroke* stroke : layer->GetStrokes()) {
            if (!IsPencilLine(stroke->GetLineStyle()) || (chosen && !chosen->count(stroke)))
                continue;
            double const halfWidth = HalfWidth(*stroke, ops);
            lines.colours[stroke->GetLineStyle().GetColorID()].push_back({stroke, halfWidth});
            GR_Box2d box = stroke->GetBox();
            // A half width of 2 gives a margin of 6, more than the 2 by which the line's body
            // reaches beyond its path.
            box.Enlarge(3.0 * halfWidth);
            m_box.Add(box);
        }
        // A layer without matching lines gets no entry, so an empty list means there is nothing to
        // convert.
        if (!lines.colours.empty())
            m_layers.push_back(std::move(lines));
    }
}

void GR_PencilToBrush::Convert(GR_DrawingAccess& access, CGraphicOps const& units,
                               VS_VectorizationCanvas& canvas, BM_PixelMap<BM_Pixel2>* marks,
                               double smoothing) const
{
    UT_Rect rect = m_box.GetIntegerRect();
    VS_Matrix toBitmap, fromBitmap;
    GR_OutlineTracer::CalculateTransformationMatrix(rect, toBitmap, fromBitmap);
    CGraphicOps scaled = GR_OutlineTracer::GetAppropriatelyScaledGraphicOps(canvas, units, toBitmap);
    // Remembered because every pass points scaled at its own colour list, which lives only for
    // that pass.
    GR_GraphicOpsColorTransform* const transform = scaled.GetColorTransform();
    GR_LayerRenderer renderer;
    for (LayerLines const& layerLines : m_layers) {
        for (auto const& [colour, lines] : layerLines.colours) {
            GR_Layer* brush = access.CreateLayerAbove(GR_Layer::Brush, layerLines.layer->GetLayerNode());
            CColorList colours;
            scaled.SetColorTransform(&colours);
            canvas.SetBackground(VS_RGBA(0, 0, 0, 0));
            // Resolved after the pass's list is set, so that the list, and not the caller's
            // transform, sees the colour.
            VS_RGBA const shown = scaled.ApplyColor(colour);
            scaled.GetVisualBuilder()->AddColor(shown);
            if (canvas.BeginDraw(false, true, false)) {
                for (Line const& line : lines)
                    renderer.DrawBezierPath(scaled, line.stroke->GetPath(), shown, false,
                                            static_cast<float>(line.halfWidth), 1.0f);
                canvas.EndDraw(false);
            }
            // Put back before any exit from the pass; otherwise scaled would keep a pointer to a
            // destroyed list.
            scaled.SetColorTransform(transform);
            BM_PixelMap<BM_Pixel1>& bitmap = canvas.GetBitmap();
            if (bitmap.GetWidth() == 0)
                continue;
            std::vector<GR_StrokeData*> traced, outlines;
            try {
                if (marks)
                    GR_Bitmap2Vector<BM_Pixel1>(bitmap, *marks, rect).Vectorize(traced, colours);
                else
                    GR_Bitmap2Vector<BM_Pixel1>(bitmap).Vectorize(traced, colours);
                GR_OutlineTracer::ProcessVectorizedStrokes(outlines, traced, fromBitmap, scaled, smoothing);
            } catch (GR_PathLimitError const&) {
                // An outline too long for a path: these lines stay as they are.
                for (GR_StrokeData* stroke : traced)
                    delete stroke;
                // Only this pass is given up: the other colours and layers are still converted.
                continue;
            }
            // Insert takes a reference and the outline is deleted right after, so this loop owns
            // the outlines.
            for (GR_StrokeData* outline : outlines) {
                access.Insert(*outline, brush);
                delete outline;
            }
            for (Line const& line : lines)
                access.SetLineStyle(line.stroke, GR_LineStyle());
        }
    }
}

void GR_PencilToBrush::ConvertAllPencilsToBrushNoUndo(GR_VectorDrawingObj* drawing, CGraphicOps* ops,
                                                      GR_DrawingAccess* access)
{
    if (!drawing || !ops || !access)
        return;
    // Collected with ops, not with the unit context below: a hairline's width depends on the view
    // scale, which that context has removed.
    GR_PencilToBrush const lines(*drawing, *ops);
    // Leaves before the canvas is allocated and a batch is opened.
    if (lines.IsEmpty())
        return;
    CGraphicOps const units = DrawingUnitOps(*ops);
    VS_VectorizationCanvas canvas(GR_OutlineTracer::kBitmapSide, GR_OutlineTracer::kBitmapSide);
    access->BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    lines.Convert(*access, units, canvas, nullptr, 0.0);
    access->EndOperations(true);
}

bool GR_PencilToBrush::IsPencilLine(GR_LineStyle const& style)
{
    return style.GetLineType() == GR_LineStyle::DeviceWidthLine ||
           style.GetLineType() == GR_LineStyle::ThickLine;
}

double GR_PencilToBrush::HalfWidth(GR_VectorStroke const& stroke, CGraphicOps const& ops)
{
    GR_LineStyle const& style = stroke.GetLineStyle();
    // A hairline has no thickness of its own: it shows one view pixel wide.
    if (style.GetLineType() == GR_LineStyle::DeviceWidthLine)
        return ops.DeviceToModel(0.5);
    return style.GetThickness();
}

CGraphicOps GR_PencilToBrush::DrawingUnitOps(CGraphicOps const& ops)
{
    // Only the copy loses its matrices; the caller's context keeps its view.
    CGraphicOps units = ops;
    units.SetModelMatrix(VS_Matrix());
    units.SetViewMatrix(VS_Matrix());
    // The window's viewport is undone too, so that nothing but the bitmap
    // scale stands between drawing units and bitmap pixels.
    units.SetProjectionMatrix(units.GetInvViewportMatrix());
    return units;
}
