/*
 * Builds, applies and inverts 4 x 4 transforms of row vectors. The transform methods form the
 * products with the matrix columns and divide by w unless it is 0 or 1. Inversion factors a copy
 * of the source once with LUDecomposition, then has BackwardSubsitution solve for each column of
 * the identity, using the row swaps recorded in index.
 */
#include "SR_Matrix.h"

#include <cmath>
#include <utility>

namespace {

// A row whose largest element is below this counts as zero.
constexpr double kTiny = 1e-18;

// LU decomposition in place with implicit partial pivoting: each row is
// weighed by the reciprocal of its largest element when choosing a pivot.
bool LUDecomposition(double a[4][4], int index[4])
{
    double scale[4];
    for (int i = 0; i < 4; ++i) {
        double big = 0.0;
        for (int j = 0; j < 4; ++j)
            big = std::max(big, std::fabs(a[i][j]));
        // Keeps the reciprocal below finite. The limit is absolute, so a matrix with a row of
        // extremely small elements is refused as singular.
        if (big < kTiny)
            return false;
        scale[i] = 1.0 / big;
    }
    // Works column by column: first the elements above the diagonal, then those on and below it,
    // each reduced by the products of factors already found. Both factors end up in a; the lower
    // one has an implied diagonal of ones.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = -1.0;
        int pivot = j;
        for (int i = j; i < 4; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            // Weighing makes rows of different size comparable: 500 in a row whose largest element
            // is 1000 weighs 0.5 and loses to 0.9 in a row whose largest is 1.
            double const weight = scale[i] * std::fabs(sum);
            if (weight > big) {
                big = weight;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 0; k < 4; ++k)
                std::swap(a[pivot][k], a[j][k]);
            // The old row j now sits at pivot and takes its weight along; the weight of the row
            // moved to j is not needed again.
            scale[pivot] = scale[j];
        }
        index[j] = pivot;
        // No remaining row has anything in this column, so there is no inverse. Stopping here also
        // protects the divisions by the diagonal, below and in BackwardSubsitution.
        if (a[j][j] == 0.0)
            return false;
        for (int i = j + 1; i < 4; ++i)
            a[i][j] /= a[j][j];
    }
    return true;
}

void BackwardSubsitution(double const a[4][4], int const index[4], double b[4])
{
    // Row of the first nonzero right-hand value; rows before it have nothing to subtract.
    int first = -1;
    for (int i = 0; i < 4; ++i) {
        int const p = index[i];
        double sum = b[p];
        // Replays the row swaps in the order the decomposition made them, while solving with the
        // lower factor.
        b[p] = b[i];
        if (first >= 0)
            for (int j = first; j < i; ++j)
                sum -= a[i][j] * b[j];
        else if (sum != 0.0)
            first = i;
        b[i] = sum;
    }
    // Solves with the upper factor from the last row up, as each row needs the unknowns after it.
    for (int i = 3; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < 4; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

} // namespace

SR_Matrix::SR_Matrix() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

SR_Matrix::SR_Matrix(Mode mode, double a, double b, double c) : SR_Matrix()
{
    if (mode == kScale) {
        m[0] = a;
        m[5] = b;
        m[10] = c;
    } else {
        m[12] = a;
        m[13] = b;
        m[14] = c;
    }
}

SR_Matrix::SR_Matrix(VS_Matrix const& source)
{
    for (int i = 0; i < 16; ++i)
        m[i] = source[i];
}

void SR_Matrix::Translate(SR_Vector3D const& v)
{
    MatrixMult(*this, SR_Matrix(kTranslate, v.x, v.y, v.z));
}

SR_Vector3D SR_Matrix::Transform(SR_Vector3D const& v) const
{
    double const x = v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12];
    double const y = v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13];
    double const z = v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14];
    double const w = v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15];
    // With w = 0 there is nothing to divide by, so the undivided values are returned; with w = 1
    // the division would change nothing.
    if (w == 0.0 || w == 1.0)
        return {x, y, z};
    return {x / w, y / w, z / w};
}

void SR_Matrix::Transform2D(double x, double y, double& outX, double& outY) const
{
    // Treats the point as lying at z = 0, so the third matrix row plays no part.
    double const px = x * m[0] + y * m[4] + m[12];
    double const py = x * m[1] + y * m[5] + m[13];
    double const w = x * m[3] + y * m[7] + m[15];
    if (w == 0.0 || w == 1.0) {
        outX = px;
        outY = py;
    } else {
        outX = px / w;
        outY = py / w;
    }
}

SR_Vector3D SR_Matrix::TransformOrigin() const
{
    // The origin picks out the last row alone, which makes this Transform of (0, 0, 0) without the
    // products.
    if (m[15] == 0.0)
        return {m[12], m[13], m[14]};
    return {m[12] / m[15], m[13] / m[15], m[14] / m[15]};
}

SR_Vector3D SR_Matrix::TransformFloatingVector(SR_Vector3D const& v) const
{
    // Under an affine matrix the translation cancels out, leaving a pure direction.
    return Transform(v) - TransformOrigin();
}

bool SR_Matrix::MatrixInverse(SR_Matrix const& source)
{
    // Factored in a copy, so source stays intact, may be this matrix, and a failure leaves this
    // one unchanged.
    double a[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            a[i][j] = source.m[i * 4 + j];
    int index[4];
    if (!LUDecomposition(a, index))
        return false;
    double result[16];
    for (int j = 0; j < 4; ++j) {
        double column[4] = {0, 0, 0, 0};
        column[j] = 1.0;
        BackwardSubsitution(a, index, column);
        // Each solution is a column of the inverse: for diag(2, 4, 5, 1), the first is (0.5, 0, 0,
        // 0).
        for (int i = 0; i < 4; ++i)
            result[i * 4 + j] = column[i];
    }
    for (int i = 0; i < 16; ++i)
        m[i] = result[i];
    return true;
}
