#pragma once
// One entry of a pixel's exact transparency list: the samples a translucent
// fragment covers and its premultiplied colour (already composed with what
// was in front of it).

#include "SR_Colour.h"
#include "SR_SamplingMask.h"

class SR_TSP_MemoryPool;

struct SR_TransparencySubPixel
{
    SR_SamplingMask mask;
    SR_TransparencySubPixel* next = nullptr;
    SR_Colour colour;

    // Splits the list by mask: samples shared with an entry get that entry's
    // colour over the new one, in a new entry right after it; what no entry
    // holds becomes a new entry at the end.
    void ClipAndAdd(SR_SamplingMask mask, SR_Colour const& colour, SR_TSP_MemoryPool& pool);
};
