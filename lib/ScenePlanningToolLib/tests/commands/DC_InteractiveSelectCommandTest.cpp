// The drags of the select family: live changes at every move, one undo step
// with its label at the end (none for a click), and undo back to the start.

#include "DC_InteractiveSelectCommands.h"
#include "DC_SelectDragScene.h"
#include "SPO_SettingsMgr.h"

#include <gtest/gtest.h>

namespace {

// Takes each command of the family through Initialize on a level, then ChangePosition or ChangeFOV
// for every move, then Finalize, and compares the level with its state before. DragThrough does
// the moves and the release for levels whose offsets follow the pointer; the other tests make the
// calls one by one to look in between. Positions are totals, not steps, so each move stands for
// the whole drag so far. Offsets are compared exactly, pegs as a whole state and functions as
// lists of keys. Unless a test sets another, the current frame is 15, the peg's own frame 5.
struct CommandOffsets
{
    double x, y, z;
    // Equality compares the doubles bit for value with no tolerance, so a start that comes back
    // slightly off after undo fails.
    bool operator==(CommandOffsets const&) const = default;
};

// Works for pegs, elements and cameras alike. The order EW, NS, FB matches x, y, z of the points
// passed to ChangePosition, which lets the two be compared directly.
template <class Level> CommandOffsets CommandOffsetsOf(Level const& level)
{
    return {level.GetOffsetEW(), level.GetOffsetNS(), level.GetOffsetFB()};
}

class InteractiveSelect : public ::testing::Test
{
protected:
    // Moves through the positions, checking each is live, then releases.
    template <class Level>
    void DragThrough(DC_InteractiveSelectCommand& command, Level& level, std::vector<C3DPoint> const& path)
    {
        // Initialize must have run before this. The points are absolute, so after every move the
        // offsets equal the point itself, whatever came before.
        for (C3DPoint const& p : path) {
            // Emptied before each move so that the size checked below counts this move alone:
            // exactly one record.
            s.hub.records.clear();
            command.ChangePosition(p);
            EXPECT_EQ(CommandOffsetsOf(level), (CommandOffsets{p.GetX(), p.GetY(), p.GetZ()}));
            EXPECT_EQ(s.hub.records.size(), 1u);
        }
        command.Finalize(s.context);
    }

    DC_SelectDragScene s;
    SPO_SettingsMgr settings{nullptr};
};

TEST_F(InteractiveSelect, a_peg_drag_is_live_at_every_move_and_ends_as_one_step_that_undoes_exactly)
{
    // 0.25 and -3.0 have exact float forms, so the start position can be compared below without a
    // tolerance.
    s.peg->SetOffsetNS(0.25);
    s.peg->SetOffsetFB(-3.0);
    CommandOffsets const start = CommandOffsetsOf(*s.peg);
    DC_InteractiveSelectPegCommand command(&settings, false, nullptr);
    EXPECT_EQ(command.Execute(), nullptr);
    command.Initialize(&s.project, s.peg);
    EXPECT_TRUE(command.IsInteractive());
    EXPECT_EQ(command.GetStartPosition(), C3DPoint(5.f, 0.25f, -3.f));
    std::vector<C3DPoint> path;
    // Steps like 0.37 have no exact float form. Adding up differences over 40 moves would gather
    // rounding errors, which the exact check after each move would catch.
    for (int i = 1; i <= 40; ++i)
        path.push_back(C3DPoint(5.f + 0.37f * float(i), 0.25f - 1.1f * float(i), -3.f + 0.01f * float(i)));
    DragThrough(command, *s.peg, path);
    EXPECT_FALSE(command.IsInteractive());
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_PEG"));
    CommandOffsets const end = CommandOffsetsOf(*s.peg);
    EXPECT_EQ(end, (CommandOffsets{path.back().GetX(), path.back().GetY(), path.back().GetZ()}));
    ASSERT_TRUE(s.Undo().Undo());
    // One undo passes over all 40 moves and returns the very doubles set before the press.
    EXPECT_EQ(CommandOffsetsOf(*s.peg), start);
    ASSERT_TRUE(s.Undo().Redo());
    EXPECT_EQ(CommandOffsetsOf(*s.peg), end);
}

TEST_F(InteractiveSelect, a_click_without_a_drag_records_nothing)
{
    DC_InteractiveSelectPegCommand peg(&settings, false, nullptr);
    DC_InteractiveSelectElementCommand element(&settings);
    DC_InteractiveSelectCameraCommand camera(&settings);
    DC_InteractiveSelectPegCommand ghost(&settings, true, s.ghosted);
    // Frame 15 has no key on the peg's motion path, and no point is given. The click must not
    // leave a new key behind.
    DC_InteractiveSelectSplinePointCommand point(&settings, nullptr);
    struct Case
    {
        DC_InteractiveCommand* command;
        AS_DopeSheetLevelObj* level;
    };
    // The five commands run one after another on the same scene, so the list must still be empty
    // after each, and the peg is compared every time, even when another level was clicked.
    for (Case c : {Case{&peg, s.peg}, Case{&element, s.element}, Case{&camera, s.camera}, Case{&ghost, s.peg},
                   Case{&point, s.peg}}) {
        DC_PegState const before = DC_StateOf(*s.peg);
        c.command->Initialize(&s.project, c.level);
        c.command->Finalize(s.context);
        EXPECT_TRUE(s.Undo().IsUndoListEmpty());
        EXPECT_EQ(DC_StateOf(*s.peg), before);
    }
}

TEST_F(InteractiveSelect, an_element_drag_records_its_offsets_and_ghost_under_the_move_drawing_label)
{
    // A third point away from the origin shows after undo that the value was kept, not reset to a
    // default.
    s.element->SetThirdPoint(C3DPoint(1.f, 2.f, 3.f));
    DC_InteractiveSelectElementCommand command(&settings);
    command.Initialize(&s.project, s.element);
    DragThrough(command, *s.element, {C3DPoint(10.f, 20.f, 0.f), C3DPoint(-7.5f, 3.f, 2.f)});
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_DRAWING"));
    EXPECT_EQ(CommandOffsetsOf(*s.element), (CommandOffsets{-7.5, 3.0, 2.0}));
    ASSERT_TRUE(s.Undo().Undo());
    // Undo goes back to the offsets before the press, not to the first move at (10, 20, 0).
    EXPECT_EQ(CommandOffsetsOf(*s.element), (CommandOffsets{0.0, 0.0, 0.0}));
    EXPECT_EQ(s.element->GetThirdPoint(), C3DPoint(1.f, 2.f, 3.f));
}

TEST_F(InteractiveSelect, a_camera_drag_moves_its_offsets_and_cannot_move_in_depth_on_its_handle)
{
    CommandOffsets const start = CommandOffsetsOf(*s.camera);
    DC_InteractiveSelectCameraCommand command(&settings);
    command.Initialize(&s.project, s.camera);
    // With no handle selected the camera may move in depth, so the FB values 3 and 6 of the drag
    // below take effect.
    EXPECT_TRUE(command.CanMoveFB());
    DragThrough(command, *s.camera, {C3DPoint(1.f, 2.f, 3.f), C3DPoint(4.f, 5.f, 6.f)});
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_CAMERA"));
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(CommandOffsetsOf(*s.camera), start);

    // This command is never pressed: CanMoveFB answers from the selected handle alone. Handle 1
    // allows depth and handle 0 refuses it.
    DC_InteractiveSelectCameraCommand handle(&settings);
    handle.SetSelectedHandle(1);
    EXPECT_TRUE(handle.CanMoveFB());
    handle.SetSelectedHandle(0);
    EXPECT_FALSE(handle.CanMoveFB());
}

TEST_F(InteractiveSelect, a_static_field_of_view_drag_shows_and_records_at_most_150_degrees)
{
    s.camera->SetStaticFOV(true);
    s.camera->SetStaticAngle(45.0);
    // With the static switch on, the drag must write the static angle and leave the function
    // alone; these keys prove it at the end.
    auto const keys = DC_Keys(s.camera->GetFOVFunction());
    DC_InteractiveSelectCameraCommand command(&settings);
    command.SetSelectedHandle(0);
    command.Initialize(&s.project, s.camera);
    command.ChangeFOV(80.0);
    EXPECT_EQ(s.camera->GetStaticAngle(), 80.0);
    // The limit applies during the drag, not just at the release: 200 shows as 150 at once, and
    // 150 is what gets recorded.
    command.ChangeFOV(200.0);
    EXPECT_EQ(s.camera->GetStaticAngle(), 150.0);
    command.Finalize(s.context);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_ZOOM_CAMERA"));
    EXPECT_EQ(s.camera->GetStaticAngle(), 150.0);
    ASSERT_TRUE(s.Undo().Undo());
    // Undo skips the 80 of the first move and returns the 45 from before the press.
    EXPECT_EQ(s.camera->GetStaticAngle(), 45.0);
    EXPECT_EQ(DC_Keys(s.camera->GetFOVFunction()), keys);
}

TEST_F(InteractiveSelect, an_animated_field_of_view_drag_keys_the_current_frame_unclipped_and_undoes_the_key)
{
    // The camera starts at 0; frame 15 has no key, frame 9 has one.
    CFunctionBase* const fov = s.camera->GetFOVFunction();
    // Kept to show two things: how many keys the drag adds, and that undo removes exactly what was
    // added.
    auto const keys = DC_Keys(fov);
    DC_InteractiveSelectCameraCommand command(&settings);
    command.SetSelectedHandle(0);
    command.Initialize(&s.project, s.camera);
    // Both values lie above the 150 at which a static angle stops, and the animated function takes
    // them unchanged.
    command.ChangeFOV(170.0);
    command.ChangeFOV(160.0);
    EXPECT_EQ(fov->ValueAt(15), 160.0);
    // The first move creates the key and the second sets it again, so the count grows by one, not
    // by two.
    EXPECT_EQ(fov->GetPointList().size(), keys.size() + 1);
    command.Finalize(s.context);
    // The camera must still hold the same function object after the release, since the checks that
    // follow read through this pointer.
    EXPECT_EQ(s.camera->GetFOVFunction(), fov);
    EXPECT_EQ(fov->ValueAt(15), 160.0);
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(DC_Keys(fov), keys);
    ASSERT_TRUE(s.Undo().Redo());
    EXPECT_EQ(fov->ValueAt(15), 160.0);
}

TEST_F(InteractiveSelect, a_path_drag_at_a_frame_without_a_key_makes_the_key_on_every_move_and_adds_one_point)
{
    // Frame 15 is frame 5 of the peg, between its keys.
    DC_PegState const before = DC_StateOf(*s.peg);
    C3DFunction* const live = s.peg->GetPegMotionPath();
    // A negative number means that no key lies at offset 5. Without this the test would move an
    // old key instead of making one.
    ASSERT_LT(live->GetKeyPointNumber(5), 0);
    DC_InteractiveSelectSplinePointCommand command(&settings, nullptr);
    command.Initialize(&s.project, s.peg);
    for (float x : {11.f, 22.f, 33.f}) {
        command.ChangePosition(C3DPoint(x, 1.f, 0.f));
        // Fetched again after each move, so the checks hold even if a move puts another path in
        // place of the old one.
        C3DFunction* path = s.peg->GetPegMotionPath();
        ASSERT_GE(path->GetKeyPointNumber(5), 0);
        // Measured against the path before the press: three moves still leave one extra point.
        EXPECT_EQ(path->GetPointList().size(), before.motion.size() + 1);
        EXPECT_EQ(path->ValueAt(5).GetX(), x);
    }
    command.Finalize(s.context);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    // The label tells that the key was new; dragging a key that already exists gives the move
    // label instead.
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_ADD_POINT"));
    EXPECT_EQ(s.peg->GetPegMotionPath()->ValueAt(5), C3DPoint(33.f, 1.f, 0.f));
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(DC_StateOf(*s.peg), before);
}

TEST_F(InteractiveSelect, a_motion_point_drag_moves_its_point_and_back_to_the_start_records_nothing)
{
    // GetFunctionPoint takes an index, so the key at the peg's frame 8 is first turned into its
    // number in the path.
    C3DFunctionPoint* point =
        s.peg->GetPegMotionPath()->GetFunctionPoint(s.peg->GetPegMotionPath()->GetKeyPointNumber(8));
    ASSERT_NE(point, nullptr);
    DC_PegState const before = DC_StateOf(*s.peg);
    {
        DC_InteractiveSelectSplinePointCommand command(&settings, point);
        command.Initialize(&s.project, s.peg);
        EXPECT_EQ(command.GetStartPosition(), C3DPoint(100.f, 50.f, 0.f));
        command.ChangePosition(C3DPoint(1.f, 2.f, 3.f));
        // The last position equals the start, (100, 50, 0). What counts is the change between
        // press and release, so the move in between leaves no step.
        command.ChangePosition(C3DPoint(100.f, 50.f, 0.f));
        command.Finalize(s.context);
        EXPECT_TRUE(s.Undo().IsUndoListEmpty());
        EXPECT_EQ(DC_StateOf(*s.peg), before);
    }
    // At frame 18, the peg's frame 8, the key there is found without a point.
    AS_GlobalCellIteratorObservable.SetCurrentFrame(18);
    DC_InteractiveSelectSplinePointCommand command(&settings, nullptr);
    command.Initialize(&s.project, s.peg);
    command.ChangePosition(C3DPoint(7.f, 8.f, 9.f));
    command.Finalize(s.context);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_POINT"));
    EXPECT_EQ(s.peg->GetPegMotionPath()->ValueAt(8), C3DPoint(7.f, 8.f, 9.f));
    // The key at offset 8 was found and moved, so the number of points stays the same.
    EXPECT_EQ(DC_StateOf(*s.peg).motion.size(), before.motion.size());
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(DC_StateOf(*s.peg), before);
}

TEST_F(InteractiveSelect, a_motion_point_drag_outside_the_peg_that_changes_nothing_takes_its_extension_back)
{
    // Frame 40 is past the peg's 20 frames: the press extends the peg.
    DC_PegState const before = DC_StateOf(*s.peg);
    AS_GlobalCellIteratorObservable.SetCurrentFrame(40);
    {
        DC_InteractiveSelectSplinePointCommand command(&settings, nullptr);
        command.Initialize(&s.project, s.peg);
        // The press alone adds the frames, before any move. The release right after it has no
        // change to record and must remove them.
        EXPECT_GT(s.peg->GetPegDuration(), before.duration);
        command.Finalize(s.context);
    }
    EXPECT_TRUE(s.Undo().IsUndoListEmpty());
    EXPECT_EQ(DC_StateOf(*s.peg), before);
    // A drag that moved there is one step: undo takes key and extension back.
    DC_InteractiveSelectSplinePointCommand command(&settings, nullptr);
    command.Initialize(&s.project, s.peg);
    command.ChangePosition(C3DPoint(-5.f, -6.f, 0.f));
    command.Finalize(s.context);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    // The last frame needed is 40 on a peg that starts at 10: 40 - 10 + 1 = 31 frames.
    EXPECT_EQ(s.peg->GetPegDuration(), 31);
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(DC_StateOf(*s.peg), before);
    // A drag abandoned without its release takes the extension back too.
    {
        DC_InteractiveSelectSplinePointCommand abandoned(&settings, nullptr);
        // No Finalize follows, so it falls to the command's destructor at the end of this scope to
        // give the frames back.
        abandoned.Initialize(&s.project, s.peg);
    }
    EXPECT_EQ(DC_StateOf(*s.peg), before);
}

TEST_F(InteractiveSelect, a_peg_ghost_drag_moves_its_element_or_its_ghost_point_inside_the_elements_box)
{
    s.ghosted->SetOffsetEW(2.0);
    s.ghosted->SetOffsetNS(3.0);
    s.ghosted->SetThirdPoint(C3DPoint(1.f, 1.f, 0.f));
    {
        // The flag picks what a drag on the ghost moves: with true it is the element's offsets,
        // with false, further down, the element's third point.
        DC_InteractiveSelectPegCommand command(&settings, true, s.ghosted);
        command.Initialize(&s.project, s.peg);
        C3DPoint const start = command.GetStartPosition();
        // Given relative to the start position: offsets (2, 3) plus (10, -4) make (12, -1). The z
        // of 99 is ignored and FB stays 0.
        command.ChangePosition(C3DPoint(start.GetX() + 10.f, start.GetY() - 4.f, 99.f));
        EXPECT_EQ(CommandOffsetsOf(*s.ghosted), (CommandOffsets{12.0, -1.0, 0.0}));
        command.Finalize(s.context);
        EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_DRAWING"));
        EXPECT_EQ(CommandOffsetsOf(*s.ghosted), (CommandOffsets{12.0, -1.0, 0.0}));
        ASSERT_TRUE(s.Undo().Undo());
        EXPECT_EQ(CommandOffsetsOf(*s.ghosted), (CommandOffsets{2.0, 3.0, 0.0}));
    }
    DC_InteractiveSelectPegCommand command(&settings, false, s.ghosted);
    command.Initialize(&s.project, s.peg);
    // Far outside the box: the ghost stops at the placed box's corner
    // (32, 43), the drawing's corner (30, 40).
    command.ChangePosition(C3DPoint(500.f, 500.f, 0.f));
    EXPECT_NEAR(s.ghosted->GetThirdPoint().GetX(), 30.f, 1e-4);
    EXPECT_NEAR(s.ghosted->GetThirdPoint().GetY(), 40.f, 1e-4);
    // Inside the box the ghost follows the pointer. The third point is stored without the
    // element's offsets, so the origin becomes (0 - 2, 0 - 3) = (-2, -3).
    command.ChangePosition(C3DPoint(0.f, 0.f, 0.f));
    EXPECT_NEAR(s.ghosted->GetThirdPoint().GetX(), -2.f, 1e-4);
    EXPECT_NEAR(s.ghosted->GetThirdPoint().GetY(), -3.f, 1e-4);
    // Moving the ghost point leaves the element itself in place.
    EXPECT_EQ(CommandOffsetsOf(*s.ghosted), (CommandOffsets{2.0, 3.0, 0.0}));
    command.Finalize(s.context);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_MOVE_PEG_GHOST"));
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(s.ghosted->GetThirdPoint(), C3DPoint(1.f, 1.f, 0.f));
}

TEST_F(InteractiveSelect, dragging_an_element_in_the_motion_mode_keys_its_path_by_the_move)
{
    AS_GlobalCellIteratorObservable.SetSelection(s.element);
    auto const before = DC_PathKeys(s.element->GetPegMotionPath());
    DC_InteractiveSelectSplinePointByChildCommand command(&settings);
    command.Initialize(&s.project, s.element);
    // Read after the press but before the first move, while frame 15 still has its old value: the
    // base to which the drag is added.
    C3DPoint const at = s.element->GetPegMotionPathValueAt(15);
    command.ChangePosition(C3DPoint(4.f, -2.f, 0.f));
    // Replaces the first move: the key ends at the base plus (6, -1), not plus the sum (10, -3).
    command.ChangePosition(C3DPoint(6.f, -1.f, 0.f));
    // ValueAt counts from the element's start, whereas GetPegMotionPathValueAt above took the
    // scene frame.
    C3DPoint const keyed = s.element->GetPegMotionPath()->ValueAt(15 - s.element->GetStartFrame());
    EXPECT_EQ(keyed, C3DPoint(at.GetX() + 6.f, at.GetY() - 1.f, at.GetZ()));
    command.Finalize(s.context);
    ASSERT_EQ(s.Undo().GetUndoCount(), 1u);
    EXPECT_EQ(s.Undo().GetUndoLabel(), s.LabelOf("IDS_SC_ADD_POINT"));
    ASSERT_TRUE(s.Undo().Undo());
    EXPECT_EQ(DC_PathKeys(s.element->GetPegMotionPath()), before);
}

} // namespace
