#pragma once
// The renderer's 4 x 4 matrix in doubles: row-major, points are row vectors
// ((x, y, z, 1) x M), the translation in elements 12 to 14, results divided
// by w = x m3 + y m7 + z m11 + m15. The same layout as VS_Matrix, so the two
// multiply together.

#include "SR_Vector3D.h"
#include "VS_Matrix.h"

class SR_Matrix
{
public:
    enum Mode : int { kScale = 0, kTranslate = 1 };

    SR_Matrix();
    // kScale: diag(a, b, c, 1); kTranslate: the translation by (a, b, c).
    SR_Matrix(Mode mode, double a, double b, double c);
    explicit SR_Matrix(VS_Matrix const& m);

    double operator[](int i) const { return m[i]; }
    double& operator[](int i) { return m[i]; }
    double operator()(int row, int column) const { return m[row * 4 + column]; }

    // this = x * y (x applied first); either operand may be this.
    template <class X, class Y> void MatrixMult(X const& x, Y const& y)
    {
        double r[16];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                double s = 0.0;
                for (int k = 0; k < 4; ++k)
                    s += double(x[i * 4 + k]) * double(y[k * 4 + j]);
                r[i * 4 + j] = s;
            }
        for (int i = 0; i < 16; ++i)
            m[i] = r[i];
    }
    // this = this * translation(v).
    void Translate(SR_Vector3D const& v);

    SR_Vector3D Transform(SR_Vector3D const& v) const;
    void Transform2D(double x, double y, double& outX, double& outY) const;
    SR_Vector3D TransformOrigin() const;
    // The image of v minus the image of the origin.
    SR_Vector3D TransformFloatingVector(SR_Vector3D const& v) const;
    // No perspective: w is 1 everywhere, so images step linearly.
    bool IsAffine() const { return m[3] == 0.0 && m[7] == 0.0 && m[11] == 0.0 && m[15] == 1.0; }

    // this = the inverse of source; false, this unchanged, when source is
    // singular.
    bool MatrixInverse(SR_Matrix const& source);

    double m[16];
};
