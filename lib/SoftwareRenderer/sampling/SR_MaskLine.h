#pragma once
// One coverage mask per pixel of a row, with the range of pixels written
// since the last reset, so that resetting and walking cost only that range.

#include "SR_SamplingMask.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

// Where a span of a row's top line, from x = start to x = end, falls: its
// first and last pixel, the first sample column of the first pixel and the
// end column of the last (0 to 16). False for a span off the row.
struct SR_SpanColumns
{
    int first = 0;
    int last = 0;
    int start = 0;
    int end = 0;

    bool Set(float startX, float endX, int width)
    {
        if (endX <= 0.0f || startX >= float(width))
            return false;
        first = 0;
        if (startX <= 0.0f)
            startX = 0.0f;
        else
            first = static_cast<int>(startX);
        last = static_cast<int>(endX);
        if (last >= width) {
            last = width - 1;
            endX = float(width);
        }
        start = static_cast<int>((startX - float(first)) * 16.0f);
        end = static_cast<int>((endX - float(last)) * 16.0f);
        return true;
    }
    // In sample columns of the whole row, end excluded.
    int Begin() const { return first * 16 + start; }
    int End() const { return last * 16 + end; }
};

// Sample columns [begin, end) of a row.
struct SR_ColumnRange
{
    int begin;
    int end;
};

// Sample columns [begin, end) of a row of at most kMostColumns, stored in
// half the room: rows reading many of them wait less on memory.
struct SR_ShortColumnRange
{
    static constexpr int kMostColumns = 65535;
    std::uint16_t begin;
    std::uint16_t end;
};

// Pixels [first, last] of a row.
struct SR_PixelRun
{
    int first;
    int last;
};

// The full pixels of aliased coverage from spans that are the same in every
// sample row: a pixel is full when the spans (in any order, overlapping or
// not) hold at least 8 of its 16 columns. Sorts the ranges; full(a, b) gets
// the full pixels a to b in ascending order, touch(a, b) the pixels each
// united span reaches.
template <class Range, class Full, class Touch>
void SR_ThresholdColumns(std::span<Range> ranges, Full&& full, Touch&& touch)
{
    if (ranges.empty())
        return;
    // A row holds a few ranges, mostly in order already: sorting them by
    // insertion costs less than setting up the general sort.
    if (ranges.size() <= 16) {
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            Range const range = ranges[i];
            std::size_t j = i;
            for (; j > 0 && ranges[j - 1].begin > range.begin; --j)
                ranges[j] = ranges[j - 1];
            ranges[j] = range;
        }
    } else {
        std::sort(ranges.begin(), ranges.end(),
                  [](Range const& a, Range const& b) { return a.begin < b.begin; });
    }
    // Columns held so far by the pixel the last range ended in.
    int pixel = -1, held = 0;
    auto const flush = [&] {
        if (pixel >= 0 && held >= 8)
            full(pixel, pixel);
        pixel = -1;
        held = 0;
    };
    auto const hold = [&](int x, int columns) {
        if (x != pixel) {
            flush();
            pixel = x;
        }
        held += columns;
    };
    std::size_t i = 0;
    while (i < ranges.size()) {
        // United with every range it overlaps or touches.
        int const begin = ranges[i].begin;
        int end = ranges[i].end;
        for (++i; i < ranges.size() && int(ranges[i].begin) <= end; ++i)
            end = std::max(end, int(ranges[i].end));
        if (end <= begin)
            continue;
        int const first = begin >> 4, last = (end - 1) >> 4;
        touch(first, last);
        if (first == last) {
            hold(first, end - begin);
            continue;
        }
        // Later spans start in the last pixel or beyond: the first one is
        // settled.
        hold(first, 16 - (begin & 15));
        flush();
        if (first + 1 < last)
            full(first + 1, last - 1);
        hold(last, end - last * 16);
    }
    flush();
}

// The full pixels of SR_ThresholdColumns as ascending runs, appended.
void SR_ThresholdedRuns(std::span<SR_ColumnRange> ranges, std::vector<SR_PixelRun>& runs);
void SR_ThresholdedRuns(std::span<SR_ShortColumnRange> ranges, std::vector<SR_PixelRun>& runs);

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
    // Forgets the touched range, for a caller that has emptied its masks.
    void Untouch()
    {
        m_left = INT_MAX;
        m_right = -INT_MAX;
    }
    // Every touched mask thresholded at t.
    void Threshold(float t);
    // Unites other's touched masks into these.
    void Add(SR_MaskLine const& other);
    // Add, leaving other empty and untouched: the masks are emptied as they
    // are read, so that other's next reset has nothing to do.
    void Take(SR_MaskLine& other);
    // True when every touched mask is empty.
    bool IsBlank() const;
    // Aliased coverage straight from spans that are the same in every sample
    // row, as thresholding their masks at one half gives: a pixel is full
    // when the spans (in any order, overlapping or not) hold at least 8 of
    // its 16 columns, else empty. Sorts the ranges.
    void AddThresholded(std::vector<SR_ColumnRange>& ranges);

private:
    std::vector<SR_SamplingMask> m_masks;
    int m_row = 0;
    int m_left = INT_MAX;
    int m_right = -INT_MAX;
};
