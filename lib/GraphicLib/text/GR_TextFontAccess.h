#pragma once
// What the text layout needs of the fonts. The font manager sits above this
// library; its implementation is installed at start-up
// (UT_Link<const GR_TextFontAccess>). Without it text lays out with no glyphs
// and zero advances. Values are those of
// the font manager at its reference size of 72 points: lengths in 1/64 point,
// y up; results are error codes, 0 for success.

#include "UT_Link.h"
#include "UT_String.h"

#include <cstdint>

class GR_Box2d;

class GR_TextFontAccess
{
public:
    virtual ~GR_TextFontAccess();

    virtual int getFontName(unsigned int font, UT_String& name) const = 0;
    // Replaces style (4 plain, 1 bold, 2 italic, 8 bold italic) by one the font offers.
    virtual int fixFontStyle(unsigned int font, unsigned int& style) const = 0;
    // Ascender above the baseline and descender (negative below it).
    virtual int getFontInfo(unsigned int font, unsigned int style, std::int32_t& ascender,
                            std::int32_t& descender) const = 0;
    virtual int getGlyphInfo(unsigned int font, unsigned int style, unsigned short ch,
                             std::int32_t& advance) const = 0;
    virtual int getCharBox(unsigned int font, unsigned int style, unsigned short ch, GR_Box2d& box) const = 0;
    // The outline as records: kind (0 move, 1 line, 2 conic, 3 cubic) followed by its points.
    // The range stays valid for the rest of the run.
    virtual int getChar(unsigned int font, unsigned int style, unsigned short ch, std::int32_t const*& begin,
                        std::int32_t const*& end) const = 0;
    virtual int getKerning(unsigned int font, unsigned int style, unsigned short first, unsigned short second,
                           float size, std::int32_t& dx, std::int32_t& dy) const = 0;
};
