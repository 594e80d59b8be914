// Exposures restored, extended (with the question asked through the link),
// lengthened and shortened, and cells cycled, with undo.

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "DC_AddRemoveExposure.h"
#include "DC_CycleCommand.h"
#include "DC_ExtendExposureLink.h"
#include "DC_ExtendLevels.h"
#include "DC_RestoreTimingCommand.h"
#include "DC_TestScene.h"

#include <memory>

namespace {

using Strings = std::vector<std::string>;
using TimingCommands = DC_TestScene;

// Answers the extend question as told and keeps what it was asked.
class FakeAsker : public DC_ExtendExposureLink
{
public:
    // The answer is written even when accept is false, so a caller has to go by the returned value
    // and not by chosen.
    bool AskExtendExposure(int start, int shown, int& chosen) override
    {
        asked.push_back({start, shown});
        chosen = answer;
        return accept;
    }
    bool accept = true;
    int answer = 0;
    // One pair per call, the start frame and then the frame number as shown, so a test can check
    // both how often it was asked and about what.
    std::vector<std::pair<int, int>> asked;
};

TEST_F(TimingCommands, restoring_a_list_lays_exposures_out_from_the_top_and_selects_them)
{
    // Ten empty cells put "a" at frame 10, which shows that the exposures are laid out from the
    // selection's top and not from frame 0.
    Strings cells(10, "");
    for (const char* name : {"a", "b", "c", "d"})
        cells.push_back(name);
    SetCells(A(), cells);
    // Three timings for four selected cells: "a" takes 10 to 12, "b" 13 and "c" 14 to 17, while
    // "d" has no timing of its own and just moves from 13 to 18.
    std::vector<int> timings{3, 1, 4};
    DC_RestoreTimingCommand restore(&project, true, false, -1, timings, 0, Cells(A(), 10, 13), SceneId());
    std::unique_ptr<UT_Command> reverse(restore.Execute());
    ASSERT_TRUE(reverse);
    EXPECT_EQ(Shown(A()),
              (Strings{"", "", "", "", "", "", "", "", "", "", "a", "a", "a", "b", "c", "c", "c", "c", "d"}));
    ASSERT_EQ(hub.Kinds(), (std::vector<int>{AS_DopeSheetUpdateData::eTimingChanged}));

    // The reverse selects frames 10 .. 17 and puts back one frame each.
    auto* back = dynamic_cast<DC_RestoreTimingCommand*>(reverse.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetIterator().GetTopFrame(), 10);
    // 3 + 1 + 4 = 8 frames now stand where three cells were, so the bottom is 10 + 8 - 1 = 17.
    EXPECT_EQ(back->GetIterator().GetBottomFrame(), 17);
    std::unique_ptr<UT_Command> again(reverse->Execute());
    EXPECT_EQ(Shown(A()), cells);
    ASSERT_TRUE(again);
}

TEST_F(TimingCommands, a_restore_that_changes_nothing_keeps_the_selection_and_is_silent_but_reverses)
{
    std::vector<int> timings{2};
    // Beyond the cells: SetTiming changes nothing (first and last -1).
    SetCells(A(), {"a"});
    // The selection 5 to 6 lies past A's single cell at frame 0. A reverse must come back all the
    // same, with its selection still starting at 5.
    DC_RestoreTimingCommand restore(&project, true, false, 4, timings, 1, Cells(A(), 5, 6), SceneId());
    std::unique_ptr<UT_Command> reverse(restore.Execute());
    ASSERT_TRUE(reverse);
    EXPECT_TRUE(hub.records.empty());
    EXPECT_EQ(dynamic_cast<DC_RestoreTimingCommand&>(*reverse).GetIterator().GetTopFrame(), 5);
    EXPECT_EQ(Shown(A()), (Strings{"a"}));

    // No element with named cells: none.
    AS_CellIterator nowhere(scene, scene->GetSPCompositionOrder());
    // The fixture adds three elements, so index 40 lies past their columns and there is nothing to
    // restore.
    const AS_COVisIdx none(AS_COVisIdx::eTimeline, 40);
    nowhere.SetSelection(0, none, 0, none);
    nowhere.SetCurrentPos(0, none);
    DC_RestoreTimingCommand missing(&project, true, false, 4, timings, 1, nowhere, SceneId());
    EXPECT_EQ(missing.Execute(), nullptr);
}

class ExtendLevels : public DC_TestScene
{
protected:
    void SetUp() override
    {
        DC_TestScene::SetUp();
        // The base has to run first, since it makes the scene that the global iterator is set up
        // on here. The tests then place the current cell on that iterator through At.
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
    }
    void At(int frame) { AS_GlobalCellIteratorObservable.SetCurrentPos(frame, Column(A())); }
    FakeAsker asker;
    // Declared after asker, so the scope ends while the object it points to is still alive. The
    // order of these two members matters.
    UT_Link<DC_ExtendExposureLink>::Scope link{&asker};
};

TEST_F(ExtendLevels, an_empty_current_cell_extends_the_exposure_before_it_up_to_the_frame)
{
    SetCells(A(), {"", "", "x", "x", "x"});
    // B's cells run to frame 9 while A's stop at 4, so the current cell lies past A's last one.
    SetCells(B(), {"", "", "", "", "", "", "", "", "", "y"});
    At(9);
    DC_ExtendLevels extend(&project, {Column(A())}, Cells(A(), 9, 9));
    std::unique_ptr<UT_Command> reverse(extend.Execute());
    ASSERT_TRUE(reverse);
    // No drawing at the current frame: nothing asked, the current frame used.
    EXPECT_TRUE(asker.asked.empty());
    // The "x" that starts at frame 2 now reaches the current frame 9: 8 frames instead of 3.
    EXPECT_EQ(Shown(A()), (Strings{"", "", "x", "x", "x", "x", "x", "x", "x", "x"}));
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{AS_DopeSheetUpdateData::eTimingChanged}));
    std::unique_ptr<UT_Command> redo(reverse->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"", "", "x", "x", "x"}));
    ASSERT_TRUE(redo);
    // The temporary deletes the command it gets back at the end of the statement; only the effect
    // of the redo is looked at.
    std::unique_ptr<UT_Command>(redo->Execute());
    EXPECT_EQ(Shown(A()).size(), 10u);
}

TEST_F(ExtendLevels, the_question_is_asked_with_the_frame_and_a_cancel_records_nothing)
{
    SetCells(A(), {"a", "a", "b"});
    SetCells(B(), {"", "", "", ""});
    At(2);
    asker.accept = false;
    // The stored bytes also hold what Shown leaves out, such as empty cells at the end, so
    // comparing them after the cancel is the stricter check.
    const auto before = SceneBytes();
    DC_ExtendLevels cancelled(&project, {Column(A()), Column(B())}, Cells(A(), 2, 2));
    EXPECT_EQ(cancelled.Execute(), nullptr);
    EXPECT_EQ(SceneBytes(), before);
    ASSERT_EQ(asker.asked.size(), 1u);
    // "b" starts at frame 2 counted from 0; the current frame, also 2, is 3 when counted from 1 as
    // it is shown.
    EXPECT_EQ(asker.asked[0], (std::pair<int, int>{2, 3}));

    // Accepted at frame 6 (shown): "b" lasts from 2 to 5; B has no drawing
    // before the frame and is left alone.
    asker.accept = true;
    asker.answer = 6;
    DC_ExtendLevels extend(&project, {Column(A()), Column(B())}, Cells(A(), 2, 2));
    std::unique_ptr<UT_Command> reverse(extend.Execute());
    ASSERT_TRUE(reverse);
    EXPECT_EQ(Shown(A()), (Strings{"a", "a", "b", "b", "b", "b"}));
    // Shown drops empty cells at the end, so B's four empty cells read as an empty list.
    EXPECT_TRUE(Shown(B()).empty());
    std::unique_ptr<UT_Command>(reverse->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"a", "a", "b"}));
}

TEST_F(ExtendLevels, a_peg_covering_the_frame_is_what_is_asked_about_and_is_not_extended)
{
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("P"), scene->GetNextLevelId(), 10);
    scene->AddLevel(peg);
    SetCells(A(), {"a"});
    At(0);
    // Shown frame 3 is frame 2 counted from 0, so "a" has to last from 0 to 2, three cells.
    asker.answer = 3;
    DC_ExtendLevels extend(&project, {Column(*peg), Column(A())}, Cells(A(), 0, 0));
    std::unique_ptr<UT_Command> reverse(extend.Execute());
    ASSERT_TRUE(reverse);
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].first, peg->GetStartFrame());
    EXPECT_EQ(peg->GetPegDuration(), 10);
    EXPECT_EQ(Shown(A()), (Strings{"a", "a", "a"}));
}

TEST_F(TimingCommands, exposure_is_added_and_removed_at_a_cell)
{
    SetCells(A(), {"a", "b", "b", "b", "c"});
    // Frame 2 is the middle of "b", which holds 1 to 3. The whole exposure grows from 3 to 5
    // frames, and "c" moves from 4 to 6.
    AS_CellIterator at = Cells(A(), 2, 2);
    std::unique_ptr<UT_Command> longer(DC_AddRemoveExposure(&project, false, 2, at, SceneId()));
    ASSERT_TRUE(longer);
    EXPECT_EQ(Shown(A()), (Strings{"a", "b", "b", "b", "b", "b", "c"}));
    // That path announces whatever notify says.
    EXPECT_EQ(hub.Kinds(), (std::vector<int>{AS_DopeSheetUpdateData::eTimingChanged}));
    std::unique_ptr<UT_Command>(longer->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"a", "b", "b", "b", "c"}));

    // Removal counts frames from the current cell and does not stop at the end of its exposure: -2
    // at frame 0 takes "a" and the first "b".
    std::unique_ptr<UT_Command> shorter(
        DC_AddRemoveExposure(&project, true, -2, Cells(A(), 0, 0), SceneId()));
    ASSERT_TRUE(shorter);
    EXPECT_EQ(Shown(A()), (Strings{"b", "b", "c"}));
    std::unique_ptr<UT_Command>(shorter->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"a", "b", "b", "b", "c"}));

    // An empty cell gets one empty cell, whatever the delta.
    SetCells(B(), {"x", "", "y"});
    std::unique_ptr<UT_Command> gap(DC_AddRemoveExposure(&project, true, 3, Cells(B(), 1, 1), SceneId()));
    ASSERT_TRUE(gap);
    EXPECT_EQ(Shown(B()), (Strings{"x", "", "", "y"}));
    std::unique_ptr<UT_Command>(gap->Execute());
    EXPECT_EQ(Shown(B()), (Strings{"x", "", "y"}));

    // A zero delta on a cell column changes nothing, so there is no reverse to return.
    EXPECT_EQ(DC_AddRemoveExposure(&project, true, 0, Cells(B(), 1, 1), SceneId()), nullptr);
}

TEST_F(TimingCommands, exposure_on_a_peg_lengthens_and_shortens_the_peg)
{
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("P"), scene->GetNextLevelId(), 10);
    scene->AddLevel(peg);
    // On a peg the delta is added to the duration: 10 + 3 = 13 here, and 10 - 4 = 6 below once the
    // reverse has put back 10.
    std::unique_ptr<UT_Command> longer(DC_AddRemoveExposure(&project, true, 3, Cells(*peg, 4, 4), SceneId()));
    ASSERT_TRUE(longer);
    EXPECT_EQ(peg->GetPegDuration(), 13);
    std::unique_ptr<UT_Command>(longer->Execute());
    EXPECT_EQ(peg->GetPegDuration(), 10);
    std::unique_ptr<UT_Command> shorter(
        DC_AddRemoveExposure(&project, true, -4, Cells(*peg, 2, 2), SceneId()));
    ASSERT_TRUE(shorter);
    EXPECT_EQ(peg->GetPegDuration(), 6);
}

TEST_F(TimingCommands, a_cycle_of_three_repeats_the_block_before_the_later_cells_and_undoes)
{
    // The command moves the selection of the global iterator, which this fixture does not
    // initialize, so the test has to do it first.
    AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
    SetCells(A(), {"a", "b", "z"});
    // Three cycles mean the block itself and two copies, so "z" moves from frame 2 to 2 + 2 * 2 =
    // 6.
    DC_CycleCommand cycle(&project, Cells(A(), 0, 1), SceneId(), 3);
    std::unique_ptr<UT_Command> reverse(cycle.Execute());
    ASSERT_TRUE(reverse);
    EXPECT_EQ(Shown(A()), (Strings{"a", "b", "a", "b", "a", "b", "z"}));
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetTopFrame(), 0);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetBottomFrame(), 1);
    // Only the last record is compared, so other announcements before it are allowed.
    EXPECT_EQ(hub.Kinds().back(), AS_DopeSheetUpdateData::eTimingChanged);
    std::unique_ptr<UT_Command> redo(reverse->Execute());
    EXPECT_EQ(Shown(A()), (Strings{"a", "b", "z"}));
    // Besides the cells, the undo must leave the drawing list as it was, with no additional
    // drawings from the copies.
    EXPECT_EQ(Drawings(A()), (Strings{"a", "b", "z"}));
}

} // namespace
