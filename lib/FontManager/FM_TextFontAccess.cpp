/*
 * Forwards text font queries to the static calls of FontManager, turning plain style numbers into
 * its style type and its result types into plain integers and pointers. Each call returns
 * FontManager's error code, where 0 means success. Where a result passes through a local first,
 * the caller's variables are written on success and otherwise keep their values.
 */
#include "FM_TextFontAccess.h"

#include "FM_const_StrokeIterator.h"
#include "FontManager.h"
#include "GR_Box2d.h"

namespace {
FontManager::FontStyle_ styleOf(unsigned int style)
{
    return static_cast<FontManager::FontStyle_>(style);
}
} // namespace

int FM_TextFontAccess::getFontName(unsigned int font, UT_String& name) const
{
    return FontManager::getFontName(font, name);
}

int FM_TextFontAccess::fixFontStyle(unsigned int font, unsigned int& style) const
{
    // FontManager works on a copy of its own type, so a failed call cannot alter the caller's
    // style.
    FontManager::FontStyle_ fixed = styleOf(style);
    int const error = FontManager::fixFontStyle(font, fixed);
    if (error == 0)
        style = fixed;
    return error;
}

int FM_TextFontAccess::getFontInfo(unsigned int font, unsigned int style, std::int32_t& ascender,
                                   std::int32_t& descender) const
{
    // Both pointers start null and are set by the call, so size is read after success alone.
    FontManager::SizeMetrics const* size = nullptr;
    FontManager::GenMetrix const* gen = nullptr;
    int const error = FontManager::getFontInfo(font, styleOf(style), size, gen);
    if (error == 0) {
        ascender = size->ascender;
        descender = size->descender;
    }
    return error;
}

int FM_TextFontAccess::getGlyphInfo(unsigned int font, unsigned int style, unsigned short ch,
                                    std::int32_t& advance) const
{
    FontManager::GlyphInfo info;
    int const error = FontManager::getGlyphInfo(font, styleOf(style), ch, info);
    if (error == 0)
        advance = info.advance;
    return error;
}

int FM_TextFontAccess::getCharBox(unsigned int font, unsigned int style, unsigned short ch,
                                  GR_Box2d& box) const
{
    return FontManager::getCharBox(font, styleOf(style), ch, box);
}

int FM_TextFontAccess::getChar(unsigned int font, unsigned int style, unsigned short ch,
                               std::int32_t const*& begin, std::int32_t const*& end) const
{
    // The iterators stay local; the caller receives the record pointers they stand at, as a begin
    // and end pair.
    FM_const_StrokeIterator first;
    FM_const_StrokeIterator last;
    int const error = FontManager::getChar(font, styleOf(style), ch, first, last);
    if (error == 0) {
        begin = first.record();
        end = last.record();
    }
    return error;
}

int FM_TextFontAccess::getKerning(unsigned int font, unsigned int style, unsigned short first,
                                  unsigned short second, float size, std::int32_t& dx, std::int32_t& dy) const
{
    return FontManager::getKerning(font, styleOf(style), first, second, size, dx, dy);
}
