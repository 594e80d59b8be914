#pragma once
// One palette style (flavour): every entry of the palette keeps a value under
// its id.

#include "CM_StyleId.h"
#include "UT_String.h"

struct CM_PaletteType
{
    unsigned int m_index = 0; // its place in the palette's style list
    UT_String m_name;
    CM_StyleId m_id;
};
