/*
 * Checks the arithmetic of VS_Vector, VS_Matrix and VS_RGBA against values worked out by hand.
 * Matrices act on row vectors and keep the translation from entry 12 on, so in a * b the left one
 * is applied first. Builders such as ScaleMatrix overwrite the object, while the short forms such
 * as Scale and RotateZ append to what is there. Matrix equality is bitwise, so rounded results are
 * compared with a tolerance instead.
 */
#include "VS_Matrix.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The tolerance is absolute and suits the small values used here. From 128 upwards neighbouring
// floats are further apart than 1e-5.
void ExpectNear(VS_Vector const& actual, VS_Vector const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

float const kPi = std::numbers::pi_v<float>;

TEST(VS_Vector, arithmetic_and_products_follow_their_formulas)
{
    VS_Vector const a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(-a, VS_Vector(-1, -2, -3));
    EXPECT_EQ(a + b, VS_Vector(5, -3, 9));
    EXPECT_EQ(a - b, VS_Vector(-3, 7, -3));
    EXPECT_EQ(a * 2.0f, VS_Vector(2, 4, 6));
    EXPECT_EQ(b / 2.0f, VS_Vector(2, -2.5f, 3));
    EXPECT_FLOAT_EQ(VS_Vector::DotProduct(a, b), 4 - 10 + 18);
    EXPECT_EQ(VS_Vector::CrossProduct(VS_Vector(1, 0, 0), VS_Vector(0, 1, 0)), VS_Vector(0, 0, 1));
    // Works out to (27, 6, -13).
    EXPECT_EQ(VS_Vector::CrossProduct(a, b), VS_Vector(2 * 6 - (-5) * 3, 3 * 4 - 6 * 1, 1 * -5 - 2 * 4));
    EXPECT_FLOAT_EQ(VS_Vector(3, 4, 0).Magnitude(), 5.0f);
    ExpectNear(VS_Vector(3, 4, 0).Normalize(), VS_Vector(0.6f, 0.8f, 0));
}

// In IEEE arithmetic infinity times 0 is NaN and 1 / 0 is infinity, so these cases need an answer
// of their own. The zero vector has length 0, so normalizing it must not divide by that length.
TEST(VS_Vector, zero_factors_and_divisors_give_the_zero_vector_never_infinities)
{
    VS_Vector const v(1, -2, INFINITY);
    EXPECT_EQ(v * 0.0f, VS_Vector());
    EXPECT_EQ(VS_Vector(1, 2, 3) / 0.0f, VS_Vector());
    VS_Vector const n = VS_Vector().Normalize();
    EXPECT_EQ(n, VS_Vector());
    EXPECT_FALSE(std::isnan(n.x));
}

TEST(VS_Matrix, default_is_the_identity_and_builders_set_their_entries)
{
    EXPECT_EQ(VS_Matrix(), VS_Matrix::CreateIdentity());
    VS_Matrix m;
    m.TranslateMatrix(VS_Vector(1, 2, 3));
    EXPECT_EQ(m.GetTranslation(), VS_Vector(1, 2, 3));
    EXPECT_EQ(m[0], 1.0f);
    // The scale replaces the whole matrix, which is why entry 12 loses the translation of 1 set
    // above.
    m.ScaleMatrix(2.0f);
    EXPECT_EQ(m.GetScaling(), VS_Vector(2, 2, 2));
    EXPECT_EQ(m[12], 0.0f);
    EXPECT_EQ(VS_Matrix::CreateScale(VS_Vector(1, 2, 3)).GetScaling(), VS_Vector(1, 2, 3));
    // A skew of 30 degrees puts sin = 0.5 and cos = 0.866 into entries 4 and 5, the y row. The y
    // variant below uses entries 1 and 0 of the x row.
    m.SkewingXMatrix(kPi / 6);
    EXPECT_FLOAT_EQ(m[4], 0.5f);
    EXPECT_FLOAT_EQ(m[5], std::cos(kPi / 6));
    m.SkewingYMatrix(kPi / 6);
    EXPECT_FLOAT_EQ(m[0], std::cos(kPi / 6));
    EXPECT_FLOAT_EQ(m[1], 0.5f);
}

// With y pointing up, a positive angle turns clockwise. The in-place RotateZ follows the same
// sign.
TEST(VS_Matrix, rotating_a_quarter_turn_maps_x_to_minus_y)
{
    VS_Matrix r;
    r.RotateZMatrix(kPi / 2);
    ExpectNear(r.TransformVector(VS_Vector(1, 0, 0)), VS_Vector(0, -1, 0));
}

TEST(VS_Matrix, ortho_puts_the_near_plane_at_depth_minus_one)
{
    float const w = 300, h = 200, f = 1000;
    VS_Matrix o;
    // The top is passed before the bottom. The view looks along -z, so the near distance 1 is the
    // plane z = -1 and the far one z = -1000.
    o.OrthoMatrix(-w, w, h, -h, 1, f);
    ExpectNear(o.TransformVector(VS_Vector(w, h, -1)), VS_Vector(1, 1, -1));
    ExpectNear(o.TransformVector(VS_Vector(-w, -h, -f)), VS_Vector(-1, -1, 1));
}

TEST(VS_Matrix, frustum_maps_the_near_corners_and_far_plane)
{
    VS_Matrix p;
    p.FrustumMatrix(-2, 2, 1, -1, 1, 10);
    ExpectNear(p.TransformVector(VS_Vector(2, 1, -1)), VS_Vector(1, 1, -1));
    EXPECT_NEAR(p.TransformVector(VS_Vector(0, 0, -10)).z, 1.0f, 1e-5f);
    // Entries 11 and 15 make w = -z, by which the result is divided. At z = 0 the divisor is 0
    // whatever x and y are, which is the case TransformVectorWouldFail reports.
    EXPECT_EQ(p[11], -1.0f);
    EXPECT_EQ(p[15], 0.0f);
    EXPECT_TRUE(p.TransformVectorWouldFail(VS_Vector(5, 5, 0)));
    EXPECT_FALSE(p.TransformVectorWouldFail(VS_Vector(5, 5, -1)));
}

TEST(VS_Matrix, view_matrix_looks_down_minus_z_and_rolls)
{
    VS_Matrix v;
    v.ViewMatrix(VS_Vector(0, 0, 10), VS_Vector(0, 0, 0), VS_Vector(0, 1, 0), 0.0f);
    ExpectNear(v.TransformVector(VS_Vector(0, 0, 0)), VS_Vector(0, 0, -10));
    ExpectNear(v.TransformVector(VS_Vector(1, 2, 10)), VS_Vector(1, 2, 0));
    // An eye on +x looking at the origin sees +z to its left.
    v.ViewMatrix(VS_Vector(5, 0, 0), VS_Vector(0, 0, 0), VS_Vector(0, 1, 0), 0.0f);
    ExpectNear(v.TransformVector(VS_Vector(0, 0, 1)), VS_Vector(-1, 0, -5));
    VS_Matrix rolled;
    rolled.ViewMatrix(VS_Vector(0, 0, 10), VS_Vector(0, 0, 0), VS_Vector(0, 1, 0), kPi / 2);
    VS_Matrix expected;
    expected.ViewMatrix(VS_Vector(0, 0, 10), VS_Vector(0, 0, 0), VS_Vector(0, 1, 0), 0.0f);
    // A roll equals the unrolled view followed by a turn of minus the roll. The comparison is bit
    // by bit, so both ways have to round alike.
    expected.RotateZ(-kPi / 2);
    EXPECT_EQ(rolled, expected);
}

TEST(VS_Matrix, composition_applies_the_left_matrix_first)
{
    VS_Matrix a, b;
    a.ScaleMatrix(2, 3, 1);
    b.TranslateMatrix(10, 20, 0);
    VS_Vector const p(1, 1, 0);
    VS_Matrix ab;
    ab.MatrixMult(a, b);
    ExpectNear(ab.TransformVector(p), b.TransformVector(a.TransformVector(p)));
    EXPECT_EQ(a * b, ab);
    // Translate after Scale moves the scaled point; in place.
    VS_Matrix m;
    // (1, 1) is scaled to (2, 3) and then moved to (12, 23); the other order would give (22, 63).
    m.Scale(2, 3, 1).Translate(10, 20, 0);
    ExpectNear(m.TransformVector(p), VS_Vector(12, 23, 0));
    // The target is also both operands, so no entry may be overwritten while it is still to be
    // read. The origin goes to (10, 20) and then to (2 * 10 + 10, 3 * 20 + 20) = (30, 80).
    m.MatrixMult(m, m);
    ExpectNear(m.TransformVector(VS_Vector(0, 0, 0)), VS_Vector(30, 80, 0));
    // The in-place turns and skews compose after what is there.
    VS_Matrix t;
    t.TranslateMatrix(1, 0, 0);
    // The origin is first moved to (1, 0) and then turned to (0, -1); turning first would leave it
    // at (1, 0).
    t.RotateZ(kPi / 2);
    ExpectNear(t.TransformVector(VS_Vector()), VS_Vector(0, -1, 0));
    t.SkewX(0.0f).SkewY(0.0f);
    ExpectNear(t.TransformVector(VS_Vector()), VS_Vector(0, -1, 0));
}

TEST(VS_Matrix, inverse_undoes_the_matrix_and_refuses_singular_ones)
{
    VS_Matrix m;
    m.RotateZMatrix(0.7f);
    m.Scale(2, 5, 3).Translate(7, -4, 2);
    VS_Matrix inverse;
    ASSERT_TRUE(inverse.MatrixInverse(m));
    VS_Matrix const product = m * inverse;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], VS_Matrix()[i], 1e-5f) << i;
    // A perspective matrix needs row exchanges.
    VS_Matrix p;
    p.FrustumMatrix(-2, 2, 1, -1, 1, 10);
    ASSERT_TRUE(inverse.MatrixInverse(p));
    ExpectNear(inverse.TransformVector(p.TransformVector(VS_Vector(0.5f, 0.25f, -3))),
               VS_Vector(0.5f, 0.25f, -3));
    // In place.
    VS_Matrix self = m;
    ASSERT_TRUE(self.MatrixInverse(self));
    ExpectNear(self.TransformVector(m.TransformVector(VS_Vector(1, 2, 3))), VS_Vector(1, 2, 3));

    VS_Matrix singular;
    // Entries 4 to 7 are the y row, and a matrix with a zero row has no inverse.
    for (int j = 4; j < 8; ++j)
        singular[j] = 0.0f;
    VS_Matrix target;
    target.TranslateMatrix(1, 2, 3);
    // A failed inversion has to leave its target as it was, so this translation must survive both
    // attempts below.
    VS_Matrix const before = target;
    EXPECT_FALSE(target.MatrixInverse(singular));
    EXPECT_EQ(target, before);
    VS_Matrix dependent; // two equal rows
    // Row 1 becomes (1, 0, 0, 0), the same as row 0. No row is zero to begin with, so looking for
    // zero rows in the input would not find this case.
    dependent[4] = 1.0f;
    dependent[5] = 0.0f;
    EXPECT_FALSE(target.MatrixInverse(dependent));
    EXPECT_EQ(target, before);
}

TEST(VS_Matrix, equality_is_bitwise)
{
    VS_Matrix a, b;
    // A numeric comparison would call -0 and 0 equal and NaN unequal to itself; comparing bits
    // gives the opposite in both cases.
    b[12] = -0.0f;
    EXPECT_FALSE(a == b);
    a[3] = b[3] = NAN;
    b[12] = 0.0f;
    EXPECT_TRUE(a == b);
}

TEST(VS_Matrix, directions_ignore_the_translation)
{
    VS_Matrix m;
    m.ScaleMatrix(2, 3, 1);
    // A point picks up this translation and ends at (102, 103), while a direction stops at the
    // scaled (2, 3).
    m.Translate(100, 100, 0);
    ExpectNear(m.TransformFloatingVector(VS_Vector(1, 1, 0)), VS_Vector(2, 3, 0));
    double x = 0, y = 0;
    m.TransformFloatingVector2d(1, 1, &x, &y);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 3.0);
    m.TransformVector2D(1, 1, &x, &y);
    EXPECT_DOUBLE_EQ(x, 102.0);
    EXPECT_DOUBLE_EQ(y, 103.0);
}

TEST(VS_RGBA, packed_and_toolkit_colours_convert_without_alpha)
{
    // A packed colour holds red in its lowest byte, so 0x336699 is red 0x99, green 0x66 and blue
    // 0x33.
    VS_RGBA const c(0x336699ul);
    EXPECT_EQ(c, VS_RGBA(0x99, 0x66, 0x33, 255));
    // Qt's QRgb has red above green and blue, so the conversion reverses the order of the bytes.
    // Alpha has no place in the packed form: 0x80 is dropped here, and converting back gives 255.
    EXPECT_EQ(VS_RGBA::QRgbToCOLORREF(qRgba(0x11, 0x22, 0x33, 0x80)), 0x332211ul);
    EXPECT_EQ(VS_RGBA::QColorToCOLORREF(QColor(0x11, 0x22, 0x33, 0x40)), 0x332211ul);
    EXPECT_EQ(VS_RGBA::QColorToVS_RGBA(QColor(1, 2, 3, 4)), VS_RGBA(1, 2, 3, 255));
    QColor const q = VS_RGBA::COLORREFToQColor(0x332211ul);
    EXPECT_EQ(q, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(q.alpha(), 255);
}

} // namespace
