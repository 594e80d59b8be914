// The point and path canvas objects drawn into a recording canvas: markers
// of a fixed pixel size at any zoom, their colours by style, and the order
// in which an anchor is drawn.

#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "DT_DrawAnchorPoint.h"
#include "DT_DrawBezierPath.h"
#include "DT_DrawPoint.h"
#include "VS_Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using canvastest::RecordingCanvas;
using DT_Util::DT_DrawAnchorPoint;
using DT_Util::DT_DrawBezierPath;
using DT_Util::DT_DrawPoint;

// The expected colours are compared exactly, including the alpha of 255.
VS_RGBA const kPointObjectBlue(64, 128, 255, 255);
VS_RGBA const kWhite(255, 255, 255, 255);
VS_RGBA const kPointObjectRed(255, 0, 0, 255);

class PointObjectsTest : public testing::Test
{
protected:
    // Connects the graphics operations to the recorder, so that each Draw leaves its primitives in
    // m_canvas.
    PointObjectsTest() { m_ops.SetVisualCanvas(&m_canvas); }

    // The view at a zoom: pixels per drawing unit over a window 200 wide.
    void Zoom(float pixelsPerUnit)
    {
        // The visible range runs from -1 to 1 over 200 pixels, so a scale of 1 makes a unit 100
        // pixels long. At 8 pixels per unit the scale is 0.08, and 0.08 times 100 gives the 8
        // pixels back.
        VS_Matrix m = VS_Matrix::CreateIdentity();
        m.Scale(pixelsPerUnit / 100.0f, pixelsPerUnit / 100.0f, 1.0f);
        m_ops.SetViewMatrix(m);
    }
    // The device width of a drawn primitive (its vertices are device pixels).
    static float Width(RecordingCanvas::Primitive const& p)
    {
        // Needs at least one vertex. Vertices with x from 7.5 to 12.5 give a width of 5.
        float low = p.vertices.front().x;
        float high = low;
        for (VS_Vector const& v : p.vertices) {
            low = std::min(low, v.x);
            high = std::max(high, v.x);
        }
        return high - low;
    }

    // Declared before m_ops, which points to it, so it is destroyed after it.
    RecordingCanvas m_canvas;
    CGraphicOps m_ops{nullptr};
};

TEST_F(PointObjectsTest, a_point_marker_keeps_its_pixel_size_at_any_zoom)
{
    struct Case
    {
        bool circle;
        int picking;
        float pixels;
    };
    // The zooms differ by a factor of 32, so a marker sized in drawing units would fail at once.
    // Picking makes both shapes one pixel wider: the square goes from 5 to 6, the circle from 6 to
    // 7.
    for (float zoom : {0.25f, 1.0f, 8.0f}) {
        for (Case c : {Case{false, CGraphicOps::kNoPicking, 5.0f}, Case{true, CGraphicOps::kNoPicking, 6.0f},
                       Case{false, CGraphicOps::kDrawingPicking, 6.0f},
                       Case{true, CGraphicOps::kDrawingPicking, 7.0f}}) {
            Zoom(zoom);
            m_ops.m_pickingMode = c.picking;
            // The recorder keeps adding, so without this the first primitive would still be the
            // marker of the previous case.
            m_canvas.primitives.clear();
            DT_DrawPoint(GR_Point2d(10.0, 20.0), DT_DrawPoint::kPlain, c.circle).Draw(m_ops);
            ASSERT_FALSE(m_canvas.primitives.empty());
            EXPECT_NEAR(Width(m_canvas.primitives.front()), c.pixels, 0.05f)
                << zoom << " circle " << c.circle << " picking " << c.picking;
        }
    }
}

TEST_F(PointObjectsTest, the_marker_styles_fill_white_blue_or_red)
{
    struct Case
    {
        DT_DrawPoint::Style style;
        VS_RGBA fill;
        VS_RGBA outline;
    };
    // The plain style is the one whose fill and outline differ, so it also proves that the fill is
    // drawn before the outline.
    for (Case c : {Case{DT_DrawPoint::kPlain, kWhite, kPointObjectBlue},
                   Case{DT_DrawPoint::kHandle, kPointObjectBlue, kPointObjectBlue},
                   Case{DT_DrawPoint::kSelected, kPointObjectRed, kPointObjectRed}}) {
        m_canvas.primitives.clear();
        DT_DrawPoint(GR_Point2d(), c.style, false).Draw(m_ops);
        // An ASSERT, because the lines below index both primitives.
        ASSERT_EQ(m_canvas.primitives.size(), 2u);
        EXPECT_EQ(m_canvas.primitives[0].colour, c.fill) << c.style;
        EXPECT_EQ(m_canvas.primitives[1].colour, c.outline) << c.style;
    }
}

TEST_F(PointObjectsTest, an_anchor_draws_its_handle_line_then_blue_discs_then_its_square_on_top)
{
    for (auto [style, fill] : {std::pair{DT_DrawAnchorPoint::kCurrent, kPointObjectRed},
                               std::pair{DT_DrawAnchorPoint::kPlain, kWhite}}) {
        m_canvas.primitives.clear();
        // The two handle ends lie ten units either side of the anchor, so the line's points on the
        // curve are one end, the anchor and the other end.
        DT_DrawAnchorPoint anchor(GR_Point2d(0, 0), GR_Point2d(-10, 0), GR_Point2d(10, 0), style);
        GR_BezierPath2d const& line = anchor.GetHandleLine().GetPath();
        ASSERT_EQ(line.GetNumPointsOnCurve(), 3u);
        EXPECT_EQ(line.GetPoint(0), GR_Point2d(-10, 0));
        // The last index comes from the count of all points; the count of points on the curve
        // leaves out the control points between them.
        EXPECT_EQ(line.GetPoint(line.GetNumPoints() - 1), GR_Point2d(10, 0));
        anchor.Draw(m_ops);
        // At least one primitive for the line, then a fill and an outline for each of the two
        // discs and for the square. With exactly 7, the line is at 0, the discs at 1 to 4 and the
        // square at 5 and 6.
        ASSERT_GE(m_canvas.primitives.size(), 7u);
        const std::size_t n = m_canvas.primitives.size();
        // Last: the anchor's square (fill, outline); before it the two discs.
        EXPECT_EQ(m_canvas.primitives[n - 2].colour, fill);
        // Four vertices tell the square from a disc, which the colour alone would not do.
        EXPECT_EQ(m_canvas.primitives[n - 2].vertices.size(), 4u);
        for (std::size_t i = n - 6; i < n - 2; ++i)
            EXPECT_EQ(m_canvas.primitives[i].colour, kPointObjectBlue) << i;
        EXPECT_EQ(m_canvas.primitives.front().colour, kPointObjectBlue) << "the handle line";
    }
}

} // namespace
