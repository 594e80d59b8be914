/*
 * Records a free line and, at the release, fits a path to it that becomes either a new stroke
 * layer or a cut through the existing strokes. Both tools share the recording, the fitting and the
 * clean-up, and m_type selects the edit.
 */
#include "DT_StrokeTool.h"

#include "CGraphicOps.h"
#include "DT_LassoRecorder.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "DT_VectorToolContext.h"
#include "GR_BezierPath2d.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_PathLimitError.h"
#include "GR_PenStyleObservable.h"
#include "GR_StrokeData.h"
#include "UT_LoadString.h"

#include <memory>
#include <vector>

void DT_StrokeTool::OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float)
{
    StartRecording(std::make_unique<DT_LassoRecorder>(), point);
}

void DT_StrokeTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const&)
{
    if (!GetRecorder())
        return;
    DT_ToolContext& context = GetCurrentToolContext();
    CGraphicOps* ops = GetCurrentGrOps();
    auto line = std::make_unique<GR_StrokeData>();
    if (ops) {
        try {
            // The recorder is not told of the release: the line stays open.
            GetRecorder()->GetFittedPath(*ops, kFitTolerance, line->m_path);
        } catch (GR_PathLimitError const&) {
            // A line too long for one path adds nothing.
            line->m_path.Clear();
        }
    }
    // A line needs two on-curve points; a mere click, a missing drawing context or a path cleared
    // above ends here without touching the drawing or the selection.
    if (line->m_path.GetNumPointsOnCurve() > 1) {
        DT_ToolServices& manager = context.GetManager();
        if (!manager.IsSelectionEmpty())
            manager.FlushSelection();
        line->m_lineStyle = GR_LineStyle(
            m_type == kStroke ? GR_LineStyle::ZeroWidthLine : GR_LineStyle::Cutter, CM_ColorId_t(0), 1.0f);
        // The current pen lends only its colour, replacing the id 0 set above; the line type set
        // there stays.
        if (CPenStyle const* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle())
            line->m_lineStyle.SetColorID(pen->GetColor());
        // The raw pointer in the list now owns the stroke data, and the loop at the end deletes it
        // on either branch.
        std::vector<GR_StrokeData*> list{line.release()};
        if (m_type == kStroke) {
            bool existed = false;
            // This may create the drawing when the frame has none, and existed tells the two cases
            // apart for the undo step.
            if (context.LoadDrawingObj(&existed)) {
                GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
                // A created drawing is its own undo step, taking the stroke with it.
                if (existed)
                    manager.GetUndoRedo(access).BeginUndo(
                        UT_LoadString(UT_String("IDS_DT_STROKE_TOOL"), nullptr));
                access.CreateLayerAbove(list, GR_Layer::Stroke, nullptr);
                if (existed)
                    manager.GetUndoRedo(access).EndUndo();
                TellIfStrokesHidden();
            }
        } else if (context.GetDrawingObj()) {
            GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
            manager.GetUndoRedo(access).BeginUndo(UT_LoadString(UT_String("IDS_DT_CUTTER_TOOL"), nullptr));
            access.Erase(list);
            // The cutter does not create a drawing, as there would be nothing in it to cut.
            manager.GetUndoRedo(access).EndUndo();
        }
        for (GR_StrokeData* data : list)
            delete data;
    }
    // Reached after a rejected line too, so the trace of the drag is cleared and the recorder
    // dropped in either case.
    InvalidateCanvas();
    ResetTool();
}
