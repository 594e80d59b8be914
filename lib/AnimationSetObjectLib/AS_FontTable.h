#pragma once
// The fonts a project file names by index, mapped to this machine's list of
// available fonts: a saved name found there (exact comparison) maps to its
// place; a missing one is added to the list and maps to its new place.

#include "UT_String.h"

#include <map>

class AS_FontTable
{
public:
    static std::map<unsigned int, unsigned int> Remap(const std::map<unsigned int, UT_String>& saved);
};
