#pragma once
// One coverage mask per pixel of a row, with the range of pixels written
// since the last reset, so that resetting and walking cost only that range.

#include "SR_SamplingMask.h"

#include <climits>
#include <vector>

class SR_MaskLine
{
public:
    explicit SR_MaskLine(int width = 0) : m_masks(static_cast<std::size_t>(width > 0 ? width : 0)) {}

    int GetWidth() const { return static_cast<int>(m_masks.size()); }
    // Empties everything, for a new width.
    void Resize(int width);
    int GetRow() const { return m_row; }
    int GetLeft() const { return m_left; }
    int GetRight() const { return m_right; }
    bool IsTouched() const { return m_left <= m_right; }

    SR_SamplingMask& operator[](int x) { return m_masks[static_cast<std::size_t>(x)]; }
    SR_SamplingMask const& operator[](int x) const { return m_masks[static_cast<std::size_t>(x)]; }

    // Empties the touched masks and the range, for row.
    void Reset(int row);
    void Touch(int a, int b)
    {
        if (a < m_left)
            m_left = a;
        if (b > m_right)
            m_right = b;
    }
    // Every touched mask thresholded at t.
    void Threshold(float t);
    // Unites other's touched masks into these.
    void Add(SR_MaskLine const& other);
    // True when every touched mask is empty.
    bool IsBlank() const;

private:
    std::vector<SR_SamplingMask> m_masks;
    int m_row = 0;
    int m_left = INT_MAX;
    int m_right = -INT_MAX;
};
