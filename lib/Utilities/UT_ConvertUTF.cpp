#include "UT_ConvertUTF.h"

namespace {

constexpr unsigned char kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

// The smallest code point each sequence length may carry: anything below is
// an overlong form.
constexpr uint32_t kSmallestOfLength[7] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};

// The length of the sequence at s, with its value; 0 when the lead byte has
// not the continuation bytes it asks for (the lead then stands alone for
// U+FFFD); -1 when the input ends inside a sequence that was well-formed so
// far. A stray continuation byte stands for the code unit of its own value.
// A whole sequence of a value no character has (an overlong form, beyond
// U+10FFFF) gives U+FFFD for all of its bytes; a surrogate keeps its value,
// so that the three bytes written for an unpaired one read back.
int SequenceLength(const unsigned char* s, const unsigned char* end, uint32_t& cp)
{
    const unsigned char lead = s[0];
    if (lead < 0xC0) {
        cp = lead;
        return 1;
    }
    const int extra = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : 5;
    cp = lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (s + k >= end)
            return -1;
        if ((s[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[k] & 0x3F);
    }
    if (cp < kSmallestOfLength[extra + 1] || cp > 0x10FFFF)
        cp = 0xFFFD;
    return extra + 1;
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
        if (target >= targetEnd) {
            result = targetExhausted;
            break;
        }
        uint32_t ch = 0;
        const int length = SequenceLength(source, sourceEnd, ch);
        if (length < 0) {
            result = sourceExhausted;
            break;
        }
        if (length == 0) {
            // One replacement per bad byte: what follows it (a '/' of a path,
            // say) is never swallowed into the bad sequence.
            *target++ = 0xFFFD;
            ++source;
            continue;
        }
        if (ch > 0xFFFF) {
            if (targetEnd - target < 2) {
                result = targetExhausted;
                break;
            }
            ch -= 0x10000;
            *target++ = static_cast<char16_t>((ch >> 10) + 0xD800);
            *target++ = static_cast<char16_t>((ch & 0x3FF) + 0xDC00);
        } else {
            *target++ = static_cast<char16_t>(ch);
        }
        source += length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}
