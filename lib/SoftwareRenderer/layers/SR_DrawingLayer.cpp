/*
 * Shades a layer's outlines and fills with the help of a bit table that says which of them reach
 * each row. Prepare readies both kinds, numbers the outline containers from 0 and the fills after
 * them, and sets their bits; Shade then walks the set bits of the current row. Prepare must run
 * again after outlines or fills are added, as the table and the ordered list are made there.
 */
#include "SR_DrawingLayer.h"

#include "SR_BitMapCanvas.h"

#include <algorithm>

// The colour counts only when the key is new; later calls with that key return the existing
// container unchanged.
SR_PolyLineContainer& SR_DrawingLayer::GetOutlines(std::uint32_t key, SR_Colour const& colour)
{
    auto& container = m_outlines[key];
    if (!container)
        container = std::make_unique<SR_PolyLineContainer>(colour);
    return *container;
}

void SR_DrawingLayer::Shade(SR_Sampling& sampling)
{
    int const row = sampling.GetRow();
    // Rows outside the table, or a layer prepared without a canvas, fall through to the range
    // tests below.
    if (row >= 0 && row < m_itemRows) {
        std::uint64_t const* const words = m_rowItems.data() + std::size_t(row) * m_itemWords;
        // Rows come in order, every other layer's between them: the words of
        // the rows a line ahead are asked for now, so that they are at hand
        // then.
        __builtin_prefetch(words +
                           std::min(std::size_t(m_itemRows - row - 1), std::size_t(16)) * m_itemWords);
        std::size_t const outlines = m_outlineOrder.size();
        auto const& fills = m_fills.GetPrepared();
        // Takes the lowest set bit, then clears it, so items come in ascending number and outlines
        // precede fills. Bit 6 of word 1 is item 70; with 3 outlines that is fill 67.
        for (std::size_t w = 0; w < m_itemWords; ++w)
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                std::size_t const i = w * 64 + std::size_t(__builtin_ctzll(bits));
                if (i < outlines)
                    m_outlineOrder[i].outlines->Shade(sampling);
                else
                    fills[i - outlines].polygon->Shade(sampling);
            }
        return;
    }
    for (Outlines const& o : m_outlineOrder)
        if (row >= o.top && row <= o.bottom)
            o.outlines->Shade(sampling);
    m_fills.Shade(sampling);
}

void SR_DrawingLayer::Shade(SR_MaskLine& mask, SR_Sampling* sampling) const
{
    m_fills.Shade(mask, sampling);
}

void SR_DrawingLayer::Prepare(SR_BitMapCanvas* canvas, SR_Options const& options)
{
    int const width = canvas ? canvas->GetWidth() : 0;
    int const height = canvas ? canvas->GetHeight() : 0;
    m_fills.Prepare(height, width, options);
    m_outlineOrder.clear();
    for (auto const& [key, outlines] : m_outlines) {
        outlines->Prepare(height, width, options);
        m_outlineOrder.push_back({outlines->GetTop(), outlines->GetBottom(), outlines.get()});
    }
    auto const& fills = m_fills.GetPrepared();
    std::size_t const items = m_outlineOrder.size() + fills.size();
    m_itemRows = height;
    // Rounded up to whole words: 64 items take one word, 65 take two.
    m_itemWords = (items + 63) / 64;
    m_rowItems.assign(std::size_t(height) * m_itemWords, 0);
    // Top and bottom are both inclusive and are clamped to the canvas, so an item wholly outside
    // it sets no bit.
    auto const mark = [&](std::size_t i, int top, int bottom) {
        std::uint64_t* word = m_rowItems.data() + i / 64;
        std::uint64_t const bit = std::uint64_t(1) << (i % 64);
        for (int r = std::max(top, 0); r <= std::min(bottom, height - 1); ++r)
            word[std::size_t(r) * m_itemWords] |= bit;
    };
    for (std::size_t i = 0; i < m_outlineOrder.size(); ++i)
        mark(i, m_outlineOrder[i].top, m_outlineOrder[i].bottom);
    for (std::size_t i = 0; i < fills.size(); ++i)
        mark(m_outlineOrder.size() + i, fills[i].top, fills[i].bottom);
}
