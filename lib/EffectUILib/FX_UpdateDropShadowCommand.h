#pragma once
// Changes one field, or all of them, of a drop shadow's projection, opacity,
// colour and hide-elements flag. The reverse carries the whole present state
// but restores only the fields of its own data type.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"

class CAnimationSetObj;
class FX_DropShadow;

class FX_UpdateDropShadowCommand : public UT_Command
{
public:
    enum enDSDataType : int {
        eXAxisX = 0,
        eXAxisY = 1,
        eYAxisX = 2,
        eYAxisY = 3,
        eOriginX = 4,
        eOriginY = 5,
        eAll = 6,
        eAlpha = 7,
        eColor = 8,
        eHideElements = 9
    };

    struct DropShadowData
    {
        double originX = 0.0;
        double originY = 0.0;
        double xAxisX = 1.0;
        double xAxisY = 0.0;
        double yAxisX = 1.0;
        double yAxisY = 1.0;
        int alpha = 0;          // 0 to 255
        unsigned int color = 0; // red in the low byte
        bool hideElements = false;
    };

    // The effect's present state; alpha as 255 x alpha truncated.
    static DropShadowData Snapshot(const FX_DropShadow& effect);

    FX_UpdateDropShadowCommand(CAnimationSetObj* project, DopeSheetLevelId element, enDSDataType type,
                               const DropShadowData& data, const AS_DopeSheetId& scene);
    ~FX_UpdateDropShadowCommand() override = default;

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    enDSDataType m_type;
    DropShadowData m_data;
    DopeSheetLevelId m_element;
    CAnimationSetObj* m_project;
    GUT_CommandContext m_context;
};
