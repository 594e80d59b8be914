#pragma once
// Texts of the effects' string table "DC_Effect_Strings".

#include "UT_String.h"

UT_String FX_LoadString(const char* id);
