// The base selection tool driven as the drawing view drives it: toolkit
// mouse and key input through the drawing tool manager, on a drawn and
// filled rectangle from the view pixel (60, 40) to (140, 110). A click
// picks the object in front; the frame's handles choose the pointer shape
// (the lattice's while Option is held); a drag previews through the frame's
// matrix and commits at the release; modifier keys re-run the drag at once;
// the arrows nudge the selection one undo step a press. A press whose
// picking pass throws, or a nudge whose commit throws, stops the tool as a
// failure and leaves it ready for the next one.

#include "CCanvasObj.h"
#include "GR_AnchorData.h"
#include "GR_PickingColorTransform.h"
#include "UT_LoadString.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_Rect.h"
#include "VU_Utils.h"
#include "selection/DT_SelectionToolFixture.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

using Frame = DT_SelectableObjectManipulator;

// The text of a label of the drawing tools' string table.
std::string Label(char const* id)
{
    // Expected labels are looked up in the table the tools' labels come from, so the tests do not
    // depend on the wording or the language.
    return UT_LoadString(UT_String(id), "DT_Strings").ToQString().toStdString();
}

// A caller's handle over the drawing, picked as the number 7.
class SelectionHandle : public CCanvasObj
{
public:
    // The position is in drawing coordinates; callers convert from a view pixel first.
    explicit SelectionHandle(GR_Point2d const& at) : m_at(at) {}
    void Draw(CGraphicOps& ops) override
    {
        // There is a transform during a picking pass alone, so in an ordinary drawing pass the
        // handle paints nothing.
        if (GR_PickingColorTransform* transform = ops.GetPickingTransform()) {
            // What is drawn between the begin and the end call is picked as this anchor. The
            // context returned here has to go back to the end call.
            auto context = transform->BeginPickableObj(new GR_AnchorData<int>(7));
            const VS_RGBA white(255, 255, 255, 255);
            VU_Utils::DrawFixedSizeFilledSquare(
                ops, VS_Vector(static_cast<float>(m_at.x), static_cast<float>(m_at.y), 0.0f), 0.0, white,
                white, 12.0);
            transform->EndPickableObj(context);
        }
    }

private:
    GR_Point2d m_at;
};

// Fails halfway through the picking pass of a press.
class FailingOverlay : public CCanvasObj
{
public:
    // The exception leaves from the middle of the pass, after the pass has begun to use the
    // picking canvas.
    void Draw(CGraphicOps&) override { throw std::runtime_error("damaged overlay"); }
};

class BaseSelectionToolTest : public DT_SelectionToolFixture
{
protected:
    // Each test starts with the rectangle selected by a real click, so the frame, its handles and
    // the lattice already exist. The base set-up has to run first, as adding the layer and
    // clicking rely on it.
    void SetUp() override
    {
        DT_SelectionToolFixture::SetUp();
        AddLayer({Rectangle({60, 40}, {140, 110}, true)});
        Click({100, 75});
        ASSERT_FALSE(Tool().IsSelectionEmpty());
    }
    // A drag whose two points are the same: press and release without travel.
    void Click(QPoint at) { Drag({at, at}); }
    // The pointer shape is chosen on a hover, so the mouse has to move there before the shape is
    // read.
    RM_CursorManager::Cursor CursorAt(QPoint at)
    {
        Hover(at);
        return m_manager->GetCursorManager().GetWindowsCursor();
    }
    // The frame in view pixels, from the same function the frame itself offers. The tests aim at
    // its handles through this rectangle and not through fixed numbers.
    UT_Rect FrameRect() const
    {
        UT_Rect rect;
        Frame::GetSelectionRect(Tool().GetSelectionBoundingBox(), Ops(), rect);
        return rect;
    }
    // The selection's box centre on the view.
    GR_Point2d Centre() const { return Device(Tool().GetSelectionBoundingBox().GetCenter()); }
    // How far a committed translation carries a point on the view, to 1/100 pixel.
    QPointF Shift(GR_Matrix2x3 const& m) const
    {
        // The drawing origin is followed through the matrix, which leaves just its translation.
        // The view's y grows downwards, so a shift up is negative. Rounding lets the result be
        // compared exactly with a QPointF.
        const GR_Point2d from = Device(GR_Point2d(0, 0));
        const GR_Point2d to = Device(m.Transform(GR_Point2d(0, 0)));
        return QPointF(std::round((to.x - from.x) * 100) / 100, std::round((to.y - from.y) * 100) / 100);
    }
    // The angle of the transformed x axis, counter-clockwise in the drawing, where y grows
    // upwards. It holds for rotations; a skew or a flip would mislead it.
    static double Degrees(GR_Matrix2x3 const& m)
    {
        return std::atan2(m.m01, m.m00) * 180.0 / std::numbers::pi;
    }
};

TEST_F(BaseSelectionToolTest, a_click_selects_the_object_in_front_and_a_click_beside_deselects)
{
    // This is the result of the click in SetUp.
    EXPECT_EQ(Tool().picked, "zone");
    Click({10, 10});
    EXPECT_EQ(Tool().picked, "nothing");
    EXPECT_TRUE(Tool().IsSelectionEmpty());

    // What the caller draws over the drawing is found first.
    SelectionHandle handle(Model(100, 75));
    // The handle sits on the pixel that picked the rectangle before, so the second click has both
    // under it and the order decides.
    Tool().extraOverlay = &handle;
    Click({100, 75});
    EXPECT_EQ(Tool().picked, "handle 7");
    // The handle is local to this test and the tool outlives it, so the pointer must not stay
    // behind.
    Tool().extraOverlay = nullptr;
}

// The pointer numbers are compared as they are, each at one place: corners, side middles, 20
// pixels beyond the right side for the rotation, the pivot at the centre, and a point outside.
TEST_F(BaseSelectionToolTest, the_handles_choose_the_pointer_and_option_shows_the_lattice_ones)
{
    const UT_Rect r = FrameRect();
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    EXPECT_EQ(CursorAt({r.left, r.top + 1}), 6);
    EXPECT_EQ(CursorAt({r.right, r.top + 1}), 8);
    EXPECT_EQ(CursorAt({r.left, cy + 1}), 7);
    EXPECT_EQ(CursorAt({cx, r.bottom + 1}), 9);
    EXPECT_EQ(CursorAt({r.right + 20, cy + 1}), 45);
    EXPECT_EQ(CursorAt({cx, cy + 1}), 3);
    EXPECT_EQ(CursorAt({10, 140}), 0);

    Hold(Qt::AltModifier);
    // Twenty pixels beside the centre, clear of the pivot's place.
    EXPECT_EQ(CursorAt({cx - 20, cy + 1}), 27);
    // The lattice corner is taken from the tool and rounded to a pixel, as it need not coincide
    // with the frame's corner.
    const GR_Point2d corner = Device(Tool().GetLattice().GetCurrentLattice()[0]);
    EXPECT_EQ(CursorAt({static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y))}),
              30);
    Release();
    // Letting go of Option must bring the frame's own handles back at the same place.
    EXPECT_EQ(CursorAt({r.left, r.top + 1}), 6);
}

TEST_F(BaseSelectionToolTest, a_move_drag_previews_through_the_frame_and_commits_one_step)
{
    const GR_Point2d before = Centre();
    const std::size_t entries = Undo().GetUndoCount();
    Press({80, 60}); // inside, away from the pivot
    MoveTo({90, 65});
    MoveTo({110, 70});
    ASSERT_FALSE(Tool().outlines.empty());
    // The preview's model matrix carries the drawing by the pointer's travel.
    CGraphicOps preview = Ops();
    // The preview is recorded as a model matrix. Setting it on a copy of the ops and projecting
    // the unchanged box centre shows where the user sees the selection during the drag.
    preview.SetModelMatrix(Tool().outlines.back());
    GR_Point2d shown;
    preview.ModelToDevice(Tool().GetSelectionBoundingBox().GetCenter(), shown);
    // The travel is counted from the press: 110 - 80 = 30 and 70 - 60 = 10, whatever lay between.
    EXPECT_NEAR(shown.x, before.x + 30, 0.01);
    EXPECT_NEAR(shown.y, before.y + 10, 0.01);
    ReleaseAt({110, 70});

    ASSERT_EQ(Tool().commits.size(), 1u);
    EXPECT_EQ(Tool().commits[0].label, Label("IDS_DT_MOVE_OBJECT"));
    EXPECT_TRUE(Tool().commits[0].move);
    EXPECT_EQ(Shift(Tool().commits[0].matrix), QPointF(30, 10));
    // Two moves and a release make a single undo entry, as the moves are previews.
    EXPECT_EQ(Undo().GetUndoCount(), entries + 1);
    EXPECT_EQ(Tool().GetFrame().GetMode(), Frame::kIdle);
}

TEST_F(BaseSelectionToolTest, option_at_the_release_of_a_move_commits_a_copy)
{
    const std::size_t strokes = Drawing().GetTopLayer()->GetStrokes().size();
    Press({80, 60});
    MoveTo({100, 60});
    // Option goes down after the press on purpose. Held at the press, it would choose the lattice
    // and not the frame.
    Hold(Qt::AltModifier);
    ReleaseAt({100, 60});
    ASSERT_EQ(Tool().commits.size(), 1u);
    EXPECT_EQ(Tool().commits[0].label, Label("IDS_DT_COPY_OBJECT"));
    EXPECT_FALSE(Tool().commits[0].move);
    // A copy leaves the original in the layer, so the number of strokes grows.
    EXPECT_GT(Drawing().GetTopLayer()->GetStrokes().size(), strokes);
}

TEST_F(BaseSelectionToolTest, shift_pressed_or_released_during_a_rotation_snaps_or_frees_the_angle_at_once)
{
    const UT_Rect r = FrameRect();
    const GR_Point2d centre = Centre();
    // A press 20 pixels beyond the frame's right side starts a rotation.
    Press({r.right + 20, (r.top + r.bottom) / 2 + 1});
    ASSERT_EQ(Tool().GetFrame().GetMode(), Frame::kRotate);
    // About 20 degrees counter-clockwise around the pivot.
    const double radius = r.right + 20 - centre.x;
    // 0.35 radians are about 20 degrees. The sine is subtracted because the view's y grows
    // downwards.
    const QPoint to(static_cast<int>(std::lround(centre.x + radius * std::cos(0.35))),
                    static_cast<int>(std::lround(centre.y - radius * std::sin(0.35))));
    MoveTo(to);
    const double free = Degrees(Tool().GetFrame().GetMatrix());
    // The free angle must be well away from 15 degrees, or the snap below would prove nothing.
    EXPECT_GT(std::abs(free - 15.0), 1.0);
    const std::size_t frames = Tool().outlines.size();

    // No mouse move follows: the key alone has to run the drag again with the last pointer
    // position and draw a new preview.
    Hold(Qt::ShiftModifier);
    EXPECT_NEAR(Degrees(Tool().GetFrame().GetMatrix()), 15.0, 1e-6);
    EXPECT_GT(Tool().outlines.size(), frames);
    Release();
    // The free angle comes back because it is computed from the pointer again and not from the
    // snapped value.
    EXPECT_NEAR(Degrees(Tool().GetFrame().GetMatrix()), free, 1e-6);
    ReleaseAt(to);
    ASSERT_EQ(Tool().commits.size(), 1u);
    EXPECT_EQ(Tool().commits[0].label, Label("IDS_DT_ROTATE_OBJECT"));
}

TEST_F(BaseSelectionToolTest, command_during_a_scale_makes_the_pivot_the_anchor_and_shift_keeps_proportions)
{
    const UT_Rect r = FrameRect();
    const GR_Point2d centre = Tool().GetSelectionBoundingBox().GetCenter();
    Press({r.left, (r.top + r.bottom) / 2 + 1}); // the left handle
    ASSERT_EQ(Tool().GetFrame().GetMode(), Frame::kScaleHorizontal);
    // Pulling the left handle 40 pixels outwards widens the box. The opposite side stays fixed, so
    // the anchor lies right of the centre and the height does not change.
    MoveTo({r.left - 40, (r.top + r.bottom) / 2 + 1});
    const GR_Point2d opposite = Tool().GetFrame().GetAnchor();
    EXPECT_GT(opposite.x, centre.x);
    GR_Matrix2x3 m = Tool().GetFrame().GetMatrix();
    EXPECT_GT(m.m00, 1.0);
    EXPECT_NEAR(m.m11, 1.0, 1e-6);

    Hold(Qt::ShiftModifier);
    m = Tool().GetFrame().GetMatrix();
    // With Shift the vertical scale takes the value of the horizontal one, although the handle is
    // a horizontal one.
    EXPECT_NEAR(m.m11, m.m00, 1e-4);

    // Qt reports the Command key as the Control modifier on macOS. The pivot has not been moved
    // here, so it is the box centre.
    Hold(Qt::ControlModifier);
    EXPECT_NEAR(Tool().GetFrame().GetAnchor().x, centre.x, 1e-6);
    EXPECT_NEAR(Tool().GetFrame().GetAnchor().y, centre.y, 1e-6);
    Release();
    // Compared exactly: releasing the key gives back the same anchor and not one that has drifted.
    EXPECT_EQ(Tool().GetFrame().GetAnchor(), opposite);
    ReleaseAt({r.left - 40, (r.top + r.bottom) / 2 + 1});
    ASSERT_EQ(Tool().commits.size(), 1u);
    EXPECT_EQ(Tool().commits[0].label, Label("IDS_DT_SCALE_OBJECT"));
}

TEST_F(BaseSelectionToolTest, command_rotates_about_the_box_centre_even_with_a_moved_pivot)
{
    const UT_Rect r = FrameRect();
    const GR_Point2d centre = Tool().GetSelectionBoundingBox().GetCenter();
    const QPoint pivot((r.left + r.right) / 2, (r.top + r.bottom) / 2 + 1);
    // Dragging the pivot 15 pixels to the right changes the frame's state but not the drawing, so
    // nothing is committed.
    Drag({pivot, pivot + QPoint(15, 0)});
    ASSERT_NE(Tool().GetFrame().GetPivotOffset(), GR_Vector2d(0, 0));
    EXPECT_TRUE(Tool().commits.empty());

    Press({r.right + 20, (r.top + r.bottom) / 2 + 1});
    MoveTo({r.right + 20, r.top});
    // Without a key the rotation turns about the moved pivot, right of the centre.
    EXPECT_GT(Tool().GetFrame().GetAnchor().x, centre.x);
    // Command sets the moved pivot aside while it is held and takes the box centre.
    Hold(Qt::ControlModifier);
    EXPECT_NEAR(Tool().GetFrame().GetAnchor().x, centre.x, 1e-6);
    EXPECT_NEAR(Tool().GetFrame().GetAnchor().y, centre.y, 1e-6);
    Release();
    ReleaseAt({r.right + 20, r.top});
}

TEST_F(BaseSelectionToolTest, arrows_nudge_the_selection_one_step_a_press_and_not_while_the_button_is_held)
{
    const std::size_t entries = Undo().GetUndoCount();
    Key(Qt::Key_Right);
    ASSERT_EQ(Tool().commits.size(), 1u);
    // A plain arrow moves by half a view pixel.
    EXPECT_EQ(Shift(Tool().commits[0].matrix), QPointF(0.5, 0));
    EXPECT_EQ(Undo().GetUndoCount(), entries + 1);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString().toStdString(), Label("IDS_DT_MOVE_OBJECT"));

    Hold(Qt::ShiftModifier);
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    Key(Qt::Key_Left);
    Release();
    ASSERT_EQ(Tool().commits.size(), 4u);
    // Shift makes the step ten times as long, 5 pixels. Up is negative, as the view's y grows
    // downwards.
    EXPECT_EQ(Shift(Tool().commits[1].matrix), QPointF(0, -5));
    EXPECT_EQ(Shift(Tool().commits[2].matrix), QPointF(0, 5));
    EXPECT_EQ(Shift(Tool().commits[3].matrix), QPointF(-5, 0));
    EXPECT_EQ(Undo().GetUndoCount(), entries + 4);
    EXPECT_EQ(Tool().GetFrame().GetMode(), Frame::kIdle);

    // The arrow is pressed in the middle of a drag and must be ignored. The release without travel
    // commits nothing either, so both counts stay as they were.
    Press({80, 60});
    Key(Qt::Key_Left);
    ReleaseAt({80, 60});
    EXPECT_EQ(Undo().GetUndoCount(), entries + 4);
    EXPECT_EQ(Tool().commits.size(), 4u);

    ASSERT_TRUE(Undo().Undo());
    // One undo takes back one nudge, so the four nudges were not merged into one entry.
    EXPECT_EQ(Undo().GetUndoCount(), entries + 3);
}

TEST_F(BaseSelectionToolTest, an_arrow_whose_commit_throws_leaves_the_frame_idle_for_the_next_arrow)
{
    DT_RecordingHandler handler;
    // Messages go to the recording handler for the rest of this test, so they can be counted and
    // read.
    UT_MsgHandlerSetter setter(&handler);
    const std::size_t entries = Undo().GetUndoCount();
    Tool().failCommit = true;
    // The failure reaches the caller of the tool ...
    EXPECT_THROW(Tool().OnKeyDown(PL_Keyboard::Key(Qt::Key_Right), false), std::runtime_error);
    // The nudge has to put the frame back to idle on the way out of the exception too, or the next
    // arrow would meet a drag that is still open.
    EXPECT_EQ(Tool().GetFrame().GetMode(), Frame::kIdle);
    // ... and the manager reports it.
    Key(Qt::Key_Right);
    // One message for two failures: the first was thrown straight to the test and did not pass
    // through the manager.
    ASSERT_EQ(handler.shown.size(), 1u);
    EXPECT_EQ(handler.shown[0], "The drawing tool stopped: commit failed");
    EXPECT_EQ(Tool().GetFrame().GetMode(), Frame::kIdle);
    // A failed commit must not leave an undo entry behind.
    EXPECT_EQ(Undo().GetUndoCount(), entries);

    Tool().failCommit = false;
    Key(Qt::Key_Right);
    ASSERT_EQ(Tool().commits.size(), 1u);
    EXPECT_EQ(Shift(Tool().commits[0].matrix), QPointF(0.5, 0));
    EXPECT_EQ(Undo().GetUndoCount(), entries + 1);
    // The nudge that worked adds no message to the one from before.
    EXPECT_EQ(handler.shown.size(), 1u);
}

// The picking canvas is the view's own: its settings must survive the pass.
TEST_F(BaseSelectionToolTest,
       a_press_whose_picking_pass_throws_stops_the_tool_and_leaves_the_picking_canvas_as_it_was)
{
    DT_RecordingHandler handler;
    UT_MsgHandlerSetter setter(&handler);
    // Both settings are switched on beforehand, so a pass that changed them and left through the
    // exception without restoring them would show below.
    m_pickingCanvas.SetSmoothing(true);
    m_pickingCanvas.GetBuilder().SetTransparency(true);
    FailingOverlay failing;
    Tool().extraOverlay = &failing;
    // SetUp left a result here, which would hide whether the failed press reported a pick.
    Tool().picked.clear();
    Click({10, 10});
    ASSERT_FALSE(handler.shown.empty());
    EXPECT_EQ(handler.shown[0], "The drawing tool stopped: damaged overlay");
    EXPECT_EQ(Tool().picked, "");
    EXPECT_TRUE(Tool().commits.empty());
    EXPECT_TRUE(m_pickingCanvas.GetSmoothing());
    EXPECT_TRUE(m_pickingCanvas.GetTransparency());

    Tool().extraOverlay = nullptr;
    // The number of messages is taken as it stands, since the failed click may have reported more
    // than one. What matters is that the clicks below add none.
    const std::size_t failures = handler.shown.size();
    Click({10, 10});
    // The same place that failed now gives an ordinary result, so nothing of the broken pass is
    // left over.
    EXPECT_EQ(Tool().picked, "nothing");
    Click({100, 75});
    EXPECT_EQ(Tool().picked, "zone");
    EXPECT_FALSE(Tool().IsSelectionEmpty());
    EXPECT_EQ(handler.shown.size(), failures);
    EXPECT_TRUE(m_pickingCanvas.GetSmoothing());
}

TEST_F(BaseSelectionToolTest, option_drags_a_lattice_corner_by_the_whole_displacement_since_the_press)
{
    // A copy of the corners, as the drag changes the lattice in the tool.
    const std::vector<GR_Point2d> before = Tool().GetLattice().GetCurrentLattice();
    const GR_Point2d corner = Device(before[0]);
    const QPoint press(static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)));
    // Option has to be down before the press, since the press decides between the lattice and the
    // frame.
    Hold(Qt::AltModifier);
    Press(press);
    MoveTo(press + QPoint(6, 2));
    // Offsets count from the press. Adding up both moves would give (16, 7), where (10, 5) is
    // expected.
    MoveTo(press + QPoint(10, 5));
    EXPECT_GT(Tool().perspectiveDraws, 0);
    const GR_Point2d moved = Device(Tool().GetLattice().GetCurrentLattice()[0]);
    EXPECT_NEAR(moved.x - corner.x, 10, 0.01);
    EXPECT_NEAR(moved.y - corner.y, 5, 0.01);
    // Another corner must stay exactly where it was, so the drag pulls one corner and does not
    // move the lattice.
    EXPECT_EQ(Tool().GetLattice().GetCurrentLattice()[2], before[2]);
    ReleaseAt(press + QPoint(10, 5));
    EXPECT_EQ(Tool().latticeCommits.size(), 1u);
    EXPECT_EQ(Tool().GetLatticeState(), DT_BaseSelectionTool::kLatticeCommitted);
    // The lattice has its own way to commit, and the frame's must not run as well.
    EXPECT_TRUE(Tool().commits.empty());
}

TEST_F(BaseSelectionToolTest, a_locked_drawing_shows_the_select_pointer_and_ignores_drags)
{
    // Locked after SetUp has made the selection, so the frame is there and its handles could be
    // hit.
    m_drawing->GetDrawing(0u)->LockDrawing(true);
    const UT_Rect r = FrameRect();
    EXPECT_EQ(CursorAt({r.left, r.top + 1}), 2);
    const std::size_t entries = Undo().GetUndoCount();
    // Previews recorded so far; the loop below looks just at those that come after the lock.
    const std::size_t frames = Tool().outlines.size();
    Drag({{80, 60}, {100, 65}, {110, 75}});
    Key(Qt::Key_Right);
    EXPECT_TRUE(Tool().commits.empty());
    // Redrawn, never previewed through a transform.
    const VS_Matrix untransformed = Ops().GetModelMatrix();
    for (std::size_t i = frames; i < Tool().outlines.size(); ++i)
        EXPECT_TRUE(Tool().outlines[i] == untransformed);
    EXPECT_EQ(Undo().GetUndoCount(), entries);
}

} // namespace
