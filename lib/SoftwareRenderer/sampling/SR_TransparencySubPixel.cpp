/*
 * Inserts a fragment into a pixel's list, whose entries hold disjoint samples if they did before
 * the call. Existing colours count as in front, so fragments must arrive front to back.
 */
#include "SR_TransparencySubPixel.h"

#include "SR_TSP_MemoryPool.h"

namespace {

// front + (1 - front alpha) x back, alpha included.
SR_Colour Over(SR_Colour const& front, SR_Colour const& back)
{
    float const k = 1.0f - front.alpha;
    return {front.blue + k * back.blue, front.green + k * back.green, front.red + k * back.red,
            front.alpha + k * back.alpha};
}

} // namespace

void SR_TransparencySubPixel::ClipAndAdd(SR_SamplingMask m, SR_Colour const& c, SR_TSP_MemoryPool& pool)
{
    SR_TransparencySubPixel* entry = this;
    for (;;) {
        SR_TransparencySubPixel* split = pool.Allocate(entry->mask, entry->colour);
        split->mask.Intersect(m);
        if (!split->mask.IsEmpty() && split->mask.Area() != 0) {
            // If this entry holds columns 0 to 7 and m is full, split takes 0 to 7, this entry
            // keeps no bits and m keeps 8 to 15.
            entry->mask.ClipWith(split->mask);
            m.ClipWith(split->mask);
            split->colour = Over(entry->colour, c);
            split->next = entry->next;
            entry->next = split;
            // Stepping onto split keeps the walk from visiting it again.
            entry = split;
        } else {
            pool.GiveBack(split);
        }
        if (m.IsEmpty() || (m.IsPartial() && m.Area() == 0))
            return;
        if (!entry->next)
            break;
        entry = entry->next;
    }
    SR_TransparencySubPixel* last = pool.Allocate(m, c);
    entry->next = last;
}
