/*
 * Keeps the sized outlines of one character, keyed by exact float size.
 */
#include "FM_VectorGlyph.h"

#include "FM_VectorGlyphSized.h"

// Defined here because unique_ptr needs the complete FM_VectorGlyphSized to delete it.
FM_VectorGlyph::~FM_VectorGlyph() = default;

FM_VectorGlyphSized* FM_VectorGlyph::operator[](float size) const
{
    auto const found = m_sizes.find(size);
    return found == m_sizes.end() ? nullptr : found->second.get();
}

bool FM_VectorGlyph::addSizedGlyph(std::unique_ptr<FM_VectorGlyphSized>& glyph)
{
    if (!glyph || m_sizes.count(glyph->getSize()))
        return false;
    // Read before the move, which leaves glyph null.
    float const size = glyph->getSize();
    m_sizes[size] = std::move(glyph);
    return true;
}
