#pragma once
// One character of one face at one size: its advance, outline records and the
// box of every point of them, control points included.

#include "FM_VectorGlyph.h"
#include "FM_const_StrokeIterator.h"
#include "FontManager.h"
#include "GR_Box2d.h"

#include <cstdint>
#include <vector>

class FM_VectorGlyphSized : public FM_VectorGlyph
{
public:
    FM_VectorGlyphSized(float size, FM_VectorGlyph* glyph, FM_Font* face, unsigned short ch,
                        std::int32_t advance);

    float getSize() const { return m_size; }
    FM_VectorGlyph* getGlyph() const { return m_glyph; }
    FontManager::GlyphInfo const& getGlyphInfo() const { return m_info; }
    GR_Box2d const& getBox() const { return m_box; }
    // The box is only ever the one the records build.
    void setBox(GR_Box2d const&) {}
    std::vector<std::int32_t> const& getRecords() const { return m_records; }

    void addMoveRec(std::int32_t x, std::int32_t y);
    void addLineRec(std::int32_t x, std::int32_t y);
    void addConicRec(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y);
    void addCubicRec(std::int32_t c1x, std::int32_t c1y, std::int32_t c2x, std::int32_t c2y, std::int32_t x,
                     std::int32_t y);

    FM_const_StrokeIterator strokeBegin() const;
    FM_const_StrokeIterator strokeEnd() const;

private:
    void addPoint(std::int32_t x, std::int32_t y);

    float m_size;
    FM_VectorGlyph* m_glyph;
    FontManager::GlyphInfo m_info;
    GR_Box2d m_box;
    std::vector<std::int32_t> m_records;
};
