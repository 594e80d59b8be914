/*
 * Builds an outline as one flat array of integers: each add call appends a record type and then
 * its points through addPoint, which also grows the box. The stroke iterators point straight into
 * that array, so a later add call can leave them dangling.
 */
#include "FM_VectorGlyphSized.h"

FM_VectorGlyphSized::FM_VectorGlyphSized(float size, FM_VectorGlyph* glyph, FM_Font* face, unsigned short ch,
                                         std::int32_t advance)
    : FM_VectorGlyph(face, ch), m_size(size), m_glyph(glyph)
{
    m_info.advance = advance;
}

void FM_VectorGlyphSized::addPoint(std::int32_t x, std::int32_t y)
{
    m_records.push_back(x);
    m_records.push_back(y);
    m_box.AddClosed(GR_Point2d(x, y));
}

void FM_VectorGlyphSized::addMoveRec(std::int32_t x, std::int32_t y)
{
    m_records.push_back(FM_const_StrokeIterator::Move);
    addPoint(x, y);
}

void FM_VectorGlyphSized::addLineRec(std::int32_t x, std::int32_t y)
{
    m_records.push_back(FM_const_StrokeIterator::Line);
    addPoint(x, y);
}

// Appends five integers, type, cx, cy, x, y, which must match recordLength for Conic or the walk
// loses its place.
void FM_VectorGlyphSized::addConicRec(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y)
{
    m_records.push_back(FM_const_StrokeIterator::Conic);
    addPoint(cx, cy);
    addPoint(x, y);
}

void FM_VectorGlyphSized::addCubicRec(std::int32_t c1x, std::int32_t c1y, std::int32_t c2x, std::int32_t c2y,
                                      std::int32_t x, std::int32_t y)
{
    m_records.push_back(FM_const_StrokeIterator::Cubic);
    addPoint(c1x, c1y);
    addPoint(c2x, c2y);
    addPoint(x, y);
}

FM_const_StrokeIterator FM_VectorGlyphSized::strokeBegin() const
{
    // With no records both ends are default iterators, whose null positions compare equal, so a
    // loop over them runs zero times.
    if (m_records.empty())
        return {};
    return {m_records.data(), m_records.data() + m_records.size()};
}

FM_const_StrokeIterator FM_VectorGlyphSized::strokeEnd() const
{
    if (m_records.empty())
        return {};
    std::int32_t const* end = m_records.data() + m_records.size();
    return {end, end};
}
