/*
 * Carries out the navigation commands on behalf of an application it refers to but does not own.
 * Frame and drawing steps go through a temporary XRV_GlobalNavigation, while element steps are
 * handed to the timeline or dope sheet after a stroke test made here. The two onion skin depths
 * live in this object, and changes to them pass through SetDepth(), which redraws the editors.
 */
#include "XRV_NavigationCommands.h"

#include "AS_CellIteratorObservable.h"
#include "CDopeSheetView.h"
#include "GUT_CmdUI.h"
#include "TL_PallixTimeline.h"
#include "XRVApplication.h"
#include "XRV_GlobalNavigation.h"

namespace {
constexpr int kOnionSkinDepthLevels = 4; // none, one, two, three drawings

// The callback captures the application by reference, so the returned object must not outlive it.
XRV_GlobalNavigation Navigation(XRVApplication& application)
{
    // The application, when it follows the iterator, is not told of its own move.
    return XRV_GlobalNavigation(AS_GlobalCellIteratorObservable, application.GetDrawingToolManager(),
                                &application, [&application] { application.UpdateTimelineTitle(); });
}
} // namespace

void XRV_NavigationCommands::StepFrame(bool forward)
{
    if (m_application.GetWorkingDoc())
        Navigation(m_application).StepFrame(forward);
}

void XRV_NavigationCommands::StepDrawing(bool forward)
{
    if (m_application.GetWorkingDoc())
        Navigation(m_application).StepDrawing(forward);
}

// The element steps belong to the timeline and the exposure sheet, which
// tell every observer; nothing moves during a stroke.
void XRV_NavigationCommands::StepTimelineElement(bool forward)
{
    // Fetched on each call and tested before use, as there may be no timeline.
    TL_PallixTimeline* timeline = m_application.GetTimeline();
    if (!m_application.GetWorkingDoc() || !timeline || m_application.DrawingToolInUse())
        return;
    if (forward)
        timeline->GetLayerList()->NextLevel();
    else
        timeline->GetLayerList()->PreviousLevel();
}

void XRV_NavigationCommands::StepDopeSheetElement(bool forward)
{
    CDopeSheetView* sheet = m_application.GetDopeSheetView();
    if (!m_application.GetWorkingDoc() || !sheet || m_application.DrawingToolInUse())
        return;
    if (forward)
        sheet->NextLevel();
    else
        sheet->PreviousLevel();
}

void XRV_NavigationCommands::CyclePreviousDepth()
{
    // Wraps from 3 to 0: (3 + 1) % 4 = 0.
    SetDepth(m_previous, (m_previous + 1) % kOnionSkinDepthLevels);
}

void XRV_NavigationCommands::CycleNextDepth()
{
    SetDepth(m_next, (m_next + 1) % kOnionSkinDepthLevels);
}

// Stores the value unchecked, so callers keep it within 0 to 3. Without a document or during a
// stroke nothing changes and nothing is redrawn.
void XRV_NavigationCommands::SetDepth(int& field, int value)
{
    if (!m_application.GetWorkingDoc() || m_application.CurrentDrawingToolInUse())
        return;
    field = value;
    m_application.InvalidateEditors(true);
}

void XRV_NavigationCommands::UpdateDepth(GUT_CmdUI* cmd, int field, int value) const
{
    const bool enabled = m_application.GetWorkingDoc() && m_application.IsOnionSkinOn();
    cmd->SetEnabled(enabled);
    // At most one depth item is checked, the one equal to field, and none while the items are
    // disabled.
    cmd->SetCheck(enabled && field == value);
}

void XRV_NavigationCommands::UpdateDepthCycle(GUT_CmdUI* cmd) const
{
    cmd->SetEnabled(m_application.GetWorkingDoc() && m_application.IsOnionSkinOn() &&
                    !m_application.CurrentDrawingToolInUse());
}
