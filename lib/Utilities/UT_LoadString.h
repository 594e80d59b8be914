#pragma once
// Localised texts by string id. Tables are named after the library that owns
// the ids ("DB_Strings", ...); a null or empty name is the default table
// "Localizable". A missing id gives the id itself; every "&" is dropped.

#include "UT_String.h"

#include <cstddef>

UT_String UT_LoadString(const UT_String& id, const char* table);
// Combined literal: the id, a NUL, the table name, a NUL. The literal's own
// length bounds the read, so a plain id literal reads the default table.
UT_String UT_LoadStringCombined(const char* idAndTable, std::size_t length);

template <std::size_t N> UT_String UT_LoadString(const char (&idAndTable)[N])
{
    return UT_LoadStringCombined(idAndTable, N);
}
