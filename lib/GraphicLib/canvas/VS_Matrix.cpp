#include "VS_Matrix.h"

#include <algorithm>
#include <bit>
#include <cstdint>

VS_Matrix::VS_Matrix(float const* entries)
{
    std::copy(entries, entries + 16, m);
}

VS_Matrix VS_Matrix::CreateIdentity()
{
    VS_Matrix identity;
    return identity.IdentityMatrix();
}

VS_Matrix& VS_Matrix::IdentityMatrix()
{
    std::fill(m, m + 16, 0.0f);
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return *this;
}

VS_Matrix& VS_Matrix::ScaleMatrix(float sx, float sy, float sz)
{
    IdentityMatrix();
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
    return *this;
}

VS_Matrix& VS_Matrix::TranslateMatrix(float tx, float ty, float tz)
{
    IdentityMatrix();
    m[12] = tx;
    m[13] = ty;
    m[14] = tz;
    return *this;
}

VS_Matrix& VS_Matrix::MatrixMult(VS_Matrix const& a, VS_Matrix const& b)
{
    float result[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i * 4 + k] * b.m[k * 4 + j];
            result[i * 4 + j] = sum;
        }
    std::copy(result, result + 16, m);
    return *this;
}

VS_Matrix VS_Matrix::operator*(VS_Matrix const& b) const
{
    VS_Matrix product;
    return product.MatrixMult(*this, b);
}

VS_Matrix& VS_Matrix::Scale(float sx, float sy, float sz)
{
    VS_Matrix s;
    return MatrixMult(VS_Matrix(*this), s.ScaleMatrix(sx, sy, sz));
}

VS_Matrix& VS_Matrix::Translate(float tx, float ty, float tz)
{
    VS_Matrix t;
    return MatrixMult(VS_Matrix(*this), t.TranslateMatrix(tx, ty, tz));
}

VS_Vector VS_Matrix::TransformVector(VS_Vector const& p) const
{
    float const w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
    return {(p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12]) / w,
            (p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13]) / w,
            (p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]) / w};
}

void VS_Matrix::TransformVector2D(double x, double y, double* outX, double* outY) const
{
    VS_Vector const r = TransformVector(VS_Vector(static_cast<float>(x), static_cast<float>(y), 0.0f));
    *outX = r.x;
    *outY = r.y;
}

bool VS_Matrix::operator==(VS_Matrix const& other) const
{
    for (int i = 0; i < 16; ++i)
        if (std::bit_cast<std::uint32_t>(m[i]) != std::bit_cast<std::uint32_t>(other.m[i]))
            return false;
    return true;
}
