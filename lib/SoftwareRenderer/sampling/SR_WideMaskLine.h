#pragma once
// Per pixel of a row, the parity of the edge pieces above each of its 256
// samples (16 rows x 16 columns, row 0 the lowest): the edges running
// through the row flip the samples below themselves. Only the parity
// matters to the even-odd rule. A column's flips are kept as differences
// from the sample row above (row 15 is the top): flipping rows 0 .. n - 1 of
// column k flips bit k of difference n - 1, one operation a sample column,
// and the parity comes out of one pass down the rows when combined. Only the
// pixels an edge reached are reset and combined.

#include "SR_MaskLine.h"
#include "SR_SamplingMask.h"

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

class SR_WideMaskLine
{
public:
    explicit SR_WideMaskLine(int width = 0) { Resize(width); }

    void Resize(int width);
    int GetWidth() const { return m_width; }
    int GetRow() const { return m_row; }
    int GetLeft() const { return m_left; }
    int GetRight() const { return m_right; }

    // Clears the parity of the pixels changed since the last reset.
    void Reset(int row);
    void Touch(int a, int b)
    {
        if (a < m_left)
            m_left = a;
        if (b > m_right)
            m_right = b;
    }
    // The row differences of pixel x, which counts as changed: flipping
    // sample rows 0 .. n - 1 (n from 1 to 16) of column k is
    // differences[n - 1] ^= 1 << k.
    std::uint16_t* Mark(int x)
    {
        std::size_t const i = static_cast<std::size_t>(x);
        if (!m_changed[i]) {
            m_changed[i] = 1;
            m_changedPixels.push_back(x);
        }
        return m_differences[i].data();
    }
    // The parity words of pixel x, in a coverage mask's layout.
    void Parity(int x, std::uint32_t* words) const;

    // Touches the range in line and folds the parity of every changed pixel
    // into its mask.
    void CombineInto(SR_MaskLine& line) const;

private:
    struct alignas(32) PixelDifferences : std::array<std::uint16_t, 16>
    {
    };

    std::vector<PixelDifferences> m_differences;
    std::vector<std::uint8_t> m_changed;
    std::vector<int> m_changedPixels;
    int m_width = 0;
    int m_row = 0;
    int m_left = 0;
    int m_right = -1;
};
