#pragma once
// Affine transform of the plane, points as row vectors:
// x' = x*m00 + y*m10 + tx, y' = x*m01 + y*m11 + ty. A*B applies A first.

#include "GR_Point2d.h"

class GR_Matrix2x3
{
public:
    double m00 = 1.0, m01 = 0.0; // image of the x axis
    double m10 = 0.0, m11 = 1.0; // image of the y axis
    double tx = 0.0, ty = 0.0;   // translation

    GR_Matrix2x3() = default;
    GR_Matrix2x3(GR_Vector2d const& xAxis, GR_Vector2d const& yAxis, GR_Point2d const& origin);

    // Bit for bit, so -0.0 differs from 0.0.
    bool operator==(GR_Matrix2x3 const& other) const;
    bool operator!=(GR_Matrix2x3 const& other) const { return !(*this == other); }
    bool IsIdentity() const;
    void Identity();
    double Determinant() const;

    // this = a*b: a applied first, then b.
    void Multiply(GR_Matrix2x3 const& a, GR_Matrix2x3 const& b);
    GR_Matrix2x3 operator*(GR_Matrix2x3 const& b) const;
    GR_Matrix2x3& operator*=(GR_Matrix2x3 const& b);
    // False, and this untouched, when m is singular.
    bool MatrixInverse(GR_Matrix2x3 const& m);

    GR_Point2d Transform(GR_Point2d const& p) const;
    GR_Vector2d Transform(GR_Vector2d const& v) const;

    static GR_Matrix2x3 CreateRotate(double angle);
    static GR_Matrix2x3 CreateScale(GR_Vector2d const& s);
    static GR_Matrix2x3 CreateTranslate(GR_Vector2d const& t);
    // Each appends a step applied after the existing transform.
    GR_Matrix2x3& Rotate(double angle);
    GR_Matrix2x3& Scale(GR_Vector2d const& s);
    GR_Matrix2x3& Translate(GR_Vector2d const& t);
};
