// The rectangle and lasso recorders: the points they keep from a drag, what
// they draw on an overlay at each draw, and the paths they give back in
// drawing coordinates, raw and fitted.

#include "CGraphicOps.h"
#include "DT_LassoRecorder.h"
#include "DT_OverlayWindow.h"
#include "DT_RectRecorder.h"
#include "GR_BezierPath2d.h"
#include "VL_DrawingView.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using Points = std::vector<UT_Point>;

// A 200 x 150 canvas widget with its overlay, and the drawing context of a
// drawing view over it.
class RecorderTest : public ::testing::Test
{
protected:
    // The view and the drawing context get the same 200 x 150 size as the widget, so a pixel means
    // the same place to the recorder, the overlay and the path.
    void SetUp() override
    {
        m_canvas.resize(200, 150);
        m_canvas.show();
        // The overlay is created once the canvas is really on the screen. A failed wait ends the
        // set-up, and the test body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_canvas));
        m_overlay = std::make_unique<DT_OverlayWindow>(&m_canvas);
        m_ops.SetWindowCoord(0, 0, 200, 150);
        m_view.SetAspectRatio(200.0 / 150.0);
        m_view.SetupGraphicOps(m_ops, 0);
    }
    // An unpainted overlay pixel is fully transparent, so any alpha above 0 counts as painted.
    bool PaintedAt(int x, int y) const { return qAlpha(m_overlay->GetImage().pixel(x, y)) != 0; }
    GR_Point2d Model(UT_Point const& p) const
    {
        GR_Point2d model;
        m_ops.DeviceToModel(p, model);
        return model;
    }

    // Members are destroyed in reverse order, so the overlay goes before the canvas it was built
    // on. Keep the canvas declared first.
    QWidget m_canvas;
    std::unique_ptr<DT_OverlayWindow> m_overlay;
    VL_DrawingView m_view;
    CGraphicOps m_ops{nullptr};
};

// A click gives the same five points as a drag, all equal, so callers need no special case for its
// size.
TEST_F(RecorderTest, a_rectangle_click_leaves_the_degenerate_rectangle)
{
    DT_RectRecorder recorder;
    recorder.OnLButtonDown(UT_Point(10, 20));
    recorder.OnLButtonUp(UT_Point(10, 20));
    // Round brackets make five copies of the point; braces would not.
    EXPECT_EQ(recorder.GetPoints(), Points(5, UT_Point(10, 20)));
    EXPECT_EQ(recorder.GetPressPoint(), UT_Point(10, 20));
}

// The outline is closed: it starts and ends at the press and runs along the press point's column
// first. Of a batch of moves the last one counts, so (30, 40) leaves no trace.
TEST_F(RecorderTest, the_rectangle_spans_the_press_and_the_last_point_given)
{
    DT_RectRecorder recorder;
    recorder.OnLButtonDown(UT_Point(10, 20));
    const UT_Point moves[] = {UT_Point(30, 40), UT_Point(50, 60)};
    recorder.OnMouseMove(moves, 2);
    const Points rectangle{UT_Point(10, 20), UT_Point(10, 60), UT_Point(50, 60), UT_Point(50, 20),
                           UT_Point(10, 20)};
    EXPECT_EQ(recorder.GetPoints(), rectangle);
    // A batch of no points must keep the rectangle and not read a last point from it.
    recorder.OnMouseMove(moves, 0);
    EXPECT_EQ(recorder.GetPoints(), rectangle);
    recorder.OnLButtonUp(UT_Point(90, 90)); // the release adds nothing
    EXPECT_EQ(recorder.GetPoints(), rectangle);
}

TEST_F(RecorderTest, each_rectangle_draw_erases_the_rectangle_drawn_before)
{
    DT_RectRecorder recorder;
    // Nothing has been drawn yet, so the first draw has no old rectangle to erase.
    EXPECT_TRUE(recorder.GetDrawnPoints().empty());
    recorder.OnLButtonDown(UT_Point(20, 20));
    const UT_Point large(150, 120);
    recorder.OnMouseMove(&large, 1);
    recorder.Draw(m_ops, *m_overlay);
    // On the right edge of the large rectangle, which runs from (20, 20) to (150, 120).
    EXPECT_TRUE(PaintedAt(150, 70));
    EXPECT_EQ(recorder.GetDrawnPoints(), recorder.GetPoints());

    const UT_Point small(60, 50);
    recorder.OnMouseMove(&small, 1);
    recorder.Draw(m_ops, *m_overlay);
    // The old right and bottom edges are gone. The pixel (40, 20) checked below lies on the top
    // edge of both rectangles, so the erasing has to come before the new outline is painted.
    EXPECT_FALSE(PaintedAt(150, 70));
    EXPECT_FALSE(PaintedAt(100, 120));
    EXPECT_TRUE(PaintedAt(60, 35));
    EXPECT_TRUE(PaintedAt(40, 20));
    EXPECT_EQ(recorder.GetDrawnPoints(), recorder.GetPoints());
}

// The repeated (60, 10) is dropped from the points but still counted: three points kept, press
// included, and three counted. The count tells the next draw how much is new, and drawing sets it
// back to 0.
TEST_F(RecorderTest, the_lasso_keeps_each_new_point_once_and_counts_every_point_given)
{
    DT_LassoRecorder recorder;
    recorder.OnLButtonDown(UT_Point(10, 10));
    EXPECT_EQ(recorder.GetPoints(), Points{UT_Point(10, 10)});
    const UT_Point moves[] = {UT_Point(60, 10), UT_Point(60, 10), UT_Point(60, 60)};
    recorder.OnMouseMove(moves, 3);
    // The extra brackets keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(recorder.GetPoints(), (Points{UT_Point(10, 10), UT_Point(60, 10), UT_Point(60, 60)}));
    EXPECT_EQ(recorder.GetNewPointCount(), 3);
    recorder.Draw(m_ops, *m_overlay);
    EXPECT_EQ(recorder.GetNewPointCount(), 0);
    // The two pixels are the midpoints of the two segments.
    EXPECT_TRUE(PaintedAt(35, 10));
    EXPECT_TRUE(PaintedAt(60, 35));

    // Back and forth over one pixel: one point, two new ones; the overlay
    // draws no more segments than there are.
    const UT_Point back[] = {UT_Point(100, 60), UT_Point(60, 60)};
    // Two points are added, which makes five. The next call repeats the last one: still five
    // points, but the count rises to 3.
    recorder.OnMouseMove(back, 2);
    recorder.OnMouseMove(&back[1], 1);
    EXPECT_EQ(recorder.GetPoints().size(), 5u);
    EXPECT_EQ(recorder.GetNewPointCount(), 3);
    recorder.Draw(m_ops, *m_overlay);
    EXPECT_TRUE(PaintedAt(80, 60));
}

// The picture is wiped between two draws, so whatever is there afterwards came from the second
// draw. The first segment must stay missing, which shows that it was not painted again.
TEST_F(RecorderTest, a_lasso_drawn_since_the_last_draw_adds_only_its_newest_segments)
{
    DT_LassoRecorder recorder;
    recorder.OnLButtonDown(UT_Point(10, 10));
    const UT_Point first(60, 10);
    recorder.OnMouseMove(&first, 1);
    recorder.Draw(m_ops, *m_overlay);
    m_overlay->EraseSelectRect(m_ops, 0, 0, 199, 149, true); // wipes the picture
    // Without this check the last expectation could fail for a wipe that did not work.
    ASSERT_FALSE(PaintedAt(35, 10));
    const UT_Point second(60, 60);
    recorder.OnMouseMove(&second, 1);
    recorder.Draw(m_ops, *m_overlay);
    EXPECT_TRUE(PaintedAt(60, 35));
    EXPECT_FALSE(PaintedAt(35, 10));
}

// The release appends the press point: three points from the drag plus the closing one make four
// in the path.
TEST_F(RecorderTest, a_released_lasso_closes_on_its_press_point)
{
    DT_LassoRecorder recorder;
    recorder.OnLButtonDown(UT_Point(10, 10));
    const UT_Point moves[] = {UT_Point(60, 10), UT_Point(60, 60)};
    recorder.OnMouseMove(moves, 2);
    recorder.OnLButtonUp(UT_Point(60, 60));
    EXPECT_EQ(recorder.GetPoints().front(), UT_Point(10, 10));
    EXPECT_EQ(recorder.GetPoints().back(), UT_Point(10, 10));
    GR_BezierPath2d path;
    recorder.GetPath(m_ops, path);
    ASSERT_EQ(path.GetNumPoints(), 4u);
    EXPECT_EQ(path.GetPoints().front(), path.GetPoints().back());

    // The closing point would repeat the single point there is, so it is not added.
    DT_LassoRecorder click; // a click closes on itself
    click.OnLButtonDown(UT_Point(5, 5));
    click.OnLButtonUp(UT_Point(5, 5));
    EXPECT_EQ(click.GetPoints(), Points{UT_Point(5, 5)});
}

TEST_F(RecorderTest, the_path_is_the_polyline_of_the_points_in_drawing_coordinates)
{
    DT_RectRecorder recorder;
    GR_BezierPath2d path;
    // The path starts with a point in it, to show that GetPath replaces the contents and does not
    // append to them.
    path.Append(GR_Point2d(1.0, 1.0), true);
    recorder.GetPath(m_ops, path);
    EXPECT_EQ(path.GetNumPoints(), 0u) << "an empty recorder gives an empty path";
    GR_BezierPath2d fitted;
    recorder.GetFittedPath(m_ops, 2.0, fitted);
    EXPECT_EQ(fitted.GetNumPoints(), 0u);

    recorder.OnLButtonDown(UT_Point(20, 30));
    const UT_Point to(120, 90);
    recorder.OnMouseMove(&to, 1);
    recorder.GetPath(m_ops, path);
    ASSERT_EQ(path.GetNumPoints(), 5u);
    EXPECT_TRUE(path.IsPolyline());
    // The path's coordinates are compared as floats, so the expected doubles are narrowed first.
    for (unsigned i = 0; i < 5; ++i) {
        const GR_Point2d expected = Model(recorder.GetPoints()[i]);
        EXPECT_FLOAT_EQ(path.GetPoints()[i].x, static_cast<float>(expected.x)) << i;
        EXPECT_FLOAT_EQ(path.GetPoints()[i].y, static_cast<float>(expected.y)) << i;
    }
    // y grows downwards on the view and upwards in the drawing.
    EXPECT_LT(path.GetPoint(1).y, path.GetPoint(0).y);
}

TEST_F(RecorderTest, a_fitted_lasso_follows_the_points_with_few_curves)
{
    // A circle of radius 50 pixels about the view's centre, 90 points.
    DT_LassoRecorder recorder;
    const UT_Point centre(100, 75);
    recorder.OnLButtonDown(UT_Point(centre.x + 50, centre.y));
    // The press is point 0, so the loop starts at 1. The points are 4 degrees or about 3.5 pixels
    // apart, so rounding to whole pixels does not make neighbours fall together.
    for (int i = 1; i < 90; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 90.0;
        const UT_Point p(centre.x + static_cast<int>(std::lround(50.0 * std::cos(a))),
                         centre.y + static_cast<int>(std::lround(50.0 * std::sin(a))));
        recorder.OnMouseMove(&p, 1);
    }
    // Released at the centre, far from the circle: the release must close on the press point and
    // not add its own position.
    recorder.OnLButtonUp(centre);
    GR_BezierPath2d raw;
    recorder.GetPath(m_ops, raw);
    GR_BezierPath2d fitted;
    recorder.GetFittedPath(m_ops, 2.0, fitted);
    ASSERT_GT(fitted.GetNumSegments(), 0u);
    // The raw path has 90 points and the closing one. 91 / 4 is 22 in whole numbers, so at most 21
    // points on the curve are accepted.
    EXPECT_LT(fitted.GetNumPointsOnCurve(), raw.GetNumPoints() / 4);
    EXPECT_FALSE(fitted.IsPolyline());
    // The ends are compared exactly, as the fit must keep the lasso closed.
    EXPECT_EQ(fitted.GetPoints().front(), raw.GetPoints().front());
    EXPECT_EQ(fitted.GetPoints().back(), raw.GetPoints().back());

    // Every curve point stays within the tolerance of the circle, in pixels.
    const GR_Point2d middle = Model(centre);
    // The size of one pixel in drawing units, measured between two neighbouring pixels, turns the
    // distances below back into pixels.
    const double pixel =
        std::hypot(Model(UT_Point(101, 75)).x - middle.x, Model(UT_Point(101, 75)).y - middle.y);
    // Goes over the points on the curve, as control points may lie well off the circle.
    for (unsigned k = 0; k < fitted.GetNumPointsOnCurve(); ++k) {
        const GR_Point2d p = fitted.GetPoint(fitted.GetOnCurveIndex(k));
        // The fit's tolerance of 2 pixels, and half a pixel more for the rounding of the input
        // points.
        EXPECT_NEAR(std::hypot(p.x - middle.x, p.y - middle.y) / pixel, 50.0, 2.5) << k;
    }
}

} // namespace
