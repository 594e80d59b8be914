#pragma once
// UTF-8 <-> UTF-16 conversion in the style of the Unicode reference converter:
// convert until the source is used up or the target is full; the start
// pointers advance past what was read and written.

#include <cstdint>

enum UT_ConversionResult {
    conversionOK = 0,    // source used up
    sourceExhausted = 1, // source ends inside a UTF-8 sequence
    targetExhausted = 2, // no room for the next character
    sourceIllegal = 3    // not returned by these routines
};

UT_ConversionResult ConvertUTF16toUTF8(const char16_t** sourceStart, const char16_t* sourceEnd,
                                       unsigned char** targetStart, unsigned char* targetEnd);
UT_ConversionResult ConvertUTF8toUTF16(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                                       char16_t** targetStart, char16_t* targetEnd);
