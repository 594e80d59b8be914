#pragma once
// Replaces one channel function of a colour transform by a stored one, with
// the key point at a scene frame set to a value first (frame -1: the stored
// function goes back unchanged, as in every reverse).

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"

#include <memory>

class CAnimationSetObj;
class CFunctionBase;

class DC_UpdateColorTransformCommand : public UT_Command
{
public:
    enum enCTDataType : int {
        eRedMultiplier,
        eGreenMultiplier,
        eBlueMultiplier,
        eAlphaMultiplier,
        eRedOffset,
        eGreenOffset,
        eBlueOffset,
        eAlphaOffset
    };

    // A scene frame (or -1), the value for the key point there, and an owned copy of a function.
    class FunctionWithInfo
    {
    public:
        FunctionWithInfo(int frame, double value, CFunctionBase& function);
        FunctionWithInfo(int frame, double value, const CFunctionBase* function);
        ~FunctionWithInfo();
        FunctionWithInfo(const FunctionWithInfo&) = delete;
        FunctionWithInfo& operator=(const FunctionWithInfo&) = delete;

        int GetFrameNumber() const { return m_frame; }
        double GetFunctionValue() const { return m_value; }
        CFunctionBase* GetFunction() const { return m_function; }

    private:
        int m_frame;
        double m_value;
        CFunctionBase* m_function;
    };

    DC_UpdateColorTransformCommand(CAnimationSetObj* project, DopeSheetLevelId element, enCTDataType channel,
                                   const FunctionWithInfo& function, const AS_DopeSheetId& scene);
    ~DC_UpdateColorTransformCommand() override = default;

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    enCTDataType m_channel;
    FunctionWithInfo m_function;
    DopeSheetLevelId m_element;
    CAnimationSetObj* m_project;
    GUT_CommandContext m_context;
};
