/*
 * Holds three doubles, zero by default, with the difference, length and cross product used in
 * working with transformed points and directions.
 */
#pragma once
// A point or direction of the renderer's double-precision transforms.

#include <cmath>

struct SR_Vector3D
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    SR_Vector3D() = default;
    SR_Vector3D(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}

    SR_Vector3D operator-(SR_Vector3D const& o) const { return {x - o.x, y - o.y, z - o.z}; }
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    // The order of operands sets the sign: (1, 0, 0) x (0, 1, 0) is (0, 0, 1).
    static SR_Vector3D CrossProduct(SR_Vector3D const& a, SR_Vector3D const& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};
