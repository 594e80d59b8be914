#pragma once
// An animation preset: a named frame rate and camera size. Numbers are kept
// as the decimal text they were read as; text that is not a number reads as 0.

#include "UT_String.h"

struct SAniPreset
{
    UT_String id; // "custom" for the preset the user edits
    UT_String text;
    UT_String frameRate;
    UT_String width;
    UT_String height;
    UT_String description;
};
