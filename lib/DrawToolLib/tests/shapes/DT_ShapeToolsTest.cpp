// The line, rectangle and ellipse tools driven as the drawing view drives
// them: toolkit mouse input through the drawing tool manager, modifiers
// held on the keyboard and handed on as the view does.

#include "CEllipseTool.h"
#include "CLineTool.h"
#include "DT_RectTool.h"
#include "DT_ShapeToolFixture.h"

#include <string>

namespace {

using Tool = DT_ToolEnum;

// The tests drag out a shape on the canvas view and then read the result from the top layer of the
// drawing, the tool's preview and the undo stack. Mouse positions are pixels; the paths of strokes
// are in drawing coordinates, so expected points pass through Under before they are compared.
// Every finished shape is expected alone in a new layer on top, which is why TopStroke can find
// it.
class ShapeToolTest : public DT_ShapeToolFixture
{
protected:
    template <class T> T& Active() const
    {
        // T may also be a base class of the active tool: DT_RectTool serves for the ellipse tool
        // too.
        auto* tool = dynamic_cast<T*>(m_manager->GetDrawingTool());
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    // The one stroke of the top layer, after checking the layer's kind.
    GR_VectorStroke* TopStroke(GR_Layer::LayerType kind)
    {
        std::vector<GR_Layer*> layers = Layers();
        // Null is returned when there is no layer or the layer has no stroke, so callers assert
        // the result before using it.
        if (layers.empty())
            return nullptr;
        EXPECT_EQ(layers.back()->GetLayerType(), kind);
        std::vector<GR_VectorStroke*> strokes = Strokes(layers.back());
        EXPECT_EQ(strokes.size(), 1u);
        return strokes.empty() ? nullptr : strokes.front();
    }
    // The anchors of a path.
    static std::vector<GR_Point2d> Anchors(GR_BezierPath2d const& path)
    {
        std::vector<GR_Point2d> anchors;
        // GetOnCurveIndex turns the number of an anchor into its index among all points, which
        // skips the handles. An ellipse of 13 points has its five anchors at 0, 3, 6, 9 and 12.
        for (unsigned int k = 0; k < path.GetNumPointsOnCurve(); ++k)
            anchors.push_back(path.GetPoint(path.GetOnCurveIndex(k)));
        return anchors;
    }
};

TEST_F(ShapeToolTest, the_three_shape_tools_are_vector_tools_with_their_cursors)
{
    struct Case
    {
        Tool id;
        RM_CursorManager::Cursor cursor;
    };
    for (Case c : {Case{Tool::kLine, 14}, Case{Tool::kRectangle, 13}, Case{Tool::kEllipse, 16}}) {
        CDrawTool* tool = m_manager->GetTool(DT_DrawingToolManager::kVectorKind, c.id);
        ASSERT_NE(tool, nullptr) << static_cast<int>(c.id);
        EXPECT_EQ(tool->GetCursor(UT_Point()), c.cursor);
        // The same id has no tool for the bitmap kind.
        EXPECT_EQ(m_manager->GetTool(DT_DrawingToolManager::kBitmapKind, c.id), nullptr);
    }
    EXPECT_NE(
        dynamic_cast<CEllipseTool*>(m_manager->GetTool(DT_DrawingToolManager::kVectorKind, Tool::kEllipse)),
        nullptr);
}

TEST_F(ShapeToolTest, a_line_drag_previews_and_adds_one_line_layer_on_top_as_one_undo_step)
{
    m_manager->SelectTool(Tool::kLine);
    const std::size_t before = Layers().size();
    const std::size_t steps = Undo().GetUndoCount();
    Press(QPoint(40, 40));
    // Taken after the press, so the frames counted below come from the move.
    const std::size_t frames = m_view->frames.size();
    MoveTo(QPoint(120, 90));
    EXPECT_GT(m_view->frames.size(), frames) << "the rubber band is drawn over the frame";
    // The shown end point is in pixels, unlike the points of the finished path.
    EXPECT_EQ(Active<CLineTool>().GetShownEndPoint(), UT_Point(120, 90));
    // The preview lives in the tool and on the overlay only; the drawing changes on release, in
    // one step.
    EXPECT_EQ(Layers().size(), before) << "nothing is added while dragging";
    ReleaseAt(QPoint(120, 90));

    ASSERT_EQ(Layers().size(), before + 1);
    GR_VectorStroke* line = TopStroke(GR_Layer::Line);
    ASSERT_NE(line, nullptr);
    // A line is just its two end points, with no handles.
    ASSERT_EQ(line->GetPath().GetNumPoints(), 2u);
    ExpectNear(line->GetPath().GetPoint(0), Under(QPoint(40, 40)));
    ExpectNear(line->GetPath().GetPoint(1), Under(QPoint(120, 90)));
    EXPECT_EQ(line->GetLineStyle(), m_pen.GetLineStyle());
    EXPECT_EQ(line->GetLineStyle().GetColorID(), CM_ColorId_t(5));
    EXPECT_FALSE(Active<CLineTool>().IsDragging());

    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_LINE_TOOL"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Layers().size(), before);
    ASSERT_TRUE(Undo().Redo());
    // The layer count is checked again after redo, so the one step must carry the whole insertion
    // both ways.
    EXPECT_EQ(Layers().size(), before + 1);
}

TEST_F(ShapeToolTest, a_rectangle_and_an_ellipse_go_into_layers_of_their_kinds_under_their_labels)
{
    struct Case
    {
        Tool id;
        GR_Layer::LayerType kind;
        char const* label;
    };
    for (Case c : {Case{Tool::kRectangle, GR_Layer::Rectangle, "IDS_DT_RECTANGLE_TOOL"},
                   Case{Tool::kEllipse, GR_Layer::Ellipse, "IDS_DT_ELLIPSE_TOOL"}}) {
        m_manager->SelectTool(c.id);
        const std::size_t steps = Undo().GetUndoCount();
        Press(QPoint(40, 40));
        MoveTo(QPoint(90, 70));
        // The shape exists while the drag is going on; the release puts it into the drawing and
        // clears it, so the next drag starts without one.
        ASSERT_NE(Active<DT_RectTool>().GetShape(), nullptr);
        EXPECT_GT(Active<DT_RectTool>().GetShape()->GetNumPoints(), 0u) << "the rubber band has its shape";
        ReleaseAt(QPoint(90, 70));
        EXPECT_EQ(Active<DT_RectTool>().GetShape(), nullptr) << "nothing is kept between shapes";
        GR_VectorStroke* shape = TopStroke(c.kind);
        ASSERT_NE(shape, nullptr) << c.label;
        EXPECT_EQ(shape->GetLineStyle(), m_pen.GetLineStyle());
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
        EXPECT_EQ(Undo().GetUndoLabel(), Label(c.label));
    }
}

TEST_F(ShapeToolTest, a_release_on_the_press_point_adds_nothing_and_makes_no_step)
{
    for (Tool id : {Tool::kLine, Tool::kRectangle, Tool::kEllipse}) {
        m_manager->SelectTool(id);
        const std::size_t layers = Layers().size();
        const std::size_t steps = Undo().GetUndoCount();
        // The drag goes out to (100, 90) and returns. What decides is that the release lies on the
        // press point, not how far the pointer went between.
        Drag({QPoint(60, 60), QPoint(100, 90), QPoint(60, 60)});
        Click(QPoint(30, 30));
        EXPECT_EQ(Layers().size(), layers) << static_cast<int>(id);
        // An empty shape must leave no step, otherwise an undo would appear to do nothing.
        EXPECT_EQ(Undo().GetUndoCount(), steps) << static_cast<int>(id);
    }
}

TEST_F(ShapeToolTest, the_rectangle_is_the_closed_box_of_the_two_corners)
{
    m_manager->SelectTool(Tool::kRectangle);
    // The drag runs from upper right to lower left, so the result shows that the order of the
    // corners does not follow the drag.
    Drag({QPoint(90, 30), QPoint(40, 70)});
    GR_VectorStroke* box = TopStroke(GR_Layer::Rectangle);
    ASSERT_NE(box, nullptr);
    const std::vector<GR_Point2d> corners = Anchors(box->GetPath());
    // Four corners and the first one repeated to close the path.
    ASSERT_EQ(corners.size(), 5u);
    // From the corner of larger coordinates, round to it again.
    const QPoint expected[] = {{90, 70}, {90, 30}, {40, 30}, {40, 70}, {90, 70}};
    for (std::size_t i = 0; i < 5; ++i)
        ExpectNear(corners[i], Under(expected[i]));
}

TEST_F(ShapeToolTest, shift_makes_a_square_a_vertical_drag_going_to_the_left)
{
    m_manager->SelectTool(Tool::kRectangle);
    Hold(Qt::ShiftModifier);
    // The drag has no width and is 40 pixels high. The longer side sets the square, which then
    // spans x 60 to 100 and y 50 to 90 in pixels.
    Drag({QPoint(100, 50), QPoint(100, 90)});
    GR_VectorStroke* box = TopStroke(GR_Layer::Rectangle);
    ASSERT_NE(box, nullptr);
    const GR_Box2d bounds = box->GetPath().GetBox();
    const GR_Point2d low = Under(QPoint(60, 90));
    const GR_Point2d high = Under(QPoint(100, 50));
    // The smaller and larger values are picked after conversion, because a model axis may run
    // against the pixel axis.
    EXPECT_NEAR(std::min(low.x, high.x), bounds.GetMin().x, 1e-3);
    EXPECT_NEAR(std::max(low.x, high.x), bounds.GetMax().x, 1e-3);
    EXPECT_NEAR(std::min(low.y, high.y), bounds.GetMin().y, 1e-3);
    EXPECT_NEAR(std::max(low.y, high.y), bounds.GetMax().y, 1e-3);
}

TEST_F(ShapeToolTest, alt_draws_from_the_centre)
{
    m_manager->SelectTool(Tool::kRectangle);
    UT_Point a(100, 75);
    UT_Point b(130, 95);
    // The modifier is not an argument of the call below, so it has to be held beforehand.
    Hold(Qt::AltModifier);
    // Both points are changed in place. The pointer is 30 and 20 pixels from the press, and the
    // same distances on the other side give (100 - 30, 75 - 20) = (70, 55).
    Active<DT_RectTool>().FindTopLeftBottomRightPt(a, b);
    EXPECT_EQ(a, UT_Point(130, 95));
    EXPECT_EQ(b, UT_Point(70, 55)) << "a 60 x 40 box about the press point";
    Drag({QPoint(100, 75), QPoint(130, 95)});
    GR_VectorStroke* box = TopStroke(GR_Layer::Rectangle);
    ASSERT_NE(box, nullptr);
    ExpectNear(Anchors(box->GetPath())[0], Under(QPoint(130, 95)));
    ExpectNear(Anchors(box->GetPath())[2], Under(QPoint(70, 55)));
}

TEST_F(ShapeToolTest, shift_pressed_or_released_mid_drag_reshapes_at_once)
{
    m_manager->SelectTool(Tool::kLine);
    Press(QPoint(40, 40));
    // 80 pixels across and 7 down is an angle of about 5 degrees, near enough to horizontal for
    // Shift to turn it to 0.
    MoveTo(QPoint(120, 47));
    EXPECT_EQ(Active<CLineTool>().GetShownEndPoint(), UT_Point(120, 47));
    const std::size_t frames = m_view->frames.size();
    KeyDown(Qt::ShiftModifier, Qt::Key_Shift);
    EXPECT_GT(m_view->frames.size(), frames) << "redrawn without a pointer move";
    EXPECT_EQ(Active<CLineTool>().GetShownEndPoint().y, 40) << "turned to 0 degrees";
    KeyUp(Qt::Key_Shift);
    // The free end point comes back, so the tool must keep the real pointer position while it
    // shows the turned one.
    EXPECT_EQ(Active<CLineTool>().GetShownEndPoint(), UT_Point(120, 47));
    KeyDown(Qt::ShiftModifier, Qt::Key_Shift);
    // Released with Shift down, so the line added to the drawing must be the turned one that was
    // shown, not the one under the pointer.
    ReleaseAt(QPoint(120, 47));
    GR_VectorStroke* line = TopStroke(GR_Layer::Line);
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->GetPath().GetPoint(1).y, line->GetPath().GetPoint(0).y, 1e-3) << "kept horizontal";
    // Shift is let go here so that the rectangle below starts unconstrained.
    Release();

    m_manager->SelectTool(Tool::kRectangle);
    Press(QPoint(100, 50));
    MoveTo(QPoint(140, 60));
    // A copy of the box is kept, since the shape itself is rebuilt when the key goes down.
    const GR_Box2d free = Active<DT_RectTool>().GetShape()->GetBox();
    KeyDown(Qt::ShiftModifier, Qt::Key_Shift);
    const GR_Box2d square = Active<DT_RectTool>().GetShape()->GetBox();
    EXPECT_NEAR(square.GetMax().x - square.GetMin().x, square.GetMax().y - square.GetMin().y, 1e-2);
    // The free box is 40 by 10 pixels, so a square must differ from it in height.
    EXPECT_NE(free.GetMax().y - free.GetMin().y, square.GetMax().y - square.GetMin().y);
    KeyUp(Qt::Key_Shift);
    const GR_Box2d back = Active<DT_RectTool>().GetShape()->GetBox();
    EXPECT_DOUBLE_EQ(back.GetMax().y - back.GetMin().y, free.GetMax().y - free.GetMin().y);
    ReleaseAt(QPoint(140, 60));
}

TEST_F(ShapeToolTest, alt_at_a_line_press_continues_from_the_previous_line_but_not_the_first_time)
{
    m_manager->SelectTool(Tool::kLine);
    Hold(Qt::AltModifier);
    // Alt is held but no line has been drawn yet, so there is no end point to continue from.
    Drag({QPoint(30, 30), QPoint(80, 40)});
    GR_VectorStroke* first = TopStroke(GR_Layer::Line);
    ASSERT_NE(first, nullptr);
    // The first line starts at the press.
    ExpectNear(first->GetPath().GetPoint(0), Under(QPoint(30, 30)));
    // The press at (150, 100) is ignored as a start: the line runs from (80, 40), where the first
    // one ended, to the release.
    Drag({QPoint(150, 100), QPoint(160, 120)});
    GR_VectorStroke* second = TopStroke(GR_Layer::Line);
    ASSERT_NE(second, nullptr);
    ExpectNear(second->GetPath().GetPoint(0), Under(QPoint(80, 40)));
    ExpectNear(second->GetPath().GetPoint(1), Under(QPoint(160, 120)));
    Release();
    // The same drag without Alt, though a previous line exists, shows that the key alone decides.
    Drag({QPoint(150, 100), QPoint(160, 120)});
    GR_VectorStroke* third = TopStroke(GR_Layer::Line);
    ASSERT_NE(third, nullptr);
    // Without Alt: at the press.
    ExpectNear(third->GetPath().GetPoint(0), Under(QPoint(150, 100)));
}

TEST_F(ShapeToolTest, the_ellipse_is_four_cubic_arcs_about_a_whole_pixel_centre)
{
    m_manager->SelectTool(Tool::kEllipse);
    // The corners add up to 25 and 80, so the centre is (12, 40) in whole pixels. The arcs left
    // and right of it are 2 and 3 pixels wide.
    Drag({QPoint(10, 20), QPoint(15, 60)});
    GR_VectorStroke* ellipse = TopStroke(GR_Layer::Ellipse);
    ASSERT_NE(ellipse, nullptr);
    GR_BezierPath2d const& path = ellipse->GetPath();
    // Four cubic arcs sharing their ends: 4 * 3 + 1 points, the last one repeating the first.
    ASSERT_EQ(path.GetNumPoints(), 13u);
    ASSERT_EQ(path.GetNumSegments(), 4u);
    for (unsigned int s = 0; s < 4; ++s)
        EXPECT_EQ(path.GetDegree(s), 3u);
    // The centre (12, 40): 25 / 2 truncated.
    const QPoint meets[] = {{12, 20}, {15, 40}, {12, 60}, {10, 40}, {12, 20}};
    const std::vector<GR_Point2d> anchors = Anchors(path);
    for (std::size_t i = 0; i < 5; ++i)
        ExpectNear(anchors[i], Under(meets[i]));
    // The handles of the first arc: a quarter circle's, along the axes.
    const GR_Vector2d across = Under(QPoint(15, 40)) - Under(QPoint(10, 40));
    // Both vectors span the full axes, so the factor is half the usual quarter-circle ratio of
    // about 0.5523, which applies to a radius. Across 5 pixels the first handle lies about 1.4
    // pixels beside the top; along 40 pixels the second lies about 11 from the right-hand anchor.
    const GR_Vector2d along = Under(QPoint(12, 20)) - Under(QPoint(12, 60));
    ExpectNear(path.GetPoint(1), anchors[0] + across * 0.2761423749154);
    ExpectNear(path.GetPoint(2), anchors[1] + along * 0.2761423749154);
}

TEST_F(ShapeToolTest, in_an_empty_cell_the_shape_creates_the_drawing_and_the_creation_is_the_step)
{
    Select(m_drawing, 7);
    ASSERT_EQ(m_manager->GetDrawingObj(), nullptr);
    for (Tool id : {Tool::kLine, Tool::kRectangle}) {
        m_manager->SelectTool(id);
        const std::size_t steps = Undo().GetUndoCount();
        Drag({QPoint(40, 40), QPoint(90, 80)});
        // The new drawing contains the shape's layer and nothing else.
        ASSERT_EQ(Layers().size(), 1u) << static_cast<int>(id);
        // Creating the drawing and adding the shape are one step, labelled as the creation and not
        // with the tool's own label.
        ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
        EXPECT_EQ(Undo().GetUndoLabel(), Label("IDS_DT_CREATE_DRAWING"));
        ASSERT_TRUE(Undo().Undo());
        // The cell is selected again after the undo, so the check and the next tool's pass both
        // start from the empty cell.
        Select(m_drawing, 7);
        EXPECT_EQ(m_manager->GetDrawingObj(), nullptr) << "undo removes the drawing with the shape";
    }
}

} // namespace
