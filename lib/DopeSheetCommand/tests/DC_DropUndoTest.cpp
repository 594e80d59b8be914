// Drops made through the drag-and-drop library with this library's undo
// steps: undone, the scene saves as it was.

#include "AS_SPCompositionOrder.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DC_ElementsVisibleCommand.h"
#include "DC_TestScene.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragLevelDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragMode.h"
#include "DD_DropMode.h"
#include "UT_Command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class DropUndo : public DC_TestScene
{
protected:
    // The scene as a save writes it (removed elements are dropped then),
    // but for the last level id it gave out: ids of removed elements are
    // never given again, so that a redo finds them.
    std::vector<unsigned char> Saved() const
    {
        DB_MemFile memory;
        CPersistentStore store(&memory, false);
        scene->Store(store);
        std::vector<unsigned char> bytes(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
        // The last level id, before the current camera's id at the end.
        bytes.erase(bytes.end() - 8, bytes.end() - 4);
        return bytes;
    }
};

TEST_F(DropUndo, cells_dropped_as_new_elements_then_undone_save_as_before)
{
    SetCells(A(), {"1", "2"});
    SetCells(B(), {"x"});
    AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
    const std::vector<unsigned char> before = Saved();
    const int count = scene->GetNumberOfLevel();
    const DD_CellItrDragAdapter drag(*scene, order, {Column(A()), Column(B())}, 0, 1, DD_DragMode());
    for (const bool asChild : {false, true}) {
        SCOPED_TRACE(asChild ? "under C" : "beside C");
        std::unique_ptr<UT_Command> reverse =
            drag.DropToDopsheetObject(*scene, order, DD_DropMode::GetClipBoardDefault(), true, Column(C()), 1,
                                      asChild, &project, false, true);
        ASSERT_TRUE(reverse);
        EXPECT_EQ(scene->GetNumberOfLevel(), count + 2);
        ASSERT_NE(Saved(), before);
        delete reverse->Execute();
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(scene->GetNumberOfLevel(), count);
    }
}

// Each target takes the scene visibility of its own dragged element (not
// only the first target, nor the last dragged flag), and the undo puts
// every flag back with the cells.
TEST_F(DropUndo, each_target_of_a_drop_into_elements_takes_its_own_elements_visibility_and_undo_restores_it)
{
    SetCells(A(), {"1", "2"});
    SetCells(B(), {"x"});
    SetCells(C(), {"c"});
    AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
    // The scene's cells, drawings and visibility flags. Not its bytes: the
    // drawing ids a drop gave out are not given again after its undo, so
    // that a redo finds its drawings.
    const auto state = [&] {
        std::vector<std::vector<std::string>> all;
        for (const Level* level : {&A(), &B(), &C()}) {
            all.push_back(Shown(*level));
            all.push_back(Drawings(*level));
            all.push_back(
                {order.IsSceneVisible(order.GetIdxFromLevelId(level->GetLevelId())) ? "shown" : "hidden"});
        }
        return all;
    };
    const auto visible = [&](const Level& level) {
        return order.IsSceneVisible(order.GetIdxFromLevelId(level.GetLevelId()));
    };
    order.SetSceneVisible(order.GetIdxFromLevelId(B().GetLevelId()), false);
    const DD_CellItrDragAdapter drag(*scene, order, {Column(A()), Column(B())}, 0, 1, DD_DragMode());
    const auto before = state();

    hub.records.clear();
    std::unique_ptr<UT_Command> reverse =
        drag.DropToDopsheetObject(*scene, order, DD_DropMode::GetClipBoardDefault(), false, Column(B()), 3,
                                  false, &project, false, true);
    ASSERT_TRUE(reverse);
    // The dragged A and B land on B and the next row, A.
    EXPECT_TRUE(visible(B())) << "B takes A's flag";
    EXPECT_FALSE(visible(A())) << "A takes B's flag";
    EXPECT_TRUE(visible(C()));
    const std::vector<int> kinds = hub.Kinds();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), AS_DopeSheetUpdateData::eLevelShownOrHidden),
              kinds.end());
    const auto dropped = state();

    std::unique_ptr<UT_Command> redo(reverse->Execute());
    EXPECT_EQ(state(), before);
    ASSERT_TRUE(redo);
    std::unique_ptr<UT_Command> undo(redo->Execute());
    EXPECT_EQ(state(), dropped);
    ASSERT_TRUE(undo);
    delete undo->Execute();
    EXPECT_EQ(state(), before);
}

// A drop past an element's last cell first lengthens the exposure of its
// last drawing up to the drop, in the same undo step; without the option,
// or at the cell after the last, no exposure is added.
TEST_F(DropUndo, a_drop_past_the_last_cell_extends_the_last_drawing_up_to_it_and_undo_takes_both_back)
{
    struct Case
    {
        const char* what;
        bool autoExtend;
        int frame;
        std::vector<std::string> dropped;
    };
    const Case cases[] = {
        {"extended from frame 6 to 9", true, 10, {"1", "2", "2", "2", "2", "3", "3", "3", "3", "3", "x"}},
        {"nothing to extend at the next cell", true, 6, {"1", "2", "2", "2", "2", "3", "x"}},
        {"no extension asked", false, 10, {"1", "2", "2", "2", "2", "3", "", "", "", "", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCells(A(), {"1", "2", "2", "2", "2", "3"});
        SetCells(B(), {"x"});
        AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
        const std::vector<std::string> before = Shown(A());
        const DD_CellItrDragAdapter drag(*scene, order, {Column(B())}, 0, 0, DD_DragMode());
        DD_DropMode options = DD_DropMode::GetClipBoardDefault();
        options.m_drawingTiming = true;
        options.m_autoExtendExposure = c.autoExtend;
        std::unique_ptr<UT_Command> reverse = drag.DropToDopsheetObject(
            *scene, order, options, false, Column(A()), c.frame, false, &project, false, true);
        ASSERT_TRUE(reverse);
        EXPECT_EQ(Shown(A()), c.dropped);
        std::unique_ptr<UT_Command> redo(reverse->Execute());
        EXPECT_EQ(Shown(A()), before);
        ASSERT_TRUE(redo);
        std::unique_ptr<UT_Command> undo(redo->Execute());
        EXPECT_EQ(Shown(A()), c.dropped) << "redone";
        ASSERT_TRUE(undo);
        delete undo->Execute();
        EXPECT_EQ(Shown(A()), before);
    }
}

// The step finds its elements by id and leaves out those gone.
TEST_F(DropUndo, the_visibility_step_names_elements_by_id_and_skips_those_gone)
{
    AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
    DC_ElementsVisibleCommand hide(&project, true,
                                   {{B().GetLevelId(), false}, {DopeSheetLevelId(999), false}}, SceneId());
    std::unique_ptr<UT_Command> show(hide.Execute());
    ASSERT_TRUE(show);
    EXPECT_FALSE(order.IsSceneVisible(order.GetIdxFromLevelId(B().GetLevelId())));
    // The order changes under the step: it still finds B.
    order.ReorderLevel(order.GetIdxFromLevelId(B().GetLevelId()), order.GetIdxFromLevelId(A().GetLevelId()),
                       true);
    delete show->Execute();
    EXPECT_TRUE(order.IsSceneVisible(order.GetIdxFromLevelId(B().GetLevelId())));
    EXPECT_TRUE(order.IsSceneVisible(order.GetIdxFromLevelId(A().GetLevelId())));
    // Nothing of the scene named: no step and no reverse.
    DC_ElementsVisibleCommand none(&project, true, {{DopeSheetLevelId(999), true}}, SceneId());
    EXPECT_EQ(none.Execute(), nullptr);
}

} // namespace
