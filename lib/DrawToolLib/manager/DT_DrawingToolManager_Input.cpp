// Input from the views, cursors, drawing and the tool commands.

#include "CCanvas.h"
#include "CDrawTool.h"
#include "CGraphicOps.h"
#include "DT_CanvasView.h"
#include "DT_DrawingToolManager.h"
#include "DT_OverlayWindow.h"
#include "DT_ToolContext.h"
#include "DT_TypingTool.h"
#include "GR_GraphicOpsCanvas.h"
#include "GUT_CmdUI.h"
#include "GUT_KeyPressValidator.h"
#include "PL_Window.h"
#include "RM_CursorManager.h"
#include "UT_MessageBox.h"

#include <exception>
#include <vector>

namespace {

using Tool = DT_ToolEnum;

// Runs at both ends of an interaction: before the tool sees a button press, and after a release or
// double click once the tool is no longer in use.
void ValidateActions()
{
    GUT_KeyPressValidator::GetInstance().OnValidate();
}

} // namespace

// Runs a call into a tool and turns any exception into a report, so none of them reaches the view.
// Results come back through captured variables, which keep their starting value if the call
// throws; callers therefore start them as false.
bool DT_DrawingToolManager::Guarded(std::function<void()> const& call)
{
    try {
        call();
        return true;
    } catch (std::exception const& error) {
        ReportToolFailure(error.what());
    } catch (...) {
        // Catches what is not derived from std::exception and so has no text of its own.
        ReportToolFailure("unknown error");
    }
    return false;
}

void DT_DrawingToolManager::ReportToolFailure(char const* what)
{
    // The interaction cannot go on: it ends here, and the tool drops what it
    // had begun (a second failure there is not reported again).
    m_toolInUse = false;
    if (m_activeTool) {
        try {
            m_activeTool->ResetTool();
        } catch (...) {
        }
    }
    // Shown last, so that anything running while the warning is up finds the interaction ended and
    // the tool reset.
    UT_WarningMessage(UT_String(std::string("The drawing tool stopped: ") + what));
}

bool DT_DrawingToolManager::HandleToolMessage(DrawingViewToolMessage msg, PL_Keyboard::Flags flags,
                                              UT_Point const* points, float* pressures, int count,
                                              PL_Window const& window)
{
    // While playback runs every message is turned away, before any state is touched.
    if (m_playbackRunning)
        return false;
    if (DT_ToolContext* context = GetCurrentToolContext(); context && context->GetGrOps())
        context->GetGrOps()->m_interactionState = 1;
    // A message without a point cannot be handed on; missing pressures read
    // as a full press.
    if (!points || count < 1)
        return false;
    // Declared outside the if because pressures may point into it until the tool has been called.
    // For three points without pressures it holds 1, 1, 1.
    std::vector<float> fullPressure;
    if (!pressures) {
        fullPressure.assign(static_cast<std::size_t>(count), 1.0f);
        pressures = fullPressure.data();
    }
    // Must come before m_activeTool is read, since it can change which tool is active.
    OverrideTool();
    if (msg == kLButtonDown || msg == kMouseMove)
        m_toolInUse = true;
    bool handled = false;
    // With a locked drawing only a tool that says it can cope with one gets the message; for the
    // others it goes unhandled.
    if (m_activeTool && m_view && (m_activeTool->LockedDrawingAware() || !CheckForLockedDrawing(false))) {
        // Keeps the whole message with one tool, even if handling it changes the active one.
        CDrawTool* tool = m_activeTool;
        CGraphicOps* ops = tool->GetCurrentGrOps();
        GR_GraphicOpsCanvas attached;
        if (ops && m_view->GetCanvas())
            attached.Attach(*ops, m_view->GetCanvas()->GetCanvas());
        RestoreSelection();
        DT_OverlayWindow* overlay = m_view->GetOverlayWindow();
        // The cursor is taken off the overlay before the tool draws and put back afterwards, so
        // the tool never draws over it.
        if (overlay)
            m_cursorManager.EraseCursor(*overlay);
        UT_Point cursor = points[0];
        ResetOverridedToolIfNeeded();
        handled = Guarded([&] {
            switch (msg) {
            case kLButtonDown:
                ValidateActions();
                tool->OnLButtonDown(flags, points[0], pressures[0]);
                break;
            case kLButtonUp:
                tool->OnLButtonUp(flags, points[0]);
                break;
            case kMouseMove:
                // The only message that hands on the whole batch of points; the others use the
                // first one.
                tool->OnMouseMove(flags, points, pressures, static_cast<unsigned>(count));
                // The cursor is drawn where the batch ends: with three points that is points[2].
                cursor = points[count - 1];
                break;
            case kLButtonDblClk:
                tool->OnLButtonDblClk(flags, points[0]);
                break;
            case kRButtonUp:
                tool->OnRButtonUp(flags, points[0]);
                break;
            }
            // A double click or a right button release leaves the cursor's shape as it was.
            if (msg == kLButtonDown || msg == kLButtonUp || msg == kMouseMove)
                m_cursorManager.SetCursor(tool->GetToolCursor(points[0]));
        });
        // Fetched again, with the view tested again, because the tool's handler may have changed
        // either.
        overlay = m_view ? m_view->GetOverlayWindow() : nullptr;
        if (handled && overlay)
            m_cursorManager.DrawCursor(*overlay, cursor);
    }
    // Outside the block above on purpose of order: the interaction ends even if the tool was
    // skipped or failed. The flag is cleared before OverrideTool runs, so that call sees a tool no
    // longer in use.
    if (msg == kLButtonUp || msg == kLButtonDblClk) {
        m_toolInUse = false;
        OverrideTool();
        ValidateActions();
    }
    return handled;
}

bool DT_DrawingToolManager::OnKeyDown(PL_Keyboard::Key key, bool repeat, UT_String const& text)
{
    // A key that overrides the tool is used up here and reported as handled; OnKeyUp reports false
    // in the same case.
    if (OverrideTool())
        return true;
    if (!m_activeTool)
        return false;
    bool result = false;
    if (m_toolId == Tool::kText) {
        auto* typing = dynamic_cast<DT_TypingTool*>(m_activeTool);
        RestoreSelection();
        Guarded([&] {
            // Only the typing tool is given the typed text along with the key.
            result = typing ? typing->OnKeyDown(key, repeat, text) : m_activeTool->OnKeyDown(key, repeat);
        });
        return result;
    }
    // The zoom tool is let through because it changes the view, not the drawing.
    if (CheckForLockedDrawing(false) && m_toolId != Tool::kZoom)
        return false;
    RestoreSelection();
    Guarded([&] { result = m_activeTool->OnKeyDown(key, repeat); });
    return result;
}

bool DT_DrawingToolManager::OnKeyUp(PL_Keyboard::Key key)
{
    if (OverrideTool() || !m_activeTool)
        return false;
    bool result = false;
    if (!CheckForLockedDrawing(false) || m_toolId == Tool::kZoom) {
        RestoreSelection();
        Guarded([&] { result = m_activeTool->OnKeyUp(key); });
    }
    // Escape reaches the typing tool on release, passed on as a key press without text. Its answer
    // replaces the one from OnKeyUp above.
    if (m_toolId == Tool::kText && key.escapeKey()) {
        if (auto* typing = dynamic_cast<DT_TypingTool*>(ActiveTextTool())) {
            RestoreSelection();
            Guarded([&] { result = typing->OnKeyDown(key, false, UT_String()); });
        }
    }
    return result;
}

void DT_DrawingToolManager::SetCurrentCursor(UT_Point const& point)
{
    OverrideTool();
    if (!m_view)
        return;
    const PL_Window window = m_view->GetWindow();
    // The same conditions under which HandleToolMessage turns input away, so the pointer shows
    // beforehand that a press would do nothing.
    if (m_playbackRunning || !m_activeTool ||
        (!m_activeTool->LockedDrawingAware() && CheckForLockedDrawing(false))) {
        RM_CursorManager::Instance()->ChangeCursor(1, window);
        return;
    }
    CDrawTool* tool = m_activeTool;
    // If the tool fails to name a cursor, the window keeps the one it has.
    if (Guarded([&] { m_cursorManager.SetCursor(tool->GetToolCursor(point)); }))
        RM_CursorManager::Instance()->ChangeCursor(m_cursorManager.GetWindowsCursor(), window);
}

void DT_DrawingToolManager::OnCursorMove(UT_Point const& point, DT_OverlayWindow& overlay)
{
    m_cursorManager.UpdateCursor(overlay, point);
}

void DT_DrawingToolManager::OnCursorLeave(DT_OverlayWindow& overlay)
{
    m_cursorManager.EraseCursor(overlay);
}

void DT_DrawingToolManager::Draw(CGraphicOps& ops)
{
    if (m_activeTool) {
        RestoreSelection();
        // A tool that keeps its own selection is left to show it; for the others the manager draws
        // it, first, so that the tool's drawing lies on top.
        if (!m_activeTool->IsSupportingFeature(CDrawTool::kOwnSelection))
            m_selection.GetPaintedZoneSelection().Draw(ops);
        Guarded([&] { m_activeTool->Draw(ops); });
    }
    // Runs with or without a tool, and after a tool that failed.
    m_cursorManager.FlushNextErase();
}

bool DT_DrawingToolManager::DrawCurrentDrawing(CGraphicOps& ops)
{
    bool drawn = false;
    // No tool and a failing tool both count as not drawn, which the caller learns from the false
    // result.
    if (m_activeTool)
        Guarded([&] { drawn = m_activeTool->DrawCurrentDrawing(ops); });
    return drawn;
}

void DT_DrawingToolManager::ChooseTool(ToolEnum id)
{
    // This manager is made the current one before the tool is selected; the cycle commands below
    // do it afterwards.
    SetCurrentToolManager(true);
    SelectTool(id);
}

void DT_DrawingToolManager::UpdateToolCommand(GUT_CmdUI* cmd, ToolEnum id) const
{
    cmd->SetEnabled(ToolShouldBeEnabled(id));
    // A match of the tool is not enough: the manager must also be the current one, or
    // DrawToolCanBeChecked must allow the tick.
    cmd->SetCheck((IsCurrentToolManager() || DrawToolCanBeChecked()) && m_toolId == id, true);
}

// Makes a command and its update handler from one name, so both use the same tool: Brush with
// kBrush gives OnBrushTool and OnUpdateBrushTool.
#define DT_TOOL_COMMAND(Name, Id)                                                                            \
    void DT_DrawingToolManager::On##Name##Tool()                                                             \
    {                                                                                                        \
        ChooseTool(Tool::Id);                                                                                \
    }                                                                                                        \
    void DT_DrawingToolManager::OnUpdate##Name##Tool(GUT_CmdUI* cmd)                                         \
    {                                                                                                        \
        UpdateToolCommand(cmd, Tool::Id);                                                                    \
    }

DT_TOOL_COMMAND(Brush, kBrush)
DT_TOOL_COMMAND(CloseGap, kCloseGap)
DT_TOOL_COMMAND(ContourEditor, kContourEditor)
DT_TOOL_COMMAND(EditTexture, kEditTexture)
DT_TOOL_COMMAND(Ellipse, kEllipse)
DT_TOOL_COMMAND(Eraser, kEraser)
DT_TOOL_COMMAND(Grabber, kGrabber)
DT_TOOL_COMMAND(Line, kLine)
DT_TOOL_COMMAND(Paint, kPaint)
DT_TOOL_COMMAND(PaintUnpainted, kPaintUnpainted)
DT_TOOL_COMMAND(Pencil, kPencil)
DT_TOOL_COMMAND(Perspective, kPerspective)
DT_TOOL_COMMAND(Dropper, kDropper)
DT_TOOL_COMMAND(Polyline, kPolyline)
DT_TOOL_COMMAND(Rectangle, kRectangle)
DT_TOOL_COMMAND(RepositionAll, kRepositionAll)
DT_TOOL_COMMAND(Select, kSelect)
DT_TOOL_COMMAND(Stroke, kStroke)
DT_TOOL_COMMAND(Unpaint, kUnpaint)
DT_TOOL_COMMAND(Cutter, kCutter)
DT_TOOL_COMMAND(Scissor, kScissor)
DT_TOOL_COMMAND(Zoom, kZoom)

#undef DT_TOOL_COMMAND

void DT_DrawingToolManager::OnTextTool()
{
    ChooseTool(Tool::kText);
    // The text tool is written out by hand for this step: choosing it also resets it, even when it
    // was already active.
    ResetCurrentTool();
}

void DT_DrawingToolManager::OnUpdateTextTool(GUT_CmdUI* cmd)
{
    UpdateToolCommand(cmd, Tool::kText);
}

void DT_DrawingToolManager::OnCycleSelect()
{
    // The groups are numbered 0 to 4 for select, brush, paint, eraser and zoom; the numbers must
    // agree with those CycleThroughToolGroupAndSelect uses.
    CycleThroughToolGroupAndSelect(0);
    SetCurrentToolManager(true);
}

void DT_DrawingToolManager::OnCycleBrush()
{
    CycleThroughToolGroupAndSelect(1);
    SetCurrentToolManager(true);
}

void DT_DrawingToolManager::OnCyclePaint()
{
    CycleThroughToolGroupAndSelect(2);
    SetCurrentToolManager(true);
}

void DT_DrawingToolManager::OnCycleEraser()
{
    CycleThroughToolGroupAndSelect(3);
    SetCurrentToolManager(true);
}

void DT_DrawingToolManager::OnCycleZoom()
{
    CycleThroughToolGroupAndSelect(4);
    SetCurrentToolManager(true);
}
