// Oversized drawings: the extent in twips with the origin included, by real
// division of the frame width (a frame under 250 pixels still shrinks an
// oversized drawing), and the simplified strokes scaled about the origin.

#include "FL_DrawingScale.h"
#include "GR_Box2d.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

namespace {

GR_Box2d Box(double x0, double y0, double x1, double y1)
{
    GR_Box2d box;
    box.AddClosed(GR_Point2d(x0, y0));
    box.AddClosed(GR_Point2d(x1, y1));
    return box;
}

} // namespace

TEST(FL_DrawingScale, OversizedDrawingsShrinkToThirtyTwoThousandTwips)
{
    struct Case
    {
        int frameWidth;
        GR_Box2d box;
        double extent;
        double scale;
    };
    Case const cases[] = {
        {640, Box(-10000, -10000, 10000, 10000), 51200.0, 32000.0 / 51200.0},
        {550, Box(-10000, -10000, 10000, 10000), 44000.0, 32000.0 / 44000.0},
        // Under 250 pixels: 200 / 250 is 0.8, not 0.
        {200, Box(0, 0, 50000, 100), 40000.0, 0.8},
        {200, Box(0, 0, 20000, 100), 16000.0, 1.0},
        // The origin counts: a box far from it spans the distance.
        {250, Box(30000, 30000, 30010, 30010), 30010.0, 1.0},
        {250, Box(40000, 0, 40010, 10), 40010.0, 32000.0 / 40010.0},
        {640, GR_Box2d(), 0.0, 1.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        SCOPED_TRACE(c.extent);
        EXPECT_NEAR(FL_DrawingExtentInTwips(c.frameWidth, c.box), c.extent, 1e-6);
        EXPECT_NEAR(FL_OversizeScale(c.frameWidth, c.box), c.scale, 1e-9);
    }
}

TEST(FL_DrawingScale, StrokesScaleAboutTheOriginWithTheirThickness)
{
    FL_DrawingOptimizer::SimplifiedMap strokes;
    GR_StrokeData& thick = strokes[reinterpret_cast<GR_VectorStroke*>(1)];
    thick.m_path = vectortest::Polyline({{100, 200}, {-300, 400}});
    thick.m_lineStyle = GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(2), 10.0f);
    GR_StrokeData& hairline = strokes[reinterpret_cast<GR_VectorStroke*>(2)];
    hairline.m_path = vectortest::Polyline({{1000, 0}, {0, 1000}});
    hairline.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(2), 1.0f);

    FL_ScaleSimplifiedStrokes(strokes, 0.5);
    EXPECT_EQ(thick.m_path.GetPoint(0), GR_Point2d(50, 100));
    EXPECT_EQ(thick.m_path.GetPoint(1), GR_Point2d(-150, 200));
    EXPECT_FLOAT_EQ(thick.m_lineStyle.GetThickness(), 5.0f);
    EXPECT_EQ(hairline.m_path.GetPoint(1), GR_Point2d(0, 500));
    EXPECT_EQ(hairline.m_lineStyle.GetLineType(), GR_LineStyle::DeviceWidthLine);
}
