#pragma once
// A 4x4 float matrix of the canvas layer. Points are row vectors (p' = p * M);
// element (i, j) is entry i * 4 + j, so the translation is in 12, 13, 14.
// A * B applies A first.

#include "VS_Vector.h"

class VS_Matrix
{
public:
    // The entries are left as they are; use a builder.
    VS_Matrix() = default;
    explicit VS_Matrix(float const* entries);

    static VS_Matrix CreateIdentity();
    VS_Matrix& IdentityMatrix();
    VS_Matrix& ScaleMatrix(float sx, float sy, float sz);
    VS_Matrix& TranslateMatrix(float tx, float ty, float tz);

    // this = a * b
    VS_Matrix& MatrixMult(VS_Matrix const& a, VS_Matrix const& b);
    VS_Matrix operator*(VS_Matrix const& b) const;
    // The new transformation applies after the existing one.
    VS_Matrix& Scale(float sx, float sy, float sz);
    VS_Matrix& Translate(float tx, float ty, float tz);

    // p * M with the perspective divide (no check for w = 0).
    VS_Vector TransformVector(VS_Vector const& p) const;
    void TransformVector2D(double x, double y, double* outX, double* outY) const;

    float operator[](int i) const { return m[i]; }
    float& operator[](int i) { return m[i]; }
    bool operator==(VS_Matrix const& other) const;

private:
    float m[16];
};
