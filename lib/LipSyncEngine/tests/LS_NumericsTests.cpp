/*
 * Tests the one-based vectors and matrices, their binary reads, log-domain addition, the log
 * determinant and LU decomposition against hand-worked or separately computed values.
 * LS_TokenEncoder builds the bytes that the read tests feed through string streams. Expected
 * failures run inside LS_ErrorCode, which yields the error code and, on request, the message text.
 * Tests that build vectors or matrices declare a LipsyncMemoryManager first, so it is destroyed
 * after them.
 */
#include "LS_Error.h"
#include "LS_Numerics.h"
#include "LS_TestReport.h"
#include "LS_TestStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

using namespace lipsync;

TEST(LipsyncVectors, are_one_based_zeroed_and_read_as_little_endian_floats)
{
    LipsyncMemoryManager scope;
    Vector v(3);
    EXPECT_EQ(v.Size(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(v[i], 0.0f);
    LS_TokenEncoder tokens;
    tokens << 1.5f << -2.0f << 1e-3f;
    std::istringstream in(tokens.Bytes());
    v.Read(in);
    EXPECT_EQ(v[1], 1.5f);
    EXPECT_EQ(v[2], -2.0f);
    EXPECT_EQ(v[3], 1e-3f);
    v.Zero();
    EXPECT_EQ(v[2], 0.0f);
}

TEST(LipsyncVectors, a_short_read_is_fatal_8_naming_the_component)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    LS_TokenEncoder tokens;
    tokens << 1.0f << 2.0f;
    // Two whole floats and two stray bytes: component 3 finds only half of its four bytes, so the
    // read must fail there and not just at a clean end of input.
    std::istringstream in(tokens.Bytes() + "ab");
    SVector v(4);
    std::string text;
    EXPECT_EQ(LS_ErrorCode([&] { v.Read(in); }, &text), 8);
    EXPECT_EQ(text, "ReadVector: Reading vector component 3");
    // The two floats fill row 1. Row 2 starts at its diagonal, since (2,1) is mirrored from (1,2),
    // so the message names component 2.
    std::istringstream sym(tokens.Bytes());
    SMatrix m(2, 2);
    EXPECT_EQ(LS_ErrorCode([&] { m.ReadSymMatrix(sym); }, &text), 8);
    EXPECT_EQ(text, "ReadSymMatrix: Reading component 2 of row 2");
}

TEST(LipsyncMatrices, read_symmetric_matrices_mirror_the_upper_triangle)
{
    LipsyncMemoryManager scope;
    LS_TokenEncoder tokens;
    tokens << 1.0f << 2.0f << 3.0f << 4.0f << 5.0f << 6.0f;
    std::istringstream in(tokens.Bytes());
    SMatrix m(3, 3);
    m.ReadSymMatrix(in);
    float const expected[3][3] = {{1, 2, 3}, {2, 4, 5}, {3, 5, 6}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(m[i][j], expected[i - 1][j - 1]) << i << "," << j;
    SMatrix copy(3, 3);
    m.Copy(copy);
    EXPECT_EQ(copy[3][2], 5.0f);
    EXPECT_EQ(copy.GetUse(), 0);
    copy.IncUse();
    EXPECT_EQ(copy.GetUse(), 1);
    copy.Zero();
    EXPECT_EQ(copy[3][2], 0.0f);
}

TEST(LipsyncLogAdd, adds_in_the_log_domain_as_the_table_says)
{
    double const ln2 = std::log(2.0);
    struct Case
    {
        double x, y, expected;
    } const cases[] = {
        {-1e10, -20, -20},
        {-1e10, -1e10, -1e10 + ln2}, // no special case for two log zeros
        {0, -30, 0},                 // the difference is below minLogExp
        {0, 0, ln2},
        {-30, 0, 0},
        {-3, -4, -3 + std::log1p(std::exp(-1.0))},
        {-6e9, -7e9, -1e10}, // both below log zero's threshold
        {0, -23, std::log1p(std::exp(-23.0))},
    };
    // The tolerance scales with the result: at -1e10 it is 0.01, still far below ln 2, so a lost
    // ln 2 would show.
    for (Case const& c : cases)
        EXPECT_NEAR(LAdd(c.x, c.y), c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)))
            << c.x << " " << c.y;
    EXPECT_NEAR(minLogExp, -23.0259, 1e-4);
}

TEST(LipsyncCovDet, is_the_log_of_the_absolute_determinant)
{
    LipsyncMemoryManager scope;
    std::vector<std::vector<std::vector<long double>>> const cases = {
        {{1, 0}, {0, 1}},
        {{2, 0}, {0, 3}},
        {{4, 1, 0.5}, {1, 3, 0.25}, {0.5, 0.25, 2}},
        {{0, 2, 1}, {1, 0, 3}, {2, 1, 0}}, // needs pivoting
        {{1e-3, 5, 2, 0}, {3, -1, 0, 7}, {0.5, 0.5, 8, 1}, {2, 2, 2, -3}},
    };
    for (auto const& values : cases) {
        int const n = static_cast<int>(values.size());
        Matrix m(n, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                m[i][j] = static_cast<float>(values[i - 1][j - 1]);
        long double const expected = LS_DirectLogDet(values);
        EXPECT_NEAR(CovDet(m), static_cast<double>(expected), 1e-5) << n;
        // The input is left as it was.
        EXPECT_EQ(m[1][1], static_cast<float>(values[0][0]));
    }
    // Only the diagonal is set, so the exact result ln 1 = 0 also relies on a new Matrix starting
    // zeroed.
    Matrix identity(2, 2);
    identity[1][1] = identity[2][2] = 1.0f;
    EXPECT_EQ(CovDet(identity), 0.0f);
}

TEST(LipsyncLUDecompose, pivots_rows_records_them_and_refuses_singular_matrices)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    Matrix m(2, 2);
    m[1][1] = 1;
    m[1][2] = 2;
    m[2][1] = 3;
    m[2][2] = 4;
    // The row numbers are one-based, so two rows need three slots and slot 0 stays unused.
    int perm[3] = {};
    int sign = 0;
    LUDecompose(m, perm, &sign);
    // Row 2 wins the first column (3/4 > 1/2 after scaling) and is swapped up.
    EXPECT_EQ(perm[1], 2);
    // An entry records the row exchanged at that step, not a final ordering: step 2 has only row 2
    // left, so both entries are 2. The single real swap makes the sign -1.
    EXPECT_EQ(perm[2], 2);
    EXPECT_EQ(sign, -1);
    // Both factors share m: 3 is the upper factor's pivot, 1/3 the multiplier below it, and 2 -
    // (1/3) * 4 = 2/3 the second pivot.
    EXPECT_FLOAT_EQ(m[1][1], 3.0f);
    EXPECT_FLOAT_EQ(m[2][1], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(m[2][2], 2.0f - 4.0f / 3.0f);

    Matrix zeroRow(2, 2);
    zeroRow[1][1] = 1;
    std::string text;
    EXPECT_EQ(LS_ErrorCode([&] { LUDecompose(zeroRow, perm, &sign); }, &text), 9);
    EXPECT_EQ(text, "LUDecompose: Matrix is Singular");
    // No row is zero here, but eliminating with row 2 leaves 2 - 0.5 * 4 = 0 as the last pivot, so
    // the failure comes only after a step of elimination.
    Matrix dependent(2, 2);
    dependent[1][1] = 1;
    dependent[1][2] = 2;
    dependent[2][1] = 2;
    dependent[2][2] = 4;
    EXPECT_EQ(LS_ErrorCode([&] { CovDet(dependent); }), 9);
}

TEST(LipsyncLUDecompose, on_equal_scaled_pivots_the_later_row_wins)
{
    LipsyncMemoryManager scope;
    Matrix m(2, 2);
    m[1][1] = 1;
    m[1][2] = 1;
    m[2][1] = 1;
    m[2][2] = -1;
    int perm[3] = {};
    int sign = 0;
    // Both rows scale to 1/1, so a strict "greater than" would keep row 1 and give a sign of 1.
    LUDecompose(m, perm, &sign);
    EXPECT_EQ(perm[1], 2);
    EXPECT_EQ(sign, -1);
}
