// The scene views' menu commands: the display toggles and their show/hide
// texts, stepping through path points, clear, the flip of a peg's scale and
// the current camera.

#include "C3DFunction.h"
#include "C3DFunctionPoint.h"
#include "GUT_CmdUI.h"
#include "SPO_SettingsMgr.h"
#include "SP_SceneToolViews.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture for commands called straight on the manager, each paired with the update that fills a
// GUT_CmdUI with its enabled state, check mark and text. Commands act on the global selection, so
// tests set that first and read results from the settings, the selection, the path or the undo
// list.
class MenuCommands : public SP_SceneToolViews
{
protected:
    void SetUp() override
    {
        ShowTool(SP_Tool::kSelect, false);
        // Gives the path a point at frame 12 between its ends, the one the clear test deletes.
        DC_SetPathKey(Path(), 12, C3DPoint(150.f, 20.f, 5.f));
    }
    C3DFunction& Path() { return *s.peg->GetPegMotionPath(); }
    // Counts the list on each call, so it follows a deletion; an empty path would give -1.
    int LastPoint() { return int(Path().GetPointList().size()) - 1; }
    void SelectPoint(int index) { AS_GlobalCellIteratorObservable.SelectSplinePoint(s.peg, index); }
    std::string Text(GUT_CmdUI const& cmd) { return cmd.GetText().utf8(); }
};

TEST_F(MenuCommands, each_display_toggle_turns_its_setting_over_and_names_what_the_next_choice_does)
{
    using M = SP_ScenePlanningToolManager;
    using S = SPO_SettingsMgr;
    // One row per toggle, held as member pointers so the same loop can run them all. Two rows
    // share the pivot path flag and differ in their check mark.
    struct Case
    {
        void (M::*command)();
        void (M::*update)(GUT_CmdUI*);
        bool (S::*flag)() const;
        char const* onWord; // the text's first word while the flag is on
        char const* offWord;
        bool redraws;
        bool menuCheck; // the update leaves a check mark in menus
    };
    Case const cases[] = {
        {&M::OnShowPegGhosts, &M::OnUpdateShowPegGhosts, &S::DisplayPegGhosts, "Hide", "Show", true, false},
        {&M::OnShowPivotPath, &M::OnUpdateShowPivotPath, &S::DisplayPivotPath, "Hide", "Show", true, false},
        {&M::OnShowElementsArms, &M::OnUpdateShowElementsArms, &S::ShowElementArms, "Hide", "Show", true,
         false},
        {&M::OnShowFrames, &M::OnUpdateShowFrames, &S::DisplayPegTicks, "Hide", "Show", true, false},
        {&M::OnDisableAllEffects, &M::OnUpdateDisableAllEffects, &S::DisableAllEffects, "Disable", "Enable",
         true, false},
        {&M::OnPegOnlyMode, &M::OnUpdatePegOnlyMode, &S::IsPegOnlyMode, "Turn Off", "Turn On", false, false},
        {&M::OnShowPivotPathMenu, &M::OnUpdateShowPivotPathMenu, &S::DisplayPivotPath, "Hide", "Show", true,
         false},
        {&M::OnShowAllPegs, &M::OnUpdateShowAllPegs, &S::DisplayAllPegs, nullptr, nullptr, true, true},
    };
    for (Case const& c : cases) {
        // Two rounds show both states whatever the setting starts as, and leave it as it was.
        // Starting from off, round one must read "Hide" and round two "Show".
        for (int round = 0; round < 2; ++round) {
            bool const before = (m_settings.*c.flag)();
            int const drawn = m_cameraView.invalidations;
            (m_manager.get()->*c.command)();
            bool const after = (m_settings.*c.flag)();
            EXPECT_EQ(after, !before);
            // An equality, so a toggle marked as not redrawing fails if it does invalidate the
            // camera view.
            EXPECT_EQ(m_cameraView.invalidations > drawn, c.redraws);
            GUT_CmdUI cmd;
            (m_manager.get()->*c.update)(&cmd);
            EXPECT_TRUE(cmd.IsEnabled());
            // The pivot path's menu variant tells its state by its text alone and stays unchecked
            // even while the flag is on.
            EXPECT_EQ(cmd.IsChecked(), after && c.command != &M::OnShowPivotPathMenu);
            EXPECT_EQ(cmd.IsCheckedInMenus(), after && c.menuCheck);
            // Finding the word at position 0 is a prefix test. Rows with null words have no show
            // or hide text to compare.
            if (c.onWord)
                EXPECT_EQ(Text(cmd).rfind(after ? c.onWord : c.offWord, 0), 0u) << Text(cmd);
        }
    }
}

TEST_F(MenuCommands, clear_deletes_only_a_middle_point_and_says_so)
{
    // The first and last points are refused by the update, which must also change the text to say
    // there is nothing to delete.
    for (int index : {0, LastPoint()}) {
        SelectPoint(index);
        GUT_CmdUI cmd;
        m_manager->OnUpdateClear(&cmd);
        EXPECT_FALSE(cmd.IsEnabled());
        EXPECT_EQ(cmd.GetText(), UT_LoadString(UT_String("IDS_SPT_DELETE_NOTHING"), "SPT_Strings"));
    }
    int const count = LastPoint() + 1;
    // Turns the frame of the added key into its index in the point list, which is what the
    // selection takes.
    short const middle = Path().GetKeyPointNumber(12.0);
    SelectPoint(middle);
    GUT_CmdUI cmd;
    m_manager->OnUpdateClear(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    EXPECT_EQ(cmd.GetText(), UT_LoadString(UT_String("IDS_SPT_DELETE_POINT"), "SPT_Strings"));
    m_manager->OnClear();
    EXPECT_EQ(LastPoint() + 1, count - 1);
    // A count of one also shows that the setup's own key left no undo step.
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
}

TEST_F(MenuCommands, stepping_from_a_peg_selects_its_first_or_last_point_then_walks_within_the_path)
{
    GUT_CmdUI fromPeg;
    m_manager->OnUpdateNextSplinePoint(&fromPeg);
    EXPECT_TRUE(fromPeg.IsEnabled());
    m_manager->OnNextSplinePoint();
    ASSERT_EQ(AS_GlobalCellIteratorObservable.GetSelectionType(), AS_CellIterator::kSplinePointBit);
    // With the peg selected and no point yet, next enters the path at its first point.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex(), 0);
    GUT_CmdUI atFirst;
    m_manager->OnUpdatePreviousSplinePoint(&atFirst);
    // Stepping does not wrap round: previous is disabled at the first point, as next is at the
    // last.
    EXPECT_FALSE(atFirst.IsEnabled());
    m_manager->OnNextSplinePoint();
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex(), 1);
    // Back to the peg itself, so that previous enters the path from its far end and not from point
    // 1.
    AS_GlobalCellIteratorObservable.SetSelection(s.peg);
    m_manager->OnPreviousSplinePoint();
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex(), LastPoint());
    GUT_CmdUI atLast;
    m_manager->OnUpdateNextSplinePoint(&atLast);
    EXPECT_FALSE(atLast.IsEnabled());
    m_manager->OnPreviousSplinePoint();
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetSelectedSplinePointIndex(), LastPoint() - 1);
}

TEST_F(MenuCommands, flipping_a_peg_keys_its_scale_negated_at_the_current_frame_in_one_step)
{
    int const frame = AS_GlobalCellIteratorObservable.GetCurrentFrame();
    // The scale function's keys count from the peg's start frame, while the value getters take the
    // scene frame. For a peg starting at frame 3, scene frame 5 is key position 2.
    int const relative = frame - s.peg->GetStartFrame();
    double const v = s.peg->GetPegScaleEWValueAt(frame);
    double const ns = s.peg->GetPegScaleNSValueAt(frame);
    // Zero is its own negative, so a flip that did nothing would pass the checks below.
    ASSERT_NE(v, 0.0);
    m_manager->OnElementFlipHorizontal();
    EXPECT_NEAR(s.peg->GetPegScaleEWValueAt(frame), -v, 1e-9);
    EXPECT_TRUE(s.peg->GetPegScaleEW()->IsKeyPoint(relative));
    EXPECT_NEAR(s.peg->GetPegScaleNSValueAt(frame), ns, 1e-9) << "the other scale stays";
    EXPECT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(),
              UT_LoadString(UT_String("IDS_SC_FLIP_HORIZONTAL"), "SceneCmd_Strings"));
    m_manager->OnElementFlipHorizontal();
    EXPECT_NEAR(s.peg->GetPegScaleEWValueAt(frame), v, 1e-9);
    // One undo takes back the second flip alone, leaving the scale at -v, so two flips in a row
    // are two steps.
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_NEAR(s.peg->GetPegScaleEWValueAt(frame), -v, 1e-9);
    m_manager->OnElementFlipVertical();
    EXPECT_NEAR(s.peg->GetPegScaleNSValueAt(frame), -ns, 1e-9);
}

TEST_F(MenuCommands, select_current_camera_selects_the_scenes_camera_unless_it_is_the_default)
{
    GUT_CmdUI cmd;
    m_manager->OnUpdateSelectCurrentCamera(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    m_manager->OnSelectCurrentCamera();
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(s.camera->GetLevelId()));
    s.scene->SetCurrentCamera(s.scene->GetDefaultCamera());
    // Selecting the peg gives the refused command something to disturb: it must still be selected
    // at the end.
    AS_GlobalCellIteratorObservable.SetSelection(s.peg);
    GUT_CmdUI off;
    m_manager->OnUpdateSelectCurrentCamera(&off);
    EXPECT_FALSE(off.IsEnabled());
    // Called although the update disabled it, because the command itself has to ignore the default
    // camera too.
    m_manager->OnSelectCurrentCamera();
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(s.peg->GetLevelId()));
}

} // namespace
