#pragma once
// Adds a point to the motion path of a peg or placed element. Its reverse
// works in restore mode: it was built with copies of the path and velocity
// as they were before the addition and puts them back; the reverse of a
// restore adds the point again. The copies belong to the command until its
// execution hands them to the level. A level that is gone or has no peg
// motion, or a restore without its copies, changes nothing, announces
// nothing and gives no reverse.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "C3DPoint.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_String.h"

class C3DFunction;
class CAnimationSetObj;
class CFunctionBase;

class DC_AddSplinePointCommand : public UT_Command
{
public:
    // frame is a scene frame. In restore mode the level's motion path and
    // velocity function are copied now.
    DC_AddSplinePointCommand(CAnimationSetObj* project, DopeSheetLevelId level, const C3DPoint& point,
                             double frame, bool lockInTime, const AS_DopeSheetId& scene,
                             bool constantKeyFrame, bool linearSpline, bool restore);
    ~DC_AddSplinePointCommand() override;

    DC_AddSplinePointCommand(const DC_AddSplinePointCommand&) = delete;
    DC_AddSplinePointCommand& operator=(const DC_AddSplinePointCommand&) = delete;

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }
    UT_String GetLabel() const;

    bool IsRestore() const { return m_restore; }
    // The number of the point added, -1 before or when the path refused it.
    short GetIndex() const { return m_index; }

private:
    bool m_executed = false;
    bool m_restore;
    C3DFunction* m_motionPath = nullptr;
    CFunctionBase* m_velocity = nullptr;
    short m_index = -1;
    C3DPoint m_point;
    double m_frame;
    bool m_lockInTime;
    bool m_constantKeyFrame;
    bool m_linearSpline;
    CAnimationSetObj* m_project;
    DopeSheetLevelId m_level;
    GUT_CommandContext m_context;
};
