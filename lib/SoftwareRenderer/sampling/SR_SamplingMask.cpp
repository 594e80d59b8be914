/*
 * Combines and reshapes pixel masks, settling full and empty states first and touching the bit
 * words only for partial coverage. The words are stale while the state is full or empty, so they
 * are expanded or overwritten before bits are edited. Results aren't collapsed: a partial mask may
 * end with no bits set, so IsEmpty() alone doesn't prove that Area() is 0.
 */
#include "SR_SamplingMask.h"

#include "SR_DitherMasks.h"

void SR_SamplingMask::Intersect(SR_SamplingMask const& m)
{
    if (m_state == kEmpty || m.m_state == kFull)
        return;
    if (m_state == kFull || m.m_state == kEmpty) {
        *this = m;
        return;
    }
    for (int i = 0; i < kWords; ++i)
        m_bits[i] &= m.m_bits[i];
}

void SR_SamplingMask::ClipWith(SR_SamplingMask const& m)
{
    if (m_state == kEmpty || m.m_state == kEmpty)
        return;
    if (m.m_state == kFull) {
        m_state = kEmpty;
        return;
    }
    // m is partial here, but this mask may be full, and its stale words must be filled first.
    Expand();
    for (int i = 0; i < kWords; ++i)
        m_bits[i] &= ~m.m_bits[i];
}

void SR_SamplingMask::Threshold(float t)
{
    float const coverage = m_state == kFull ? 1.0f : (m_state == kEmpty ? 0.0f : Coverage());
    // Equality gives full: 128 samples are 0.5, which passes t = 0.5.
    m_state = t > coverage ? kEmpty : kFull;
}

void SR_SamplingMask::SetTransparancy(float alpha)
{
    if (alpha <= 0.0f) {
        m_state = kEmpty;
        return;
    }
    if (alpha >= 1.0f) {
        m_state = kFull;
        return;
    }
    Expand();
    // The early returns keep level within 0 to 255; alpha 0.5 gives 128.
    int const level = static_cast<int>(alpha * 256.0f);
    std::uint16_t const* pattern = SR_DitherMasks::Level(level);
    std::uint8_t const* order = SR_DitherMasks::Order(SR_DitherMasks::GetNewOrder());
    for (int i = 0; i < kWords; ++i)
        m_bits[i] &= std::uint32_t(pattern[order[2 * i]]) | (std::uint32_t(pattern[order[2 * i + 1]]) << 16);
}

void SR_SamplingMask::Invert()
{
    if (m_state == kFull)
        m_state = kEmpty;
    else if (m_state == kEmpty)
        m_state = kFull;
    else
        for (std::uint32_t& w : m_bits)
            w = ~w;
}

void SR_SamplingMask::SetLastColumn(int n)
{
    if (n <= 0) {
        m_state = kEmpty;
    } else if (n >= kSize) {
        m_state = kFull;
    } else {
        // For n = 3 the word is 0x00070007, columns 0 to 2 in both rows.
        SetAll(LastColumnMask(n));
        m_state = kPartial;
    }
}

void SR_SamplingMask::SetLastColumnRight(int n)
{
    if (n <= 0) {
        m_state = kFull;
    } else if (n >= kSize) {
        m_state = kEmpty;
    } else {
        SetAll(~LastColumnMask(n));
        m_state = kPartial;
    }
}

void SR_SamplingMask::AddLastColumnRight(int n)
{
    // An empty mask's words may be stale, so they are overwritten here rather than ORed into.
    if (m_state == kEmpty) {
        SetLastColumnRight(n);
        return;
    }
    if (n <= 0) {
        m_state = kFull;
        return;
    }
    if (n >= kSize || m_state == kFull)
        return;
    std::uint32_t const right = ~LastColumnMask(n);
    for (std::uint32_t& w : m_bits)
        w |= right;
}

void SR_SamplingMask::ClearLastColumnRight(int n)
{
    if (n <= 0) {
        m_state = kEmpty;
        return;
    }
    if (n >= kSize || m_state == kEmpty)
        return;
    Expand();
    std::uint32_t const left = LastColumnMask(n);
    for (std::uint32_t& w : m_bits)
        w &= left;
}
