/*
 * Builds, composes and inverts 4x4 float matrices and applies them to points and directions. The
 * builders overwrite the object and return it; the composing methods fill a temporary that way and
 * multiply it on the right through MatrixMult, which operator* uses too. Points go through
 * TransformVector, which divides by the same w that TransformVectorWouldFail tests, and the
 * direction and 2D variants are built on it. The sixteen floats are the only state, so the order
 * of calls matters where transformations are chained.
 */
#include "VS_Matrix.h"

#include "GR_Matrix2x3.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

VS_Matrix::VS_Matrix()
{
    IdentityMatrix();
}

// Reads exactly sixteen floats in the order of m, translation at 12 to 14; the pointer is not
// kept.
VS_Matrix::VS_Matrix(float const* entries)
{
    std::copy(entries, entries + 16, m);
}

VS_Matrix VS_Matrix::CreateIdentity()
{
    return VS_Matrix();
}

VS_Matrix VS_Matrix::CreateScale(VS_Vector const& s)
{
    VS_Matrix r;
    return r.ScaleMatrix(s);
}

VS_Matrix VS_Matrix::CreateFrom2x3(GR_Matrix2x3 const& m)
{
    VS_Matrix widened;
    widened[0] = static_cast<float>(m.m00);
    widened[1] = static_cast<float>(m.m01);
    widened[4] = static_cast<float>(m.m10);
    widened[5] = static_cast<float>(m.m11);
    widened[12] = static_cast<float>(m.tx);
    widened[13] = static_cast<float>(m.ty);
    return widened;
}

VS_Matrix VS_Matrix::CreateTranslate(VS_Vector const& t)
{
    VS_Matrix r;
    return r.TranslateMatrix(t);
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

VS_Matrix& VS_Matrix::ScaleMatrix(float s)
{
    return ScaleMatrix(s, s, s);
}

VS_Matrix& VS_Matrix::ScaleMatrix(VS_Vector const& s)
{
    return ScaleMatrix(s.x, s.y, s.z);
}

VS_Matrix& VS_Matrix::TranslateMatrix(float tx, float ty, float tz)
{
    IdentityMatrix();
    m[12] = tx;
    m[13] = ty;
    m[14] = tz;
    return *this;
}

VS_Matrix& VS_Matrix::TranslateMatrix(VS_Vector const& t)
{
    return TranslateMatrix(t.x, t.y, t.z);
}

// The x axis goes to (cos a, -sin a): with a = pi/2 the point (1, 0) lands on (0, -1).
VS_Matrix& VS_Matrix::RotateZMatrix(float a)
{
    IdentityMatrix();
    m[0] = std::cos(a);
    m[1] = -std::sin(a);
    m[4] = std::sin(a);
    m[5] = std::cos(a);
    return *this;
}

// The y row is (sin a, cos a) rather than (tan a, 1), so a slanted point also loses height: at a =
// pi/6, (0, 1) goes to about (0.5, 0.866).
VS_Matrix& VS_Matrix::SkewingXMatrix(float a)
{
    IdentityMatrix();
    m[4] = std::sin(a);
    m[5] = std::cos(a);
    return *this;
}

VS_Matrix& VS_Matrix::SkewingYMatrix(float a)
{
    IdentityMatrix();
    m[0] = std::cos(a);
    m[1] = std::sin(a);
    return *this;
}

// Maps the box to -1..1 on each axis. With left = 0 and right = 800, m[0] is 0.0025 and m[12] is
// -1, so x = 800 gives 1. The eye looks down -z: z = -near gives -1 and z = -far gives 1. The two
// bounds of each pair must differ, as their difference is a divisor.
VS_Matrix& VS_Matrix::OrthoMatrix(float left, float right, float top, float bottom, float near, float far)
{
    std::fill(m, m + 16, 0.0f);
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (far - near);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(far + near) / (far - near);
    m[15] = 1.0f;
    return *this;
}

VS_Matrix& VS_Matrix::FrustumMatrix(float left, float right, float top, float bottom, float near, float far)
{
    std::fill(m, m + 16, 0.0f);
    m[0] = 2.0f * near / (right - left);
    m[5] = 2.0f * near / (top - bottom);
    m[8] = (right + left) / (right - left);
    m[9] = (top + bottom) / (top - bottom);
    m[10] = -(far + near) / (far - near);
    // Makes w equal to -z, so the divide in TransformVector shrinks distant points. With near = 1
    // and far = 3, m[10] is -2 and m[14] is -3: z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 =
    // 1. A point at z = 0 has w = 0.
    m[11] = -1.0f;
    m[14] = -2.0f * far * near / (far - near);
    return *this;
}

VS_Matrix& VS_Matrix::ViewMatrix(VS_Vector const& eye, VS_Vector const& target, VS_Vector const& up,
                                 float roll)
{
    IdentityMatrix();
    VS_Vector const f = (target - eye).Normalize();
    VS_Vector s = VS_Vector::CrossProduct(f, up);
    VS_Vector u = VS_Vector::CrossProduct(s, f);
    s = s.Normalize();
    u = u.Normalize();
    m[0] = s.x;
    m[4] = s.y;
    m[8] = s.z;
    m[1] = u.x;
    m[5] = u.y;
    m[9] = u.z;
    m[2] = -f.x;
    m[6] = -f.y;
    m[10] = -f.z;
    // The translation entries are still zero here, so this only rotates the eye. Its negation then
    // moves the eye to the origin; filling 12 to 14 any earlier would distort t.
    VS_Vector const t = TransformVector(eye);
    m[12] = -t.x;
    m[13] = -t.y;
    m[14] = -t.z;
    if (roll != 0.0f) {
        VS_Matrix r;
        // Multiplied on the right, the roll acts in eye space after the look-at, where the viewing
        // axis is z.
        MatrixMult(VS_Matrix(*this), r.RotateZMatrix(-roll));
    }
    return *this;
}

VS_Matrix& VS_Matrix::MatrixMult(VS_Matrix const& a, VS_Matrix const& b)
{
    // The product is gathered apart from m, because a or b may be this object and its entries are
    // read until the last sum.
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

// Later calls also act on an earlier translation: Translate(10, 0, 0) followed by Scale(2, 2, 2)
// leaves 20 in m[12], whereas the reverse order leaves 10.
VS_Matrix& VS_Matrix::Scale(float sx, float sy, float sz)
{
    VS_Matrix s;
    return MatrixMult(VS_Matrix(*this), s.ScaleMatrix(sx, sy, sz));
}

VS_Matrix& VS_Matrix::RotateZ(float a)
{
    VS_Matrix r;
    return MatrixMult(VS_Matrix(*this), r.RotateZMatrix(a));
}

VS_Matrix& VS_Matrix::SkewX(float a)
{
    VS_Matrix s;
    return MatrixMult(VS_Matrix(*this), s.SkewingXMatrix(a));
}

VS_Matrix& VS_Matrix::SkewY(float a)
{
    VS_Matrix s;
    return MatrixMult(VS_Matrix(*this), s.SkewingYMatrix(a));
}

VS_Matrix& VS_Matrix::Translate(VS_Vector const& t)
{
    return Translate(t.x, t.y, t.z);
}

VS_Matrix& VS_Matrix::Translate(float tx, float ty, float tz)
{
    VS_Matrix t;
    return MatrixMult(VS_Matrix(*this), t.TranslateMatrix(tx, ty, tz));
}

bool VS_Matrix::MatrixInverse(VS_Matrix const& a)
{
    // Crout's LU decomposition with scaled partial pivoting, then one forward
    // and back substitution per unit vector.
    float lu[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            lu[i][j] = a.m[i * 4 + j];
    // Each row's weight is one over its largest entry, so that a row of big numbers doesn't win
    // the pivot choice merely by its size. A row with no entry of at least 1e-18 counts as
    // singular.
    float scale[4];
    for (int i = 0; i < 4; ++i) {
        float largest = 0.0f;
        for (int j = 0; j < 4; ++j)
            largest = std::max(largest, std::fabs(lu[i][j]));
        if (static_cast<double>(largest) < 1e-18)
            return false;
        scale[i] = 1.0f / largest;
    }
    int permutation[4];
    for (int j = 0; j < 4; ++j) {
        // Entries above the diagonal belong to U. They need only rows already finished in this
        // column, so i must run upwards.
        for (int i = 0; i < j; ++i) {
            float sum = lu[i][j];
            for (int k = 0; k < i; ++k)
                sum -= lu[i][k] * lu[k][j];
            lu[i][j] = sum;
        }
        float best = 0.0f;
        int pivot = j;
        for (int i = j; i < 4; ++i) {
            float sum = lu[i][j];
            for (int k = 0; k < j; ++k)
                sum -= lu[i][k] * lu[k][j];
            lu[i][j] = sum;
            float const weight = scale[i] * std::fabs(sum);
            // On equal weights the later row wins.
            if (weight >= best) {
                best = weight;
                pivot = i;
            }
        }
        if (pivot != j) {
            std::swap(lu[pivot], lu[j]);
            // Row j's weight moves along with the row; the pivot's own weight is not needed again,
            // so no full swap is made.
            scale[pivot] = scale[j];
        }
        permutation[j] = pivot;
        if (lu[j][j] == 0.0f)
            return false;
        // Dividing by the pivot gives L an implied unit diagonal, which is why the forward pass
        // below has no division.
        for (int i = j + 1; i < 4; ++i)
            lu[i][j] /= lu[j][j];
    }

    float inverse[16];
    for (int column = 0; column < 4; ++column) {
        float x[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        x[column] = 1.0f;
        // Index of the first nonzero entry met in the forward pass; the sums start there, since
        // the leading zeros contribute nothing.
        int first = -1;
        for (int i = 0; i < 4; ++i) {
            // The row swaps are replayed on the unit vector in the order they were made,
            // interleaved with the elimination.
            int const p = permutation[i];
            float sum = x[p];
            x[p] = x[i];
            if (first >= 0)
                for (int k = first; k < i; ++k)
                    sum -= lu[i][k] * x[k];
            else if (sum != 0.0f)
                first = i;
            x[i] = sum;
        }
        for (int i = 3; i >= 0; --i) {
            float sum = x[i];
            for (int k = i + 1; k < 4; ++k)
                sum -= lu[i][k] * x[k];
            x[i] = sum / lu[i][i];
        }
        for (int i = 0; i < 4; ++i)
            inverse[i * 4 + column] = x[i];
    }
    // The target is written only now, so each early failure leaves it untouched, and a may be this
    // object.
    std::copy(inverse, inverse + 16, m);
    return true;
}

VS_Vector VS_Matrix::TransformVector(VS_Vector const& p) const
{
    // For an affine matrix w is 1 and the divide changes nothing.
    float const w = W(p);
    return {(p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12]) / w,
            (p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13]) / w,
            (p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]) / w};
}

bool VS_Matrix::TransformVectorWouldFail(VS_Vector const& p) const
{
    return W(p) == 0.0f;
}

// Subtracting the origin's image removes the translation: under a shift by 10 in x, (1, 0, 0)
// gives 11 - 10 = 1. Both points are divided by their own w, so both must have a nonzero one.
VS_Vector VS_Matrix::TransformFloatingVector(VS_Vector const& v) const
{
    VS_Vector const tip = TransformVector(v);
    VS_Vector const origin = TransformVector(VS_Vector());
    return {tip.x - origin.x, tip.y - origin.y, tip.z - origin.z};
}

void VS_Matrix::TransformVector2D(double x, double y, double* outX, double* outY) const
{
    VS_Vector const r = TransformVector(VS_Vector(static_cast<float>(x), static_cast<float>(y), 0.0f));
    *outX = r.x;
    *outY = r.y;
}

void VS_Matrix::TransformFloatingVector2d(double x, double y, double* outX, double* outY) const
{
    VS_Vector const r =
        TransformFloatingVector(VS_Vector(static_cast<float>(x), static_cast<float>(y), 0.0f));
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
