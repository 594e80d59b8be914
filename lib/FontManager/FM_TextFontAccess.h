/*
 * Offers the text layout its font names, styles, metrics, outlines and kerning through the
 * GR_TextFontAccess interface, in plain integers and raw pointers, so a caller needs none of the
 * font manager's own enums, metric structs or iterators.
 */
#pragma once
// The fonts of the text layout, served by the font manager.

#include "GR_TextFontAccess.h"

class FM_TextFontAccess : public GR_TextFontAccess
{
public:
    int getFontName(unsigned int font, UT_String& name) const override;
    int fixFontStyle(unsigned int font, unsigned int& style) const override;
    int getFontInfo(unsigned int font, unsigned int style, std::int32_t& ascender,
                    std::int32_t& descender) const override;
    int getGlyphInfo(unsigned int font, unsigned int style, unsigned short ch,
                     std::int32_t& advance) const override;
    int getCharBox(unsigned int font, unsigned int style, unsigned short ch, GR_Box2d& box) const override;
    // The outline comes back as two pointers set through the references, not as a copy.
    int getChar(unsigned int font, unsigned int style, unsigned short ch, std::int32_t const*& begin,
                std::int32_t const*& end) const override;
    // Unlike the glyph and metric calls, this one takes a size.
    int getKerning(unsigned int font, unsigned int style, unsigned short first, unsigned short second,
                   float size, std::int32_t& dx, std::int32_t& dy) const override;
};
