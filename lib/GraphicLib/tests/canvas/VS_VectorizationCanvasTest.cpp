/*
 * Draws spans, triangle fans and polylines into a 32 by 32 canvas that stores one bit a pixel,
 * then compares what was set with hand-counted results. The fixture has already begun drawing, so
 * a test draws at once and reads back raw row bytes or single pixels. The expected counts state
 * which edge pixels belong to a shape and which rows or spans are dropped.
 */
#include "VS_VectorizationCanvas.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// With identity matrices model coordinates are pixel columns and rows.
class VectorizationCanvas : public ::testing::Test
{
protected:
    VectorizationCanvas() { canvas.BeginDraw(true, true, false); }

    std::uint8_t Byte(unsigned y, unsigned index) { return canvas.GetBitmap().GetRow(y)[index]; }
    void Draw(unsigned kind, std::vector<VS_Vector> const& vertices)
    {
        canvas.SetArray(vertices.data(), vertices.size(), VS_RGBA(255, 0, 0, 255));
        canvas.RenderVertices(kind, static_cast<unsigned>(vertices.size()), 0, nullptr, nullptr);
    }
    unsigned Covered()
    {
        unsigned count = 0;
        for (unsigned y = 0; y < 32; ++y)
            for (unsigned x = 0; x < 32; ++x)
                count += canvas.GetPixel(x, y) == VS_RGBA(1, 1, 1, 255);
        return count;
    }

    VS_VectorizationCanvas canvas{32, 32};
};

TEST_F(VectorizationCanvas, spans_set_their_bits_a_byte_at_a_time)
{
    struct Case
    {
        // Both ends are included and may come in either order. 3 to 12 sets columns 3 to 7 in byte
        // 0 (0x1F) and columns 8 to 12 in byte 1 (0xF8), the leftmost pixel being the top bit.
        int from, to;
        std::vector<std::uint8_t> bytes; // bytes 0 to 3 of the row
    };
    std::vector<Case> const cases = {
        {3, 12, {0x1F, 0xF8, 0, 0}},
        {8, 15, {0, 0xFF, 0, 0}},
        {5, 5, {0x04, 0, 0, 0}},
        {12, 3, {0x1F, 0xF8, 0, 0}},
        {3, 40, {0x1F, 0xFF, 0xFF, 0xFF}},
        {0, 31, {0xFF, 0xFF, 0xFF, 0xFF}},
        {-1, 6, {0, 0, 0, 0}},
        {32, 40, {0, 0, 0, 0}},
    };
    for (Case const& c : cases) {
        // Starts the case from an empty bitmap; otherwise the bits of earlier cases would remain
        // in row 4.
        canvas.BeginDraw(true, true, false);
        canvas.FillSpan(4, c.from, c.to);
        std::vector<std::uint8_t> const bytes = {Byte(4, 0), Byte(4, 1), Byte(4, 2), Byte(4, 3)};
        EXPECT_EQ(bytes, c.bytes) << c.from << ".." << c.to;
    }
    // Rows on either side of 0 to 31 are ignored. The count can be 0 here because the last case,
    // 32 to 40, left the bitmap empty.
    canvas.FillSpan(-1, 0, 31);
    canvas.FillSpan(32, 0, 31);
    EXPECT_EQ(Covered(), 0u);
}

TEST_F(VectorizationCanvas, a_covered_pixel_reads_one_and_the_rest_opaque_black)
{
    canvas.FillSpan(2, 7, 7);
    EXPECT_EQ(canvas.GetPixel(7, 2), VS_RGBA(1, 1, 1, 255));
    EXPECT_EQ(canvas.GetPixel(6, 2), VS_RGBA(0, 0, 0, 255));
    EXPECT_EQ(canvas.GetPixel(40, 2), VS_RGBA(0, 0, 0, 255));
}

//   (0,0) ######## (8,0)
//         ########
//   rows 0..7, columns 0..8 (the bottom row 8 left out)
TEST_F(VectorizationCanvas, triangle_fans_fill_and_leave_their_bottom_row)
{
    Draw(VS_CanvasObjBuilder::TriangleFan, {{0, 0, 0}, {8, 0, 0}, {8, 8, 0}, {0, 8, 0}});
    EXPECT_EQ(Covered(), 9u * 8u);
    EXPECT_EQ(Byte(0, 0), 0xFF);
    EXPECT_EQ(Byte(0, 1), 0x80);
    EXPECT_EQ(Byte(8, 0), 0);
}

TEST_F(VectorizationCanvas, only_fans_and_polylines_draw_so_tip_centre_lines_leave_no_trace)
{
    for (unsigned kind :
         {unsigned(VS_CanvasObjBuilder::LineList), unsigned(VS_CanvasObjBuilder::TriangleList),
          unsigned(VS_CanvasObjBuilder::TriangleStrip)})
        Draw(kind, {{0, 0, 0}, {8, 0, 0}, {8, 8, 0}, {0, 8, 0}});
    std::uint32_t const indices[3] = {0, 1, 2};
    canvas.GetBuilder().RenderIndexVertices(VS_CanvasObjBuilder::IndexedTriangleSet, 3, indices);
    EXPECT_EQ(Covered(), 0u);
    // The diagonal gives (0,0) to (3,3), four pixels, and the upright adds (3,4) and (3,5); the
    // shared joint counts once and the end point is drawn.
    Draw(VS_CanvasObjBuilder::Polyline, {{0, 0, 0}, {3, 3, 0}, {3, 5, 0}});
    EXPECT_EQ(Covered(), 6u);
    EXPECT_EQ(canvas.GetPixel(3, 5), VS_RGBA(1, 1, 1, 255));
}

// A fan reaching left of column 0: rows whose span starts there are lost.
TEST_F(VectorizationCanvas, rows_whose_spans_start_left_of_column_zero_are_dropped)
{
    Draw(VS_CanvasObjBuilder::TriangleFan, {{-4, 0, 0}, {8, 0, 0}, {-4, 8, 0}});
    EXPECT_EQ(Covered(), 0u);
    // Only the top is cut off here: the fan spans rows -6 to 3, so rows 0 to 3 are drawn and row
    // 4, its bottom row, is left out.
    Draw(VS_CanvasObjBuilder::TriangleFan, {{2, -6, 0}, {6, -6, 0}, {6, 4, 0}, {2, 4, 0}});
    EXPECT_GT(Covered(), 0u);
    EXPECT_EQ(canvas.GetPixel(4, 0), VS_RGBA(1, 1, 1, 255));
    EXPECT_EQ(canvas.GetPixel(4, 4), VS_RGBA(0, 0, 0, 255));
}

TEST_F(VectorizationCanvas, vertices_go_through_the_model_and_projection_matrices_only)
{
    canvas.GetBuilder().SetModelMatrix(VS_Matrix::CreateScale(VS_Vector(2, 2, 1)));
    // Doubled by the model matrix, the side of 4 becomes 8 and covers the same 72 pixels as an
    // unscaled fan of side 8.
    Draw(VS_CanvasObjBuilder::TriangleFan, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    EXPECT_EQ(Covered(), 9u * 8u);
    EXPECT_EQ(canvas.GetZProjected(), 0.0);
}

TEST_F(VectorizationCanvas, a_stroke_canvas_is_one_bit_deep_and_refuses_sizes_past_the_limit)
{
    VS_VectorizationCanvas big(2048, 2048);
    EXPECT_EQ(big.GetBitmap().GetRowBytes(), 256u);
    EXPECT_EQ(big.GetDimension(), std::make_pair(2048u, 2048u));
    // A refused size does not keep the old dimensions: they go from 2048 by 2048 to 0 by 0.
    EXPECT_FALSE(big.Create(VS_VectorizationCanvas::kMaxSide + 1, 1, 1));
    EXPECT_EQ(big.GetDimension(), std::make_pair(0u, 0u));
}

} // namespace
