#pragma once
// A visible index of a composition order: a visibility group and an index
// within it. Group 0 is the scene, 1 the timeline, 2 the dope sheet.

#include <vector>

struct AS_COVisIdx
{
    enum eVisGroup : int { eScene = 0, eTimeline = 1, eDopeSheet = 2 };

    AS_COVisIdx() = default;
    AS_COVisIdx(eVisGroup g, int i) : group(g), index(i) {}

    eVisGroup group = eTimeline;
    int index = -1;

    friend bool operator==(const AS_COVisIdx&, const AS_COVisIdx&) = default;
};

using AS_COVisIdxCol = std::vector<AS_COVisIdx>;
