#pragma once
// Per pixel of a row, the winding count of each of its 256 samples, for
// outlines that are covered by the nonzero rule: the pieces of one stroke,
// all turning the same way, so that where they overlap their counts add up
// instead of cancelling. Each edge piece adds its direction to the samples
// below it; the row's top line adds one to each sample column inside a span.
//
// A column's counts are kept as differences from the sample row above
// (row 15 is the top): adding to rows 0 .. n - 1 of a column is one counter
// change, and the counts come out of one sum down the rows when combined.
// Only the pixels an edge reached hold counters.

#include "SR_MaskLine.h"

#include <climits>
#include <cstdint>
#include <vector>

class SR_WindingLine
{
public:
    // A change of the top line's count at one sample column of the row
    // (pixel x 16 + column), from that column to the right.
    struct Step
    {
        int column;
        int delta;
    };

    explicit SR_WindingLine(int width = 0) { Resize(width); }

    void Resize(int width);
    int GetWidth() const { return m_width; }
    int GetRow() const { return m_row; }

    // Forgets the counters of the pixels changed since the last reset.
    void Reset(int row);
    // The row differences of pixel x, which counts as changed: adding delta
    // to sample rows 0 .. n - 1 (n from 1 to 16) of column k is
    // differences[(n - 1) * 16 + k] += delta. Counts are kept modulo 256, so
    // a row may hold at most 255 pieces.
    std::int8_t* Mark(int x)
    {
        int& slot = m_slot[static_cast<std::size_t>(x)];
        if (slot == 0) {
            if (m_pixels.size() == m_blocks.size())
                m_blocks.emplace_back();
            m_blocks[m_pixels.size()] = Block{};
            m_pixels.push_back(x);
            slot = static_cast<int>(m_pixels.size());
        }
        return &m_blocks[static_cast<std::size_t>(slot - 1)].rows[0][0];
    }
    static constexpr int kMostPieces = 255;
    bool Any() const { return !m_pixels.empty(); }

    // Every changed pixel's mask in line becomes the samples whose count,
    // with the top line's (steps sorted by column), is not zero. The pixels
    // are touched.
    void CombineInto(SR_MaskLine& line, Step const* steps, int stepCount);

private:
    struct alignas(16) Block
    {
        std::int8_t rows[16][16];
    };

    std::vector<int> m_slot; // per pixel: its block + 1, 0 for none
    std::vector<Block> m_blocks;
    std::vector<int> m_pixels; // the changed pixels, in the order of their blocks
    std::vector<int> m_order;
    int m_width = 0;
    int m_row = 0;
};
