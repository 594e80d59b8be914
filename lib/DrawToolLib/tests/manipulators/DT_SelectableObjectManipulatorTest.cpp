// The selection frame in a 200 x 200 pixel window at one drawing unit a
// pixel, drawing y up. The box (-50, -25)..(50, 25) lies on the pixels
// 50..150 by 75..125:
//
//        50       100      150
//   75    1--------4--------6      rotation areas outside the corners,
//         |                 |  o   the knob 20 pixels right of 7
//   100   2       10        7
//         |                 |
//   125   3--------5--------8
//
// The pointer's row is taken one pixel up.

#include "DT_SelectableObjectManipulator.h"
#include "CCanvas.h"
#include "DT_CanvasTestView.h"
#include "UT_LoadString.h"
#include "UT_Rect.h"
#include "manipulators/DT_ManipulatorOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Frame = DT_SelectableObjectManipulator;

// Device conversions go through single-precision matrices.
constexpr double kDeviceTolerance = 1e-4;

// Drives the selection frame through the calls its owner makes: picking at the press, button down,
// motions, then button up with the changed box. Picking finds the zone, the press turns it into a
// mode with an anchor, and motions build a matrix that TransformPoint applies and the preview
// shows. The frame does not hold the selection's box; it is handed in, and the pivot is kept as an
// offset from its centre, which is why the release needs the new box. Expected values are worked
// out from pixels, with y turned over on the way to drawing units.
GR_Box2d Box(double x0, double y0, double x1, double y1)
{
    GR_Box2d box;
    box.SetPoints(GR_Point2d(x0, y0), GR_Point2d(x1, y1));
    return box;
}

// Two contexts are kept apart: m_ops converts pointer positions and stays as it is, while
// m_preview takes on the matrix of the drag. With a single one, each motion would be converted
// through the previous motion's matrix.
class FrameTest : public ::testing::Test
{
protected:
    GR_Point2d Model(int x, int y) const
    {
        GR_Point2d model;
        m_ops.DeviceToModel(UT_Point(x, y), model);
        return model;
    }
    // A press, motions and the release's new box, as the owning tool makes them.
    void Press(int x, int y) { Press(UT_Point(x, y)); }
    // Picking has to come first: OnButtonDown is not given the box and so cannot find the handle
    // under the pointer itself. The last argument says whether the selection is empty.
    void Press(UT_Point const& at)
    {
        m_frame.GeometricPicking(at, m_ops, m_box);
        m_frame.OnButtonDown(at, m_canvas, m_ops, false);
    }
    void MoveTo(int x, int y) { m_frame.OnMouseMove(UT_Point(x, y), m_canvas, m_ops, m_box, m_preview); }
    // Uses all four corners, because after a rotation any of them may be the outermost, and two
    // opposite ones would give too small a box. It reads the matrix of the running drag, so it is
    // evaluated before OnButtonUp ends that drag.
    GR_Box2d MovedBox() const
    {
        GR_Box2d box;
        for (GR_Point2d const& corner :
             {m_box.GetMin(), m_box.GetMax(), GR_Point2d(m_box.GetMin().x, m_box.GetMax().y),
              GR_Point2d(m_box.GetMax().x, m_box.GetMin().y)})
            box.AddClosed(m_frame.TransformPoint(corner));
        return box;
    }
    // The offset is relative to a box's centre, so the box passed must be the one that the offset
    // belongs to: the old one before the release, the new one after it.
    GR_Point2d Pivot(GR_Box2d const& box) const { return box.GetCenter() + m_frame.GetPivotOffset(); }

    CGraphicOps m_ops = DT_ManipulatorOps(1.0);
    CGraphicOps m_preview = DT_ManipulatorOps(1.0);
    CCanvas m_canvas;
    GR_Box2d m_box = Box(-50, -25, 50, 25);
    Frame m_frame;
};

struct ZoneCase
{
    int x;
    int y;
    Frame::Zone zone;
};

TEST_F(FrameTest, each_handle_area_and_the_knob_give_their_zone)
{
    UT_Rect rect;
    Frame::GetSelectionRect(m_box, m_ops, rect);
    ASSERT_EQ(rect.left, 50);
    ASSERT_EQ(rect.top, 75);
    ASSERT_EQ(rect.right, 150);
    ASSERT_EQ(rect.bottom, 125);
    // With the row taken one pixel up, (53, 79) is 3 pixels right of and 3 below the top left
    // corner and still hits it, while (50, 80) is 4 below and misses. (40, 66) is 10 pixels
    // outside that corner, in the rotation area. The knob answers at x 170, but at 160, between it
    // and the right handle, there is nothing.
    for (ZoneCase const c : {ZoneCase{100, 101, Frame::kPivot},       ZoneCase{50, 76, Frame::kTopLeft},
                             ZoneCase{50, 101, Frame::kLeft},         ZoneCase{50, 126, Frame::kBottomLeft},
                             ZoneCase{100, 76, Frame::kTop},          ZoneCase{100, 126, Frame::kBottom},
                             ZoneCase{150, 76, Frame::kTopRight},     ZoneCase{150, 101, Frame::kRight},
                             ZoneCase{150, 126, Frame::kBottomRight}, ZoneCase{53, 79, Frame::kTopLeft},
                             ZoneCase{50, 80, Frame::kNothing},       ZoneCase{40, 66, Frame::kRotation},
                             ZoneCase{160, 135, Frame::kRotation},    ZoneCase{45, 130, Frame::kRotation},
                             ZoneCase{150, 60, Frame::kRotation},     ZoneCase{170, 101, Frame::kRotation},
                             ZoneCase{160, 101, Frame::kNothing},     ZoneCase{50, 88, Frame::kNothing},
                             ZoneCase{75, 90, Frame::kNothing},       ZoneCase{10, 10, Frame::kNothing}})
        EXPECT_EQ(Frame::AnalyzePoint(UT_Point(c.x, c.y), m_ops, m_box, GR_Point2d(0, 0)), c.zone)
            << c.x << "," << c.y;
}

TEST_F(FrameTest, the_pivot_comes_before_a_handle_it_covers)
{
    // The pivot is placed on the box's top left corner. If the handle won there, a pivot dragged
    // onto a corner could not be picked up again.
    EXPECT_EQ(Frame::AnalyzePoint(UT_Point(50, 76), m_ops, m_box, GR_Point2d(-50, 25)), Frame::kPivot);
}

// Zoomed in so far that 32 pixels are less than a unit, the frame hugs a
// box 5 pixels wide: a point of the left column between its handles is
// nothing, though the middle column holds it too.
TEST_F(FrameTest, the_left_column_between_its_handles_is_nothing_on_a_narrow_frame)
{
    const CGraphicOps close = DT_ManipulatorOps(0.01);
    const GR_Box2d narrow = Box(0, 0, 0.05, 1);
    UT_Rect rect;
    Frame::GetSelectionRect(narrow, const_cast<CGraphicOps&>(close), rect);
    EXPECT_EQ(rect.right - rect.left, 5);
    EXPECT_EQ(rect.bottom - rect.top, 100);
    // Taken one row up, the point is 25 rows below the top, midway between the top left and the
    // left handle and out of reach of both. It is also within 3 pixels of the middle column at
    // 2.5.
    EXPECT_EQ(Frame::AnalyzePoint(UT_Point(rect.left + 1, rect.top + 26), const_cast<CGraphicOps&>(close),
                                  narrow, narrow.GetCenter()),
              Frame::kNothing);
}

TEST_F(FrameTest, a_press_inside_moves_and_an_empty_selection_starts_nothing)
{
    // Picking reports no handle inside the box, yet the press that follows starts a move: false
    // does not mean that the press has no effect.
    EXPECT_FALSE(m_frame.GeometricPicking(UT_Point(75, 90), m_ops, m_box));
    m_frame.OnButtonDown(UT_Point(75, 90), m_canvas, m_ops, false);
    EXPECT_EQ(m_frame.GetMode(), Frame::kMove);
    MoveTo(105, 80);
    // From (75, 90) to (105, 80) the pointer goes 30 pixels right and 10 up, and upwards is
    // positive y in the drawing.
    EXPECT_EQ(m_frame.GetMatrix(), GR_Matrix2x3::CreateTranslate(GR_Vector2d(30, 10)));
    // The preview draws through the matrix.
    GR_Point2d shown;
    m_preview.ModelToDevice(GR_Point2d(0, 0), shown);
    EXPECT_NEAR(shown.x, 130, 1e-4);
    EXPECT_NEAR(shown.y, 90, 1e-4);
    // The pivot travels with a moved selection.
    m_frame.OnButtonUp(MovedBox());
    EXPECT_EQ(m_frame.GetMode(), Frame::kIdle);
    // The box's centre moved by the same amount as the pivot, so the offset between them is still
    // zero.
    EXPECT_EQ(m_frame.GetPivotOffset(), GR_Vector2d(0, 0));

    m_frame.OnButtonDown(UT_Point(75, 90), m_canvas, m_ops, true);
    EXPECT_EQ(m_frame.GetMode(), Frame::kIdle);
    // The matrix of the finished move must not linger, or the refused press would still show a
    // displacement.
    EXPECT_TRUE(m_frame.GetMatrix().IsIdentity());
}

TEST_F(FrameTest, a_pointer_on_the_anchors_x_scales_by_one_over_the_press_distance)
{
    Press(50, 101); // left handle: the anchor is the right side's middle, x 150
    ASSERT_EQ(m_frame.GetMode(), Frame::kScaleHorizontal);
    EXPECT_EQ(m_frame.GetAnchor(), GR_Point2d(50, 0));
    MoveTo(150, 101);
    // Factor 1 / (50 - 150): the left side lands one pixel past the anchor.
    EXPECT_NEAR(m_frame.TransformPoint(GR_Point2d(-50, 0)).x, 51, kDeviceTolerance);
    EXPECT_NEAR(m_frame.TransformPoint(GR_Point2d(50, 7)).x, 50, kDeviceTolerance);
    // The left handle scales along x alone, and a point on the anchor's line keeps its x too.
    EXPECT_NEAR(m_frame.TransformPoint(GR_Point2d(50, 7)).y, 7, kDeviceTolerance);
}

TEST_F(FrameTest, a_corner_scales_about_the_opposite_corner_and_the_pivot_keeps_its_place)
{
    Press(50, 76); // top left: the anchor is the bottom right corner
    ASSERT_EQ(m_frame.GetMode(), Frame::kScaleBoth);
    MoveTo(0, 51);
    EXPECT_NEAR(m_frame.TransformPoint(GR_Point2d(50, -25)).x, 50, kDeviceTolerance);
    EXPECT_NEAR(m_frame.TransformPoint(GR_Point2d(50, -25)).y, -25, kDeviceTolerance);
    // On x the pointer goes from 100 to 150 units left of the anchor, a factor of 1.5, so the left
    // side comes to 50 - 150.
    EXPECT_NEAR(m_frame.TransformPoint(GR_Point2d(-50, 25)).x, -100, kDeviceTolerance);
    const GR_Point2d pivot = Pivot(m_box);
    const GR_Box2d after = MovedBox();
    m_frame.OnButtonUp(after);
    EXPECT_NEAR(Pivot(after).x, pivot.x, kDeviceTolerance);
    EXPECT_NEAR(Pivot(after).y, pivot.y, kDeviceTolerance);
    // Makes sure that the centre has moved; otherwise an offset left as it was would pass the
    // pivot checks above.
    EXPECT_NE(after.GetCenter(), m_box.GetCenter());
}

TEST_F(FrameTest, rotation_turns_by_the_swept_angle_about_the_pivot_and_snaps_by_15_degrees)
{
    auto pointAt = [](double degrees) {
        const double r = 70.0;
        const double a = degrees * std::numbers::pi / 180.0;
        // Pixels count downwards, hence the minus for the sine. Rounding to whole pixels makes the
        // true angle differ slightly from the one asked for, so the free rotation is compared with
        // the angle measured from the pixels.
        return UT_Point(static_cast<int>(std::lround(100 + r * std::cos(a))),
                        static_cast<int>(std::lround(100 - r * std::sin(a))));
    };
    auto angleOf = [](GR_Matrix2x3 const& m) { return std::atan2(m.m01, m.m00) * 180.0 / std::numbers::pi; };
    Press(170, 101); // the knob
    ASSERT_EQ(m_frame.GetMode(), Frame::kRotate);
    const GR_Point2d press = Model(170, 101);
    const UT_Point to = pointAt(20.0);
    MoveTo(to.x, to.y);
    const GR_Point2d pointer = Model(to.x, to.y);
    // The knob is pressed one row below the centre, at about -0.8 degrees, and the turn counts
    // from there: a pointer at 20 degrees sweeps about 20.8.
    const double swept =
        (std::atan2(pointer.y, pointer.x) - std::atan2(press.y, press.x)) * 180.0 / std::numbers::pi;
    EXPECT_NEAR(angleOf(m_frame.GetMatrix()), swept, 1e-9);
    EXPECT_NEAR(m_frame.TransformPoint(GR_Point2d(0, 0)).x, 0, 1e-9);

    m_frame.SetSnapRotation(true);
    // The nearest multiple of 15 wins, with the limits halfway between: -24 is past -22.5 and goes
    // to -30, and -37 is just short of -37.5 and goes to -30 as well.
    for (auto [degrees, snapped] : {std::pair{20.0, 15.0}, {5.0, 0.0}, {-24.0, -30.0}, {-37.0, -30.0}}) {
        const UT_Point p = pointAt(degrees);
        MoveTo(p.x, p.y);
        EXPECT_NEAR(angleOf(m_frame.GetMatrix()), snapped, 1e-9) << degrees;
    }
    // The pointer on the anchor turns nothing.
    m_frame.SetSnapRotation(false);
    // On the anchor the pointer has no direction. Taking its angle as 0 would still give a turn of
    // about 0.8 degrees, counted from the press.
    MoveTo(100, 100);
    EXPECT_NEAR(angleOf(m_frame.GetMatrix()), 0.0, 1e-9);
}

TEST_F(FrameTest, dragging_the_pivot_moves_only_the_pivot)
{
    Press(100, 101);
    ASSERT_EQ(m_frame.GetMode(), Frame::kMovePivot);
    MoveTo(120, 101);
    // The pivot goes to the pointer itself and is not shifted by the distance dragged, which would
    // be (20, 0): the row 101 lies one unit below the centre.
    EXPECT_EQ(m_frame.GetPivotOffset(), GR_Vector2d(20, -1));
    EXPECT_TRUE(m_frame.GetMatrix().IsIdentity());
    // The box is passed unchanged, as no object was touched, and the pivot keeps its new place.
    m_frame.OnButtonUp(m_box);
    // The next rotation turns about the moved pivot.
    Press(170, 101);
    EXPECT_EQ(m_frame.GetAnchor(), GR_Point2d(20, -1));
    m_frame.ResetManipulator();
    EXPECT_EQ(m_frame.GetPivotOffset(), GR_Vector2d(0, 0));
}

TEST_F(FrameTest, each_mode_commits_under_its_label)
{
    // Modes that alter no object have an empty label; move, copy, scale and rotate each have text
    // to commit under, and the three scale modes share one.
    for (auto [mode, label] : {std::pair{Frame::kIdle, ""},
                               {Frame::kMove, "IDS_DT_MOVE_OBJECT"},
                               {Frame::kMoveCopy, "IDS_DT_COPY_OBJECT"},
                               {Frame::kScaleHorizontal, "IDS_DT_SCALE_OBJECT"},
                               {Frame::kScaleVertical, "IDS_DT_SCALE_OBJECT"},
                               {Frame::kScaleBoth, "IDS_DT_SCALE_OBJECT"},
                               {Frame::kRotate, "IDS_DT_ROTATE_OBJECT"},
                               {Frame::kMovePivot, ""},
                               {Frame::kRubberBand, ""}}) {
        m_frame.SetMode(mode);
        // An empty label is not looked up in the string table but compared as an empty string.
        const std::string expected =
            *label ? UT_LoadString(UT_String(label), "DT_Strings").ToQString().toStdString() : "";
        EXPECT_EQ(m_frame.GetUndoString().ToQString().toStdString(), expected) << mode;
    }
}

TEST_F(FrameTest, the_frame_is_drawn_only_while_idle_and_never_into_a_picking_pass)
{
    DT_RecordingCanvas canvas;
    m_ops.SetVisualCanvas(&canvas);
    m_frame.Draw(m_ops, m_box);
    EXPECT_GT(canvas.primitives, 0);
    const int idle = canvas.primitives;
    m_ops.m_pickingMode = CGraphicOps::kDrawingPicking;
    m_frame.Draw(m_ops, m_box);
    m_ops.m_pickingMode = CGraphicOps::kNoPicking;
    m_frame.SetMode(Frame::kMove);
    m_frame.Draw(m_ops, m_box);
    // The canvas adds up what it receives, so an unchanged total shows that neither the picking
    // pass nor the frame in move mode drew anything.
    EXPECT_EQ(canvas.primitives, idle);
    // The pivot alone while it is dragged.
    m_frame.DrawPivotPoint(m_ops, m_box);
    EXPECT_GT(canvas.primitives, idle);
    // What was added is less than a whole frame, so the pivot was drawn without the handles.
    EXPECT_LT(canvas.primitives, 2 * idle);
    // Detached before the local canvas ends, because m_ops belongs to the fixture and lives
    // longer.
    m_ops.SetVisualCanvas(nullptr);
}

} // namespace
