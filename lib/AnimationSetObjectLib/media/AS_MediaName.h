#pragma once
// Names the cells one source offers to an element with named cells: the
// source's name, the names of its cells (a drawing element: its name and its
// drawings' suffixes; a media: its name and its frame numbers from 1) and,
// for a media, the media itself.

#include "AS_MediaObj.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"

#include <vector>

struct AS_MediaName
{
    UT_String name;
    std::vector<UT_String> cellNames;
    UT_SharedPtr<AS_MediaObj> media;

    void Reset() { *this = AS_MediaName(); }
    friend bool operator==(const AS_MediaName& a, const AS_MediaName& b)
    {
        return a.name == b.name && a.cellNames == b.cellNames && a.media == b.media;
    }
};
