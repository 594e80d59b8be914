// The token-passing decoder: a Viterbi search over the network of mouth
// models, steps between models weighted by the bigram, the best path traced
// back through path records at the end of a chunk.
#pragma once

#include "DozOduver.h"
#include "LS_HModel.h"
#include "LS_Network.h"
#include "LS_ParamData.h"
#include "LS_PhoneInstance.h"

#include <vector>

namespace lipsync {

extern HMMList* hmmList;
extern Network* net;
extern Streams observation;
extern int sampPeriod;
extern int hmmSetVecSize;
extern short hmmSetKind;

void InitDecoder(LipSyncConfigAdaptor& config);
void Initialise(char const* hmmListName, char const* networkName, char const* bigramName,
                LipSyncConfigAdaptor& config);
// Compares the data's vector size and kind with the model set's.
void CheckData(DataFile const* data, char const* name);
int MatchData(DataFile* data, std::vector<DozOduver::OneMouth_t>& mouths, CLipSyncProgressCallBack* progress);
// Frees every path record of the chunk.
void DisposePLR();

// Instances of the network's model nodes, in chain order (tests).
std::vector<_PhoneInstance*> PhoneInstances();

void ResetDecoderGlobals();

} // namespace lipsync
