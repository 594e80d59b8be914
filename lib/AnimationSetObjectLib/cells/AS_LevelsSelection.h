#pragma once
// A set of visible levels, each with its range of frames, in the order they
// were added, and a cursor on one of them.

#include "AS_FramesSelection.h"

#include <vector>

class CPersistentStore;

class AS_LevelsSelection
{
public:
    int GetNumberOfLevels() const { return static_cast<int>(m_levels.size()); }
    bool IsLevelIncluded(int level) const;
    // A level already selected keeps its range.
    void AddLevel(int level, const AS_FramesSelection& frames);
    void AddLevel(int level) { AddLevel(level, AS_FramesSelection()); }
    void RemoveLevel(int level);
    void Clear();
    bool GotoLevel(int level);
    int GotoFirstLevel();
    int GotoNextLevel();
    int GetCurrentLevel() const;
    // The range of the current entry; an empty range when the cursor names
    // no entry.
    const AS_FramesSelection& GetFrames() const;
    // The smallest selected level above level, -1 when none.
    int GetNextLevel(int level) const;
    int GetMinLevel() const;
    int GetMaxLevel() const;
    int GetMinFrame() const;
    int GetMaxFrame() const;
    int GetRange() const;

    const std::vector<int>& GetLevels() const { return m_levels; }
    const std::vector<AS_FramesSelection>& GetRanges() const { return m_frames; }

    // The cursor takes no part in the comparison.
    friend bool operator==(const AS_LevelsSelection& a, const AS_LevelsSelection& b)
    {
        return a.m_levels == b.m_levels && a.m_frames == b.m_frames;
    }

    // The levels, the ranges, then the cursor. Reading refuses entries that
    // could not have been written: ranges not matching the levels, a level
    // named twice, a cursor beyond the entries.
    friend CPersistentStore& operator<<(CPersistentStore& store, const AS_LevelsSelection& selection);
    friend CPersistentStore& operator>>(CPersistentStore& store, AS_LevelsSelection& selection);

private:
    std::vector<int> m_levels;
    std::vector<AS_FramesSelection> m_frames;
    int m_cursor = -1;
};
