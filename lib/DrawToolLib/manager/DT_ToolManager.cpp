/*
 * Supplies the default behaviour of a tool manager and keeps a pair of managers in opposite
 * states. Keys and tool messages are reported as not handled and edit commands as disabled until a
 * derived manager overrides them. Any change of the current flag goes through NotifyTwin, which
 * adjusts the other manager.
 */
#include "DT_ToolManager.h"

#include "DT_ApplicationLink.h"
#include "GUT_CmdUI.h"

#include <set>

DT_ToolManager::DT_ToolManager(char const* name)
{
    setObjectName(QString::fromUtf8(name));
    NotifyTwin();
}

DT_ToolManager::~DT_ToolManager()
{
    // A twin paired with some other manager is left alone. One that points back would keep a
    // dangling pointer, so it is released and made current.
    if (m_twin && m_twin->m_twin == this) {
        m_twin->m_twin = nullptr;
        m_twin->m_current = true;
    }
}

void DT_ToolManager::SetCurrentToolManager(bool current)
{
    m_current = current;
    NotifyTwin();
}

void DT_ToolManager::NotifyTwin()
{
    // A chain that loops back without settling (a broken pairing) stops at
    // the first manager seen twice.
    std::set<DT_ToolManager*> seen;
    // If both are current, the twin is flipped to not current; seen from the twin the two now
    // differ, and the loop ends.
    for (DT_ToolManager* at = this; at->m_twin && at->m_twin->m_current == at->m_current; at = at->m_twin) {
        if (!seen.insert(at).second)
            break;
        at->m_twin->m_current = !at->m_twin->m_current;
    }
}

DT_CanvasView* DT_ToolManager::GetCanvasViewWithFocus()
{
    DT_ApplicationLink* application = UT_Link<DT_ApplicationLink>::Get();
    return application ? application->GetCanvasViewWithFocus() : nullptr;
}

bool DT_ToolManager::OnKeyUp(PL_Keyboard::Key)
{
    return false;
}

bool DT_ToolManager::OnKeyDown(PL_Keyboard::Key, bool, UT_String const&)
{
    return false;
}

bool DT_ToolManager::HandleToolMessage(DrawingViewToolMessage, PL_Keyboard::Flags, UT_Point const*, float*,
                                       int, PL_Window const&)
{
    return false;
}

void DT_ToolManager::updateCut(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(false);
}

void DT_ToolManager::updateCopy(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(false);
}

void DT_ToolManager::updatePaste(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(false);
}

void DT_ToolManager::OnUpdateEditPasteSpecial(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(false);
}

void DT_ToolManager::OnUpdateClear(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(false);
}

void DT_ToolManager::updateSelectAll(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(false);
}

void DT_ToolManager::updateDeselect(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(false);
}
