#pragma once
// The 64-bit id of a palette style; ordered containers keyed by it compare
// ids as signed 64-bit numbers, as UT_Id does.

#include "UT_Id.h"

using CM_StyleId = UT_Id;
