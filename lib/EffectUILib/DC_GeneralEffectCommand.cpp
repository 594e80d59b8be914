/*
 * Execute builds its own reverse from the element's present state, then applies the stored timing
 * and announces it. Re-timing and replacing functions are each other's reverse, so undo and redo
 * alternate between the two types. The function pointers belong to the command until a successful
 * Execute passes them on.
 */
#include "DC_GeneralEffectCommand.h"

#include "CFunctionBase.h"
#include "FX_ColorTransform.h"
#include "FX_CommandTarget.h"

DC_GeneralEffectCommand::DC_GeneralEffectCommand(CAnimationSetObj* project, DopeSheetLevelId element,
                                                 enCTDataType type, const stCTData_t& data,
                                                 const AS_DopeSheetId& scene)
    : m_type(type), m_data(data), m_element(element), m_project(project), m_context(scene)
{
}

DC_GeneralEffectCommand::~DC_GeneralEffectCommand()
{
    // A command that never ran, or that found no element, still owns its functions and frees them
    // here.
    if (m_executed)
        return;
    for (CFunctionBase* function : m_data.functions)
        delete function;
}

UT_Command* DC_GeneralEffectCommand::Execute()
{
    using FX = FX_ColorTransform;
    AS_EffectLevel* level = FX_CommandTarget::FindLevel(m_project, m_element);
    if (!level)
        return nullptr;
    auto* effect = FX_CommandTarget::FindEffect<FX_ColorTransform>(level);

    stCTData_t saved;
    enCTDataType reverseType = eNoChange;
    if (m_type == eRetime || m_type == eReplaceFunctions) {
        // Taken before anything below changes the element. Only a re-timing copies the functions;
        // the reverse of a replacement re-times again from the durations alone.
        saved.startFrame = level->GetStartFrame();
        saved.range = static_cast<int>(level->Range());
        saved.functionDuration = level->GetFunctionDuration();
        reverseType = m_type == eRetime ? eReplaceFunctions : eRetime;
        if (m_type == eRetime && effect) {
            for (int channel = 0; channel < FX::kFunctionCount; ++channel)
                saved.functions[channel] = effect->GetFunction(FX::Function(channel))->Duplicate(true);
        }
    }
    auto* reverse =
        new DC_GeneralEffectCommand(m_project, m_element, reverseType, saved, m_context.GetSceneId());

    if (m_type == eRetime || m_type == eReplaceFunctions) {
        const int start = static_cast<int>(m_data.startFrame);
        // A negative start becomes 0, as with the default of -1.0.
        level->SetStartFrame(start < 0 ? 0 : start);
        if (effect && m_type == eRetime)
            effect->SetAllFunctionDuration(m_data.functionDuration);
        if (m_type == eReplaceFunctions) {
            for (int channel = 0; channel < FX::kFunctionCount; ++channel) {
                FX_CommandTarget::HandOver(effect, channel, m_data.functions[channel]);
                // Cleared so that the command keeps no pointer to a function it gave away.
                m_data.functions[channel] = nullptr;
            }
        }
        level->SetFunctionDuration(m_data.functionDuration);
        level->SetRange(m_data.range);
        FX_CommandTarget::Announce(m_project, AS_DopeSheetUpdateData::eEffectChanged,
                                   AS_DopeSheetUpdateData::eEffectSubject);
    } else {
        // eNoChange alters nothing but still announces and returns a reverse.
        FX_CommandTarget::Announce(m_project, AS_DopeSheetUpdateData::eNoKind,
                                   AS_DopeSheetUpdateData::eEffectSubject);
    }
    m_executed = true;
    return reverse;
}
