#pragma once
// Texts of the oldest files are 8-bit Mac OS Roman.

#include "UT_String.h"

#include <string_view>

UT_String DB_MacRomanToUnicode(std::string_view bytes);
