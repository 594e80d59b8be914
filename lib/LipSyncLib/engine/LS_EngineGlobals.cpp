/*
 * Resets the engine's shared state by calling seven modules' own routines in turn, with InitLabel
 * doing it for the labels.
 */
#include "LS_Bigram.h"
#include "LS_Error.h"
#include "LS_FrontEndSettings.h"
#include "LS_HModel.h"
#include "LS_Labels.h"
#include "LS_Network.h"
#include "LS_ParamData.h"
#include "LipsyncMemoryManager.h"

namespace lipsync {

void ResetEngineGlobals()
{
    ResetBigramGlobals();
    ResetFrontEndGlobals();
    InitLabel();
    ResetModelGlobals();
    ResetNetworkGlobals();
    ResetParamGlobals();
    ResetProgramName();
}

} // namespace lipsync
