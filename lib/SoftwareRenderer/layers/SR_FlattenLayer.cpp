/*
 * Brackets the container's front-to-back shading with the sampling's flatten flag.
 */
#include "SR_FlattenLayer.h"

#include "SR_Sampling.h"

void SR_FlattenLayer::Shade(SR_Sampling& sampling)
{
    sampling.SetFlattenActive(true);
    SR_LayerContainer::Shade(sampling);
    sampling.SetFlattenActive(false);
}
