// The add-keyframe commands of the scene views.

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunctionPoint.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "GUT_CmdUI.h"
#include "PR_Preferences.h"
#include "SP_Keyframe.h"
#include "SP_ScenePlanningToolManager.h"
#include "UT_ComplexCommand.h"
#include "UT_UndoRedoManager.h"

// Adds a keyframe on the current level, on the functions that the selected tool works on, as one
// undo step. The three commands differ only in the left and right flags they give AddKeyframe,
// which gets its functions from HintApplyOnFunction and leaves the keying to SP_Keyframe.
void SP_ScenePlanningToolManager::HintApplyOnFunction(bool& motion, bool& scale, bool& rotation,
                                                      bool& skew) const
{
    // The select and both transform tools act on every function; the
    // static transform tool keys all four too, so that its add-keyframe
    // commands never record a step keying nothing.
    if (m_selectedId >= SP_Tool::kSelect && m_selectedId <= SP_Tool::kStaticTransform) {
        // The range test relies on the order of the tool ids: an id placed between these two would
        // key all four functions as well.
        motion = scale = rotation = skew = true;
        return;
    }
    // At most one flag is set here. Any other tool leaves all four false, and AddKeyframe then
    // does nothing.
    motion = m_selectedId == SP_Tool::kMotion;
    scale = m_selectedId == SP_Tool::kScale;
    rotation = m_selectedId == SP_Tool::kRotate;
    skew = m_selectedId == SP_Tool::kSkew;
}

void SP_ScenePlanningToolManager::AddKeyframe(bool left, bool right)
{
    if (!m_project)
        return;
    CDopeSheetObj* scene = m_project->GetCurrentDopeSheet();
    if (!scene || !scene->GetSPCompositionOrder())
        return;
    bool motion = false;
    bool scale = false;
    bool rotation = false;
    bool skew = false;
    HintApplyOnFunction(motion, scale, rotation, skew);
    if (!motion && !scale && !rotation && !skew)
        return;
    AS_CellIterator const& global = AS_GlobalCellIteratorObservable;
    int frame = global.GetCurrentFrame();
    if (motion && global.GetSelectionType() == AS_CellIterator::kSplinePointBit) {
        if (C3DFunctionPoint* point = global.GetSelectedSplinePoint()) {
            // A selected path point that isn't locked in time gets no keyframe, so the command
            // stops without recording anything.
            if (!point->GetLockedInTime())
                return;
            frame = static_cast<int>(point->GetFrame());
        }
    }
    // The keying takes the level's place in the composition order, not its id. A negative index
    // means the level isn't in that order.
    int const level = scene->GetSPCompositionOrder()->GetIdxFromLevelId(global.GetCurrentLevelId());
    if (level < 0)
        return;
    // Mind the order of the flags: rotation comes before scale here, but after it in
    // HintApplyOnFunction. All four are bool, so an exchange would compile unnoticed.
    UT_ComplexCommand* command =
        SP_Keyframe::AddKeyFrame(frame, level, false, left, right, motion, rotation, scale, skew, false,
                                 false, PR_Preferences::GetInstance().m_createConstantKeyFrame);
    if (!command)
        return;
    if (UT_UndoRedoManager* undo = m_project->GetUndoRedoManager())
        undo->AddUndo(command, UT_String("Add Keyframe"));
    else
        delete command;
}

void SP_ScenePlanningToolManager::OnAddLeftKeyframe()
{
    AddKeyframe(true, false);
}

void SP_ScenePlanningToolManager::OnAddRightKeyframe()
{
    AddKeyframe(false, true);
}

void SP_ScenePlanningToolManager::OnAddBothKeyframe()
{
    AddKeyframe(true, true);
}

void SP_ScenePlanningToolManager::OnUpdateAddLeftKeyframe(GUT_CmdUI* cmd)
{
    // The item stays enabled in every state, since AddKeyframe makes its own tests and returns
    // quietly when there is nothing to key.
    cmd->SetEnabled(true);
}

void SP_ScenePlanningToolManager::OnUpdateAddRightKeyframe(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
}

void SP_ScenePlanningToolManager::OnUpdateAddBothKeyframe(GUT_CmdUI* cmd)
{
    cmd->SetEnabled(true);
}
