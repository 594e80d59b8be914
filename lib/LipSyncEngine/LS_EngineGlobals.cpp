/*
 * Returns the engine to its starting state after a run: the recogniser's memory is disposed of
 * first, then the modules' resets put their globals back, including front-end sizes, model-reader
 * state and program name.
 */
#include "DozOduver.h"
#include "LS_Bigram.h"
#include "LS_Decoder.h"
#include "LS_Error.h"
#include "LS_FrontEnd.h"
#include "LS_FrontEndSettings.h"
#include "LS_HModel.h"
#include "LS_Labels.h"
#include "LS_Network.h"
#include "LS_ParamData.h"
#include "LipsyncMemoryManager.h"

namespace lipsync {

void ResetEngineGlobals()
{
    // The recogniser's memory is the scope's: it goes first.
    DozOduver::Dispose();
    ResetDecoderGlobals();
    ResetBigramGlobals();
    ResetFrontEndGlobals();
    ResetDerivedFrontEndGlobals();
    InitLabel();
    ResetModelGlobals();
    ResetNetworkGlobals();
    ResetParamGlobals();
    ResetProgramName();
}

} // namespace lipsync
