/*
 * Pins down the conventions of SR_Matrix: sixteen elements in row order, identity by default,
 * points as row vectors, and an inverse that reports failure through its result.
 */
#include "SR_Matrix.h"

#include <gtest/gtest.h>

TEST(SR_Matrix, inverse_times_matrix_is_the_identity)
{
    SR_Matrix m;
    m.MatrixMult(SR_Matrix(SR_Matrix::kScale, 2.0, -3.0, 0.5),
                 SR_Matrix(SR_Matrix::kTranslate, 10.0, 4.0, 1.0));
    m[1] = 0.25; // a shear
    SR_Matrix inverse;
    ASSERT_TRUE(inverse.MatrixInverse(m));
    SR_Matrix product;
    product.MatrixMult(m, inverse);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], i % 5 == 0 ? 1.0 : 0.0, 1e-12) << i;
}

TEST(SR_Matrix, inverse_refuses_a_row_of_tiny_elements_and_an_exact_zero_pivot)
{
    SR_Matrix tiny;
    // The determinant is 1e-19 and not zero, so the refusal comes from a limit on how small a
    // row's elements may be.
    tiny[4] = tiny[5] = tiny[6] = 1e-19;
    tiny[7] = 0.0;
    SR_Matrix inverse;
    EXPECT_FALSE(inverse.MatrixInverse(tiny));

    SR_Matrix singular; // two equal rows
    singular[4] = 1.0;
    singular[5] = 0.0;
    EXPECT_FALSE(inverse.MatrixInverse(singular));
}

TEST(SR_Matrix, points_are_row_vectors_and_the_left_factor_applies_first)
{
    SR_Matrix m;
    m.MatrixMult(SR_Matrix(SR_Matrix::kScale, 2.0, 2.0, 1.0),
                 SR_Matrix(SR_Matrix::kTranslate, 1.0, 0.0, 0.0));
    // 3 x 2 + 1 = 7, whereas translating first would give (3 + 1) x 2 = 8.
    SR_Vector3D const p = m.Transform({3.0, 1.0, 0.0});
    EXPECT_DOUBLE_EQ(p.x, 7.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0);
    // A floating vector skips the translation: 1 x 2 = 2, not 3.
    SR_Vector3D const v = m.TransformFloatingVector({1.0, 0.0, 0.0});
    EXPECT_DOUBLE_EQ(v.x, 2.0);
}

TEST(SR_Matrix, transform_divides_by_w)
{
    SR_Matrix m;
    m[15] = 2.0;
    double x = 0.0, y = 0.0;
    // w comes out as 2, so (4, 6) becomes (2, 3).
    m.Transform2D(4.0, 6.0, x, y);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 3.0);
    EXPECT_FALSE(m.IsAffine());
}
