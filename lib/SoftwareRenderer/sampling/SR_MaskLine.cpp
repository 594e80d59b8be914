#include "SR_MaskLine.h"

#include <algorithm>

void SR_MaskLine::Resize(int width)
{
    m_masks.assign(static_cast<std::size_t>(width > 0 ? width : 0), SR_SamplingMask());
    m_left = INT_MAX;
    m_right = -INT_MAX;
}

void SR_MaskLine::Reset(int row)
{
    for (int x = m_left; x <= m_right; ++x)
        m_masks[static_cast<std::size_t>(x)].SetEmpty();
    m_left = INT_MAX;
    m_right = -INT_MAX;
    m_row = row;
}

void SR_MaskLine::Threshold(float t)
{
    for (int x = m_left; x <= m_right; ++x)
        m_masks[static_cast<std::size_t>(x)].Threshold(t);
}

void SR_MaskLine::Add(SR_MaskLine const& other)
{
    for (int x = other.m_left; x <= other.m_right; ++x)
        m_masks[static_cast<std::size_t>(x)].Add(other.m_masks[static_cast<std::size_t>(x)]);
    if (other.IsTouched())
        Touch(other.m_left, other.m_right);
}

bool SR_MaskLine::IsBlank() const
{
    for (int x = m_left; x <= m_right; ++x)
        if (!m_masks[static_cast<std::size_t>(x)].IsEmpty())
            return false;
    return true;
}

void SR_MaskLine::AddThresholded(std::vector<SR_ColumnRange>& ranges)
{
    if (ranges.empty())
        return;
    std::sort(ranges.begin(), ranges.end(),
              [](SR_ColumnRange const& a, SR_ColumnRange const& b) { return a.begin < b.begin; });
    // Columns held so far by the pixel the last range ended in.
    int pixel = -1, held = 0;
    auto const hold = [&](int x, int columns) {
        if (x != pixel) {
            if (pixel >= 0 && held >= 8)
                m_masks[static_cast<std::size_t>(pixel)].SetFull();
            pixel = x;
            held = 0;
        }
        held += columns;
    };
    std::size_t i = 0;
    while (i < ranges.size()) {
        // United with every range it overlaps or touches.
        int const begin = ranges[i].begin;
        int end = ranges[i].end;
        for (++i; i < ranges.size() && ranges[i].begin <= end; ++i)
            end = std::max(end, ranges[i].end);
        if (end <= begin)
            continue;
        int const first = begin >> 4, last = (end - 1) >> 4;
        Touch(first, last);
        if (first == last) {
            hold(first, end - begin);
            continue;
        }
        hold(first, 16 - (begin & 15));
        for (int x = first + 1; x < last; ++x)
            m_masks[static_cast<std::size_t>(x)].SetFull();
        hold(last, end - last * 16);
    }
    if (pixel >= 0 && held >= 8)
        m_masks[static_cast<std::size_t>(pixel)].SetFull();
}
