/*
 * Packs the start frame, range and function duration into the data of a general effect command,
 * marks it as a re-timing with eRetime, and hands it to the caller, who owns it; nothing here
 * executes it.
 */
#include "XRVEffectTiming.h"

#include "DC_GeneralEffectCommand.h"

std::unique_ptr<UT_Command> XRVEffectTiming::MakeEffectTiming(CAnimationSetObj* project,
                                                              DopeSheetLevelId element, double firstFrame,
                                                              int range, int functionDuration,
                                                              const AS_DopeSheetId& scene) const
{
    DC_GeneralEffectCommand::stCTData_t data;
    data.startFrame = firstFrame;
    data.range = range;
    data.functionDuration = functionDuration;
    return std::make_unique<DC_GeneralEffectCommand>(project, element, DC_GeneralEffectCommand::eRetime, data,
                                                     scene);
}
