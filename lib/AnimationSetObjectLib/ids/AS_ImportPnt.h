#pragma once
// The project's import record: colour ids mapped to names and one number.
// Created and destroyed with the project; nothing reads or writes it.

#include "CM_ColorId_t.h"
#include "UT_String.h"

#include <map>

struct AS_ImportPnt
{
    std::map<CM_ColorId_t, UT_String> names;
    int value = 0;
};
