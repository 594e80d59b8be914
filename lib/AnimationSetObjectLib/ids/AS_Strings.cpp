/*
 * Binds lookups to one string table, so callers pass only the text's id.
 */
#include "AS_Strings.h"

#include "UT_LoadString.h"

UT_String AS_LoadString(const char* id)
{
    return UT_LoadString(UT_String(id), "AS_Strings");
}
