#pragma once
// The text that every name UT_CompareNoCase finds equal to this one shares:
// a key for sets and maps of names without regard to case.

#include "UT_String.h"

UT_String UT_NoCaseKey(const UT_String& text);
