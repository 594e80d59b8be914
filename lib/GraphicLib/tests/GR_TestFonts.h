#pragma once
// Fonts of fixed metrics for the tests and the fuzz targets, installed
// through UT_Link<const GR_TextFontAccess>. Every font has ascender 1600 and
// descender -400; every glyph is a 900 x 1400 box drawn as one square
// outline. The options hold what the uses differ in; a test that needs odd
// glyphs derives and overrides.

#include "GR_Box2d.h"
#include "GR_TextFontAccess.h"

#include <climits>
#include <cstdint>
#include <iterator>

class GR_TestFonts : public GR_TextFontAccess
{
public:
    struct Options
    {
        // Fonts numbered from this one on do not exist.
        unsigned int fonts = UINT_MAX;
        // The advance of a glyph, plus this step times its code modulo 64
        // (lines then break at varied places).
        std::int32_t advance = 1000;
        std::int32_t advanceStep = 0;
        // The space advances 500 and has neither box nor outline.
        bool blankSpace = false;
        // Outlines run clockwise, as the outer outlines of real fonts do.
        bool clockwise = false;
    };

    GR_TestFonts() = default;
    explicit GR_TestFonts(Options const& options) : m_options(options) {}

    int getFontName(unsigned int, UT_String& name) const override
    {
        name = UT_String("Box");
        return 0;
    }
    int fixFontStyle(unsigned int font, unsigned int&) const override
    {
        return font < m_options.fonts ? 0 : 12;
    }
    int getFontInfo(unsigned int, unsigned int, std::int32_t& ascender,
                    std::int32_t& descender) const override
    {
        ascender = 1600;
        descender = -400;
        return 0;
    }
    int getGlyphInfo(unsigned int, unsigned int, unsigned short ch, std::int32_t& advance) const override
    {
        advance = IsBlank(ch) ? 500 : m_options.advance + (ch % 64) * m_options.advanceStep;
        return 0;
    }
    int getCharBox(unsigned int, unsigned int, unsigned short ch, GR_Box2d& box) const override
    {
        box.SetPoints(GR_Point2d(0, 0), IsBlank(ch) ? GR_Point2d(0, 0) : GR_Point2d(900, 1400));
        return 0;
    }
    int getChar(unsigned int, unsigned int, unsigned short ch, std::int32_t const*& begin,
                std::int32_t const*& end) const override
    {
        static std::int32_t const counterClockwise[] = {0,    0, 0, 1,    900, 0, 1, 900,
                                                        1400, 1, 0, 1400, 1,   0, 0};
        static std::int32_t const clockwise[] = {0, 0, 0, 1, 0, 1400, 1, 900, 1400, 1, 900, 0, 1, 0, 0};
        if (IsBlank(ch)) {
            begin = end = nullptr;
            return 0;
        }
        begin = m_options.clockwise ? clockwise : counterClockwise;
        end = begin + std::size(clockwise);
        return 0;
    }
    int getKerning(unsigned int, unsigned int, unsigned short, unsigned short, float, std::int32_t& dx,
                   std::int32_t& dy) const override
    {
        dx = dy = 0;
        return 0;
    }

protected:
    bool IsBlank(unsigned short ch) const { return m_options.blankSpace && ch == ' '; }

    Options m_options;
};
