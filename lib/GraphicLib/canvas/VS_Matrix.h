#pragma once
// A 4x4 float matrix of the canvas layer. Points are row vectors (p' = p * M);
// element (i, j) is entry i * 4 + j, so the translation is in 12, 13, 14 and
// the memory order is the one OpenGL loads. A * B applies A first. Angles are
// radians.

#include "VS_Vector.h"

class GR_Matrix2x3;

class VS_Matrix
{
public:
    // The identity.
    VS_Matrix();
    explicit VS_Matrix(float const* entries);

    // Builders: each overwrites the whole matrix.
    static VS_Matrix CreateIdentity();
    static VS_Matrix CreateScale(VS_Vector const& s);
    static VS_Matrix CreateTranslate(VS_Vector const& t);
    // A 2D affine matrix: its linear rows in the upper left block, its
    // translation in 12 and 13, the rest identity.
    static VS_Matrix CreateFrom2x3(GR_Matrix2x3 const& m);
    VS_Matrix& IdentityMatrix();
    VS_Matrix& ScaleMatrix(float sx, float sy, float sz);
    VS_Matrix& ScaleMatrix(float s);
    VS_Matrix& ScaleMatrix(VS_Vector const& s);
    VS_Matrix& TranslateMatrix(float tx, float ty, float tz);
    VS_Matrix& TranslateMatrix(VS_Vector const& t);
    // A clockwise turn by a in a y-up frame (row vectors).
    VS_Matrix& RotateZMatrix(float a);
    // The y axis tilted by a towards x, keeping unit length.
    VS_Matrix& SkewingXMatrix(float a);
    // The x axis turned by a, keeping unit length.
    VS_Matrix& SkewingYMatrix(float a);
    // Top before bottom: views pass (-w, w, h, -h, ...) for the usual OpenGL
    // projections.
    VS_Matrix& OrthoMatrix(float left, float right, float top, float bottom, float near, float far);
    VS_Matrix& FrustumMatrix(float left, float right, float top, float bottom, float near, float far);
    // Look-at from eye to target, then a roll about the viewing axis.
    VS_Matrix& ViewMatrix(VS_Vector const& eye, VS_Vector const& target, VS_Vector const& up, float roll);

    // this = a * b; a or b may be this.
    VS_Matrix& MatrixMult(VS_Matrix const& a, VS_Matrix const& b);
    VS_Matrix operator*(VS_Matrix const& b) const;
    // The new transformation applies after the existing one.
    VS_Matrix& Scale(float sx, float sy, float sz);
    VS_Matrix& RotateZ(float a);
    VS_Matrix& SkewX(float a);
    VS_Matrix& SkewY(float a);
    VS_Matrix& Translate(VS_Vector const& t);
    VS_Matrix& Translate(float tx, float ty, float tz);

    // this = a inverted; false for a singular matrix, leaving this unchanged.
    // a may be this.
    bool MatrixInverse(VS_Matrix const& a);

    VS_Vector GetScaling() const { return {m[0], m[5], m[10]}; }
    VS_Vector GetTranslation() const { return {m[12], m[13], m[14]}; }

    // p * M with the perspective divide; no check for w = 0: callers that can
    // meet points behind a perspective eye ask TransformVectorWouldFail first.
    VS_Vector TransformVector(VS_Vector const& p) const;
    bool TransformVectorWouldFail(VS_Vector const& p) const;
    // A direction: the image of v minus the image of the origin.
    VS_Vector TransformFloatingVector(VS_Vector const& v) const;
    void TransformVector2D(double x, double y, double* outX, double* outY) const;
    void TransformFloatingVector2d(double x, double y, double* outX, double* outY) const;

    float operator[](int i) const { return m[i]; }
    float& operator[](int i) { return m[i]; }
    float const* Data() const { return m; }
    // Bit for bit: 0.0 and -0.0 differ, a NaN equals the same NaN.
    bool operator==(VS_Matrix const& other) const;

private:
    float W(VS_Vector const& p) const { return p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15]; }

    float m[16];
};
