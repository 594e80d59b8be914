/*
 * Changes a peg's motion path in one of two ways, by adding a point or by putting stored copies of
 * path and velocity back. Execute looks the peg up anew, builds a reverse with the mode turned
 * over, makes the change and then announces it. Undo and redo thus alternate between the two
 * modes.
 */
#include "DC_AddSplinePointCommand.h"

#include "AS_CommonPegLevel.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "C3DFunction.h"
#include "CFunctionBase.h"
#include "DC_PegFunctionSlots.h"
#include "DC_SceneCommandTarget.h"

#include <memory>

DC_AddSplinePointCommand::DC_AddSplinePointCommand(CAnimationSetObj* project, DopeSheetLevelId level,
                                                   const C3DPoint& point, double frame, bool lockInTime,
                                                   const AS_DopeSheetId& scene, bool constantKeyFrame,
                                                   bool linearSpline, bool restore)
    : m_restore(restore), m_point(point), m_frame(frame), m_lockInTime(lockInTime),
      m_constantKeyFrame(constantKeyFrame), m_linearSpline(linearSpline), m_project(project), m_level(level),
      m_context(scene)
{
    if (!restore)
        return;
    // If no peg is found both copies stay null, and Execute then declines to restore.
    if (AS_PegLevelBase* peg = DC_SceneCommandTarget::FindPeg(project, level)) {
        m_motionPath = DC_PegFunctionSlots::Copy(peg->GetPegMotionPath());
        m_velocity = DC_PegFunctionSlots::Copy(peg->GetPegVelocity());
    }
}

DC_AddSplinePointCommand::~DC_AddSplinePointCommand()
{
    // Copies handed to the level were set to null in Execute, so only those never used are deleted
    // here.
    delete m_motionPath;
    delete m_velocity;
}

UT_String DC_AddSplinePointCommand::GetLabel() const
{
    return DC_SceneCommandTarget::Label("IDS_SC_ADD_POINT");
}

UT_Command* DC_AddSplinePointCommand::Execute()
{
    AS_DopeSheetLevelObj* level = nullptr;
    AS_PegLevelBase* peg = DC_SceneCommandTarget::FindPeg(m_project, m_level, &level);
    // Everything is checked before the first change, so a refused command leaves the level
    // untouched.
    if (!peg || !peg->GetPegMotionPath() || (m_restore && (!m_motionPath || !m_velocity)))
        return nullptr;
    m_executed = true;
    // A reverse in restore mode copies the path and velocity as they are now.
    auto reverse = std::make_unique<DC_AddSplinePointCommand>(m_project, m_level, m_point, m_frame,
                                                              m_lockInTime, m_context.GetSceneId(),
                                                              m_constantKeyFrame, m_linearSpline, !m_restore);
    // The reverse must exist by now: built after the change, it would copy the altered path.
    if (m_restore) {
        std::unique_ptr<C3DFunction> path(peg->GetPegMotionPath());
        peg->SetPegMotionPath(m_motionPath);
        // The level holds this path now; clearing the pointer keeps the destructor from deleting
        // it.
        m_motionPath = nullptr;
        std::unique_ptr<CFunctionBase> velocity(peg->GetPegVelocity());
        peg->SetPegVelocity(m_velocity);
        m_velocity = nullptr;
    } else {
        // Asked before the point goes in, so the answer describes the path as it was.
        const bool snap = peg->ShouldSnapLastFrame(SP_MOTION_PATH);
        // The path counts frames from the peg's start: scene frame 12 with a start of 5 becomes 7.
        peg->GetPegMotionPath()->AddPoint(m_constantKeyFrame, m_point, m_frame - peg->GetStartFrame(),
                                          m_index, m_lockInTime, false, 0.0);
        peg->GetCommonPegLevel()->adjustVelocity(true);
        if (snap)
            peg->SnapLastFrame(SP_MOTION_PATH);
    }
    DC_SceneCommandTarget::Announce(m_project, level, AS_DopeSheetUpdateData::eMotionPointChanged);
    return reverse.release();
}
