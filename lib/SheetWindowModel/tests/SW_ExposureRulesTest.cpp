// When the timeline's cycle, exposure and blank-frame items apply: on the
// cells of a vector element (named cells) by what the cells hold, and never
// without an element.

#include "SW_ExposureRules.h"
#include "DC_TestScene.h"

namespace {

using ExposureRules = DC_TestScene;

TEST_F(ExposureRules, the_cells_decide_which_exposure_items_apply)
{
    struct Case
    {
        const char* what;
        int from, to;
        bool cycle, editExposure, insertBlank, removeBlank;
    };
    // A shows a, an empty cell, then b.
    const std::vector<Case> cases{
        {"a drawing", 0, 0, true, true, true, false},
        {"the empty cell", 1, 1, true, false, true, true},
        {"a drawing and the empty cell", 0, 1, true, true, false, false},
        {"past the last cell", 5, 5, true, false, false, true},
    };
    SetCells(A(), {"a", "", "b"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AS_CellIterator cells = Cells(A(), c.from, c.to);
        const SW_ExposureRules rules(cells);
        EXPECT_EQ(rules.CanCreateCycle(), c.cycle);
        EXPECT_EQ(rules.CanEditExposure(), c.editExposure);
        EXPECT_EQ(rules.CanInsertBlankFrame(), c.insertBlank);
        EXPECT_EQ(rules.CanRemoveBlankFrame(), c.removeBlank);
    }

    const AS_CellIterator none;
    const SW_ExposureRules nothing(none);
    for (bool rule : {nothing.CanCreateCycle(), nothing.CanEditExposure(), nothing.CanInsertBlankFrame(),
                      nothing.CanRemoveBlankFrame()})
        EXPECT_FALSE(rule);
}

} // namespace
