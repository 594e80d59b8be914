// The brush driven as the views drive it: toolkit input and tablet messages
// on a canvas view with the real drawing-view geometry, through the drawing
// tool manager with the program's tools.

#include "CFreehandTool.h"
#include "DT_BrushFixture.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "PL_Window.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Tool = DT_ToolEnum;
using BrushToolTest = DT_BrushFixture;

// No tool is selected first, so this also shows that the brush is the current tool when the
// fixture is ready.
TEST_F(BrushToolTest, the_brush_is_tool_7_with_the_cross_cursor)
{
    auto* brush =
        dynamic_cast<CFreehandTool*>(m_manager->GetTool(DT_DrawingToolManager::kVectorKind, Tool::kBrush));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(m_manager->GetDrawingTool(), brush);
    EXPECT_EQ(brush->GetCursor(UT_Point(0, 0)), 15);
}

TEST_F(BrushToolTest, a_drag_paints_the_tip_live_and_adds_one_brush_layer_on_top_as_one_undo_step)
{
    GR_VectorDrawingObj* drawing = dynamic_cast<GR_VectorDrawingObj*>(Context().LoadDrawingObj(nullptr));
    ASSERT_NE(drawing, nullptr);
    unsigned const layers = drawing->GetLayerCount();
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 70));
    // Read after the press, so that the increase checked below comes from the moves and not from
    // the first dab.
    int const before = m_view->BackEnd().primitives;
    // The path slopes gently from y 65 at x 45 to y 76 at x 160, the point of the release. The
    // integer division rounds toward zero, which gives the flat piece around x 100.
    for (int x = 45; x <= 160; x += 5)
        QTest::mouseMove(Window(), QPoint(x, 70 + (x - 100) / 10));
    EXPECT_GT(m_view->BackEnd().primitives, before);
    // During the drag the tip is painted on the view alone; the layer is added at the release, so
    // a stroke still under way leaves no trace in the drawing.
    EXPECT_EQ(drawing->GetLayerCount(), layers);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 76));

    ASSERT_EQ(drawing->GetLayerCount(), layers + 1);
    GR_Layer* top = drawing->GetTopLayer();
    EXPECT_EQ(top->GetLayerType(), GR_Layer::Brush);
    EXPECT_GE(top->GetStrokeCount(), 1u);
    GR_Box2d const box = TopBox();
    // From under the press (the tip at most 12 pixels round) to the release.
    EXPECT_LT(box.GetMin().x, 40 - 2);
    // Together with the line above, this puts the left edge between 25.5 and 38: at least the
    // smallest tip radius of 2 away from the press, and at most the largest of 12 plus 2.5 pixels
    // of tolerance.
    EXPECT_GT(box.GetMin().x, 40 - 12 - 2.5);
    EXPECT_NEAR(box.GetMax().x, 160 + 6, 2.5);
    EXPECT_EQ(Undo().GetUndoLabel(), Text("IDS_DT_BRUSH_TOOL"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(drawing->GetLayerCount(), layers);
}

TEST_F(BrushToolTest, a_quick_flick_strokes_from_the_press_to_the_release)
{
    // The toolkit merges moves while the program is busy: a flick may bring
    // the press and a single move far from it.
    Stroke({UT_Point(30, 75), UT_Point(170, 75)}, {0.5f, 0.5f});
    // Half pressure gives a radius of 7, so the outline has to reach from about 23 to 177 although
    // there are no points between the two ends.
    ASSERT_EQ(Drawing()->GetTopLayer()->GetLayerType(), GR_Layer::Brush);
    GR_Box2d const box = TopBox();
    // Radius 2 + (12 - 2) x 0.5 view pixels round both ends.
    EXPECT_NEAR(box.GetMin().x, 30 - 7, 2.5);
    EXPECT_NEAR(box.GetMax().x, 170 + 7, 2.5);
}

TEST_F(BrushToolTest, the_outline_widens_with_the_pressure)
{
    std::vector<UT_Point> points;
    std::vector<float> pressures;
    // Twenty-one points from x 30 to 170, with the pressure rising evenly from 0 to 1.
    for (int i = 0; i <= 20; ++i) {
        points.emplace_back(30 + 7 * i, 75);
        pressures.push_back(static_cast<float>(i) / 20.0f);
    }
    Stroke(points, pressures);
    GR_Layer* top = Drawing()->GetTopLayer();
    ASSERT_EQ(top->GetLayerType(), GR_Layer::Brush);
    // The outline's height near the light start and near the heavy end.
    std::vector<GR_StrokeData*> outlines;
    // The strokes handed out here belong to the caller, so each is deleted once it has been
    // measured.
    Drawing()->GetAllDataStrokes(outlines);
    double startHalf = 0.0, endHalf = 0.0;
    for (GR_StrokeData* outline : outlines) {
        for (auto const& p : outline->m_path.GetPoints()) {
            GR_Point2d device;
            m_view->SetUp().ModelToDevice(GR_Point2d(p.x, p.y), device);
            // Outline points within 3 pixels of x 40 and x 160 are measured by their distance from
            // the centre line at y 75. The pressure there is about 0.07 and 0.93, which for radii
            // from 2 to 12 means about 2.7 and 11.3, well beyond the difference of 2 asked for
            // below.
            if (std::abs(device.x - 40) < 3)
                startHalf = std::max(startHalf, std::abs(device.y - 75));
            if (std::abs(device.x - 160) < 3)
                endHalf = std::max(endHalf, std::abs(device.y - 75));
        }
        delete outline;
    }
    EXPECT_GT(endHalf, startHalf + 2.0);
}

TEST_F(BrushToolTest, a_click_adds_one_contour_sized_by_the_press_pressure)
{
    struct Case
    {
        float pressure;
        double radius; // view pixels: 2 + (12 - 2) x pressure
    };
    Case const cases[] = {{0.25f, 4.5}, {1.0f, 12.0}};
    int x = 40;
    for (Case const& c : cases) {
        Stroke({UT_Point(x, 75)}, {c.pressure});
        GR_Layer* top = Drawing()->GetTopLayer();
        ASSERT_EQ(top->GetLayerType(), GR_Layer::Brush);
        EXPECT_EQ(top->GetStrokeCount(), 1u);
        // The nearest and the farthest outline point from the click both have to lie at the
        // radius, which makes the contour round and centred on the click, not merely of the right
        // size.
        auto const [nearest, farthest] = Reach(GR_Point2d(x, 75));
        EXPECT_NEAR(nearest, c.radius, 1.5) << c.pressure;
        EXPECT_NEAR(farthest, c.radius, 1.5) << c.pressure;
        // The next click is 60 pixels away, more than both radii together, so the contours do not
        // touch.
        x += 60;
    }
}

TEST_F(BrushToolTest, the_smoothing_decides_whether_the_centre_line_is_fitted_and_the_pressure_smoothed)
{
    std::vector<UT_Point> points;
    std::vector<float> pressures;
    for (int i = 0; i <= 30; ++i) {
        // The line jumps by one pixel at every other point and the pressure between 1.0 and 0.5,
        // so smoothing has something to level out in both.
        points.emplace_back(30 + 5 * i, 75 + (i % 2));
        pressures.push_back(i % 3 == 0 ? 1.0f : 0.5f);
    }
    for (std::uint32_t smoothing : {0u, 9u}) {
        SetPen(2, 12, smoothing);
        Stroke(points, pressures);
        // The recorder keeps the last stroke, so it is read after each stroke and before the next
        // one replaces it.
        auto const& brush = dynamic_cast<DT_BrushTool const&>(*m_manager->GetDrawingTool());
        ASSERT_NE(brush.GetRecorder(), nullptr);
        EXPECT_EQ(brush.GetRecorder()->GetPath().IsPolyline(), smoothing == 0) << smoothing;
        std::vector<float> recorded;
        for (auto const& sample : brush.GetRecorder()->GetPressureMap().GetSamples())
            recorded.push_back(sample.pressure);
        // Unsmoothed samples hold nothing but the two pressures put in. Both are exact as floats,
        // so comparing with == is sound; smoothing brings in values between them.
        bool const raw =
            std::all_of(recorded.begin(), recorded.end(), [](float p) { return p == 1.0f || p == 0.5f; });
        EXPECT_EQ(raw, smoothing == 0) << smoothing;
    }
}

TEST_F(BrushToolTest, in_an_empty_cell_the_stroke_creates_the_drawing_and_its_undo_removes_both)
{
    Select(m_drawing, 7);
    ASSERT_EQ(Context().GetDrawingObj(), nullptr);
    Stroke({UT_Point(50, 50), UT_Point(90, 60), UT_Point(130, 80)}, {1.0f, 1.0f, 1.0f});
    ASSERT_NE(Drawing(), nullptr);
    EXPECT_EQ(Drawing()->GetTopLayer()->GetLayerType(), GR_Layer::Brush);
    // The step takes the label of the creation and not that of the brush, as the new drawing and
    // its first stroke are one entry.
    EXPECT_EQ(Undo().GetUndoLabel(), Text("IDS_DT_CREATE_DRAWING"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Context().GetDrawingObj(), nullptr);
    // An empty label means that no second entry for the stroke is left behind.
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String());
}

TEST(BrushBitmapScale, each_axis_takes_a_whole_number_scale_that_fits_the_bitmap)
{
    struct Case
    {
        int width;
        double scale;
        int bitmapWidth;
    };
    // The scale is the largest of 3, 2, 1, 1/2, 1/3 that keeps the width within 2048. So 683 gets
    // 2, as 3 x 683 = 2049 is one too many; 2049 is halved to 1024.5 and cut to 1024; 5000 needs a
    // third, as its half, 2500, is still too wide.
    Case const cases[] = {{5000, 1.0 / 3.0, 1666}, {300, 3.0, 900}, {1000, 2.0, 2000}, {2048, 1.0, 2048},
                          {2049, 0.5, 1024},       {0, 3.0, 0},     {700, 2.0, 1400},  {683, 2.0, 1366}};
    for (Case const& c : cases) {
        // The rectangle is both input and output: it goes in at an offset in view pixels and comes
        // back as the bitmap's, starting at 0. The height of 100 is tripled to 300 in each case,
        // whatever the width, since the axes are scaled apart.
        UT_Rect rect(-10, 20, -10 + c.width, 20 + 100);
        VS_Matrix toBitmap, fromBitmap;
        DT_BrushTool::CalculateTransformationMatrix(rect, toBitmap, fromBitmap);
        EXPECT_EQ(rect.left, 0) << c.width;
        EXPECT_EQ(rect.right, c.bitmapWidth) << c.width;
        EXPECT_EQ(rect.bottom, 300) << c.width;
        // The matrix uses the exact scale and not the truncated bitmap width, so for 2049 the
        // right edge lands at 1024.5. The corner at y 120 is 100 below the top and maps to 300.
        VS_Vector const corner = toBitmap.TransformVector(VS_Vector(-10.0f + c.width, 120.0f, 0.0f));
        EXPECT_NEAR(corner.x, c.width * c.scale, 1e-3) << c.width;
        EXPECT_NEAR(corner.y, 300.0, 1e-3) << c.width;
        // The second matrix undoes the first, offset included, so that outlines found in the
        // bitmap return to their place in the view.
        VS_Vector const back = fromBitmap.TransformVector(corner);
        EXPECT_NEAR(back.x, -10.0 + c.width, 1e-2) << c.width;
        EXPECT_NEAR(back.y, 120.0, 1e-3) << c.width;
    }
}

TEST(BrushBitmapScale, outlines_are_fitted_with_the_smoothing_between_0_7_and_4_bitmap_pixels)
{
    // The pairs lie below, inside, on and above the limits: 0.5 is raised to 0.7, 2.0 and 4.0 pass
    // unchanged, and 9.0 is lowered to 4.0.
    std::pair<double, double> const cases[] = {{0.0, 0.7}, {0.5, 0.7}, {2.0, 2.0}, {4.0, 4.0}, {9.0, 4.0}};
    for (auto [smoothing, tolerance] : cases)
        EXPECT_DOUBLE_EQ(DT_BrushTool::OutlineTolerance(smoothing), tolerance) << smoothing;
}

} // namespace
