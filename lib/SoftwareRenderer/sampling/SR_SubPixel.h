#pragma once
// What a row has gathered for one pixel: the samples already painted and
// their accumulated premultiplied colour.

#include "SR_Colour.h"
#include "SR_SamplingMask.h"

struct SR_SubPixel
{
    SR_SamplingMask mask;
    SR_Colour colour;

    void Reset()
    {
        mask.SetEmpty();
        colour = SR_Colour();
    }
    // An empty pixel under a full mask takes the colour as it is; otherwise
    // the colour weighed by the mask's coverage is added and the masks unite.
    void Add(SR_SamplingMask const& m, SR_Colour const& c)
    {
        if (mask.IsEmpty() && m.IsFull()) {
            colour = c;
            mask.SetFull();
            return;
        }
        float weight = 1.0f;
        if (!m.IsFull()) {
            int const area = m.Area();
            if (area == 0)
                return;
            weight = area * (1.0f / 256.0f);
        }
        AddScaled(colour, c, weight);
        mask.Add(m);
    }
};
