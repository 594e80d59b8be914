/*
 * Execute stores the channel's present function in a reverse command, then gives the effect a
 * fresh duplicate of the command's own function, with one key point moved if a frame was given.
 * Because each holder works on its own duplicate, a later change to the effect's function does not
 * reach the one kept for undo.
 */
#include "DC_UpdateColorTransformCommand.h"

#include "CFunctionBase.h"
#include "FX_ColorTransform.h"
#include "FX_CommandTarget.h"

DC_UpdateColorTransformCommand::FunctionWithInfo::FunctionWithInfo(int frame, double value,
                                                                   CFunctionBase& function)
    : FunctionWithInfo(frame, value, &function)
{
}

// Each object deletes its own duplicate, which is why the class cannot be copied; a null function
// stays null.
DC_UpdateColorTransformCommand::FunctionWithInfo::FunctionWithInfo(int frame, double value,
                                                                   const CFunctionBase* function)
    : m_frame(frame), m_value(value), m_function(function ? function->Duplicate(true) : nullptr)
{
}

DC_UpdateColorTransformCommand::FunctionWithInfo::~FunctionWithInfo()
{
    delete m_function;
}

DC_UpdateColorTransformCommand::DC_UpdateColorTransformCommand(CAnimationSetObj* project,
                                                               DopeSheetLevelId element, enCTDataType channel,
                                                               const FunctionWithInfo& function,
                                                               const AS_DopeSheetId& scene)
    : m_channel(channel),
      m_function(function.GetFrameNumber(), function.GetFunctionValue(), function.GetFunction()),
      m_element(element), m_project(project), m_context(scene)
{
}

UT_Command* DC_UpdateColorTransformCommand::Execute()
{
    AS_EffectLevel* level = FX_CommandTarget::FindLevel(m_project, m_element);
    auto* effect = FX_CommandTarget::FindEffect<FX_ColorTransform>(level);
    if (!effect)
        return nullptr;

    // A channel outside the eight leaves the effect alone: the reverse then carries a null
    // function, and only the announcement is made.
    const bool known = m_channel >= 0 && m_channel < FX_ColorTransform::kFunctionCount;
    const CFunctionBase* present =
        known ? effect->GetFunction(FX_ColorTransform::Function(m_channel)) : nullptr;
    // Frame -1 keeps the reverse from moving a key point. The duplicate has to be taken before the
    // hand-over below replaces the function.
    const FunctionWithInfo saved(-1, m_function.GetFunctionValue(), present);
    auto* reverse =
        new DC_UpdateColorTransformCommand(m_project, m_element, m_channel, saved, m_context.GetSceneId());

    if (m_function.GetFunction() && known) {
        CFunctionBase* copy = m_function.GetFunction()->Duplicate(true);
        if (m_function.GetFrameNumber() >= 0) {
            // Key points count from the element's start: scene frame 15 with start 10 looks for a
            // key at 5. If the result is negative, the function goes in with no point moved.
            const short point = copy->GetKeyPointNumber(m_function.GetFrameNumber() - level->GetStartFrame());
            if (point >= 0) {
                double value = m_function.GetFunctionValue();
                double frameOut = 0.0;
                copy->MovePoint(point, value, frameOut);
            }
        }
        FX_CommandTarget::HandOver(effect, m_channel, copy);
    }
    FX_CommandTarget::Announce(m_project, AS_DopeSheetUpdateData::eColorTransformChanged,
                               AS_DopeSheetUpdateData::eEffectSubject);
    return reverse;
}
