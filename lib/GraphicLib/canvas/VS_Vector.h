#pragma once
// Three floats: a point (z = 0 for 2D) or a direction of the canvas layer.
// Scaling or dividing by exactly 0 gives the zero vector, never infinities,
// so normalising the zero vector stays zero.

struct VS_Vector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    VS_Vector() = default;
    VS_Vector(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    VS_Vector operator-() const { return {-x, -y, -z}; }
    VS_Vector operator+(VS_Vector const& v) const { return {x + v.x, y + v.y, z + v.z}; }
    VS_Vector operator-(VS_Vector const& v) const { return {x - v.x, y - v.y, z - v.z}; }
    VS_Vector operator*(float f) const;
    VS_Vector operator/(float f) const;

    // Computed in single precision.
    float Magnitude() const;
    VS_Vector Normalize() const;

    static float DotProduct(VS_Vector const& a, VS_Vector const& b);
    static VS_Vector CrossProduct(VS_Vector const& a, VS_Vector const& b);

    friend bool operator==(VS_Vector const&, VS_Vector const&) = default;
};
