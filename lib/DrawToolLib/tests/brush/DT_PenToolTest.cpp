// The pencil driven through the drawing tool manager on a canvas view.

#include "DT_PenTool.h"
#include "DT_BrushFixture.h"

namespace {

using Tool = DT_ToolEnum;

// Each test starts with the pencil chosen, so a stroke sent through the fixture passes the manager
// before it reaches the tool. The tests then compare layers, undo steps or the drawing's bytes
// from before and after the stroke.
class PencilTest : public DT_BrushFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the next line needs the manager to be there.
        DT_BrushFixture::SetUp();
        m_manager->SelectTool(Tool::kPencil);
    }
    DT_PenTool& Pencil() const
    {
        // The reference cast throws if the manager returns a tool of another type, so a wrong
        // registration fails at once.
        return dynamic_cast<DT_PenTool&>(
            *m_manager->GetTool(DT_DrawingToolManager::kVectorKind, Tool::kPencil));
    }
    // A wavy line of 41 points across the view.
    static std::vector<UT_Point> Wave()
    {
        std::vector<UT_Point> points;
        // x runs from 20 to 180 and y swings by 20 around 75. At i = 0 the sine is 0, so the line
        // starts at (20, 75), which the drag test looks for.
        for (int i = 0; i <= 40; ++i)
            points.emplace_back(20 + 4 * i, 75 + static_cast<int>(std::lround(20 * std::sin(i / 6.0))));
        return points;
    }
};

TEST_F(PencilTest, the_pencil_is_tool_11_with_its_cursor)
{
    EXPECT_EQ(m_manager->GetDrawingTool(), &Pencil());
    EXPECT_EQ(Pencil().GetCursor(UT_Point()), 18);
}

TEST_F(PencilTest, a_drag_draws_live_and_adds_one_fitted_centre_line_in_a_pencil_layer_on_top)
{
    GR_VectorDrawingObj* drawing = dynamic_cast<GR_VectorDrawingObj*>(Context().LoadDrawingObj(nullptr));
    ASSERT_NE(drawing, nullptr);
    unsigned const layers = drawing->GetLayerCount();
    std::vector<UT_Point> const points = Wave();
    int const before = m_view->BackEnd().primitives;
    Stroke(points, std::vector<float>(points.size(), 1.0f));
    EXPECT_GT(m_view->BackEnd().primitives, before);

    ASSERT_EQ(drawing->GetLayerCount(), layers + 1);
    GR_Layer* top = drawing->GetTopLayer();
    EXPECT_EQ(top->GetLayerType(), GR_Layer::Pen);
    ASSERT_EQ(top->GetStrokeCount(), 1u);
    // The strokes in this list belong to the test and are deleted below, so the reference to the
    // last one must not be used after that loop.
    std::vector<GR_StrokeData*> lines;
    drawing->GetAllDataStrokes(lines);
    GR_StrokeData const& line = *lines.back();
    EXPECT_EQ(line.m_lineStyle.GetLineType(), GR_LineStyle::ThickLine);
    EXPECT_EQ(line.m_lineStyle.GetThickness(), Context().GetPenStyle().GetMaximumSize());
    EXPECT_FALSE(line.m_path.IsPolyline());
    // Fewer anchors than the 41 points sent, on a path that is no polyline, show a fitted curve
    // and not the joined input.
    EXPECT_LT(line.m_path.GetNumPointsOnCurve(), 41u);
    GR_Point2d start;
    m_view->SetUp().ModelToDevice(line.m_path.GetFromPoint(), start);
    EXPECT_NEAR(start.x, 20, 0.5);
    EXPECT_NEAR(start.y, 75, 0.5);
    for (GR_StrokeData* data : lines)
        delete data;
    EXPECT_EQ(Undo().GetUndoLabel(), Text("IDS_DT_PENCIL_TOOL"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(drawing->GetLayerCount(), layers);
    EXPECT_EQ(Pencil().GetPath().GetNumPoints(), 0u);
}

TEST_F(PencilTest, a_press_and_release_without_movement_adds_nothing)
{
    ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    std::vector<unsigned char> const before = Bytes();
    std::size_t const steps = Undo().GetUndoCount();
    // Two equal points give the stroke a press and a release with no distance between them.
    Stroke({UT_Point(50, 50), UT_Point(50, 50)}, {1.0f, 1.0f});
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(PencilTest, in_an_empty_cell_the_line_creates_the_drawing_and_one_undo_removes_both)
{
    Select(m_drawing, 7);
    std::vector<UT_Point> const points = Wave();
    Stroke(points, std::vector<float>(points.size(), 1.0f));
    ASSERT_NE(Drawing(), nullptr);
    EXPECT_EQ(Drawing()->GetTopLayer()->GetLayerType(), GR_Layer::Pen);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Context().GetDrawingObj(), nullptr);
}

TEST_F(PencilTest, the_fit_tolerance_is_the_smoothing_in_view_pixels_but_at_least_one_unit)
{
    CGraphicOps const& ops = m_view->SetUp();
    double const scale = ops.GetDiscretizationScale();
    // A smoothing of 0 would give a tolerance of 0, so the lower limit of 1 applies.
    EXPECT_DOUBLE_EQ(DT_PenTool::FitTolerance(ops, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(DT_PenTool::FitTolerance(ops, 9.0), std::max(9.0 / scale, 1.0));
}

} // namespace
