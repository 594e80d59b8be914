#include "UT_ConvertUTF.h"

namespace {

// Subtracted after accumulating a sequence of n+1 bytes (modulo 2^32).
constexpr uint32_t kOffsetsFromUTF8[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                          0x03C82080u, 0xFA082080u, 0x82082080u};

constexpr unsigned char kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

int TrailingBytes(unsigned char lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

} // namespace

UT_ConversionResult ConvertUTF16toUTF8(const char16_t** sourceStart, const char16_t* sourceEnd,
                                       unsigned char** targetStart, unsigned char* targetEnd)
{
    UT_ConversionResult result = conversionOK;
    const char16_t* source = *sourceStart;
    unsigned char* target = *targetStart;
    while (source < sourceEnd) {
        const char16_t* start = source;
        uint32_t ch = *source++;
        if (ch >= 0xD800 && ch <= 0xDBFF && source < sourceEnd) {
            const uint32_t low = *source;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                ch = ((ch - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
                ++source;
            }
        }
        int bytes = ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
        if (targetEnd - target < bytes) {
            source = start;
            result = targetExhausted;
            break;
        }
        target += bytes;
        switch (bytes) {
        case 4:
            *--target = static_cast<unsigned char>((ch | 0x80) & 0xBF);
            ch >>= 6;
            [[fallthrough]];
        case 3:
            *--target = static_cast<unsigned char>((ch | 0x80) & 0xBF);
            ch >>= 6;
            [[fallthrough]];
        case 2:
            *--target = static_cast<unsigned char>((ch | 0x80) & 0xBF);
            ch >>= 6;
            [[fallthrough]];
        case 1:
            *--target = static_cast<unsigned char>(ch | kFirstByteMark[bytes]);
        }
        target += bytes;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

UT_ConversionResult ConvertUTF8toUTF16(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                                       char16_t** targetStart, char16_t* targetEnd)
{
    UT_ConversionResult result = conversionOK;
    const unsigned char* source = *sourceStart;
    char16_t* target = *targetStart;
    while (source < sourceEnd) {
        const int extra = TrailingBytes(*source);
        if (sourceEnd - source <= extra) {
            result = sourceExhausted;
            break;
        }
        if (target >= targetEnd) {
            result = targetExhausted;
            break;
        }
        uint32_t ch = 0;
        for (int i = 0; i < extra; ++i) {
            ch += source[i];
            ch <<= 6;
        }
        ch += source[extra];
        ch -= kOffsetsFromUTF8[extra];
        if (ch <= 0xFFFF) {
            *target++ = static_cast<char16_t>(ch);
        } else if (ch <= 0x10FFFF) {
            if (targetEnd - target < 2) {
                result = targetExhausted;
                break;
            }
            ch -= 0x10000;
            *target++ = static_cast<char16_t>((ch >> 10) + 0xD800);
            *target++ = static_cast<char16_t>((ch & 0x3FF) + 0xDC00);
        } else {
            *target++ = 0xFFFD;
        }
        source += extra + 1;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}
