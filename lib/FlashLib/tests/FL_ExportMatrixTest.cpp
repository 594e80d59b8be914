// Placement matrices: the 12-field matrix takes scene units to movie units,
// the drawing view shows the element through its zoom about the frame's
// centre, and the homogeneous w test keeps 0.05 and drops
// 0.0499.

#include "FL_ExportMatrix.h"
#include "VL_DrawingView.h"

#include <gtest/gtest.h>

namespace {

// A point in movie units, after the division by w.
struct Mapped
{
    double x;
    double y;
};

// Multiplies the row vector (x, y, 0, 1) by the matrix, so the translation is in elements 12 and
// 13 and the z row, 8 to 11, drops out. The matrix must not give a w of 0 for the point.
Mapped Apply(VS_Matrix const& m, double x, double y)
{
    double const w = x * m[3] + y * m[7] + m[15];
    return {(x * m[0] + y * m[4] + m[12]) / w, (x * m[1] + y * m[5] + m[13]) / w};
}

VS_Matrix Translate(float x, float y)
{
    VS_Matrix m;
    m.TranslateMatrix(x, y, 0.0f);
    return m;
}

} // namespace

// In movie units the frame is 1 wide and 1 / aspect high. At 4:3 the height is 0.75 and the centre
// lies at (0.5, 0.375).
TEST(FL_ExportMatrix, TheTwelveFieldMatrixPutsTheSceneCentreInTheFrameCentre)
{
    for (double aspect : {1.0, 4.0 / 3.0, 16.0 / 9.0}) {
        SCOPED_TRACE(aspect);
        VS_Matrix const m12 = Get12FieldsToFlashTransformation(aspect);
        Mapped const centre = Apply(m12, 0, 0);
        EXPECT_NEAR(centre.x, 0.5, 1e-6);
        EXPECT_NEAR(centre.y, 0.5 / aspect, 1e-6);
        // Both axes use the scale of the width, 5000 scene units to 1. At 4:3 the point therefore
        // lands at y = 0.375 - 0.5 = -0.125, above the top edge.
        Mapped const right = Apply(m12, 2500, 2500);
        EXPECT_NEAR(right.x, 1.0, 1e-6) << "half the field is half the frame";
        EXPECT_NEAR(right.y, 0.5 / aspect - 0.5, 1e-6) << "y turned downward";
    }
}

TEST(FL_ExportMatrix, TheDrawingViewAtRestKeepsTheElementsPlace)
{
    for (double aspect : {1.0, 4.0 / 3.0}) {
        SCOPED_TRACE(aspect);
        FL_ExportMatrix const matrices(nullptr, nullptr, aspect);
        VL_DrawingView const view;
        // The view's own zoom, about the frame's centre.
        float const z = static_cast<float>(view.GetCurrentZoomFactor());
        // Scaling about a centre c maps x to c + z * (x - c), which leaves c * (1 - z) as the
        // translation. The zoom is read from the view, so the test does not depend on its initial
        // value.
        float const cx = 0.5f * (1.0f - z);
        float const cy = static_cast<float>(0.5 / aspect) * (1.0f - z);
        auto const identity = matrices.BuildMatrix(VS_Matrix(), view);
        ASSERT_TRUE(identity.has_value());
        EXPECT_NEAR(identity->sx, z, 1e-5f);
        EXPECT_NEAR(identity->sy, z, 1e-5f);
        EXPECT_NEAR(identity->r0, 0.0f, 1e-5f);
        EXPECT_NEAR(identity->r1, 0.0f, 1e-5f);
        EXPECT_NEAR(identity->tx, cx, 1e-5f);
        EXPECT_NEAR(identity->ty, cy, 1e-5f);

        // 500 scene units right and up: a tenth of the frame width right and up.
        auto const moved = matrices.BuildMatrix(Translate(500, 500), view);
        ASSERT_TRUE(moved.has_value());
        // 500 / 5000 is 0.1 of the width, then scaled by the zoom. It is subtracted for y because
        // movie y grows downward.
        EXPECT_NEAR(moved->tx, cx + 0.1f * z, 1e-5f);
        EXPECT_NEAR(moved->ty, cy - 0.1f * z, 1e-5f);

        // Zoomed in one step: everything scales about the centre.
        VL_DrawingView zoomed;
        zoomed.ZoomByFactor(2.0);
        float const z2 = static_cast<float>(zoomed.GetCurrentZoomFactor());
        // Without a real change of zoom the checks below would only repeat those above.
        ASSERT_GT(z2, z);
        auto const closer = matrices.BuildMatrix(VS_Matrix(), zoomed);
        ASSERT_TRUE(closer.has_value());
        EXPECT_NEAR(closer->sx, z2, 1e-5f);
        EXPECT_NEAR(closer->tx, 0.5f * (1.0f - z2), 1e-5f);
    }
}

TEST(FL_ExportMatrix, ElementsAtOrBehindTheCameraGetNoMatrix)
{
    struct Case
    {
        float w;
        bool placed;
    };
    // The limit itself is still placed. A w of 0 could not be divided by, and a negative one would
    // mirror the element.
    for (Case c :
         {Case{1.0f, true}, Case{0.05f, true}, Case{0.0499f, false}, Case{0.0f, false}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.w);
        VS_Matrix r;
        // Each element is multiplied by w, so the division must give 2, 3, 0.25 and 0.5 whatever w
        // is: at 0.05, 0.1 / 0.05 is 2 again.
        r[0] = 2.0f * c.w;
        r[5] = 3.0f * c.w;
        r[12] = 0.25f * c.w;
        r[13] = 0.5f * c.w;
        r[15] = c.w;
        auto const m = FL_ExportMatrix::Convert(r);
        ASSERT_EQ(m.has_value(), c.placed);
        if (m) {
            EXPECT_NEAR(m->sx, 2.0f, 1e-5f);
            EXPECT_NEAR(m->sy, 3.0f, 1e-5f);
            EXPECT_NEAR(m->tx, 0.25f, 1e-5f);
            EXPECT_NEAR(m->ty, 0.5f, 1e-5f);
        }
    }
}
