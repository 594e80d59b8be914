/*
 * Forwards static calls to the one FontManagerWrap, which holds all the state. Calls that take an
 * index first turn it into a font name through byIndex and then use the wrap's name-based method.
 */
#include "FontManager.h"

#include "FontManagerWrap.h"

namespace {

// Index-based calls go to the name-based forms of the one font manager.
template <class Call> int byIndex(unsigned int index, Call call)
{
    FontManagerWrap& wrap = FontManagerWrap::Instance();
    UT_String name;
    // An index past the list returns BadFontIndex here, before call runs, so the caller's outputs
    // stay as they were.
    if (int const error = wrap.getFontName(index, name))
        return error;
    return call(wrap, name);
}

} // namespace

// Hands out the live list, not a copy; a later addFont can move its entries, so don't keep
// references to them.
int FontManager::getAvailableFonts(FontList const*& fonts)
{
    fonts = &FontManagerWrap::Instance().getAvailableFonts();
    return NoError;
}

bool FontManager::availableFontsListed()
{
    // Asks Made rather than Instance, because Instance would itself load the fonts.
    return FontManagerWrap::Made();
}

int FontManager::getFontName(unsigned int index, UT_String& name)
{
    return FontManagerWrap::Instance().getFontName(index, name);
}

bool FontManager::addFont(UT_String const& name, int styleMask)
{
    return FontManagerWrap::Instance().addFont(name, styleMask);
}

int FontManager::fixFontStyle(unsigned int index, FontStyle_& style)
{
    return byIndex(index,
                   [&](FontManagerWrap& w, UT_String const& name) { return w.fixFontStyle(name, style); });
}

int FontManager::getFontInfo(unsigned int index, FontStyle_ style, SizeMetrics const*& size,
                             GenMetrix const*& gen)
{
    return byIndex(index, [&](FontManagerWrap& w, UT_String const& name) {
        return w.getFontInfo(name, style, ReferenceSize, size, gen);
    });
}

// Once the index is valid this succeeds even if the glyph can't be built, as the wrap then answers
// with its placeholder square. The same holds for getCharBox and getChar.
int FontManager::getGlyphInfo(unsigned int index, FontStyle_ style, unsigned short ch, GlyphInfo& info)
{
    return byIndex(index, [&](FontManagerWrap& w, UT_String const& name) {
        return w.getGlyphInfo(name, style, ch, ReferenceSize, info);
    });
}

int FontManager::getCharBox(unsigned int index, FontStyle_ style, unsigned short ch, GR_Box2d& box)
{
    return byIndex(index, [&](FontManagerWrap& w, UT_String const& name) {
        return w.getCharBox(name, style, ch, ReferenceSize, box);
    });
}

int FontManager::getChar(unsigned int index, FontStyle_ style, unsigned short ch,
                         FM_const_StrokeIterator& begin, FM_const_StrokeIterator& end)
{
    return byIndex(index, [&](FontManagerWrap& w, UT_String const& name) {
        // Both iterators point into the records of the glyph that the wrap keeps, so the caller
        // frees nothing.
        return w.getChar(name, style, ch, ReferenceSize, begin, end);
    });
}

int FontManager::getKerning(unsigned int index, FontStyle_ style, unsigned short first, unsigned short second,
                            float size, std::int32_t& dx, std::int32_t& dy)
{
    // Passes the caller's size on instead of ReferenceSize, so the offsets are asked for at that
    // size.
    return byIndex(index, [&](FontManagerWrap& w, UT_String const& name) {
        return w.getKerning(name, style, first, second, size, dx, dy);
    });
}
