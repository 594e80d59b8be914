// The element outline of the top and side views and the selection box.

#include "SP_ElementDrawingObj.h"

#include "AS_TestElement.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "GR_PickableObj.h"

#include <gtest/gtest.h>

namespace {

// Shown from frame 3 to frame 7.
class ShortElement : public AS_TestElement
{
public:
    long Range() const override { return 5; }
    long FirstFrame() const override { return 3; }
    long LastFrame() const override { return 7; }
};

// Members go in reverse order of declaration, so the drawing context is destroyed before the
// canvas it was given.
class ElementDrawing : public testing::Test
{
protected:
    ElementDrawing() { m_ops.SetVisualCanvas(&m_canvas); }

    ShortElement m_element;
    GR_Rect2d m_rect{1.0, 2.0, 5.0, 8.0};
    canvastest::RecordingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
};

TEST_F(ElementDrawing, the_outline_shows_only_within_the_elements_frames_both_ends_included)
{
    SP_ElementDrawingObj drawing(&m_element, m_rect);
    // Frames 2 and 8 lie one step outside the range. Four calls must therefore leave two
    // primitives, those of frames 3 and 7.
    for (int frame : {2, 3, 7, 8})
        drawing.DrawOnTopView(nullptr, m_ops, frame);
    ASSERT_EQ(m_canvas.primitives.size(), 2u);
    const auto& outline = m_canvas.primitives[0];
    EXPECT_EQ(outline.kind, "polyline");
    EXPECT_EQ(outline.lineWidth, 3.0f);
    // Four corners, with the first one repeated to close the line. Vertex 1 pairs the smallest x,
    // 1, with the largest y, 8; the selection box tested below has the largest x and the smallest
    // y at that place.
    ASSERT_EQ(outline.vertices.size(), 5u);
    EXPECT_EQ(outline.vertices[1], VS_Vector(1.0f, 8.0f, 0.0f));
    EXPECT_EQ(outline.vertices[4], outline.vertices[0]);
}

TEST_F(ElementDrawing, the_selection_box_is_blue_or_grey_two_pixels_wide)
{
    SP_ElementDrawingObj drawing(&m_element, m_rect);
    drawing.DrawSelectionBox(m_ops, 5, false);
    drawing.DrawSelectionBox(m_ops, 5, true);
    ASSERT_EQ(m_canvas.primitives.size(), 2u);
    EXPECT_EQ(m_canvas.primitives[0].colour, VS_RGBA(64, 64, 220, 255));
    EXPECT_EQ(m_canvas.primitives[1].colour, VS_RGBA(200, 200, 200, 255));
    EXPECT_EQ(m_canvas.primitives[0].lineWidth, 2.0f);
    EXPECT_EQ(m_canvas.primitives[0].vertices[1], VS_Vector(5.0f, 2.0f, 0.0f));
}

TEST_F(ElementDrawing, a_piece_drawn_without_picking_begins_nothing_and_keeps_nothing)
{
    SP_ElementDrawingObj drawing(&m_element, m_rect);
    // SetPicking was not called, so no pick target may be begun. The test keeps no pointer to the
    // new object, which leaves its release to MakeBuilder.
    EXPECT_EQ(drawing.MakeBuilder(m_ops, new GR_PickableObj), nullptr);
    // The null result must be accepted here, so that callers can pair the two calls without a
    // check.
    drawing.EndBuilder(m_ops, nullptr);
}

} // namespace
