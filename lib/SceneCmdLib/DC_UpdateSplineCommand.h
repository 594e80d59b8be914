#pragma once
// Sets, adds or removes the key at one frame of a peg's rotation, pivot
// path or scale functions. The reverse puts back the value the key had, or
// removes the key this command created. A level that is gone or has no peg
// motion, a key index the function does not have, a missing function or a
// kind that is not used changes nothing, announces nothing and gives no
// reverse.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "C3DPoint.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_String.h"

class AS_PegLevelBase;
class CAnimationSetObj;

class DC_UpdateSplineCommand : public UT_Command
{
public:
    enum enSplineDataType : int {
        eSplineRotation = 0,
        eSplinePivot = 1,
        eSplineScale = 2,
        eSplineScaleEW = 3,
        eSplineScaleNS = 4
    };

    struct unSplineData_t
    {
        short index = -1; // rotation or pivot key; -1: the key at frame
        int frame = 0;    // a scene frame
        bool remove = false;
        double value = 0.0; // rotation, degrees
        C3DPoint point;     // pivot position
        short indexNS = -1;
        short indexEW = -1;
        bool removeNS = false;
        bool removeEW = false;
        double valueNS = 0.0;
        double valueEW = 0.0;
    };

    DC_UpdateSplineCommand(CAnimationSetObj* project, DopeSheetLevelId level, enSplineDataType kind,
                           const unSplineData_t& data, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }
    UT_String GetLabel() const;

    enSplineDataType GetKind() const { return m_kind; }
    const unSplineData_t& GetData() const { return m_data; }

private:
    bool CanApply(AS_PegLevelBase& peg) const;

    enSplineDataType m_kind;
    unSplineData_t m_data;
    CAnimationSetObj* m_project;
    DopeSheetLevelId m_level;
    GUT_CommandContext m_context;
};
