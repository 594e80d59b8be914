/*
 * Takes one point out of a peg's motion path, or puts a whole saved path back, and hands out the
 * command that does the opposite. The copy is taken in the constructor, so the reverse has to be
 * built before the path changes.
 */
#include "DC_DeleteSplinePointCommand.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "C3DFunction.h"
#include "DC_PegFunctionSlots.h"
#include "DC_SceneCommandTarget.h"

#include <memory>

DC_DeleteSplinePointCommand::DC_DeleteSplinePointCommand(CAnimationSetObj* project, DopeSheetLevelId level,
                                                         short index, const AS_DopeSheetId& scene,
                                                         bool restore)
    : m_restore(restore), m_index(index), m_project(project), m_level(level), m_context(scene)
{
    if (!restore)
        return;
    if (AS_PegLevelBase* peg = DC_SceneCommandTarget::FindPeg(project, level))
        m_motionPath = DC_PegFunctionSlots::Copy(peg->GetPegMotionPath());
}

DC_DeleteSplinePointCommand::~DC_DeleteSplinePointCommand()
{
    delete m_motionPath;
}

UT_String DC_DeleteSplinePointCommand::GetLabel() const
{
    return DC_SceneCommandTarget::Label("IDS_SC_REMOVE_POINT");
}

UT_Command* DC_DeleteSplinePointCommand::Execute()
{
    AS_DopeSheetLevelObj* level = nullptr;
    AS_PegLevelBase* peg = DC_SceneCommandTarget::FindPeg(m_project, m_level, &level);
    C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
    if (!path || (m_restore ? !m_motionPath : !path->GetFunctionPoint(m_index)))
        return nullptr;
    m_executed = true;
    // The reverse of a removal copies the path before the point goes.
    auto reverse = std::make_unique<DC_DeleteSplinePointCommand>(m_project, m_level, m_index,
                                                                 m_context.GetSceneId(), !m_restore);
    if (m_restore) {
        // Holds the replaced path until the block ends and then deletes it, after the peg has the
        // new one.
        std::unique_ptr<C3DFunction> old(path);
        peg->SetPegMotionPath(m_motionPath);
        path = m_motionPath;
        // The peg owns the path now; without this reset the destructor would delete it under the
        // peg.
        m_motionPath = nullptr;
    } else {
        path->RemovePoint(m_index);
    }
    // The restored copy came without samples and a removal changes the curve, so both ways
    // resample before observers are told.
    path->DiscretizeCurve(false);
    DC_SceneCommandTarget::Announce(m_project, level, AS_DopeSheetUpdateData::eMotionPointDeleted);
    return reverse.release();
}
