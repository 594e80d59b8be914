/*
 * Keeps the selected levels and their frame ranges in two parallel vectors: entry i of one belongs
 * to entry i of the other, so adding and removing must touch both. A cursor indexes the pair,
 * moved by the Goto methods and read by GetCurrentLevel and GetFrames. Entries stay in the order
 * they were added, which is why the minimum, maximum and next-level queries scan them all.
 */
#include "AS_LevelsSelection.h"

#include <algorithm>

bool AS_LevelsSelection::IsLevelIncluded(int level) const
{
    return std::find(m_levels.begin(), m_levels.end(), level) != m_levels.end();
}

void AS_LevelsSelection::AddLevel(int level, const AS_FramesSelection& frames)
{
    if (IsLevelIncluded(level))
        return;
    m_levels.push_back(level);
    m_frames.push_back(frames);
}

void AS_LevelsSelection::RemoveLevel(int level)
{
    const auto it = std::find(m_levels.begin(), m_levels.end(), level);
    if (it == m_levels.end())
        return;
    const int entry = static_cast<int>(it - m_levels.begin());
    m_levels.erase(it);
    m_frames.erase(m_frames.begin() + entry);
    // Keeps the cursor on the same level when an earlier entry goes: with levels 3, 5, 8 and the
    // cursor at 2, removing 5 moves it to 1, still level 8. Removing the current entry steps back
    // one, or stays at 0.
    if (m_cursor == entry)
        m_cursor = std::max(entry - 1, 0);
    else if (m_cursor > entry)
        --m_cursor;
    if (m_levels.empty())
        m_cursor = -1;
}

void AS_LevelsSelection::Clear()
{
    m_levels.clear();
    m_frames.clear();
    m_cursor = -1;
}

bool AS_LevelsSelection::GotoLevel(int level)
{
    // A level not found leaves the cursor one past the last entry, so GetCurrentLevel then answers
    // -1 and GetFrames an empty range.
    const auto it = std::find(m_levels.begin(), m_levels.end(), level);
    m_cursor = static_cast<int>(it - m_levels.begin());
    return it != m_levels.end();
}

int AS_LevelsSelection::GotoFirstLevel()
{
    m_cursor = m_levels.empty() ? -1 : 0;
    return m_levels.empty() ? -1 : m_levels.front();
}

int AS_LevelsSelection::GotoNextLevel()
{
    ++m_cursor;
    return m_cursor >= 0 && m_cursor < GetNumberOfLevels() ? m_levels[m_cursor] : -1;
}

int AS_LevelsSelection::GetCurrentLevel() const
{
    // An unset cursor reads as the first entry here, whereas GetFrames answers an empty range for
    // it; call GotoFirstLevel before reading frames.
    if (m_cursor == -1)
        return m_levels.empty() ? -1 : m_levels.front();
    return m_cursor >= 0 && m_cursor < GetNumberOfLevels() ? m_levels[m_cursor] : -1;
}

const AS_FramesSelection& AS_LevelsSelection::GetFrames() const
{
    static const AS_FramesSelection none;
    return m_cursor >= 0 && m_cursor < GetNumberOfLevels() ? m_frames[m_cursor] : none;
}

int AS_LevelsSelection::GetNextLevel(int level) const
{
    // Goes by level number, not by entry order or cursor: with 7, 2, 5 selected, the level after 2
    // is 5.
    int next = -1;
    for (int entry : m_levels)
        if (entry > level && (next == -1 || entry < next))
            next = entry;
    return next;
}

int AS_LevelsSelection::GetMinLevel() const
{
    return m_levels.empty() ? -1 : *std::min_element(m_levels.begin(), m_levels.end());
}

int AS_LevelsSelection::GetMaxLevel() const
{
    return m_levels.empty() ? -1 : *std::max_element(m_levels.begin(), m_levels.end());
}

int AS_LevelsSelection::GetMinFrame() const
{
    int frame = -1;
    for (const AS_FramesSelection& range : m_frames)
        frame = frame == -1 ? range.GetMinFrame() : std::min(frame, range.GetMinFrame());
    return frame;
}

int AS_LevelsSelection::GetMaxFrame() const
{
    // A default range, start 0 and length 0, ends at -1 and so never raises the result.
    int frame = -1;
    for (const AS_FramesSelection& range : m_frames)
        frame = std::max(frame, range.GetMaxFrame());
    return m_frames.empty() ? -1 : frame;
}

int AS_LevelsSelection::GetRange() const
{
    // Sums cells, not distinct frames: two levels over frames 0 to 4 give 10.
    int total = 0;
    for (const AS_FramesSelection& range : m_frames)
        total += range.length;
    return total;
}
