/*
 * Holds the vector arithmetic that needs more than a line, with Normalize built on Magnitude and
 * the guarded division.
 */
#include "VS_Vector.h"

#include <cmath>

VS_Vector VS_Vector::operator*(float f) const
{
    // Without this test an infinite or NaN component times 0 would give NaN.
    if (f == 0.0f)
        return {};
    return {x * f, y * f, z * f};
}

VS_Vector VS_Vector::operator/(float f) const
{
    if (f == 0.0f)
        return {};
    return {x / f, y / f, z / f};
}

float VS_Vector::Magnitude() const
{
    return std::sqrt(x * x + y * y + z * z);
}

VS_Vector VS_Vector::Normalize() const
{
    // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
    return *this / Magnitude();
}

float VS_Vector::DotProduct(VS_Vector const& a, VS_Vector const& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

VS_Vector VS_Vector::CrossProduct(VS_Vector const& a, VS_Vector const& b)
{
    // Right-handed: x cross y gives z, and swapping the operands flips the sign.
    return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - a.y * b.x};
}
