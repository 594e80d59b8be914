// The letter-to-letter transition log probabilities that weight every step
// from one mouth to the next.
#pragma once

#include "LS_Network.h"
#include "LS_Numerics.h"

namespace lipsync {

// Rows are source labels, columns target labels, by their bigram index.
extern Matrix* bigram_;
extern float gramScale;
extern bool bigTStrip;

// Loads the bigram and gives every model node's instance its index.
void LoadBigram(char const* name, LipSyncConfigAdaptor& config, Network* net);
void SetBigramIndex(Network* net, char const* name);
void ResetBigramGlobals();

} // namespace lipsync
