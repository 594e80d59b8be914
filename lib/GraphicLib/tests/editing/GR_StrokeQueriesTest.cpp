#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <set>
#include <utility>
#include <vector>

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
    GR_StrokeSet Lasso(GR_BezierPath2d const& lasso, bool withStartInside = false)
    {
        GR_StrokeSet out;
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

    EXPECT_EQ(Lasso(lasso), (GR_StrokeSet{headIn, crossed}));
    EXPECT_EQ(Lasso(lasso, true), (GR_StrokeSet{headIn, crossed, around}));
    EXPECT_EQ(Lasso(Square(30, 30, 5), true), GR_StrokeSet{around}) << "a click inside";
    EXPECT_TRUE(Lasso(Square(30, 30, 5)).empty());

    // Found strokes are added to what out holds; no drawing empties it.
    GR_StrokeSet out{outside};
    Access().GetIntersectingVectorStroke(lasso, out, false);
    EXPECT_EQ(out, (GR_StrokeSet{headIn, crossed, outside}));
    GR_DrawingAccess none;
    none.GetIntersectingVectorStroke(lasso, out, true);
    EXPECT_TRUE(out.empty());
}

// Callers act on the strokes of these sets in turn (selections, undo records,
// copies): they come in creation order, not in the order of their addresses.
TEST_F(StrokeQueries, the_strokes_handed_out_come_in_creation_order_wherever_the_heap_put_them)
{
    // Sixteen strokes around a square, one per side piece.
    std::vector<GR_BezierPath2d> pieces;
    for (int i = 0; i < 16; ++i) {
        auto corner = [](int k) {
            int const side = (k % 16) / 4, step = 10 * (k % 4);
            GR_Point2d const at[] = {
                {double(step), 0}, {40, double(step)}, {40.0 - step, 40}, {0, 40.0 - step}};
            return at[side];
        };
        pieces.push_back(Polyline({corner(i), corner(i + 1)}));
    }
    // Each stroke is made in a place taken beforehand, the highest address
    // first, so that addresses run against creation order in every build.
    std::vector<void*> places;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        places.push_back(::operator new(sizeof(GR_VectorStroke)));
    std::sort(places.begin(), places.end(), std::greater<void*>());
    std::vector<GR_VectorStroke*> byCreation;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto* stroke = new (places[i]) GR_VectorStroke(Data(pieces[i]), &m_layer);
        ASSERT_TRUE(m_layer.Insert(stroke));
        byCreation.push_back(stroke);
    }

    auto listed = [](GR_StrokeSet const& set) {
        return std::vector<GR_VectorStroke*>(set.begin(), set.end());
    };
    GR_StrokeSet lassoed;
    Access().GetIntersectingVectorStroke(Square(-5, -5, 50), lassoed, false);
    EXPECT_EQ(listed(lassoed), byCreation);
    GR_Contour* inside = m_layer.FindContainingContour(GR_Point2d(20, 20));
    ASSERT_NE(inside, nullptr);
    GR_StrokeSet around;
    inside->GetContourStrokes(around);
    EXPECT_EQ(listed(around), byCreation);
    GR_StrokeSet component;
    inside->GetComponent()->GetComponentStrokes(component);
    EXPECT_EQ(listed(component), byCreation);
}
