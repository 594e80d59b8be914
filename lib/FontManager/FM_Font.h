#pragma once
// One font face: its glyphs by character and its metrics by size, kept for the
// rest of the run.

#include "FM_VectorGlyph.h"
#include "FontManager.h"

#include <map>
#include <memory>

class FM_Font
{
public:
    explicit FM_Font(FontManager::FontStyle_ style) : m_style(style) {}
    FM_Font(FM_Font const&) = delete;
    FM_Font& operator=(FM_Font const&) = delete;

    FontManager::FontStyle_ getStyle() const { return m_style; }
    FontManager::GenMetrix const& getMetrics() const { return m_metrics; }
    // The metrics at exactly this size, or none.
    FontManager::SizeMetrics const* getSizeMetrics(float size) const;
    // False, and nothing changed, when the size is present.
    bool addMetrics(float size, std::int32_t horizontalScale, std::int32_t verticalScale,
                    std::int32_t ascender, std::int32_t descender);
    // Created empty on first use.
    FM_VectorGlyph& operator[](unsigned short ch);

private:
    FontManager::FontStyle_ m_style;
    FontManager::GenMetrix m_metrics;
    std::map<unsigned short, std::unique_ptr<FM_VectorGlyph>> m_glyphs;
    std::map<float, FontManager::SizeMetrics> m_sizes;
};
