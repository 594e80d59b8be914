/*
 * Keeps a row of sample masks together with the range of pixels touched, and empties, thresholds
 * or unites masks only within that range. Masks outside m_left to m_right have to be empty, so
 * writes must be matched by a Touch. An untouched line has m_left above m_right, which makes the
 * loops run zero times.
 */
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

// Each mask is emptied once it has been added, so other ends up as after a Reset, except that its
// row is kept. It must not be this same line, and its touched range has to fit within this one.
void SR_MaskLine::Take(SR_MaskLine& other)
{
    if (!other.IsTouched())
        return;
    for (int x = other.m_left; x <= other.m_right; ++x) {
        SR_SamplingMask& mask = other.m_masks[static_cast<std::size_t>(x)];
        m_masks[static_cast<std::size_t>(x)].Add(mask);
        mask.SetEmpty();
    }
    Touch(other.m_left, other.m_right);
    other.m_left = INT_MAX;
    other.m_right = -INT_MAX;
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
    SR_ThresholdColumns(
        std::span<SR_ColumnRange>(ranges),
        [this](int a, int b) {
            for (int x = a; x <= b; ++x)
                m_masks[static_cast<std::size_t>(x)].SetFull();
        },
        [this](int a, int b) { Touch(a, b); });
}

namespace {

template <class Range> void SR_AppendThresholdedRuns(std::span<Range> ranges, std::vector<SR_PixelRun>& runs)
{
    SR_ThresholdColumns(
        ranges,
        [&runs](int a, int b) {
            // Joins a stretch that starts right after the last run: 3 to 5 followed by 6 to 8
            // becomes 3 to 8. Callers empty runs first, or a run left from before could be
            // extended.
            if (!runs.empty() && runs.back().last + 1 == a)
                runs.back().last = b;
            else
                runs.push_back({a, b});
        },
        [](int, int) {});
}

} // namespace

void SR_ThresholdedRuns(std::span<SR_ColumnRange> ranges, std::vector<SR_PixelRun>& runs)
{
    SR_AppendThresholdedRuns(ranges, runs);
}

void SR_ThresholdedRuns(std::span<SR_ShortColumnRange> ranges, std::vector<SR_PixelRun>& runs)
{
    SR_AppendThresholdedRuns(ranges, runs);
}
