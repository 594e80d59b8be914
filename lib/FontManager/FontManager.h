#pragma once
// The fonts of the system as the vector text needs them, named by their index
// in the list of available fonts. Every glyph and metric call works at the
// reference size of 72 points; lengths are 1/64 point (26.6 fixed point), scales
// 16.16, an em is 2048 units, y points up. Results are error codes, 0 success.

#include "UT_String.h"

#include <cstdint>
#include <utility>
#include <vector>

class FM_const_StrokeIterator;
class GR_Box2d;

class FontManager
{
public:
    // Values combine into masks.
    enum FontStyle_ { Bold = 1, Italic = 2, Regular = 4, BoldItalic = 8, AllStyles = 15 };

    enum Error { NoError = 0, UnknownFace = 1, NoUsableStyle = 12, BadFontIndex = 14, NoMetrics = 15 };

    struct GenMetrix
    {
        std::uint16_t unitsPerEm = 2048;
    };

    struct SizeMetrics
    {
        std::int32_t horizontalScale = 0; // 16.16: em units of 2048 to 1/64 point
        std::int32_t verticalScale = 0;
        std::int32_t ascender = 0;  // 1/64 point
        std::int32_t descender = 0; // 1/64 point, negative below the baseline
    };

    struct GlyphInfo
    {
        std::int32_t advance = 0; // 1/64 point
    };

    using FontList = std::vector<std::pair<UT_String, int>>; // (name, style mask), sorted by name

    static constexpr float ReferenceSize = 72.0f;

    static int getAvailableFonts(FontList const*& fonts);
    // Whether the system's fonts have been listed yet (listing them opens every face).
    static bool availableFontsListed();
    static int getFontName(unsigned int index, UT_String& name);
    static bool addFont(UT_String const& name, int styleMask);
    static int fixFontStyle(unsigned int index, FontStyle_& style);
    static int getFontInfo(unsigned int index, FontStyle_ style, SizeMetrics const*& size,
                           GenMetrix const*& gen);
    static int getGlyphInfo(unsigned int index, FontStyle_ style, unsigned short ch, GlyphInfo& info);
    static int getCharBox(unsigned int index, FontStyle_ style, unsigned short ch, GR_Box2d& box);
    static int getChar(unsigned int index, FontStyle_ style, unsigned short ch,
                       FM_const_StrokeIterator& begin, FM_const_StrokeIterator& end);
    static int getKerning(unsigned int index, FontStyle_ style, unsigned short first, unsigned short second,
                          float size, std::int32_t& dx, std::int32_t& dy);
};
