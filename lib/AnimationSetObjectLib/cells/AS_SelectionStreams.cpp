// Stream forms of the cell and selection values: commands keep them in their
// undo records.

#include "AS_LevelsSelection.h"
#include "CPersistentStore.h"
#include "CSelection.h"

#include <set>

CPersistentStore& operator<<(CPersistentStore& store, const CSelection& cell)
{
    return store << cell.frame << cell.index << static_cast<int>(cell.group);
}

CPersistentStore& operator>>(CPersistentStore& store, CSelection& cell)
{
    // The values go into locals first and reach the cell only after the group check, so a rejected
    // record leaves the cell as it was.
    int frame = 0;
    int index = 0;
    int group = 0;
    store >> frame >> index >> group;
    // An int can hold numbers outside the enumeration, so the range is checked before the cast.
    if (group < AS_COVisIdx::eScene || group > AS_COVisIdx::eDopeSheet)
        store.ThrowUnexpectedData();
    cell.frame = frame;
    cell.index = index;
    cell.group = static_cast<AS_COVisIdx::eVisGroup>(group);
    return store;
}

CPersistentStore& operator<<(CPersistentStore& store, const AS_FramesSelection& frames)
{
    return store << frames.start << frames.length;
}

CPersistentStore& operator>>(CPersistentStore& store, AS_FramesSelection& frames)
{
    return store >> frames.start >> frames.length;
}

CPersistentStore& operator<<(CPersistentStore& store, const AS_LevelsSelection& selection)
{
    return store << selection.m_levels << selection.m_frames << selection.m_cursor;
}

CPersistentStore& operator>>(CPersistentStore& store, AS_LevelsSelection& selection)
{
    std::vector<int> levels;
    std::vector<AS_FramesSelection> frames;
    int cursor = -1;
    store >> levels >> frames >> cursor;
    const std::set<int> distinct(levels.begin(), levels.end());
    // There must be one frame range for each level, so the counts have to match. The set drops
    // repeats: levels 4, 7, 4 leave two distinct values against three read, and the record is
    // refused. The cursor may run from -1 up to and including the level count, so two levels allow
    // -1 to 2.
    if (frames.size() != levels.size() || distinct.size() != levels.size() || cursor < -1 ||
        cursor > static_cast<int>(levels.size()))
        store.ThrowUnexpectedData();
    selection.m_levels = std::move(levels);
    selection.m_frames = std::move(frames);
    selection.m_cursor = cursor;
    return store;
}
