/*
 * Composes, inverts and applies affine transforms of row vectors. The products all go through
 * Multiply, and Rotate, Scale and Translate build a single-step matrix and multiply it on the
 * right, so a chain of calls takes effect in the order it is written. Results are built in a local
 * matrix before being assigned, which lets an operand be the target itself.
 */
#include "GR_Matrix2x3.h"

#include <bit>
#include <cmath>
#include <cstdint>

GR_Matrix2x3::GR_Matrix2x3(GR_Vector2d const& xAxis, GR_Vector2d const& yAxis, GR_Point2d const& origin)
    : m00(xAxis.x), m01(xAxis.y), m10(yAxis.x), m11(yAxis.y), tx(origin.x), ty(origin.y)
{
}

bool GR_Matrix2x3::operator==(GR_Matrix2x3 const& o) const
{
    // Comparing bits also makes a NaN equal to a NaN of the same pattern, which == on doubles
    // would not.
    auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    return same(m00, o.m00) && same(m01, o.m01) && same(m10, o.m10) && same(m11, o.m11) && same(tx, o.tx) &&
           same(ty, o.ty);
}

bool GR_Matrix2x3::IsIdentity() const
{
    // Compares by value, unlike operator==: a matrix holding -0.0 passes here yet differs from a
    // default one.
    return m00 == 1.0 && m01 == 0.0 && m10 == 0.0 && m11 == 1.0 && tx == 0.0 && ty == 0.0;
}

void GR_Matrix2x3::Identity()
{
    *this = GR_Matrix2x3();
}

double GR_Matrix2x3::Determinant() const
{
    return m00 * m11 - m01 * m10;
}

void GR_Matrix2x3::Multiply(GR_Matrix2x3 const& a, GR_Matrix2x3 const& b)
{
    GR_Matrix2x3 r;
    r.m00 = a.m00 * b.m00 + a.m01 * b.m10;
    r.m01 = a.m00 * b.m01 + a.m01 * b.m11;
    r.m10 = a.m10 * b.m00 + a.m11 * b.m10;
    r.m11 = a.m10 * b.m01 + a.m11 * b.m11;
    // The translation of a is carried through the axes of b before b adds its own: moving by 1 in
    // x and then scaling by 2 gives tx = 1*2 + 0 = 2.
    r.tx = a.tx * b.m00 + a.ty * b.m10 + b.tx;
    r.ty = a.tx * b.m01 + a.ty * b.m11 + b.ty;
    *this = r;
}

GR_Matrix2x3 GR_Matrix2x3::operator*(GR_Matrix2x3 const& b) const
{
    GR_Matrix2x3 r;
    r.Multiply(*this, b);
    return r;
}

GR_Matrix2x3& GR_Matrix2x3::operator*=(GR_Matrix2x3 const& b)
{
    Multiply(*this, b);
    return *this;
}

bool GR_Matrix2x3::MatrixInverse(GR_Matrix2x3 const& m)
{
    double const det = m.Determinant();
    // Only an exact zero is refused; a tiny determinant still divides and gives very large
    // entries.
    if (det == 0.0)
        return false;
    double const p = m.m00, q = m.m01, r = m.m10, s = m.m11;
    GR_Matrix2x3 inv;
    inv.m00 = s / det;
    inv.m01 = -q / det;
    inv.m10 = -r / det;
    inv.m11 = p / det;
    // This is the negated translation of m sent through the inverted axes. For a scale of 2 with
    // tx 6, det is 4, m00 becomes 0.5 and tx becomes (0 - 2*6)/4 = -3, so 6 maps back to 0.
    inv.tx = (r * m.ty - s * m.tx) / det;
    inv.ty = (q * m.tx - p * m.ty) / det;
    *this = inv;
    return true;
}

GR_Point2d GR_Matrix2x3::Transform(GR_Point2d const& p) const
{
    return {p.x * m00 + p.y * m10 + tx, p.x * m01 + p.y * m11 + ty};
}

GR_Vector2d GR_Matrix2x3::Transform(GR_Vector2d const& v) const
{
    // A vector is a difference of points, so the translation cancels out and is not added.
    return {v.x * m00 + v.y * m10, v.x * m01 + v.y * m11};
}

GR_Matrix2x3 GR_Matrix2x3::CreateRotate(double angle)
{
    double const c = std::cos(angle);
    double const s = std::sin(angle);
    // The angle is in radians; a positive one turns the x axis towards the y axis.
    return GR_Matrix2x3({c, s}, {-s, c}, {0.0, 0.0});
}

GR_Matrix2x3 GR_Matrix2x3::CreateScale(GR_Vector2d const& s)
{
    return GR_Matrix2x3({s.x, 0.0}, {0.0, s.y}, {0.0, 0.0});
}

GR_Matrix2x3 GR_Matrix2x3::CreateTranslate(GR_Vector2d const& t)
{
    return GR_Matrix2x3({1.0, 0.0}, {0.0, 1.0}, {t.x, t.y});
}

GR_Matrix2x3& GR_Matrix2x3::Rotate(double angle)
{
    return *this *= CreateRotate(angle);
}

GR_Matrix2x3& GR_Matrix2x3::Scale(GR_Vector2d const& s)
{
    return *this *= CreateScale(s);
}

GR_Matrix2x3& GR_Matrix2x3::Translate(GR_Vector2d const& t)
{
    return *this *= CreateTranslate(t);
}
