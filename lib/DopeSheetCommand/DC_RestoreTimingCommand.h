#pragma once
// Sets the length of the exposure at the first cell of a selection. The
// reverse gives it back the length it had. The drawing tools use it to carry
// the last drawing's exposure up to the frame where a new one is drawn.

#include "AS_CellIterator.h"
#include "AS_LevelIds.h"
#include "UT_Command.h"

#include <vector>

class CAnimationSetObj;

class DC_RestoreTimingCommand : public UT_Command
{
public:
    // length: the new length of the exposure at the selection's top frame;
    // lengths: the exposure lengths it had (the first is what the reverse
    // sets back). announce and the flags ask for the timing change to be told.
    DC_RestoreTimingCommand(CAnimationSetObj* project, bool announce, bool wholeExposures, int length,
                            std::vector<int> lengths, bool keepSelection, AS_CellIterator selection,
                            AS_DopeSheetId scene);

    UT_Command* Execute() override;

private:
    CAnimationSetObj* m_project;
    bool m_announce;
    bool m_wholeExposures;
    int m_length;
    std::vector<int> m_lengths;
    bool m_keepSelection;
    AS_CellIterator m_selection;
    AS_DopeSheetId m_scene;
};
