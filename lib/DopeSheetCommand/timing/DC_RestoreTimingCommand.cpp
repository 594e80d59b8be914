/*
 * Execute reads the old lengths, writes the new ones through SetTiming, and returns a command of
 * the same class with exposure -1 that lays the old ones out again. It also moves its own iterator
 * to the changed frames, and the reverse is built from that moved iterator.
 */
#include "DC_RestoreTimingCommand.h"

#include "AS_NamedCellLevelInterface.h"

DC_RestoreTimingCommand::DC_RestoreTimingCommand(CAnimationSetObj* project, bool notify, bool firstCellOnly,
                                                 int exposure, std::vector<int>& timings, int count,
                                                 const AS_CellIterator& iterator, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_firstCellOnly(firstCellOnly),
      m_exposure(exposure), m_timings(timings), m_count(count)
{
}

UT_Command* DC_RestoreTimingCommand::Execute()
{
    AS_NamedCellLevelInterface* level = m_iterator.GetNamedCellLevel();
    if (!level)
        return nullptr;
    const int top = m_iterator.GetTopFrame();
    if (top < 0)
        return nullptr;
    std::vector<int> saved;
    // Read before SetTiming changes the lengths and before the selection, which gives the bottom
    // frame, is moved.
    level->GetRangeTiming(top, m_firstCellOnly ? top : m_iterator.GetBottomFrame(), saved);

    int first = -1;
    int last = -1;
    if (m_exposure < 0) {
        int frame = top;
        bool firstCall = true;
        // Lengths 3, 2 and 4 from frame 10 are set at 10, 13 and 15. The first call gives the
        // start of the change and the last call its end.
        for (const int length : m_timings) {
            int from = -1;
            int to = -1;
            level->SetTiming(static_cast<unsigned>(frame), 1, length, from, to);
            if (firstCall)
                first = from;
            firstCall = false;
            last = to;
            frame += length;
        }
    } else {
        level->SetTiming(static_cast<unsigned>(top), m_count, m_exposure, first, last);
    }
    const int count = last - first;

    // last is one past the changed frames: first 10 and last 19 select 10 to 18. When SetTiming
    // leaves -1, the selection stays and nothing is announced.
    if (first != -1 && last != -1 && last != 0) {
        const AS_COVisIdx left = m_iterator.GetLeftIdx();
        m_iterator.SetSelection(first, left, last - 1, m_iterator.GetRightIdx());
        m_iterator.SetCurrentPos(m_iterator.GetCurrentFrame(), left);
        AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    }
    return new DC_RestoreTimingCommand(m_project, m_notify, false, -1, saved, count, m_iterator,
                                       GetSceneId());
}
