/*
 * Keeps the recorder of the current drag, feeds it the pointer's moves and shows the result on a
 * temporary overlay. A derived tool calls StartRecording at the press and drops the recorder
 * through ResetTool.
 */
#include "DT_RecordingTool.h"

#include "CCanvas.h"
#include "DT_CanvasView.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "PR_AnnoyingMessages.h"

void DT_RecordingTool::StartRecording(std::unique_ptr<DT_BezierPathRecorder> recorder, UT_Point const& press)
{
    m_recorder = std::move(recorder);
    m_recorder->OnLButtonDown(press);
}

void DT_RecordingTool::OnMouseMove(PL_Keyboard::Flags, UT_Point const* points, float const*, unsigned count)
{
    // Moves without a press before them have no recorder and are ignored.
    if (!m_recorder)
        return;
    m_recorder->OnMouseMove(points, count);
    DT_CanvasView* view = GetCurrentToolContext().GetManager().GetDrawingView();
    DT_OverlayWindow* overlay = view ? view->CreateTemporaryOverlayWindow() : nullptr;
    CGraphicOps* ops = GetCurrentGrOps();
    // Without an overlay or drawing context the points are still recorded; only the preview is
    // left out.
    if (overlay && ops)
        m_recorder->Draw(*ops, *overlay);
}

void DT_RecordingTool::TellIfStrokesHidden() const
{
    if (!GetCurrentToolContext().GetManager().GetShowStroke())
        UT_AnnoyingInfoMessage("IDS_DT_ADDED_STROKE_NOT_VISIBLE_WITHOUT_SHOW_STROKE");
}

void DT_RecordingTool::InvalidateCanvas() const
{
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}
