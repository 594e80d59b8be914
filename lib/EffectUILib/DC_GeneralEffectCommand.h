#pragma once
// Re-times an effect element: its start frame, range and function duration,
// with the colour transform's functions re-timed (data type 1) or replaced by
// the command's own (data type 2). The reverse of a re-timing carries the
// functions as they were, so undo restores them exactly.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"

#include <array>

class CAnimationSetObj;
class CFunctionBase;

class DC_GeneralEffectCommand : public UT_Command
{
public:
    enum enCTDataType : int { eNoChange = 0, eRetime = 1, eReplaceFunctions = 2 };

    struct stCTData_t
    {
        double startFrame = -1.0;
        int range = 0;
        int functionDuration = 0;
        // Red, green, blue, alpha multiplier, then the four offsets.
        std::array<CFunctionBase*, 8> functions{};
    };

    // With data type 2 the command takes the eight functions and hands them
    // to the effect when it executes; other data types carry none.
    DC_GeneralEffectCommand(CAnimationSetObj* project, DopeSheetLevelId element, enCTDataType type,
                            const stCTData_t& data, const AS_DopeSheetId& scene);
    ~DC_GeneralEffectCommand() override;
    DC_GeneralEffectCommand(const DC_GeneralEffectCommand&) = delete;
    DC_GeneralEffectCommand& operator=(const DC_GeneralEffectCommand&) = delete;

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    bool m_executed = false;
    enCTDataType m_type;
    stCTData_t m_data;
    DopeSheetLevelId m_element;
    CAnimationSetObj* m_project;
    GUT_CommandContext m_context;
};
