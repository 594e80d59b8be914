#pragma once
// Sets exposure lengths at the top of a selection. With a length of 0 or
// more, count exposures from the top frame take that length; with -1, the
// stored lengths are laid out one after the other from the top frame (the
// undo of a change). The iterator then selects the frames that changed. The
// reverse gives the lengths back that were there before. The drawing tools
// use it to carry the last drawing's exposure up to a new drawing's frame.

#include "DC_IteratorCommand.h"

#include <vector>

class DC_RestoreTimingCommand : public DC_IteratorCommand
{
public:
    // firstCellOnly: the reverse keeps the length of the top frame's
    // exposure only, else those of every exposure met down to the bottom.
    DC_RestoreTimingCommand(CAnimationSetObj* project, bool notify, bool firstCellOnly, int exposure,
                            std::vector<int>& timings, int count, const AS_CellIterator& iterator,
                            const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    unsigned int GetSize() override { return 100 + static_cast<unsigned>(m_timings.size() * sizeof(int)); }

private:
    bool m_firstCellOnly;
    int m_exposure;
    std::vector<int> m_timings;
    int m_count;
};
