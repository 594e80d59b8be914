/*
 * Looks up effect texts by id in one fixed string table.
 */
#include "FX_Strings.h"

#include "UT_LoadString.h"

UT_String FX_LoadString(const char* id)
{
    return UT_LoadString(UT_String(id), "DC_Effect_Strings");
}
