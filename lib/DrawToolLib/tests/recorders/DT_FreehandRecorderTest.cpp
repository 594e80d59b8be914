/*
 * Feeds pen points with pressures to a freehand recorder and checks the path, length, pressures,
 * tip sizes and device box it derives from them. A fixture supplies a fixed view, so pixel
 * positions convert to drawing units by simple arithmetic. Drawing is checked by area: the stroke
 * is painted into an off-screen canvas and its covered pixels are counted, so no reference image
 * is needed. The pen attributes are set before the first point, and fitting comes last because it
 * replaces the recorded polyline.
 */
#include "DT_FreehandRecorder.h"

#include "CGraphicOps.h"
#include "CPenStyle.h"
#include "GR_ShapeBuilderList.h"
#include "VS_VectorizationCanvas.h"

#include <gtest/gtest.h>

namespace {

// A 200 x 200 view with identity matrices: the model origin at pixel (100,
// 100), one drawing unit 100 pixels, y up.
class FreehandRecorder : public ::testing::Test
{
protected:
    // No canvas is attached here; the window size alone is enough to convert points.
    FreehandRecorder() : ops(nullptr) { ops.SetWindowCoord(0, 0, 200, 200); }

    GR_BrushShape* Disc() const
    {
        return GR_ShapeBuilderList::Instance()->GetShape(CPenStyle::PenStyleEnum(0));
    }
    // The covered pixels of what draw paints into a one-bit canvas of the view's size.
    template <class Draw> unsigned Covered(Draw draw)
    {
        VS_VectorizationCanvas canvas(200, 200);
        // Works on a copy, so the canvas, which is local to this call, does not stay attached to
        // the fixture's ops.
        CGraphicOps drawing = ops;
        drawing.SetVisualCanvas(&canvas);
        // The canvas's builder gets the fixture's matrix, so strokes land on the pixels they were
        // recorded from.
        drawing.GetVisualBuilder()->SetProjectionMatrix(ops.GetMatrix());
        drawing.GetVisualBuilder()->AddColor(VS_RGBA(255, 255, 255, 255));
        canvas.BeginDraw(false, true, false);
        draw(drawing);
        canvas.EndDraw(false);
        unsigned count = 0;
        // A covered pixel of the one-bit canvas reads back as (1, 1, 1, 255), not as the white
        // that was added as the colour.
        for (unsigned y = 0; y < 200; ++y)
            for (unsigned x = 0; x < 200; ++x)
                count += canvas.GetPixel(x, y) == VS_RGBA(1, 1, 1, 255);
        return count;
    }
    unsigned Covered(DT_FreehandRecorder const& recorder)
    {
        return Covered([&](CGraphicOps& drawing) { recorder.Draw(drawing); });
    }

    CGraphicOps ops;
};

// Five points go in and three stay, as the three at pixel (150, 100) merge. That pixel is (150 -
// 100) / 100 = 0.5 units right of the origin, and the length is 0.5 + 0.5 = 1. The merged point
// keeps 0.9, the largest of 0.4, 0.9 and 0.5, so a later lighter repeat does not lower it.
TEST_F(FreehandRecorder, points_are_recorded_in_drawing_units_and_a_repeat_keeps_the_larger_pressure)
{
    DT_FreehandRecorder recorder;
    recorder.SetPenAttributes(0, 1, Disc());
    recorder.AddPoint(ops, UT_Point(100, 100), 0.2f);
    recorder.AddPoint(ops, UT_Point(150, 100), 0.4f);
    recorder.AddPoint(ops, UT_Point(150, 100), 0.9f);
    recorder.AddPoint(ops, UT_Point(150, 100), 0.5f);
    recorder.AddPoint(ops, UT_Point(150, 150), 0.6f);

    ASSERT_EQ(recorder.GetPath().GetNumPoints(), 3u);
    EXPECT_NEAR(recorder.GetPath().GetPoint(1).x, 0.5, 1e-6);
    EXPECT_NEAR(recorder.GetPath().GetPoint(2).y, -0.5, 1e-6);
    EXPECT_NEAR(recorder.GetLength(), 1.0, 1e-6);
    EXPECT_NEAR(recorder.GetPressureMap().GetPressureAt(0.5f), 0.9f, 1e-6);
    EXPECT_EQ(recorder.GetPressureMap().GetSamples().size(), 3u);
}

// The size is interpolated linearly: at pressure 0.5 it is 4 + 0.5 * (12 - 4) = 8. With equal
// sizes the pressure has no effect.
TEST_F(FreehandRecorder, the_tip_size_follows_the_pressure_between_the_two_sizes)
{
    DT_FreehandRecorder recorder;
    recorder.SetPenAttributes(4, 12, Disc());
    EXPECT_DOUBLE_EQ(recorder.SizeAt(0.0f), 4.0);
    EXPECT_DOUBLE_EQ(recorder.SizeAt(0.5f), 8.0);
    EXPECT_DOUBLE_EQ(recorder.SizeAt(1.0f), 12.0);
    recorder.SetPenAttributes(7, 7, Disc());
    EXPECT_DOUBLE_EQ(recorder.SizeAt(0.1f), recorder.SizeAt(0.9f));
}

// A tip of size 1 is 100 pixels here, and the box reaches that far plus 2 to each side of pixel
// 100: from -2 to 202. It is not clipped to the view.
TEST_F(FreehandRecorder, the_device_box_of_one_point_is_the_square_of_the_largest_tip_plus_two_pixels)
{
    DT_FreehandRecorder recorder;
    recorder.SetPenAttributes(0, 1, Disc());
    recorder.AddPoint(ops, UT_Point(100, 100), 1.0f);
    UT_Rect const box = recorder.GetDeviceBBox(ops);
    EXPECT_NEAR(box.left, -2, 1);
    EXPECT_NEAR(box.top, -2, 1);
    EXPECT_NEAR(box.right, 202, 1);
    EXPECT_NEAR(box.bottom, 202, 1);
}

TEST_F(FreehandRecorder, fitting_needs_two_points_and_turns_a_polyline_into_a_cubic_path)
{
    DT_FreehandRecorder single;
    single.SetPenAttributes(0, 1, Disc());
    single.AddPoint(ops, UT_Point(30, 30), 1.0f);
    single.FitBezierPath(ops, 2.0);
    ASSERT_EQ(single.GetPath().GetNumPoints(), 1u);

    DT_FreehandRecorder arc;
    arc.SetPenAttributes(0, 1, Disc());
    // A parabola of 41 points, from x = 20 to 180 in steps of 4.
    for (int x = 20; x <= 180; x += 4)
        arc.AddPoint(ops, UT_Point(x, 100 + (x - 100) * (x - 100) / 100), 1.0f);
    // Taken before fitting and compared exactly afterwards: fitting must leave the recorded length
    // alone and not measure the curve anew.
    double const length = arc.GetLength();
    arc.FitBezierPath(ops, 2.0);
    EXPECT_FALSE(arc.GetPath().IsPolyline());
    // Control points count too, so the cubic path must be smaller than the polyline even with
    // them.
    EXPECT_LT(arc.GetPath().GetNumPoints(), 41u);
    EXPECT_EQ(arc.GetLength(), length);
}

TEST_F(FreehandRecorder, a_single_point_draws_one_tip_sized_by_its_pressure)
{
    DT_FreehandRecorder light, heavy;
    // The list holds pointers, so the loop fills the two recorders themselves and not copies.
    for (auto [recorder, pressure] : {std::pair{&light, 0.2f}, std::pair{&heavy, 1.0f}}) {
        recorder->SetPenAttributes(0, 1, Disc());
        recorder->AddPoint(ops, UT_Point(100, 100), pressure);
    }
    unsigned const small = Covered(light);
    unsigned const large = Covered(heavy);
    EXPECT_GT(small, 0u);
    // The sizes differ by 1.0 / 0.2 = 5, so the areas differ by about 25. The factor 4 leaves wide
    // room for the coarse pixels of the small tip.
    EXPECT_GT(large, 4 * small);
}

// The stroke has 13 points and so 12 equal segments. The newest one, even with its round ends,
// must cover less than a quarter of the whole.
TEST_F(FreehandRecorder,
       the_newest_segment_alone_covers_less_than_the_whole_stroke_and_fitting_keeps_the_area)
{
    DT_FreehandRecorder recorder;
    recorder.SetPenAttributes(0, 1, Disc());
    for (int x = 40; x <= 160; x += 10)
        recorder.AddPoint(ops, UT_Point(x, 100), 0.1f);
    unsigned const whole = Covered(recorder);

    unsigned const last = Covered([&](CGraphicOps& drawing) { recorder.DrawLastSegment(drawing); });
    EXPECT_GT(last, 0u);
    EXPECT_LT(4 * last, whole);

    recorder.FitBezierPath(ops, 1.0);
    // Fitting may shift edge pixels, so the area may differ by a tenth.
    EXPECT_NEAR(Covered(recorder), whole, whole / 10.0);
}

} // namespace
