#include "GR_DrawingAccess.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace vectortest;

namespace {

class StrokeQueries : public testing::Test
{
protected:
    // Made current once the strokes are in, as a tool finds the drawing.
    GR_DrawingAccess& Access()
    {
        m_access.SetCurrentDrawing(&m_drawing);
        return m_access;
    }
    std::set<GR_VectorStroke*> Lasso(GR_BezierPath2d const& lasso, bool withStartInside = false)
    {
        std::set<GR_VectorStroke*> out;
        Access().GetIntersectingVectorStroke(lasso, out, withStartInside);
        return out;
    }

    GR_VectorDrawingObj m_drawing;
    GR_Layer& m_layer = AddLayer(m_drawing);
    GR_DrawingAccess m_access;
};

} // namespace

TEST_F(StrokeQueries, the_nearest_stroke_within_reach_is_found_with_the_parameter_of_its_nearest_point)
{
    GR_VectorStroke* low = AddStroke(m_layer, Polyline({{0, 0}, {10, 0}}));
    GR_VectorStroke* high = AddStroke(m_layer, Polyline({{0, 5}, {10, 5}}));
    ASSERT_TRUE(low && high);
    struct Case
    {
        GR_Point2d point;
        double maxDistanceSq;
        GR_VectorStroke* stroke; // null: none within reach
        double parameter;
    };
    Case const cases[] = {
        {{3, 1}, 4.0, low, 0.3},     {{7, 4}, 4.0, high, 0.7},
        {{3, 2.5}, 9.0, high, 0.3},                            // as near to both: the later one wins
        {{3, 2.5}, 4.0, nullptr, 0}, {{-1, 0}, 1.0, low, 0.0}, // exactly at the reach
        {{20, 0}, 4.0, nullptr, 0},
    };
    for (Case const& c : cases) {
        std::pair<GR_VectorStroke*, double> out{nullptr, -1.0};
        bool const found = Access().GetClosestPoint(c.point, c.maxDistanceSq, out);
        EXPECT_EQ(found, c.stroke != nullptr) << c.point.x << "," << c.point.y;
        EXPECT_EQ(out.first, c.stroke) << c.point.x << "," << c.point.y;
        if (c.stroke)
            EXPECT_NEAR(out.second, c.parameter, 1e-9);
        else
            EXPECT_EQ(out.second, -1.0) << "left unchanged";
    }

    // Strokes on one path answer with the first of them.
    GR_Layer& above = AddLayer(m_drawing);
    GR_VectorStroke* copy = AddStroke(above, Polyline({{0, 0}, {10, 0}}));
    ASSERT_NE(copy, nullptr);
    std::pair<GR_VectorStroke*, double> out;
    ASSERT_TRUE(Access().GetClosestPoint(GR_Point2d(3, -1), 4.0, out));
    EXPECT_EQ(out.first, low);

    GR_DrawingAccess none;
    EXPECT_FALSE(none.GetClosestPoint(GR_Point2d(3, 1), 4.0, out));
}

TEST_F(StrokeQueries, a_lasso_takes_strokes_with_an_end_inside_or_crossed_and_a_click_inside_a_closed_one)
{
    GR_VectorStroke* headIn = AddStroke(m_layer, Polyline({{1, 1}, {20, 1}}));
    GR_VectorStroke* crossed = AddStroke(m_layer, Polyline({{-5, 3}, {15, 3}}));
    GR_VectorStroke* outside = AddStroke(m_layer, Polyline({{-5, 20}, {15, 20}}));
    GR_VectorStroke* around = AddStroke(m_layer, Square(-50, -50, 100));
    ASSERT_TRUE(headIn && crossed && outside && around);
    GR_BezierPath2d const lasso = Square(0, 0, 10);

    EXPECT_EQ(Lasso(lasso), (std::set<GR_VectorStroke*>{headIn, crossed}));
    EXPECT_EQ(Lasso(lasso, true), (std::set<GR_VectorStroke*>{headIn, crossed, around}));
    EXPECT_EQ(Lasso(Square(30, 30, 5), true), std::set<GR_VectorStroke*>{around}) << "a click inside";
    EXPECT_TRUE(Lasso(Square(30, 30, 5)).empty());

    // Found strokes are added to what out holds; no drawing empties it.
    std::set<GR_VectorStroke*> out{outside};
    Access().GetIntersectingVectorStroke(lasso, out, false);
    EXPECT_EQ(out, (std::set<GR_VectorStroke*>{headIn, crossed, outside}));
    GR_DrawingAccess none;
    none.GetIntersectingVectorStroke(lasso, out, true);
    EXPECT_TRUE(out.empty());
}
