#pragma once
// Names the cells one source offers to an element with named cells: the
// source's name and the names of its cells (a drawing element: its name and
// its drawings' suffixes).

#include "UT_String.h"

#include <vector>

struct AS_MediaName
{
    UT_String name;
    std::vector<UT_String> cellNames;

    void Reset() { *this = AS_MediaName(); }
    friend bool operator==(const AS_MediaName&, const AS_MediaName&) = default;
};
