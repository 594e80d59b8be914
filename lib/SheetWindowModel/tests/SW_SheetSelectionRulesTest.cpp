// What the exposure sheet's menus ask of a selection: the rules answer from
// the cells and elements selected, never from the window, and an empty
// selection or a scene without cells leaves them on their safe side.

#include "SW_SheetSelectionRules.h"
#include "DC_TestScene.h"

namespace {

// The sheet's own columns, which the rules count in.
class SheetSelectionRules : public DC_TestScene
{
protected:
    // Selects a block from the first to the last column over the given frames, with the column
    // positions counted in the dope sheet's order; the overload below passes one element as both
    // ends.
    AS_CellIterator SheetCells(const AS_DopeSheetLevelObj& first, const AS_DopeSheetLevelObj& last, int from,
                               int to) const
    {
        return Cells(first, last, from, to, AS_COVisIdx::eDopeSheet);
    }
    AS_CellIterator SheetCells(const AS_DopeSheetLevelObj& level, int from, int to) const
    {
        return SheetCells(level, level, from, to);
    }
    // A new element of the scene, for a case of its own.
    Level& NewElement(const char* name)
    {
        // The element stays in the scene after its case, so later cases add theirs beside it.
        Level* level = Level::BuildLevel(UT_String(name), scene->GetNextLevelId());
        scene->AddLevel(level);
        return *level;
    }
};

TEST_F(SheetSelectionRules, the_cells_selected_decide_what_the_cell_items_may_do)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> cells;
        int from, to;
        // The drawing flag is about the selection's first frame alone, while withCells and empty
        // look at the whole selection and are opposites in each row.
        bool withCells, empty, drawing, oneCell;
    };
    // In the last row frames 1 and 2 hold an empty cell and b, so the selection has cells, yet
    // there is no drawing at frame 1. In the first row two frames are selected in an element with
    // no cells, which counts as empty.
    const std::vector<Case> cases{
        {"no cells at all", {}, 0, 1, false, true, false, false},
        {"an empty cell among drawings", {"a", "", "b"}, 1, 1, false, true, false, true},
        {"one drawing", {"a", "", "b"}, 0, 0, true, false, true, true},
        {"a drawing and an empty cell", {"a", "", "b"}, 1, 2, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level& level = NewElement(c.what);
        SetCells(level, c.cells);
        const AS_CellIterator cells = SheetCells(level, c.from, c.to);
        const SW_SheetSelectionRules rules(cells);
        EXPECT_EQ(rules.SelectionWithCells(), c.withCells);
        EXPECT_EQ(rules.IsEmpty(), c.empty);
        EXPECT_EQ(rules.HasDrawing(), c.drawing) << "at the current frame " << c.from;
        EXPECT_EQ(rules.OnlyOneCellSelected(), c.oneCell);
        EXPECT_TRUE(rules.SelectionIsEditable());
    }
}

TEST_F(SheetSelectionRules, a_vector_element_is_a_cell_element_that_can_be_cloned_and_deleted)
{
    // One frame of one column is enough here, because these answers depend on the kind of element.
    const AS_CellIterator atB = SheetCells(B(), 0, 0);
    const SW_SheetSelectionRules rules(atB);
    EXPECT_TRUE(rules.IsVectorColumn());
    EXPECT_TRUE(rules.IsCellLevelColumn());
    EXPECT_TRUE(rules.CanClone());
    EXPECT_TRUE(rules.CanDeleteCurrentElement());
    for (bool kind :
         {rules.IsBitmapColumn(), rules.IsMediaColumn(), rules.IsSoundColumn(), rules.IsLipSyncActive(),
          rules.IsLipSyncValid(), rules.CellContainsSound(), rules.CanExtendMedia()})
        EXPECT_FALSE(kind);
    EXPECT_TRUE(rules.GetSelectedSoundName().empty());
    // A, B, C and the camera a new scene starts with.
    EXPECT_EQ(rules.GetVisibleNumber(), 4);
    // Both counts include the camera: three elements and the camera give 4.
    EXPECT_EQ(rules.GetNumberOfElements(), 4);

    // Only the last column is the last element.
    std::vector<bool> last;
    // Each round puts the current position on frame 0 of one column and then makes it the
    // selection; in the opposite order the selection would be taken from the position before the
    // move.
    for (int column = 0; column < 4; ++column) {
        AS_CellIterator at(scene, scene->GetSPCompositionOrder());
        at.SetCurrentPos(0, AS_COVisIdx(AS_COVisIdx::eDopeSheet, column));
        at.SetSelectionToCurrentPos();
        last.push_back(SW_SheetSelectionRules(at).IsLastElement());
    }
    EXPECT_EQ(last, (std::vector<bool>{false, false, false, true}));

    // Without a scene nothing is allowed.
    const AS_CellIterator none;
    const SW_SheetSelectionRules nothing(none);
    EXPECT_EQ(nothing.GetVisibleNumber(), 0);
    EXPECT_FALSE(nothing.IsLastElement());
    EXPECT_FALSE(nothing.CanDeleteCurrentElement());
    EXPECT_FALSE(nothing.CanClone());
    EXPECT_FALSE(nothing.HasDrawing());
}

TEST_F(SheetSelectionRules, the_lock_item_knows_whether_the_selected_drawings_agree)
{
    struct Case
    {
        const char* what;
        std::vector<bool> locks;
        bool agree, locked;
    };
    // For the mixed row a and c are unlocked and b is locked, so the disagreement already lies
    // within the first column.
    const std::vector<Case> cases{
        {"all unlocked", {false, false}, true, false},
        {"all locked", {true, true}, true, true},
        {"mixed", {false, true}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level& first = NewElement("first");
        Level& second = NewElement("second");
        SetCells(first, {"a", "b"});
        // The second column ends in an empty cell, which has no drawing to lock and must not make
        // the selection disagree.
        SetCells(second, {"c", ""});
        first.GetDrawing(0u)->LockDrawing(c.locks[0]);
        first.GetDrawing(1u)->LockDrawing(c.locks[1]);
        second.GetDrawing(0u)->LockDrawing(c.locks[0]);
        // Starts as the opposite of the expected answer, so the check fails if the rule returns
        // without writing it. For the locked row it goes in false and must come out true.
        bool locked = !c.locked;
        const AS_CellIterator cells = SheetCells(first, second, 0, 1);
        EXPECT_EQ(SW_SheetSelectionRules(cells).CheckLockSelection(locked), c.agree);
        // When the drawings disagree there is no common lock state, so the value is left
        // unchecked.
        if (c.agree)
            EXPECT_EQ(locked, c.locked);
    }
    // Starts true, so the false expected below can only come from the rule writing it for an empty
    // selection.
    bool locked = true;
    const AS_CellIterator none;
    EXPECT_TRUE(SW_SheetSelectionRules(none).CheckLockSelection(locked)) << "nothing selected";
    EXPECT_FALSE(locked);
}

} // namespace
