/*
 * Looks up and fills the two maps of a face. Metrics answer to an exactly equal float size, with
 * no nearest match, while asking for a glyph creates it.
 */
#include "FM_Font.h"

#include "FM_VectorGlyphSized.h"

FontManager::SizeMetrics const* FM_Font::getSizeMetrics(float size) const
{
    auto const found = m_sizes.find(size);
    return found == m_sizes.end() ? nullptr : &found->second;
}

bool FM_Font::addMetrics(float size, std::int32_t horizontalScale, std::int32_t verticalScale,
                         std::int32_t ascender, std::int32_t descender)
{
    return m_sizes
        .emplace(size, FontManager::SizeMetrics{horizontalScale, verticalScale, ascender, descender})
        .second;
}

FM_VectorGlyph& FM_Font::operator[](unsigned short ch)
{
    // Indexing the map inserts an empty slot for a new character, which is filled here.
    std::unique_ptr<FM_VectorGlyph>& slot = m_glyphs[ch];
    if (!slot)
        slot = std::make_unique<FM_VectorGlyph>(this, ch);
    return *slot;
}
