/*
 * Keeps a row's bar, exposure and per-frame symbols consistent as the bar moves or changes length.
 * Both the constructor and SetNumberOfFrames go through Resize, which keeps the two symbol vectors
 * exactly as long as the bar, so the accessors need only check an index against m_numberOfFrames.
 */
#include "TL_Track.h"

#include <algorithm>

unsigned long TL_Track::ms_defaultBackgroundColor = 0x00FFFFFF;

TL_Track::TL_Track(int start, int count, unsigned long barColor, bool hasBackground, unsigned long background)
    : m_startFrame(start), m_exposureStartFrame(start), m_barColor(barColor),
      m_hasBackgroundColor(hasBackground), m_backgroundColor(background)
{
    Resize(count);
    // Copied after Resize so that the exposure gets the clamped length: a count of -3 gives 0 for
    // both.
    m_exposureNumberOfFrames = m_numberOfFrames;
}

void TL_Track::Resize(int count)
{
    // A negative length is no bar at all: the slots always match the length.
    m_numberOfFrames = std::max(count, 0);
    // Every slot is reset, even when the length stays the same; the symbols themselves are not
    // deleted.
    m_frameSymbols.assign(static_cast<size_t>(m_numberOfFrames), nullptr);
    m_exposureSymbols.assign(static_cast<size_t>(m_numberOfFrames), nullptr);
    m_backgroundBoxes.clear();
}

void TL_Track::SetStartFrame(int start, bool alsoExposure)
{
    // Symbols stay in place, since their slots count from the bar's start.
    m_startFrame = start;
    if (alsoExposure)
        m_exposureStartFrame = start;
}

void TL_Track::SetNumberOfFrames(int count, bool alsoExposure)
{
    Resize(count);
    if (alsoExposure)
        m_exposureNumberOfFrames = m_numberOfFrames;
}

void TL_Track::SetFrameSymbol(int i, TL_FrameSymbol* symbol)
{
    if (i >= 0 && i < m_numberOfFrames)
        m_frameSymbols[static_cast<size_t>(i)] = symbol;
}

TL_FrameSymbol* TL_Track::GetFrameSymbol(int i) const
{
    return i >= 0 && i < m_numberOfFrames ? m_frameSymbols[static_cast<size_t>(i)] : nullptr;
}

void TL_Track::SetExposureSymbol(int i, TL_ExposureSymbol* symbol)
{
    if (i >= 0 && i < m_numberOfFrames)
        m_exposureSymbols[static_cast<size_t>(i)] = symbol;
}

TL_ExposureSymbol* TL_Track::GetExposureSymbol(int i) const
{
    return i >= 0 && i < m_numberOfFrames ? m_exposureSymbols[static_cast<size_t>(i)] : nullptr;
}

void TL_Track::SetBackgroundColor(unsigned long color)
{
    m_backgroundColor = color;
    m_hasBackgroundColor = true;
}

unsigned long TL_Track::GetBackgroundColor() const
{
    // The default is shared by all tracks and read at each call, so changing it reaches every
    // track without a colour of its own.
    return m_hasBackgroundColor ? m_backgroundColor : ms_defaultBackgroundColor;
}
