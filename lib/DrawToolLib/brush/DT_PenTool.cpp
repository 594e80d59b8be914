/*
 * Collects a freehand line in drawing coordinates, paints it as it grows and, at the release, fits
 * a smoother path and inserts it as a new pen layer. An empty m_path means that no line is being
 * drawn, and moves, Draw and the release all rely on that. Commit fits the line before it touches
 * the drawing, so a line that cannot be fitted changes nothing there.
 */
#include "DT_PenTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "GR_DrawingAccess.h"
#include "GR_LayerRenderer.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"
#include "GR_StrokeFit.h"
#include "PR_Preferences.h"
#include "UT_LoadString.h"
#include "VS_Canvas.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_Framework.h"

#include <algorithm>
#include <vector>

DT_PenTool::~DT_PenTool()
{
    DT_PenTool::ResetTool();
}

void DT_PenTool::ResetTool()
{
    m_path.Clear();
    m_lineStyle = GR_LineStyle();
}

void DT_PenTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure)
{
    m_path.Clear();
    CGraphicOps* ops = GetCurrentGrOps();
    // The path is left empty here, so the moves and the release that follow do nothing with it.
    if (!ops)
        return;
    GR_Point2d model;
    ops->DeviceToModel(point, model);
    m_path.Append(model, true);
    // Copied at the press, so the line keeps one style even if the pen is changed during the drag.
    m_lineStyle = GetCurrentToolContext().GetPenStyle().GetLineStyle();
}

void DT_PenTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                             unsigned count)
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (m_path.GetNumPoints() == 0 || !ops)
        return;
    GR_BezierPath2d segment;
    // Starts at the last stored point, so the new piece joins what is already on the screen.
    segment.Append(m_path.GetToPoint(), true);
    for (unsigned i = 0; i < count; ++i) {
        GR_Point2d model;
        ops->DeviceToModel(points[i], model);
        // Converted to the path's own point type first, so the comparison is between values as the
        // path holds them. Repeated positions are skipped.
        GR_BezierPath2d::Point const stored(model);
        if (stored == m_path.GetPoints().back())
            continue;
        segment.Append(stored.GetPoint(), true);
        m_path.Append(stored.GetPoint(), true);
    }
    VS_Canvas* canvas = ops->GetVisualCanvas();
    VS_CanvasObjBuilder* builder = ops->GetVisualBuilder();
    // If every point was a repeat, the segment holds its start alone and there is nothing to
    // paint.
    if (segment.GetNumPointsOnCurve() < 2 || !canvas || !builder)
        return;
    builder->SaveGraphicState();
    if (canvas->BeginDraw(true, false, false)) {
        GR_LayerRenderer renderer;
        PR_Preferences const& preferences = PR_Preferences::GetInstance();
        CCanvas* view = GetCurrentToolContext().GetCanvas();
        if (preferences.m_openGLFSAA && preferences.RendererType() == VS_Framework::OpenGLRenderer && view) {
            // Full-scene anti-aliasing keeps no picture to paint over.
            view->DrawAllCanvasObj(*ops, 0);
            // The repaint has covered the earlier pieces, so the full path is drawn, not just the
            // new segment.
            renderer.DrawBezierPath(*ops, m_path, m_lineStyle, 1.0f);
        } else {
            renderer.DrawBezierPath(*ops, segment, m_lineStyle, 1.0f);
        }
        canvas->EndDraw(true);
    }
    builder->RestoreGraphicState();
}

void DT_PenTool::Draw(CGraphicOps& ops)
{
    if (m_path.GetNumPoints() == 0)
        return;
    GR_LayerRenderer renderer;
    renderer.DrawBezierPath(ops, m_path, m_lineStyle, 1.0f);
}

double DT_PenTool::FitTolerance(CGraphicOps const& ops, double smoothing)
{
    // The tolerance never falls below 1 drawing unit: 0.3 becomes 1, while 2.5 is kept.
    return std::max(GR_StrokeFit::DrawingTolerance(ops, smoothing), 1.0);
}

void DT_PenTool::OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point)
{
    DT_ToolServices& manager = GetCurrentToolContext().GetManager();
    bool flushed = false;
    // A click without movement has a single point: it adds no line and leaves the selection alone.
    if (m_path.GetNumPoints() >= 2) {
        flushed = !manager.IsSelectionEmpty();
        if (flushed)
            manager.FlushSelection();
        Commit();
    }
    ResetTool();
    CCanvas* canvas = GetCurrentToolContext().GetCanvas();
    if (flushed && canvas && GetCurrentGrOps())
        canvas->Draw(*GetCurrentGrOps());
}

void DT_PenTool::Commit()
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return;
    auto* line = new GR_StrokeData;
    line->m_lineStyle = m_lineStyle;
    std::vector<GR_StrokeData*> list{line};
    try {
        // Fitted before LoadDrawingObj, so a line that is too long does not leave a newly created,
        // empty drawing behind.
        GR_StrokeFit::Fit(m_path, line->m_path, FitTolerance(*ops, m_penStyle.GetSmoothing()));
    } catch (GR_PathLimitError const&) {
        // A line too long to fit into one path is dropped whole.
        delete line;
        return;
    }
    // The raw path is cleared once the fitted one exists, so a repaint from here on does not draw
    // it over the new layer. The style was copied into the line above, because this resets
    // m_lineStyle as well.
    ResetTool();
    DT_ToolContext& context = GetCurrentToolContext();
    DT_ToolServices& manager = context.GetManager();
    bool existed = false;
    if (!context.LoadDrawingObj(&existed)) {
        delete line;
        return;
    }
    GR_DrawingAccess& access = GetDrawingAccess();
    // A created drawing is its own undo step, taking the line with it.
    if (existed)
        manager.GetUndoRedo(access).BeginUndo(UT_LoadString(UT_String("IDS_DT_PENCIL_TOOL"), "DT_Strings"));
    if (GR_Layer* layer = access.CreateLayerAbove(list, GR_Layer::Pen, nullptr))
        UpdateAndDrawLayerObject(layer);
    if (existed)
        manager.GetUndoRedo(access).EndUndo();
    // The stroke data still belongs to this method after the layer is made, and is freed whether
    // or not one was.
    for (GR_StrokeData* data : list)
        delete data;
}
