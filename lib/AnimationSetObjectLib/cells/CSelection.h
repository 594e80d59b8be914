#pragma once
// One cell: a frame and a visible level of a composition order.

#include "AS_COVisIdx.h"

class CPersistentStore;

struct CSelection
{
    CSelection() = default;
    CSelection(int f, AS_COVisIdx index) : frame(f), group(index.group), index(index.index) {}

    AS_COVisIdx GetVisIdx() const { return AS_COVisIdx(group, index); }

    // The group takes no part in the comparison.
    friend bool operator==(const CSelection& a, const CSelection& b)
    {
        return a.frame == b.frame && a.index == b.index;
    }

    int frame = 0;
    AS_COVisIdx::eVisGroup group = AS_COVisIdx::eTimeline;
    int index = 0;
};

// Frame, index, then group, each int32. A group that names none is damage.
CPersistentStore& operator<<(CPersistentStore& store, const CSelection& cell);
CPersistentStore& operator>>(CPersistentStore& store, CSelection& cell);
