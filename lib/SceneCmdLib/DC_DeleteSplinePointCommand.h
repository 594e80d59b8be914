#pragma once
// Removes a point of the motion path of a peg or placed element. Its
// reverse works in restore mode: it was built with a copy of the path as
// it was before the removal and puts it back; the reverse of a restore
// removes the point again. The velocity function is not touched. A level
// that is gone or has no peg motion, a point number the path does not have,
// or a restore without its copy changes nothing, announces nothing and
// gives no reverse.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_String.h"

class C3DFunction;
class CAnimationSetObj;

class DC_DeleteSplinePointCommand : public UT_Command
{
public:
    // In restore mode the level's motion path is copied now.
    DC_DeleteSplinePointCommand(CAnimationSetObj* project, DopeSheetLevelId level, short index,
                                const AS_DopeSheetId& scene, bool restore);
    ~DC_DeleteSplinePointCommand() override;

    DC_DeleteSplinePointCommand(const DC_DeleteSplinePointCommand&) = delete;
    DC_DeleteSplinePointCommand& operator=(const DC_DeleteSplinePointCommand&) = delete;

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }
    UT_String GetLabel() const;

    bool IsRestore() const { return m_restore; }

private:
    bool m_executed = false;
    bool m_restore;
    C3DFunction* m_motionPath = nullptr;
    short m_index;
    CAnimationSetObj* m_project;
    DopeSheetLevelId m_level;
    GUT_CommandContext m_context;
};
