#pragma once
// The 64-bit id of a palette entry or of a palette. All bits set (UT_Id(-1))
// is "no colour".

#include "UT_Id.h"

using CM_ColorId_t = UT_Id;
