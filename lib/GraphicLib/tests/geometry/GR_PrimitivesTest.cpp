#include "GR_Matrix2x3.h"
#include "GR_Point2d.h"
#include "GR_Rect2d.h"
#include "GR_Vector2d.h"
#include "Sg_BuilLinkedLine.h"
#include "Triplet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <vector>

namespace {

using V = GR_Vector2d;
using P = GR_Point2d;

TEST(GR_Point2dTest, rounding_sends_halves_towards_plus_infinity)
{
    P p(0.25, -0.25);
    p.Round(0.5);
    EXPECT_EQ(p, P(0.5, 0.0));
    P q(-1.5, 2.5);
    EXPECT_EQ(q.Round(1.0), P(-1.0, 3.0));
}

TEST(GR_Point2dTest, directed_rounding_moves_onto_the_grid_towards_the_direction)
{
    P p(2.1, 2.9);
    p.Round(V(1.0, 0.0), 1.0);
    EXPECT_EQ(p, P(3.0, 2.0));
    P q(2.1, 2.9);
    q.Round(V(-1.0, 1.0), 1.0);
    EXPECT_EQ(q, P(2.0, 3.0));
    P onGrid(3.0, -2.0);
    onGrid.Round(V(1.0, -1.0), 1.0);
    EXPECT_EQ(onGrid, P(3.0, -2.0));
}

TEST(GR_Point2dTest, interpolation_weights_the_third_point_with_the_rest)
{
    P const r = P::Interpolate(P(1, 0), 0.25, P(0, 1), 0.5, P(4, 4));
    EXPECT_DOUBLE_EQ(r.x, 0.25 + 1.0);
    EXPECT_DOUBLE_EQ(r.y, 0.5 + 1.0);
    EXPECT_DOUBLE_EQ(P(3, 4).GetDistance(), 5.0);
    EXPECT_DOUBLE_EQ(P(1, 1).GetDistance(P(4, 5)), 5.0);
}

TEST(GR_Vector2dTest, zero_vector_operations_give_zero_instead_of_dividing)
{
    V v;
    v.SetLength(5.0);
    EXPECT_EQ(v, V());
    EXPECT_EQ(v.Normalize(), V());
    EXPECT_EQ(v.GetRadian(), 0.0);
    EXPECT_EQ(V(1, 2).GetProjectedRatio(V()), 0.0);
    EXPECT_EQ(V(1, 2).GetProjectedVector(V()), V());
    EXPECT_EQ(V().GetSin(V(1, 0)), 0.0);
    EXPECT_EQ(V(1, 0).GetCos(V()), 0.0);
}

TEST(GR_Vector2dTest, radian_stays_within_minus_pi_exclusive_to_pi)
{
    EXPECT_DOUBLE_EQ(V(-1.0, 0.0).GetRadian(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(V(-1.0, -0.0).GetRadian(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(V(0.0, -2.0).GetRadian(), -std::numbers::pi / 2);
    V v(3.0, 4.0);
    v.SetRadian(std::numbers::pi / 2);
    EXPECT_NEAR(v.x, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(v.y, 5.0);
}

TEST(GR_Vector2dTest, rotation_projection_sine_and_cosine)
{
    V const r = V(1.0, 0.0).GetRotatedVector(std::numbers::pi / 2);
    EXPECT_NEAR(r.x, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(r.y, 1.0);
    EXPECT_EQ(V(3, 4).GetNormalizedVector(), V(0.6, 0.8));
    V w(2.0, 2.0);
    EXPECT_DOUBLE_EQ(w.GetProjectedRatio(V(4.0, 0.0)), 0.5);
    EXPECT_EQ(w.Project(V(4.0, 0.0)), V(2.0, 0.0));
    EXPECT_DOUBLE_EQ(V(1, 0).GetSin(V(0, 3)), 1.0);
    EXPECT_DOUBLE_EQ(V(1, 0).GetSin(V(0, -3)), -1.0);
    EXPECT_DOUBLE_EQ(V(2, 0).GetCos(V(-5, 0)), -1.0);
    EXPECT_EQ(V(3, 4) / 2.0, V(1.5, 2.0));
}

TEST(GR_Vector2dTest, alignment_has_no_tolerance)
{
    EXPECT_FALSE(V(1, 0).IsAligned(V(1e-300, 1e-300)));
    EXPECT_TRUE(V(1, 0).IsAligned(V(5, 0)));
    EXPECT_FALSE(V(1, 0).IsAligned(V(-5, 0)));
    EXPECT_TRUE(V(1, 0).IsAntiAligned(V(-5, 0)));
    EXPECT_TRUE(V().IsAligned(V(3, 7)));
    EXPECT_TRUE(V().IsAntiAligned(V(3, 7)));
}

TEST(GR_Vector2dTest, signed_angle_order_starts_in_the_lower_half_plane)
{
    std::vector<V> v = {V(-1, 0), V(0, 1), V(1, 0), V(0, -1)};
    std::sort(v.begin(), v.end(), V::VectorLessSignedAngle());
    EXPECT_EQ(v, (std::vector<V>{V(0, -1), V(1, 0), V(0, 1), V(-1, 0)}));
}

TEST(GR_Vector2dTest, signed_angle_order_agrees_with_atan2_on_random_directions)
{
    std::mt19937 engine(7);
    std::uniform_int_distribution<int> coordinate(-4, 4);
    V::VectorLessSignedAngle less;
    // atan2 in (-pi, pi] with the negative x axis at +pi is exactly the order.
    auto angle = [](V const& a) { return a.y == 0.0 && a.x < 0.0 ? std::numbers::pi : std::atan2(a.y, a.x); };
    for (int i = 0; i < 5000; ++i) {
        V const a(coordinate(engine), coordinate(engine));
        V const b(coordinate(engine), coordinate(engine));
        if (a.IsZero() || b.IsZero())
            continue;
        // Small integer directions: equal directions have equal atan2.
        bool const expected = a.Cross(b) == 0.0 && a.Dot(b) > 0.0 ? false : angle(a) < angle(b);
        EXPECT_EQ(less(a, b), expected) << a.x << "," << a.y << " vs " << b.x << "," << b.y;
    }
}

struct InBetweenCase
{
    V u, v, w;
    bool expected;
};

TEST(GR_Vector2dTest, in_between_angle_is_half_open_from_u_to_w)
{
    InBetweenCase const cases[] = {
        {V(1, 0), V(1, 0), V(0, 1), true},    {V(1, 0), V(0, 1), V(0, 1), false},
        {V(1, 0), V(0, -1), V(-1, 0), false}, {V(1, 0), V(0, -1), V(1, 0), false},
        {V(1, 0), V(0, 1), V(1, 0), false},   {V(1, 0), V(-1, 0), V(0, -1), true},
        {V(1, 0), V(1, 1), V(0, -1), true},   {V(1, 0), V(0, 0), V(0, 1), false},
        {V(0, 0), V(1, 1), V(0, 1), true},    {V(1, 0), V(-1, 0), V(-1, 0), false},
        {V(1, 0), V(2, 0), V(-1, 0), true},   {V(1, 0), V(0, -1), V(-1, 1), false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(V::VectorInBetweenAngle(c.u, c.v, c.w), c.expected)
            << "u " << c.u.x << "," << c.u.y << " v " << c.v.x << "," << c.v.y << " w " << c.w.x << ","
            << c.w.y;
}

TEST(GR_Vector2dTest, in_between_angle_agrees_with_angles_on_random_directions)
{
    std::mt19937 engine(11);
    std::uniform_int_distribution<int> coordinate(-3, 3);
    auto ccw = [](V const& from, V const& to) {
        double a = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
        while (a < 0.0)
            a += 2 * std::numbers::pi;
        while (a >= 2 * std::numbers::pi)
            a -= 2 * std::numbers::pi;
        return a;
    };
    for (int i = 0; i < 5000; ++i) {
        V const u(coordinate(engine), coordinate(engine)), v(coordinate(engine), coordinate(engine)),
            w(coordinate(engine), coordinate(engine));
        if (u.IsZero() || v.IsZero() || w.IsZero())
            continue;
        double const av = u.Cross(v) == 0.0 && u.Dot(v) > 0.0 ? 0.0 : ccw(u, v);
        double const aw = u.Cross(w) == 0.0 && u.Dot(w) > 0.0 ? 0.0 : ccw(u, w);
        bool const vAlongW = v.Cross(w) == 0.0 && v.Dot(w) > 0.0;
        bool const expected = aw != 0.0 && !vAlongW && av < aw;
        EXPECT_EQ(V::VectorInBetweenAngle(u, v, w), expected);
    }
}

TEST(GR_Matrix2x3Test, products_apply_the_left_matrix_first)
{
    GR_Matrix2x3 a = GR_Matrix2x3::CreateRotate(0.7);
    a.Translate(V(3.0, -2.0));
    GR_Matrix2x3 b = GR_Matrix2x3::CreateScale(V(2.0, 0.5));
    b.Translate(V(-1.0, 4.0));
    GR_Matrix2x3 ab;
    ab.Multiply(a, b);
    P const p(1.25, -3.5);
    P const expected = b.Transform(a.Transform(p));
    P const got = ab.Transform(p);
    EXPECT_NEAR(got.x, expected.x, 1e-12);
    EXPECT_NEAR(got.y, expected.y, 1e-12);
    EXPECT_EQ(a * b, ab);
    GR_Matrix2x3 c = a;
    c *= b;
    EXPECT_EQ(c, ab);
    c.Multiply(c, c); // aliasing
    P const twice = ab.Transform(ab.Transform(p));
    EXPECT_NEAR(c.Transform(p).x, twice.x, 1e-9);
}

TEST(GR_Matrix2x3Test, translate_after_rotate_moves_points_after_rotating)
{
    GR_Matrix2x3 m = GR_Matrix2x3::CreateRotate(std::numbers::pi / 2);
    m.Translate(V(10.0, 0.0));
    P const p = m.Transform(P(1.0, 0.0));
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    V const v = m.Transform(V(1.0, 0.0));
    EXPECT_NEAR(v.x, 0.0, 1e-12);
    EXPECT_NEAR(v.y, 1.0, 1e-12);
}

TEST(GR_Matrix2x3Test, inverse_of_a_singular_matrix_leaves_the_target_alone)
{
    GR_Matrix2x3 target = GR_Matrix2x3::CreateTranslate(V(5, 6));
    GR_Matrix2x3 const before = target;
    EXPECT_FALSE(target.MatrixInverse(GR_Matrix2x3::CreateScale(V(0.0, 3.0))));
    EXPECT_EQ(target, before);

    GR_Matrix2x3 m = GR_Matrix2x3::CreateRotate(0.3);
    m.Scale(V(2.0, 3.0));
    m.Translate(V(-7.0, 1.5));
    GR_Matrix2x3 inv;
    ASSERT_TRUE(inv.MatrixInverse(m));
    P const p = (m * inv).Transform(P(4.0, -9.0));
    EXPECT_NEAR(p.x, 4.0, 1e-12);
    EXPECT_NEAR(p.y, -9.0, 1e-12);
    EXPECT_TRUE(m.MatrixInverse(m)); // in place
}

TEST(GR_Matrix2x3Test, equality_is_bit_for_bit_and_identity_is_exact)
{
    GR_Matrix2x3 m;
    EXPECT_TRUE(m.IsIdentity());
    GR_Matrix2x3 negativeZero;
    negativeZero.tx = -0.0;
    EXPECT_NE(m, negativeZero);
    EXPECT_TRUE(negativeZero.IsIdentity());
    m = GR_Matrix2x3(V(2, 1), V(-1, 3), P(4, 5));
    EXPECT_DOUBLE_EQ(m.Determinant(), 7.0);
    m.Identity();
    EXPECT_TRUE(m.IsIdentity());
}

TEST(GR_Rect2dTest, single_precision_corners_are_widened_in_order)
{
    GR_Rect2d const r(1.5f, 2.5f, -3.0f, 4.0f);
    EXPECT_EQ(r.GetFirst(), P(1.5, 2.5));
    EXPECT_EQ(r.GetSecond(), P(-3.0, 4.0));
    EXPECT_EQ(GR_Rect2d(P(1, 2), P(3, 4)), GR_Rect2d(1.0f, 2.0f, 3.0f, 4.0f));
}

TEST(GR_OrderingTest, point_orders_and_triplets_sort_by_point_then_flags)
{
    GR_Point2d::PointLessXY xy;
    GR_Point2d::PointLessYX yx;
    EXPECT_TRUE(xy(P(0, 5), P(1, 0)));
    EXPECT_FALSE(yx(P(0, 5), P(1, 0)));
    double const nan = std::nan("");
    EXPECT_FALSE(xy(P(nan, 0), P(1, 0)));
    EXPECT_FALSE(xy(P(1, 0), P(nan, 0)));
    EXPECT_TRUE(V::VectorLessYX()(V(5, 0), V(0, 1)));

    using T = Triplet<GR_Point2d, bool, bool>;
    std::set<T> s = {T(P(1, 1), true, false), T(P(1, 1), false, true), T(P(0, 9), true, true),
                     T(P(1, 1), false, false), T(P(1, 1), false, false)};
    std::vector<T> const v(s.begin(), s.end());
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].first, P(0, 9));
    EXPECT_FALSE(v[1].second);
    EXPECT_FALSE(v[1].third);
    EXPECT_TRUE(v[2].third);
    EXPECT_TRUE(v[3].second);
}

TEST(Sg_BuilLinkedLineTest, three_points_make_a_two_piece_polyline)
{
    GR_BezierPath2d const path = Sg_BuilLinkedLine(P(0, 0), P(1, 2), P(3, 3));
    EXPECT_EQ(path.GetNumPoints(), 3u);
    EXPECT_TRUE(path.IsPolyline());
    EXPECT_EQ(path.GetNumSegments(), 2u);
    EXPECT_EQ(path.GetPoint(1), P(1, 2));
}

} // namespace

#include "UT_Point.h"

namespace {

TEST(GR_Vector2dTest, rounding_to_a_device_point_sends_halves_up_and_clamps)
{
    UT_Point p;
    GR_Vector2d(-0.5, 2.5).RoundToUTPoint(p);
    EXPECT_EQ(p, UT_Point(0, 3));
    GR_Vector2d(-1.6, 1e30).RoundToUTPoint(p);
    EXPECT_EQ(p, UT_Point(-2, INT32_MAX));
    GR_Vector2d(std::nan(""), -1e30).RoundToUTPoint(p);
    EXPECT_EQ(p, UT_Point(0, INT32_MIN));
}

} // namespace
