// The application's navigation commands: frame, drawing and element steps
// of the current position, and the onion skin's depth before and after the
// current drawing.

#include "XRVApplication.h"

#include "AS_CellIteratorObservable.h"
#include "CCanvasView.h"
#include "CDopeSheetView.h"
#include "CScrollDrawView.h"
#include "DT_DrawingToolManager.h"
#include "GUT_CmdUI.h"
#include "IXRVLayoutManager.h"
#include "TL_PallixTimeline.h"
#include "XRVEditorEnvironment.h"

namespace {
// Modulus for the two cycle commands, which step through depths 0 to 3 and wrap: from 3 the next
// depth is (3 + 1) % 4 = 0.
constexpr int kOnionSkinDepthLevels = 4; // none, one, two, three drawings
}

// Builds a new helper for each command, so it works with the drawing tool manager that exists at
// that moment. The callback holds a bare pointer to the application; the frame and drawing
// commands use the result as a temporary within one statement.
XRV_GlobalNavigation XRVApplication::Navigation() const
{
    // The application, when it follows the iterator, is not told of its own move.
    auto* self = dynamic_cast<AS_CellIteratorObserverInterface*>(const_cast<XRVApplication*>(this));
    // The cast to the observer interface gives null when the application is no such observer, and
    // a null sender means every observer is told.
    return XRV_GlobalNavigation(AS_GlobalCellIteratorObservable, GetDrawingToolManager(), self,
                                [this] { const_cast<XRVApplication*>(this)->UpdateTimelineTitle(); });
}

// Asks the drawing editor's own tool manager, whichever editor is current. Without a manager the
// answer is false.
bool XRVApplication::DrawingToolInUse() const
{
    DT_DrawingToolManager* drawing = GetDrawingToolManager();
    return drawing && drawing->ToolInUse();
}

// Asks the tool manager that is current now. One of another kind fails the cast and counts as not
// in use, which is where this differs from DrawingToolInUse().
bool XRVApplication::CurrentDrawingToolInUse() const
{
    auto* drawing = dynamic_cast<DT_DrawingToolManager*>(GetCurrentToolManager());
    return drawing && drawing->ToolInUse();
}

// Redraws the canvas of the drawing editor and, with camera set, of the camera editor, but only
// where the editor window is visible.
void XRVApplication::InvalidateEditors(bool camera) const
{
    // Without camera the second entry is null and the test below passes over it, as it does for an
    // environment that does not exist.
    for (XRVEditorEnvironment* environment : {DrawingEnvironment(), camera ? CameraEnvironment() : nullptr}) {
        if (environment && environment->m_canvasView && environment->m_editorWindow &&
            environment->m_editorWindow->isVisible())
            environment->m_canvasView->InvalidateCanvas();
    }
}

// Only the document is tested here; StepFrame() itself refuses to move while a drawing tool is in
// use.
void XRVApplication::OnGlobalNextFrame()
{
    if (m_workingDoc)
        Navigation().StepFrame(true);
}

void XRVApplication::OnGlobalPrevFrame()
{
    if (m_workingDoc)
        Navigation().StepFrame(false);
}

void XRVApplication::OnGlobalNextDrawing()
{
    if (m_workingDoc)
        Navigation().StepDrawing(true);
}

void XRVApplication::OnGlobalPrevDrawing()
{
    if (m_workingDoc)
        Navigation().StepDrawing(false);
}

// The element steps belong to the timeline and the exposure sheet, which
// tell every observer; nothing moves during a stroke.
void XRVApplication::OnGlobalNextLevel()
{
    // This step does not go through XRV_GlobalNavigation, so its refusal during a stroke has to be
    // repeated here.
    if (m_workingDoc && m_timeline && !DrawingToolInUse())
        m_timeline->GetLayerList()->NextLevel();
}

void XRVApplication::OnGlobalPrevLevel()
{
    if (m_workingDoc && m_timeline && !DrawingToolInUse())
        m_timeline->GetLayerList()->PreviousLevel();
}

// The dope-sheet order is followed only while the dope sheet exists.
void XRVApplication::OnGlobalNextDopeSheetLevel()
{
    if (m_workingDoc && m_dopeSheetView && !DrawingToolInUse())
        m_dopeSheetView->NextLevel();
}

void XRVApplication::OnGlobalPrevDopeSheetLevel()
{
    // The view pointer is tested before it is used, so without a dope sheet the command does
    // nothing.
    if (m_workingDoc && m_dopeSheetView && !DrawingToolInUse())
        m_dopeSheetView->PreviousLevel();
}

// Shared by all the depth commands; field is m_onionPrevious or m_onionNext itself. The value is
// stored without a range check, so callers must pass 0 to 3. Without a document, or during a
// stroke of the current tool, the old depth stays.
void XRVApplication::SetOnionSkinDepth(int& field, int value)
{
    if (!m_workingDoc || CurrentDrawingToolInUse())
        return;
    // Stored before the redraw is asked for, so that the editors draw with the new depth.
    field = value;
    InvalidateEditors(true);
}

// Gives the four depth items their radio behaviour: with field at 2 only the item for 2 is
// checked. With no document or the onion skin off, none is checked or enabled.
void XRVApplication::UpdateOnionSkinDepth(GUT_CmdUI* cmd, int field, int value) const
{
    const bool enabled = m_workingDoc && m_onionSkin;
    cmd->SetEnabled(enabled);
    cmd->SetCheck(enabled && field == value);
}

// Serves both cycle commands, since the test depends on neither depth. No check mark is set,
// because a cycle stands for no single depth.
void XRVApplication::UpdateOnionSkinDepthCycle(GUT_CmdUI* cmd) const
{
    cmd->SetEnabled(m_workingDoc && m_onionSkin && !CurrentDrawingToolInUse());
}

void XRVApplication::OnPreviousDrawingNone()
{
    SetOnionSkinDepth(m_onionPrevious, 0);
}

void XRVApplication::OnPreviousDrawingOne()
{
    SetOnionSkinDepth(m_onionPrevious, 1);
}

void XRVApplication::OnPreviousDrawingTwo()
{
    SetOnionSkinDepth(m_onionPrevious, 2);
}

void XRVApplication::OnPreviousDrawingThree()
{
    SetOnionSkinDepth(m_onionPrevious, 3);
}

void XRVApplication::OnPreviousDrawingCycle()
{
    // The new depth is worked out from the old one before the call, so repeated use gives 1, 2, 3,
    // 0 from a start at 0.
    SetOnionSkinDepth(m_onionPrevious, (m_onionPrevious + 1) % kOnionSkinDepthLevels);
}

void XRVApplication::OnNextDrawingNone()
{
    SetOnionSkinDepth(m_onionNext, 0);
}

void XRVApplication::OnNextDrawingOne()
{
    SetOnionSkinDepth(m_onionNext, 1);
}

void XRVApplication::OnNextDrawingTwo()
{
    SetOnionSkinDepth(m_onionNext, 2);
}

void XRVApplication::OnNextDrawingThree()
{
    SetOnionSkinDepth(m_onionNext, 3);
}

void XRVApplication::OnNextDrawingCycle()
{
    // Cycles the depth after the current drawing on its own; the depth before it is untouched.
    SetOnionSkinDepth(m_onionNext, (m_onionNext + 1) % kOnionSkinDepthLevels);
}

void XRVApplication::OnUpdatePreviousDrawingNone(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepth(cmd, m_onionPrevious, 0);
}

void XRVApplication::OnUpdatePreviousDrawingOne(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepth(cmd, m_onionPrevious, 1);
}

void XRVApplication::OnUpdatePreviousDrawingTwo(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepth(cmd, m_onionPrevious, 2);
}

void XRVApplication::OnUpdatePreviousDrawingThree(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepth(cmd, m_onionPrevious, 3);
}

void XRVApplication::OnUpdatePreviousDrawingCycle(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepthCycle(cmd);
}

void XRVApplication::OnUpdateNextDrawingNone(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepth(cmd, m_onionNext, 0);
}

void XRVApplication::OnUpdateNextDrawingOne(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepth(cmd, m_onionNext, 1);
}

void XRVApplication::OnUpdateNextDrawingTwo(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepth(cmd, m_onionNext, 2);
}

void XRVApplication::OnUpdateNextDrawingThree(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepth(cmd, m_onionNext, 3);
}

void XRVApplication::OnUpdateNextDrawingCycle(GUT_CmdUI* cmd)
{
    UpdateOnionSkinDepthCycle(cmd);
}
