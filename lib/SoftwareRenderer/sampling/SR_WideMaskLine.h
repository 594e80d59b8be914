#pragma once
// Per pixel of a row, 256 signed counters (16 rows x 16 columns, row 0 the
// lowest; each sample row's counters lie together so that a row folds into
// its mask bits at once) that the edges running through the row change below
// themselves. Only the pixels an edge reached are reset and combined.

#include "SR_MaskLine.h"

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

    // Zeroes the counters of the pixels changed since the last reset.
    void Reset(int row);
    void Touch(int a, int b)
    {
        if (a < m_left)
            m_left = a;
        if (b > m_right)
            m_right = b;
    }
    // Changes the counters of rows 0 .. n - 1 in one column of pixel x.
    void AddColumn(int x, int column, int n, int delta)
    {
        std::size_t const base = static_cast<std::size_t>(x) * 256;
        if (!m_changed[static_cast<std::size_t>(x)]) {
            m_changed[static_cast<std::size_t>(x)] = 1;
            m_changedPixels.push_back(x);
        }
        std::int8_t* counters = &m_counters[base + static_cast<std::size_t>(column)];
        for (int r = 0; r < n; ++r)
            counters[r * 16] = static_cast<std::int8_t>(counters[r * 16] + delta);
    }
    std::int8_t const* Counters(int x) const { return &m_counters[static_cast<std::size_t>(x) * 256]; }

    // Touches the range in line and folds the counters of every changed pixel
    // into its mask.
    void CombineInto(SR_MaskLine& line) const;

private:
    std::vector<std::int8_t> m_counters;
    std::vector<std::uint8_t> m_changed;
    std::vector<int> m_changedPixels;
    int m_width = 0;
    int m_row = 0;
    int m_left = 0;
    int m_right = -1;
};
