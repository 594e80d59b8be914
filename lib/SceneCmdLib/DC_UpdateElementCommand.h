#pragma once
// Changes one part of a placed element's own placement: offsets, rotation,
// skew, scales and flips, the rotation and scaling pivots, the peg-ghost
// point, the element type or the proportional-scaling switch. The reverse
// is a command of the same kind. A level that is gone or is no placed
// element, or a kind that is not used, changes nothing, announces nothing
// and gives no reverse.

#include "AS_BaseLevelElement.h"
#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_String.h"

class CAnimationSetObj;

class DC_UpdateElementCommand : public UT_Command
{
public:
    enum enElementDataType : int {
        eElementOffset = 0,
        eElementRotation = 1,
        eElementRotationPivotNS = 2,
        eElementRotationPivotEW = 3,
        eElementRotationPivot = 5,
        eElementScalingPivotNS = 6,
        eElementScalingPivotEW = 7,
        eElementScalingPivot = 9,
        eElementPegGhost = 10,
        eElementFlipVertical = 11,
        eElementFlipHorizontal = 12,
        eElementScaleNS = 13,
        eElementScaleEW = 14,
        eElementType = 15,
        eElementKeepProportions = 16,
        eElementSkew = 18
    };

    struct stElementData_t
    {
        struct
        {
            double x = 0.0; // east-west
            double y = 0.0; // north-south
            double z = 0.0; // front-back
        } point;
        double value = 0.0;
        bool flag = false;
        int elementType = AS_BaseLevelElement::kNormal; // an AS_BaseLevelElement::enElementType_t
    };

    DC_UpdateElementCommand(CAnimationSetObj* project, DopeSheetLevelId element, enElementDataType kind,
                            const stElementData_t& data, const AS_DopeSheetId& scene);
    // With a copy of another command's context (the reverses).
    DC_UpdateElementCommand(CAnimationSetObj* project, DopeSheetLevelId element, enElementDataType kind,
                            const stElementData_t& data, const GUT_CommandContext& context);

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }
    UT_String GetLabel() const;

    enElementDataType GetKind() const { return m_kind; }
    const stElementData_t& GetData() const { return m_data; }

private:
    stElementData_t Snapshot(const AS_BaseLevelElement& element) const;
    void Apply(AS_BaseLevelElement& element) const;

    enElementDataType m_kind;
    stElementData_t m_data;
    DopeSheetLevelId m_element;
    CAnimationSetObj* m_project;
    GUT_CommandContext m_context;
};
