#include "AS_DopeSheetDrawingObj.h"
#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_BasePaintTool.h"
#include "DT_ToolsSettings.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VS_CanvasObjManager.h"
#include "VS_Matrix.h"
#include "paint/DT_PaintToolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace palettetest;

namespace {

// A square zone of the view: (40, 30) to (140, 120).
const QPoint kCorner(40, 30);
const QPoint kOpposite(140, 120);
const QPoint kInside(90, 75);

class PaintToolTest : public DT_PaintToolFixture
{
protected:
    void SetUp() override
    {
        DT_PaintToolFixture::SetUp();
        Pen(kRed);
    }
    void AddSquare() { AddLayer({Box(kCorner, kOpposite)}); }
    GR_Matrix2x3 Placement(QPoint at) const
    {
        UT_SharedPtr<GR_Color> fill = FillAt(at);
        return fill ? fill->GetMatrix() : GR_Matrix2x3();
    }
    void ZoomIn(int steps)
    {
        for (int i = 0; i < steps; ++i)
            m_view->geometry.ZoomInWithFixedPoint(&Ops(), UT_Point(100, 75), 0);
    }
    void Pen(CM_ColorId_t const& id) { SetPenColour(static_cast<int>(id.AsInt64())); }
    // The view draws on the screen, showing the drawing as the drawing view
    // does; the drawing, or null.
    GR_VectorDrawingObj* ShowOn(VS_PickingCanvas& screen)
    {
        m_view->GetCanvas()->SetWindow(PL_Window(m_view.get()), &screen);
        auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(m_manager->GetDrawingObj());
        if (drawing)
            m_view->GetCanvas()->AddCanvasObj(new CCanvasObjAdapter<GR_VectorDrawingObj>(drawing));
        return drawing;
    }
    static double Degrees(GR_Vector2d const& v) { return v.GetRadian() * 180.0 / M_PI; }
};

// The strokes of a layer with their line styles, in stroke order.
std::vector<GR_LineStyle> Styles(GR_Layer* layer)
{
    std::vector<GR_LineStyle> styles;
    for (GR_VectorStroke* stroke : layer->GetStrokes())
        styles.push_back(stroke->GetLineStyle());
    return styles;
}

} // namespace

TEST_F(PaintToolTest, a_click_fills_the_zone_with_the_current_colour_as_one_undo_step)
{
    AddSquare();
    Choose(DT_ToolEnum::kPaint);
    const int steps = Undo().GetUndoCount();

    Click(kInside);

    EXPECT_EQ(FillIdAt(kInside), kRed);
    EXPECT_EQ(FillIdAt(QPoint(20, 20)), CM_ColorId_t(-1));
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_PAINT_TOOL"));

    // The colour set now is the one painted next.
    Pen(kOtherRed);
    Click(kInside);
    EXPECT_EQ(FillIdAt(kInside), kOtherRed);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);

    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(FillIdAt(kInside), kRed);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(FillIdAt(kInside), CM_ColorId_t(-1));
}

TEST_F(PaintToolTest, repainting_a_zone_in_its_own_solid_colour_records_nothing)
{
    AddSquare();
    Choose(DT_ToolEnum::kPaint);
    Click(kInside);
    const int steps = Undo().GetUndoCount();

    Click(kInside);
    EXPECT_EQ(Undo().GetUndoCount(), steps);

    // A gradient is placed again.
    Pen(kLinear);
    Click(kInside);
    Click(QPoint(60, 50));
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
}

TEST_F(PaintToolTest, the_gap_closing_setting_bridges_openings_up_to_its_distance)
{
    // The left side has an opening of 3 pixels at mid height, at a zoom
    // where 8 pixels are less than 100 units.
    ZoomIn(10);
    const GR_Point2d a = OnGrid(kCorner), b = OnGrid(kOpposite);
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const double middle = (y0 + y1) / 2, half = Units(1.5);
    AddLayer({Hairline(vectortest::Polyline(
        {{x0, middle - half}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, middle + half}}))});
    Choose(DT_ToolEnum::kPaint);
    struct Case
    {
        DT_ToolsSettings::enGapValues gap;
        bool filled;
    };
    for (Case const c :
         {Case{DT_ToolsSettings::kGapDisabled, false}, Case{DT_ToolsSettings::kGapSmall, false},
          Case{DT_ToolsSettings::kGapMedium, true}, Case{DT_ToolsSettings::kGapLarge, true}}) {
        m_manager->GrabToolSettings().SetGapValue(c.gap);
        const int steps = Undo().GetUndoCount();
        Click(kInside);
        EXPECT_EQ(FillIdAt(kInside) == kRed, c.filled) << c.gap;
        EXPECT_EQ(Undo().GetUndoCount(), steps + (c.filled ? 1 : 0)) << c.gap;
        if (c.filled)
            ASSERT_TRUE(Undo().Undo());
    }
}

TEST_F(PaintToolTest, the_gap_distance_is_screen_pixels_at_any_zoom_up_to_100_units)
{
    // At the first zoom one pixel is over 12.5 units: 8 pixels make more than 100.
    ASSERT_GT(Units(8), 100.0);
    EXPECT_EQ(DT_BasePaintTool::GapDistance(Ops(), DT_ToolsSettings::kGapDisabled), 0.0);
    EXPECT_EQ(DT_BasePaintTool::GapDistance(Ops(), DT_ToolsSettings::kGapLarge), 100.0);
    ZoomIn(10);
    ASSERT_LT(Units(8), 100.0);
    const double tolerance = Units(1) * 1e-4;
    EXPECT_EQ(DT_BasePaintTool::GapDistance(Ops(), DT_ToolsSettings::kGapDisabled), 0.0);
    EXPECT_NEAR(DT_BasePaintTool::GapDistance(Ops(), DT_ToolsSettings::kGapSmall), Units(2), tolerance);
    EXPECT_NEAR(DT_BasePaintTool::GapDistance(Ops(), DT_ToolsSettings::kGapMedium), Units(4), tolerance);
    EXPECT_NEAR(DT_BasePaintTool::GapDistance(Ops(), DT_ToolsSettings::kGapLarge), Units(8), tolerance);
}

TEST_F(PaintToolTest, a_gradient_drag_runs_from_the_press_to_the_release)
{
    AddSquare();
    Choose(DT_ToolEnum::kPaint);
    Pen(kLinear);

    Drag({QPoint(60, 75), QPoint(80, 70), QPoint(110, 60)});
    const GR_Matrix2x3 m = Placement(kInside);
    ExpectNear(m.Transform(GR_Point2d(0, 0)), Under(QPoint(60, 75)));
    ExpectNear(m.Transform(GR_Point2d(1, 0)), Under(QPoint(110, 60)));
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_PAINT_TOOL"));
}

TEST_F(PaintToolTest, shift_snaps_a_gradient_drag_to_15_degree_steps)
{
    AddSquare();
    // Shift over the unpaint tool brings the paint tool.
    Choose(DT_ToolEnum::kUnpaint);
    Pen(kLinear);
    KeyDown(Qt::ShiftModifier, Qt::Key_Shift);
    ASSERT_EQ(m_manager->GetDrawingTool(),
              m_manager->GetTool(DT_DrawingToolManager::kVectorKind, DT_ToolEnum::kPaint));
    // 20 degrees on the screen.
    Drag({QPoint(60, 100), QPoint(80, 95), QPoint(107, 83)});
    KeyUp(Qt::Key_Shift);

    const GR_Matrix2x3 m = Placement(kInside);
    const GR_Vector2d along = m.Transform(GR_Point2d(1, 0)) - m.Transform(GR_Point2d(0, 0));
    const double degrees = Degrees(along);
    EXPECT_NEAR(degrees / 15.0, std::round(degrees / 15.0), 0.02) << degrees;
    EXPECT_NEAR(std::abs(degrees), 15.0, 0.5);
}

TEST_F(PaintToolTest, a_drag_within_the_threshold_is_a_click)
{
    AddSquare();
    Choose(DT_ToolEnum::kPaint);
    Pen(kLinear);

    Drag({QPoint(60, 75), QPoint(62, 77)});

    // The default placement: across the zone's box at mid height.
    const GR_Point2d a = OnGrid(kCorner), b = OnGrid(kOpposite);
    const GR_Matrix2x3 m = Placement(kInside);
    ExpectNear(m.Transform(GR_Point2d(0, 0)), GR_Point2d(std::min(a.x, b.x), (a.y + b.y) / 2));
    ExpectNear(m.Transform(GR_Point2d(1, 0)), GR_Point2d(std::max(a.x, b.x), (a.y + b.y) / 2));
}

TEST_F(PaintToolTest, placements_of_a_click_in_a_zone_of_100_by_50)
{
    GR_VectorDrawingObj scratch;
    GR_DrawingAccess access;
    access.SetCurrentDrawing(&scratch);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_Layer* layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
    access.Insert(Hairline(vectortest::Polyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}})), layer);
    access.EndOperations(true);
    GR_Contour* zone = layer->FindContainingContour(GR_Point2d(50, 25));
    ASSERT_NE(zone, nullptr);

    struct Case
    {
        char const* what;
        CM_ColorId_t colour;
        GR_Point2d click;
        GR_Point2d origin;  // where (0, 0) goes
        GR_Point2d xAxis;   // where (1, 0) goes
        GR_Point2d yCorner; // where (1, 1) goes
    };
    const Case cases[] = {
        {"radial, nearer the lower left",
         kCircular,
         {30, 10},
         {30, 10},
         {100, 50},
         {30 + 70 - 40, 10 + 40 + 70}},
        {"radial, at the centre: ties go to the max sides",
         kCircular,
         {50, 25},
         {50, 25},
         {100, 50},
         {75, 100}},
        {"a tiled texture of 64 x 32: one tile centred",
         kTexture,
         {30, 10},
         {-290, -150},
         {350, -150},
         {350, 170}},
        {"linear: across the box at mid height", kLinear, {30, 10}, {0, 25}, {100, 25}, {100, 125}},
        {"solid: as its default", kRed, {30, 10}, {0, 25}, {100, 25}, {100, 125}},
    };
    for (Case const& c : cases) {
        Pen(c.colour);
        Ops();
        const GR_Matrix2x3 m = DT_BasePaintTool::ComputeGradientMatrix(Context(), zone, c.click, c.click);
        SCOPED_TRACE(c.what);
        ExpectNear(m.Transform(GR_Point2d(0, 0)), c.origin);
        ExpectNear(m.Transform(GR_Point2d(1, 0)), c.xAxis);
        ExpectNear(m.Transform(GR_Point2d(1, 1)), c.yCorner);
    }
    // A drag lays a tiled texture's tile, or a gradient, along it: one tile
    // of the drag's length, turned by 90 degrees here.
    for (CM_ColorId_t const& colour : {kTexture, kLinear, kCircular}) {
        Pen(colour);
        const GR_Matrix2x3 m =
            DT_BasePaintTool::ComputeGradientMatrix(Context(), zone, GR_Point2d(30, 10), GR_Point2d(30, 20));
        ExpectNear(m.Transform(GR_Point2d(0, 0)), GR_Point2d(30, 10));
        ExpectNear(m.Transform(GR_Point2d(1, 0)), GR_Point2d(30, 20));
        ExpectNear(m.Transform(GR_Point2d(1, 1)), GR_Point2d(20, 20));
    }
    // A texture that is not tiled is stretched once over the box turned
    // along the drag; a click keeps it upright.
    const CM_ColorId_t stretched(107);
    m_palettes.palette->AddColor(new CM_Texture(m_palettes.style, UT_String("Stretched"),
                                                new BM_PixelMap<BM_PixelRgba32>(8, 8), false, stretched));
    Pen(stretched);
    const GR_Matrix2x3 click =
        DT_BasePaintTool::ComputeGradientMatrix(Context(), zone, GR_Point2d(30, 10), GR_Point2d(30, 10));
    ExpectNear(click.Transform(GR_Point2d(0, 0)), GR_Point2d(0, 0));
    ExpectNear(click.Transform(GR_Point2d(1, 1)), GR_Point2d(100, 50));
    const GR_Matrix2x3 up =
        DT_BasePaintTool::ComputeGradientMatrix(Context(), zone, GR_Point2d(30, 10), GR_Point2d(30, 20));
    // Turned by 90 degrees: the texture's x runs up the box, its y leftwards.
    ExpectNear(up.Transform(GR_Point2d(0, 0)), GR_Point2d(100, 0));
    ExpectNear(up.Transform(GR_Point2d(1, 0)), GR_Point2d(100, 50));
    ExpectNear(up.Transform(GR_Point2d(0, 1)), GR_Point2d(0, 0));
    access.SetCurrentDrawing(nullptr);
}

TEST_F(PaintToolTest, a_click_on_a_line_recolours_the_strokes_of_that_line_and_unpaint_hides_them)
{
    // Two thick strokes round a filled zone meet at two joints and form one
    // line; a third of another thickness leaves a corner and is another line.
    const double thick = Units(5);
    const GR_LineStyle line(GR_LineStyle::ThickLine, CM_ColorId_t(1), static_cast<float>(thick));
    const GR_LineStyle other(GR_LineStyle::ThickLine, CM_ColorId_t(1), static_cast<float>(2 * thick));
    const GR_Point2d a = OnGrid(kCorner), b = OnGrid(kOpposite);
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    GR_StrokeData first = vectortest::Data(vectortest::Polyline({{x0, y0}, {x1, y0}, {x1, y1}}));
    GR_StrokeData second = vectortest::Data(vectortest::Polyline({{x1, y1}, {x0, y1}, {x0, y0}}));
    GR_StrokeData third =
        vectortest::Data(vectortest::Polyline({{x1, y1}, {x1 + Units(40), y1 + Units(20)}}));
    first.m_lineStyle = second.m_lineStyle = line;
    first.m_colors[1] = second.m_colors[1] = GR_Color::CreateWith(kOtherRed);
    third.m_lineStyle = other;
    AddLayer({first, second, third});
    Choose(DT_ToolEnum::kPaint);
    const QPoint onTop(90, kCorner.y());
    const QPoint onRight(kOpposite.x(), 75);

    Click(onTop);

    std::vector<GR_LineStyle> styles = Styles(Layers()[0]);
    ASSERT_EQ(styles.size(), 3u);
    int recoloured = 0;
    for (GR_LineStyle const& style : styles) {
        EXPECT_EQ(style.GetLineType(), GR_LineStyle::ThickLine);
        if (style.GetColorID() == kRed) {
            ++recoloured;
            EXPECT_FLOAT_EQ(style.GetThickness(), static_cast<float>(thick));
        } else {
            EXPECT_FLOAT_EQ(style.GetThickness(), static_cast<float>(2 * thick));
        }
    }
    EXPECT_EQ(recoloured, 2);
    EXPECT_EQ(FillIdAt(kInside), kOtherRed);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_PAINT_TOOL"));

    Choose(DT_ToolEnum::kUnpaint);
    Click(onRight);
    int hidden = 0, shown = 0;
    for (GR_LineStyle const& style : Styles(Layers()[0])) {
        if (style.GetLineType() == GR_LineStyle::NoLine) {
            ++hidden;
            EXPECT_EQ(style.GetColorID(), kRed);
        } else {
            ++shown;
        }
    }
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_UNPAINT_TOOL"));
    ASSERT_TRUE(Undo().Undo());
    for (GR_LineStyle const& style : Styles(Layers()[0]))
        EXPECT_EQ(style.GetLineType(), GR_LineStyle::ThickLine);
}

TEST_F(PaintToolTest, unpaint_removes_a_fill_and_does_nothing_on_empty_space)
{
    AddLayer({Box(kCorner, kOpposite, kOtherRed)});
    ASSERT_EQ(FillIdAt(kInside), kOtherRed);
    Choose(DT_ToolEnum::kUnpaint);
    const int steps = Undo().GetUndoCount();

    Click(QPoint(10, 10));
    EXPECT_EQ(Undo().GetUndoCount(), steps);

    Click(kInside);
    EXPECT_EQ(FillIdAt(kInside), CM_ColorId_t(-1));
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_UNPAINT_TOOL"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(FillIdAt(kInside), kOtherRed);
}

TEST_F(PaintToolTest, shift_alt_paints_every_unlocked_drawing_of_the_element_in_one_step)
{
    // Drawings on frames 0 to 4 (current), 5, 6 to 7 and 9; the one on 6 is locked.
    std::vector<AS_DopeSheetDrawingObj*> cells{m_drawing->GetDrawing(0u)};
    for (auto [frame, length] : {std::pair{5, 1}, std::pair{6, 2}, std::pair{9, 1}}) {
        m_drawing->SetCellDrawingId(m_drawing->CreateDrawing(), frame, length);
        cells.push_back(m_drawing->GetDrawing(static_cast<unsigned int>(frame)));
        cells.back()->CreateDrawing();
    }
    for (AS_DopeSheetDrawingObj* cell : cells)
        ASSERT_NE(cell->GetDrawingObj(), nullptr);
    for (AS_DopeSheetDrawingObj* cell : cells)
        AddLayer({Box(kCorner, kOpposite)}, cell->GetDrawingObj());
    cells[2]->LockDrawing(true);
    Choose(DT_ToolEnum::kPaint);
    const int steps = Undo().GetUndoCount();

    Hold(Qt::ShiftModifier | Qt::AltModifier);
    Click(kInside);
    Release();

    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_PAINT_TOOL"));
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(FillIdAt(kInside, cells[i]->GetDrawingObj()), i == 2 ? CM_ColorId_t(-1) : kRed) << i;

    ASSERT_TRUE(Undo().Undo());
    for (AS_DopeSheetDrawingObj* cell : cells)
        EXPECT_EQ(FillIdAt(kInside, cell->GetDrawingObj()), CM_ColorId_t(-1));
}

TEST_F(PaintToolTest, the_cursor_shows_the_every_drawing_mode_while_shift_and_alt_are_held)
{
    auto& paint = dynamic_cast<DT_BasePaintTool&>(
        *m_manager->GetTool(DT_DrawingToolManager::kVectorKind, DT_ToolEnum::kPaint));
    auto& unpaint = dynamic_cast<DT_BasePaintTool&>(
        *m_manager->GetTool(DT_DrawingToolManager::kVectorKind, DT_ToolEnum::kUnpaint));
    EXPECT_EQ(paint.GetCursor(UT_Point()), 31);
    EXPECT_EQ(unpaint.GetCursor(UT_Point()), 34);
    Hold(Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(paint.GetCursor(UT_Point()), 32);
    EXPECT_EQ(unpaint.GetCursor(UT_Point()), 33);
    Release();
}

// What a click finds comes from the strokes as they are at the click: a line
// drawn, taken back or put back between clicks splits or joins the zone the
// next click fills, and the view repainted in between keeps nothing stale.
TEST_F(PaintToolTest, edits_undo_and_redo_between_clicks_change_the_zone_the_next_click_fills)
{
    const QPoint left(60, 75);
    const QPoint right(120, 75);
    AddSquare();
    Choose(DT_ToolEnum::kPaint);
    Click(kInside);
    ASSERT_EQ(FillIdAt(left), kRed);
    ASSERT_EQ(FillIdAt(right), kRed);

    // A line across the square cuts it in two halves.
    Choose(DT_ToolEnum::kLine);
    Drag({QPoint(90, 10), QPoint(90, 140)});
    Choose(DT_ToolEnum::kPaint);
    Pen(kOtherRed);
    Click(left);
    EXPECT_EQ(FillIdAt(left), kOtherRed);
    EXPECT_EQ(FillIdAt(right), kRed);

    // The line taken back and put back: a click fills its own half alone.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(FillIdAt(left), kRed);
    ASSERT_TRUE(Undo().Redo());
    Pen(kHalfBlue);
    Click(right);
    EXPECT_EQ(FillIdAt(right), kHalfBlue);
    EXPECT_EQ(FillIdAt(left), kRed);

    // Without the line the next click fills the whole square again.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    Pen(kOtherRed);
    Click(left);
    EXPECT_EQ(FillIdAt(left), kOtherRed);
    EXPECT_EQ(FillIdAt(right), kOtherRed);
}

// Clicks closing gaps among other zones, a line drawn across two of them,
// undo and redo: each batch settled over what changed in its layer leaves,
// step after step, the drawing that settling whole layers leaves.
TEST_F(PaintToolTest, clicks_edits_undo_and_redo_settled_over_their_changes_leave_what_whole_settling_leaves)
{
    ZoomIn(10);
    auto state = [this] {
        DB_MemFile file;
        {
            CPersistentStore store(file, true);
            m_manager->GetDrawingObj()->Store(store);
        }
        return std::string(reinterpret_cast<char const*>(file.GetBuffer()), file.GetLength());
    };
    // Four squares in a row, each with an opening of 2 pixels in its left side.
    std::vector<GR_StrokeData> squares;
    for (int i = 0; i < 4; ++i) {
        const GR_Point2d a = OnGrid(QPoint(20 + 40 * i, 40)), b = OnGrid(QPoint(50 + 40 * i, 100));
        const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        const double middle = (y0 + y1) / 2, half = Units(1.0);
        squares.push_back(Hairline(vectortest::Polyline(
            {{x0, middle - half}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, middle + half}})));
    }
    auto run = [&](bool whole) {
        GR_DrawingAccess::SetWholeSettling(whole);
        std::vector<std::string> states;
        AddLayer(squares);
        Choose(DT_ToolEnum::kPaint);
        m_manager->GrabToolSettings().SetGapValue(DT_ToolsSettings::kGapMedium);
        for (int i = 0; i < 4; ++i) {
            Pen(i % 2 ? kRed : kLinear);
            Click(QPoint(35 + 40 * i, 70));
            states.push_back(state());
        }
        Choose(DT_ToolEnum::kLine);
        Drag({QPoint(10, 60), QPoint(100, 80)});
        states.push_back(state());
        Choose(DT_ToolEnum::kPaint);
        Pen(kHalfBlue);
        Click(QPoint(35, 50));
        states.push_back(state());
        for (bool undo : {true, true, false, true}) {
            EXPECT_TRUE(undo ? Undo().Undo() : Undo().Redo());
            states.push_back(state());
        }
        Pen(kOtherRed);
        Click(QPoint(75, 90));
        states.push_back(state());
        // Gone for the next run.
        Access().Clear();
        return states;
    };
    std::vector<std::string> const changes = run(false);
    std::vector<std::string> const whole = run(true);
    GR_DrawingAccess::SetWholeSettling(false);
    ASSERT_EQ(changes.size(), whole.size());
    for (std::size_t i = 0; i < changes.size(); ++i)
        EXPECT_TRUE(changes[i] == whole[i]) << "after step " << i;
    EXPECT_GT(Access().GetSettleWork().changedLayers, 0u);
}

// After a click the view repaints the zone it filled and keeps the rest of
// its picture: a line added since the last frame shows only once a whole
// frame is drawn, and inside the zone the picture is that whole frame's.
TEST_F(PaintToolTest, a_click_repaints_only_the_pixels_of_the_zone_it_fills)
{
    VS_PickingCanvas screen(200, 150, false);
    CCanvas& canvas = *m_view->GetCanvas();
    ASSERT_NE(ShowOn(screen), nullptr);
    AddSquare();
    Choose(DT_ToolEnum::kPaint);
    auto lineShown = [&] {
        for (unsigned y = 136; y < 145; ++y)
            if (screen.GetPixel(100, y) != VS_RGBA(0, 0, 0, 0))
                return true;
        return false;
    };

    canvas.Draw(Ops());
    // A line the last frame does not show; the view's own paints held back,
    // so that only the tool's repaint reaches the screen.
    AddLayer({Hairline(Path({QPoint(10, 140), QPoint(190, 140)}))});
    ASSERT_FALSE(lineShown());
    m_view->setUpdatesEnabled(false);
    int const frames = screen.GetDrawCount();

    Click(kInside);

    m_view->setUpdatesEnabled(true);
    EXPECT_EQ(screen.GetDrawCount(), frames + 1);
    // The view's next paint has nothing to draw again.
    EXPECT_TRUE(canvas.TakePictureWhole());
    EXPECT_EQ(FillIdAt(kInside), kRed);
    EXPECT_NE(screen.GetPixel(kInside.x(), kInside.y()), VS_RGBA(0, 0, 0, 0));
    EXPECT_FALSE(lineShown());
    std::vector<VS_RGBA> repainted;
    for (unsigned y = 0; y < 150; ++y)
        for (unsigned x = 0; x < 200; ++x)
            repainted.push_back(screen.GetPixel(x, y));
    // The next frame is whole again.
    canvas.Draw(Ops());
    EXPECT_TRUE(lineShown());
    int differing = 0;
    for (unsigned y = 0; y < 150; ++y)
        for (unsigned x = 0; x < 200; ++x)
            if (y < 130 && screen.GetPixel(x, y) != repainted[y * 200 + x])
                ++differing;
    EXPECT_EQ(differing, 0);
    canvas.SetWindow(PL_Window(m_view.get()), &m_view->BackEnd());
}

// A click picks in the pixel under it alone, and only the part of each
// layer that pixel reaches takes picking codes; the next frame puts back the
// palette colours of that part. Over a run of clicks and edits between them,
// each frame after a step must show what recolouring every layer gives.
TEST_F(PaintToolTest, frames_after_clicks_and_edits_show_what_a_whole_recolouring_gives)
{
    VS_PickingCanvas screen(200, 150, false);
    CCanvas& canvas = *m_view->GetCanvas();
    GR_VectorDrawingObj* drawing = ShowOn(screen);
    ASSERT_NE(drawing, nullptr);
    const QPoint inA(40, 75), leftOfA(30, 75), inB(150, 75);
    ASSERT_NE(AddLayer({Box(QPoint(20, 20), QPoint(90, 120)), Box(QPoint(110, 20), QPoint(180, 120))}),
              nullptr);
    auto picture = [&] {
        canvas.Draw(Ops());
        std::vector<VS_RGBA> pixels;
        for (unsigned y = 0; y < 150; ++y)
            for (unsigned x = 0; x < 200; ++x)
                pixels.push_back(screen.GetPixel(x, y));
        return pixels;
    };
    // The line strokes (not the fills' copies) of the drawing that pass the test.
    auto lines = [&](auto test) {
        std::vector<GR_VectorStroke*> found;
        for (GR_LayerNode* node = drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode())
            if (GR_Layer* layer = node->GetLayer(); layer && layer->GetLayerType() != GR_Layer::PaintFill)
                for (GR_VectorStroke* stroke : layer->GetStrokes())
                    if (test(stroke->GetBox()))
                        found.push_back(stroke);
        return found;
    };
    const double middle = Under(QPoint(100, 75)).x;
    const double across = Under(QPoint(55, 75)).x;
    enum class Step { Click, Line, Undo, Redo, Move, Erase };
    struct Case
    {
        char const* name;
        Step step;
        QPoint at;
        CM_ColorId_t pen = kRed;
    };
    std::vector<Case> const steps = {
        {"a fill", Step::Click, inA, kRed},
        {"a fill of another zone", Step::Click, inB, kHalfBlue},
        {"a line across the first zone", Step::Line, QPoint(55, 10)},
        {"a fill of a half", Step::Click, leftOfA, kHalfBlue},
        {"the fill taken back", Step::Undo, {}},
        {"the line taken back", Step::Undo, {}},
        {"the line put back", Step::Redo, {}},
        {"a fill far from the line", Step::Click, inB, kRed},
        {"the line recoloured", Step::Click, QPoint(55, 75), kHalfBlue},
        {"the other box moved", Step::Move, {}},
        {"a fill of the moved box", Step::Click, QPoint(155, 75), kHalfBlue},
        {"a fill touching the line", Step::Click, QPoint(70, 75), kRed},
        {"the line erased", Step::Erase, {}},
        {"a fill of the whole first zone", Step::Click, inA, kHalfBlue},
    };
    Choose(DT_ToolEnum::kPaint);
    picture();
    for (Case const& c : steps) {
        SCOPED_TRACE(c.name);
        switch (c.step) {
        case Step::Click:
            Pen(c.pen);
            Click(c.at);
            break;
        case Step::Line:
            Choose(DT_ToolEnum::kLine);
            Drag({c.at, QPoint(c.at.x(), 140)});
            Choose(DT_ToolEnum::kPaint);
            break;
        case Step::Undo:
            ASSERT_TRUE(Undo().Undo());
            break;
        case Step::Redo:
            ASSERT_TRUE(Undo().Redo());
            break;
        case Step::Move: {
            // The second box drawn again 5 pixels to the right.
            auto const box = lines([&](GR_Box2d const& b) { return b.GetMin().x > middle; });
            ASSERT_FALSE(box.empty());
            GR_Layer* layer = box.front()->GetLayer();
            Access().BeginOperations(GR_DrawingAccess::TopologicalLastVote);
            for (GR_VectorStroke* stroke : box)
                Access().Erase(stroke);
            Access().Insert(Box(QPoint(115, 20), QPoint(185, 120)), layer);
            Access().EndOperations(true);
            break;
        }
        case Step::Erase: {
            auto const line = lines([&](GR_Box2d const& b) {
                return std::abs(b.GetMin().x - across) < Units(1.0) && b.GetWidth() < Units(1.0);
            });
            ASSERT_FALSE(line.empty());
            Access().BeginOperations(GR_DrawingAccess::TopologicalLastVote);
            for (GR_VectorStroke* stroke : line)
                Access().Erase(stroke);
            Access().EndOperations(true);
            break;
        }
        }
        auto const shown = picture();
        VS_CanvasObjManager::Instance().MarkAllCanvasObjColorsDirty();
        EXPECT_EQ(shown, picture());
    }
    EXPECT_EQ(FillIdAt(inA), kHalfBlue);
    EXPECT_EQ(FillIdAt(QPoint(155, 75)), kHalfBlue);
    EXPECT_NE(screen.GetPixel(static_cast<unsigned>(inA.x()), static_cast<unsigned>(inA.y())),
              VS_RGBA(0, 0, 0, 0));
    canvas.SetWindow(PL_Window(m_view.get()), &m_view->BackEnd());
}

TEST(PaintToolDamage, a_change_in_drawing_units_damages_its_view_pixels_with_a_margin)
{
    CGraphicOps ops(CGraphicOps::DefaultRenderer());
    ops.SetWindowCoord(0, 0, 200, 100);
    VS_Matrix view = VS_Matrix::CreateIdentity();
    view.Scale(2.0f / 200, 2.0f / 100, 1.0f);
    view.Translate(-1.0f, -1.0f, 0.0f);
    ops.SetViewMatrix(view);
    EXPECT_TRUE(DT_BasePaintTool::DamagedPixels(ops, GR_Box2d()).IsEmpty());
    GR_Box2d box;
    box.SetPoints(GR_Point2d(20, 10), GR_Point2d(60, 30));
    UT_Rect const rect = DT_BasePaintTool::DamagedPixels(ops, box);
    // Drawing y runs up from the bottom, view pixels down from the top.
    EXPECT_EQ(rect, UT_Rect(17, 67, 63, 93));
}
