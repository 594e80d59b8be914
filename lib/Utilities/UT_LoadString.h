#pragma once
// Localised texts by string id. Tables are named after the library that owns
// the ids ("DB_Strings", ...); a null or empty name is the default table
// "Localizable". A missing id gives the id itself; every "&" is dropped.

#include "UT_String.h"

UT_String UT_LoadString(const UT_String& id, const char* table);
// Combined literal: the id, a NUL, the table name, a NUL.
UT_String UT_LoadString(const char* idAndTable);
