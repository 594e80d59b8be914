#pragma once
// Texts of the scene model's string table "AS_Strings".

#include "UT_String.h"

UT_String AS_LoadString(const char* id);
