/*
 * Draws triangles, points and lines with the software VS_PickingCanvas and reads the map back
 * pixel by pixel. Shapes go in through the builder, through Points, or through SetArray and a
 * Render call; filled ones include their top row and leave out the bottom one. What reaches the
 * map is limited by the clip levels and by the damaged rectangle. BeginDraw starts a frame and
 * clears the colours, but clip levels stay until ClearStencil takes them off one at a time. The
 * helpers collect the pixels of one exact colour, which is then compared with a set worked out by
 * hand.
 */
#include "VS_PickingCanvas.h"
#include "VS_Framework.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kSide = 16;
// The two share no channel but alpha, so a mix-up shows in an exact comparison.
VS_RGBA const kPickRed(255, 0, 0, 255);
VS_RGBA const kPickBlue(0, 0, 255, 255);

// A 16 x 16 picking canvas drawn in pixel coordinates (x right, y down):
// with identity matrices the device matrix maps -1..1 to the pixels, so
// pixel coordinates are given as their exact normalized device values.
class PickingCanvas : public ::testing::Test
{
protected:
    // The first frame clears the map, so Painted starts out empty in a test.
    PickingCanvas() { canvas.BeginDraw(true, true, false); }

    // 8 is half of kSide and has to change with it. Px(4, 4) gives (-0.5, 0.5); y is flipped
    // because rows count downwards. Dividing these values by 8 is exact in floating point, which
    // keeps edges on whole pixels.
    static VS_Vector Px(float x, float y) { return VS_Vector(x / 8.0f - 1.0f, 1.0f - y / 8.0f, 0.0f); }

    void Triangle(std::pair<float, float> a, std::pair<float, float> b, std::pair<float, float> c,
                  VS_RGBA colour = kPickRed)
    {
        VS_CanvasObjBuilder& builder = canvas.GetBuilder();
        builder.BeginTriangleList();
        // One colour ahead of the vertices serves all three.
        builder.AddColor(colour);
        builder.AddVertice(Px(a.first, a.second));
        builder.AddVertice(Px(b.first, b.second));
        builder.AddVertice(Px(c.first, c.second));
        builder.EndObject();
    }
    // The slanted side runs along x + y = 40, and the map's far corner has 16 + 16 = 32, so the
    // whole map lies inside.
    void Cover(VS_RGBA colour) { Triangle({-40, -40}, {80, -40}, {-40, 80}, colour); }

    // Covered pixels, as (x, y).
    std::set<std::pair<int, int>> Painted(VS_RGBA colour = kPickRed)
    {
        // The match includes alpha: a cleared pixel, or one painted over in another colour, is not
        // in the set.
        std::set<std::pair<int, int>> painted;
        for (unsigned y = 0; y < kSide; ++y)
            for (unsigned x = 0; x < kSide; ++x)
                if (canvas.GetPixel(x, y) == colour)
                    painted.insert({int(x), int(y)});
        return painted;
    }
    std::set<int> Row(int y, VS_RGBA colour = kPickRed)
    {
        std::set<int> columns;
        for (auto const& [x, row] : Painted(colour))
            if (row == y)
                columns.insert(x);
        return columns;
    }

    // The last argument turns on the exchange of red and blue on read-back. It is off here, so
    // colours compare as drawn.
    VS_PickingCanvas canvas{kSide, kSide, false};
};

//   y=2  ##########   top edge horizontal: its row is filled
//        #######
//        ####
//   y=10 .            bottom row left empty
TEST_F(PickingCanvas, a_triangle_fills_its_top_row_and_leaves_its_bottom_row)
{
    // Both ends of the top edge count, which gives columns 2 to 10, nine pixels. The tip at (2,
    // 10) lies in the row that is left out.
    Triangle({2, 2}, {10, 2}, {2, 10});
    EXPECT_EQ(Row(2), (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(Row(9).empty());
    EXPECT_TRUE(Row(10).empty());
    EXPECT_TRUE(Row(1).empty());
}

TEST_F(PickingCanvas, triangles_above_the_map_are_cut_at_row_zero_and_those_outside_draw_nothing)
{
    // Half of this triangle's height of 16 lies above the map. Its lower edge is on row 8, which
    // stays empty.
    Triangle({0, -8}, {8, 8}, {0, 8});
    EXPECT_FALSE(Row(0).empty());
    EXPECT_TRUE(Row(8).empty());
    // A new frame wipes the first triangle, so the last check concerns the next three: one ends at
    // row -1, one begins at row 17 and one ends at column -1.
    canvas.BeginDraw(true, true, false);
    Triangle({0, -9}, {8, -9}, {0, -1});
    Triangle({0, 17}, {8, 17}, {0, 30});
    Triangle({-9, 0}, {-1, 0}, {-9, 8});
    EXPECT_TRUE(Painted().empty());
}

TEST_F(PickingCanvas, a_triangle_covering_the_map_fills_every_row_but_never_writes_outside)
{
    Cover(kPickRed);
    EXPECT_EQ(Painted().size(), kSide * kSide);
}

TEST_F(PickingCanvas, points_need_a_size_of_two_and_fill_a_square_without_its_bottom_row)
{
    VS_CanvasObjBuilder& builder = canvas.GetBuilder();
    VS_Vector const point = Px(5, 5);
    builder.SetPointSize(1.5f);
    canvas.Points(1, 1, &point, &kPickRed);
    EXPECT_TRUE(Painted().empty());
    // One pixel on either side of (5, 5) gives columns 4 to 6 and rows 4 to 6; dropping the bottom
    // row, as for triangles, leaves 3 x 2 = 6 pixels.
    builder.SetPointSize(2.0f);
    canvas.Points(1, 1, &point, &kPickRed);
    EXPECT_EQ(Painted(), (std::set<std::pair<int, int>>{{4, 4}, {5, 4}, {6, 4}, {4, 5}, {5, 5}, {6, 5}}));
}

TEST_F(PickingCanvas, points_past_their_colours_take_the_first_colour)
{
    canvas.GetBuilder().SetPointSize(2.0f);
    VS_Vector const points[2] = {Px(3, 3), Px(10, 10)};
    VS_RGBA const colours[1] = {kPickBlue};
    // The second argument is the number of colours. The point at index 1 has none of its own, and
    // falling back to entry 0 keeps the read inside the array.
    canvas.Points(2, 1, points, colours);
    EXPECT_EQ(canvas.GetPixel(3, 3), kPickBlue);
    EXPECT_EQ(canvas.GetPixel(10, 10), kPickBlue);
}

TEST_F(PickingCanvas, lines_are_one_pixel_wide_and_include_both_ends)
{
    struct Case
    {
        std::vector<std::pair<float, float>> vertices;
        std::set<std::pair<int, int>> painted;
    };
    // A lone vertex draws nothing, while two equal ones draw their pixel. The corner (1, 2) is
    // shared by two segments, and the segment that starts at column -3 shows from column 0 on.
    std::vector<Case> const cases = {
        {{{5, 5}}, {}},
        {{{5, 5}, {5, 5}}, {{5, 5}}},
        {{{0, 0}, {3, 3}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{{4, 1}, {0, 1}}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{{1, 0}, {1, 2}, {3, 2}}, {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {{{-3, 2}, {1, 2}}, {{0, 2}, {1, 2}}},
    };
    for (Case const& c : cases) {
        canvas.BeginDraw(true, true, false);
        VS_CanvasObjBuilder& builder = canvas.GetBuilder();
        // The width has no effect here: with 5 set, the expected lines are still one pixel wide.
        builder.SetLineWidth(5.0f);
        builder.BeginPolyline();
        builder.AddColor(kPickRed);
        for (auto const& [x, y] : c.vertices)
            builder.AddVertice(Px(x, y));
        builder.EndObject();
        EXPECT_EQ(Painted(), c.painted) << c.vertices.size() << " vertices";
    }
}

TEST_F(PickingCanvas, reads_opaque_black_outside_and_zero_after_a_clearing_frame)
{
    Cover(kPickRed);
    // Column 16 is one past the last. Alpha separates the two answers: 255 outside the map, 0 for
    // a pixel inside it that was cleared and not drawn on.
    EXPECT_EQ(canvas.GetPixel(kSide, 0), VS_RGBA(0, 0, 0, 255));
    EXPECT_EQ(canvas.GetPixel(0, kSide), VS_RGBA(0, 0, 0, 255));
    int const count = canvas.GetDrawCount();
    EXPECT_TRUE(canvas.BeginDraw(true, true, false));
    EXPECT_EQ(canvas.GetDrawCount(), count + 1);
    EXPECT_EQ(canvas.GetPixel(0, 0), VS_RGBA(0, 0, 0, 0));
    EXPECT_EQ(canvas.GetPixel(15, 15), VS_RGBA(0, 0, 0, 0));
}

TEST_F(PickingCanvas, per_vertex_colours_paint_the_primitive_in_its_first_colour)
{
    VS_Vector const vertices[4] = {Px(9, 9), Px(0, 0), Px(8, 0), Px(0, 8)};
    VS_RGBA const colours[4] = {kPickRed, kPickBlue, kPickRed, kPickRed};
    canvas.SetArrays(vertices, colours);
    // Starts at vertex 1, so (9, 9) and its red are passed over. The primitive's first vertex is
    // then (0, 0) with blue, which paints it whole; the red of the other two is ignored.
    canvas.RenderVertices(VS_CanvasObjBuilder::TriangleList, 3, 1, nullptr, nullptr);
    EXPECT_FALSE(Painted(kPickBlue).empty());
    EXPECT_TRUE(Painted(kPickRed).empty());
}

TEST_F(PickingCanvas, indexed_primitives_and_fans_and_strips_are_filled)
{
    // Corners of a square in fan order, so either kind makes two triangles sharing a diagonal. The
    // indices repeat the plain order and must give the same pixels.
    VS_Vector const vertices[4] = {Px(0, 0), Px(8, 0), Px(8, 8), Px(0, 8)};
    std::uint32_t const indices[4] = {0, 1, 2, 3};
    for (unsigned kind :
         {unsigned(VS_CanvasObjBuilder::TriangleFan), unsigned(VS_CanvasObjBuilder::IndexedTriangleFan)}) {
        canvas.BeginDraw(true, true, false);
        canvas.SetArray(vertices, 4, kPickRed);
        if (kind == VS_CanvasObjBuilder::TriangleFan)
            canvas.RenderVertices(kind, 4, 0, nullptr, nullptr);
        else
            canvas.RenderIndexVertices(kind, 4, indices);
        EXPECT_EQ(Painted().size(), 8u * 9u) << kind; // columns 0..8, rows 0..7
    }
    canvas.BeginDraw(true, true, false);
    canvas.SetArray(vertices, 4, kPickRed);
    // A kind of 33 is accepted without drawing anything, so the map stays clear.
    canvas.RenderVertices(33, 4, 0, nullptr, nullptr);
    EXPECT_TRUE(Painted().empty());
}

TEST_F(PickingCanvas, read_back_swaps_red_and_blue_when_asked)
{
    VS_PickingCanvas swapping(4, 4, true);
    swapping.BeginDraw(true, true, false);
    // Px is made for a side of 16, so device values are given directly. The triangle's sides are
    // twice the map's, which puts pixel (1, 1) well inside.
    VS_Vector const vertices[3] = {VS_Vector(-1, 1, 0), VS_Vector(3, 1, 0), VS_Vector(-1, -3, 0)};
    swapping.SetArray(vertices, 3, VS_RGBA(10, 20, 30, 255));
    swapping.RenderVertices(VS_CanvasObjBuilder::TriangleList, 3, 0, nullptr, nullptr);
    EXPECT_EQ(swapping.GetPixel(1, 1), VS_RGBA(30, 20, 10, 255));
}

// The clip mask is the square 4..8 x 4..8 (its bottom row, 8, left out).
TEST_F(PickingCanvas, a_colour_less_clip_level_keeps_drawing_inside_its_mask)
{
    // Passing true asks for a hidden mask: until EndStencil, drawing goes into the mask and leaves
    // the colours alone. The two triangles together make the square.
    canvas.BeginStencil(true, nullptr, VS_Vector(), VS_Vector());
    EXPECT_EQ(canvas.GetStencilMode(), VS_PickingCanvas::kWriteMask);
    Triangle({4, 4}, {8, 4}, {8, 8}, kPickBlue);
    Triangle({4, 4}, {8, 8}, {4, 8}, kPickBlue);
    EXPECT_TRUE(Painted(kPickBlue).empty());
    canvas.EndStencil();
    // From here on drawing is clipped: 5 columns by 4 rows remain of the whole cover, 20 pixels.
    Cover(kPickRed);
    std::set<std::pair<int, int>> const mask = Painted(kPickRed);
    EXPECT_EQ(mask.size(), 5u * 4u);
    EXPECT_TRUE(mask.count({4, 4}) && mask.count({8, 7}));
    canvas.ClearStencil();
    EXPECT_EQ(canvas.GetStencilLevel(), 0);
    Cover(kPickBlue);
    EXPECT_EQ(Painted(kPickBlue).size(), kSide * kSide);
}

TEST_F(PickingCanvas, a_coloured_clip_mask_is_drawn_and_nested_levels_clip_to_their_intersection)
{
    // Passing false draws the mask in its colour as well as recording it.
    canvas.BeginStencil(false, nullptr, VS_Vector(), VS_Vector());
    Triangle({0, 0}, {8, 0}, {0, 16}, kPickBlue); // columns 0.., left half
    EXPECT_FALSE(Painted(kPickBlue).empty());
    canvas.EndStencil();
    // Begun while the first level still stands, so it nests as level 2 and a pixel must lie in
    // both masks.
    canvas.BeginStencil(true, nullptr, VS_Vector(), VS_Vector());
    EXPECT_EQ(canvas.GetStencilLevel(), 2);
    Triangle({0, 0}, {16, 0}, {0, 4}, kPickBlue); // top rows only, colour-less
    canvas.EndStencil();
    // The new frame clears the blue left by the first mask, but the clip levels carry over into
    // it.
    canvas.BeginDraw(true, true, false);
    Cover(kPickRed);
    for (auto const& [x, y] : Painted(kPickRed)) {
        EXPECT_LT(y, 4);
        EXPECT_LE(x, 8);
    }
    EXPECT_FALSE(Painted(kPickRed).empty());
    // Takes off the newest level alone. The first mask's slanted side falls from column 8 at row 0
    // to column 0 at row 16, so on row 10 it stands at 8 - 10 / 2 = 3: column 2 is in, column 14
    // is out.
    canvas.ClearStencil();
    EXPECT_EQ(canvas.GetStencilMode(), VS_PickingCanvas::kClipped);
    canvas.BeginDraw(true, true, false);
    Cover(kPickRed);
    EXPECT_TRUE(Painted(kPickRed).count({2, 10})); // the first level alone again
    EXPECT_FALSE(Painted(kPickRed).count({14, 10}));
    canvas.ClearStencil();
    EXPECT_EQ(canvas.GetStencilMode(), VS_PickingCanvas::kDraw);
}

TEST_F(PickingCanvas, a_ninth_nested_clip_level_is_refused_and_draws_nothing_until_cleared)
{
    // The masks cover the whole map, so eight levels can be stacked without narrowing the area,
    // and the red cover below still fills 256 pixels.
    for (int level = 0; level < 8; ++level) {
        canvas.BeginStencil(true, nullptr, VS_Vector(), VS_Vector());
        Cover(kPickBlue);
        canvas.EndStencil();
    }
    EXPECT_EQ(canvas.GetStencilLevel(), 8);
    Cover(kPickRed);
    EXPECT_EQ(Painted(kPickRed).size(), kSide * kSide);

    // A refused level leaves the count at 8 but changes the mode. EndStencil does not lift that
    // mode, so neither the mask nor the cover after it reaches the map.
    canvas.BeginStencil(true, nullptr, VS_Vector(), VS_Vector());
    EXPECT_EQ(canvas.GetStencilLevel(), 8);
    EXPECT_EQ(canvas.GetStencilMode(), VS_PickingCanvas::kRefused);
    Triangle({0, 0}, {4, 0}, {0, 4}, kPickBlue);
    canvas.EndStencil();
    Cover(kPickBlue);
    EXPECT_TRUE(Painted(kPickBlue).empty());
    // A refused BeginStencil still needs its ClearStencil: nine begins are matched by nine clears,
    // this one and the eight in the loop below.
    canvas.ClearStencil();

    EXPECT_EQ(canvas.GetStencilMode(), VS_PickingCanvas::kClipped);
    Cover(kPickBlue);
    EXPECT_EQ(Painted(kPickBlue).size(), kSide * kSide);
    for (int level = 0; level < 8; ++level)
        canvas.ClearStencil();
    EXPECT_EQ(canvas.GetStencilLevel(), 0);
    EXPECT_EQ(canvas.GetStencilMode(), VS_PickingCanvas::kDraw);
    canvas.ClearStencil(); // unbalanced: ignored
    EXPECT_EQ(canvas.GetStencilLevel(), 0);
}

TEST_F(PickingCanvas, takes_its_matrices_and_reports_the_projected_depth)
{
    VS_CanvasObjBuilder& builder = canvas.GetBuilder();
    builder.SetModelMatrix(VS_Matrix::CreateTranslate(VS_Vector(0.25f, 0.0f, 0.5f)));
    // With the other matrices left at identity, the model's z translation of 0.5 is the projected
    // depth.
    EXPECT_FLOAT_EQ(canvas.GetZProjected(), 0.5);
    VS_Matrix model;
    canvas.GetModelMatrix(model);
    EXPECT_FLOAT_EQ(model[12], 0.25f);
    // Pixel (2, 2) moved right by a quarter of the half width: 2 columns.
    Triangle({2, 2}, {3, 2}, {2, 3});
    EXPECT_EQ(canvas.GetPixel(4, 2), kPickRed);
    EXPECT_NE(canvas.GetPixel(2, 2), kPickRed);
}

TEST_F(PickingCanvas, sizes_past_the_limit_are_refused_with_an_empty_map)
{
    // A refused size gives up the old 16 x 16 map as well. Frames and drawing are still accepted
    // on the empty map, where a read counts as outside and gives opaque black. A later Create with
    // an allowed size works again.
    EXPECT_FALSE(canvas.Create(VS_PickingCanvas::kMaxSide + 1, 4, 32));
    EXPECT_EQ(canvas.GetDimension(), std::make_pair(0u, 0u));
    EXPECT_TRUE(canvas.BeginDraw(true, true, false));
    Cover(kPickRed);
    EXPECT_EQ(canvas.GetPixel(0, 0), VS_RGBA(0, 0, 0, 255));
    EXPECT_TRUE(canvas.Create(3, 5, 32));
    EXPECT_EQ(canvas.GetDimension(), std::make_pair(3u, 5u));
}

// CreatePickingCanvas is not overridden, so the test gets the base class's version. It works
// although both create methods here return null.
class PlainFramework : public VS_Framework
{
public:
    VS_Canvas* CreateCanvas() override { return nullptr; }
    VS_Canvas* CreateBitmapCanvas() override { return nullptr; }
    void DestroyCanvas(VS_Canvas* canvas) override { delete canvas; }
};

TEST(PickingCanvasFramework, the_framework_makes_a_software_picking_canvas_of_the_size)
{
    PlainFramework framework;
    // Unequal sides would reveal a width and height passed in the wrong order.
    VS_Canvas* made = framework.CreatePickingCanvas(20, 10);
    ASSERT_NE(dynamic_cast<VS_PickingCanvas*>(made), nullptr);
    EXPECT_EQ(made->GetDimension(), std::make_pair(20u, 10u));
    framework.DestroyCanvas(made);
}

} // namespace

// A frame limited to a damaged rectangle clears and draws inside it alone;
// a line over the whole map shows there too, the rest keeps the last frame.
TEST_F(PickingCanvas, a_damaged_rectangle_limits_clearing_and_drawing_to_its_pixels)
{
    struct Case
    {
        UT_Rect damage;
        std::set<std::pair<int, int>> inside; // of the map
    };
    // Pixels of a rectangle cut to the map, right and bottom excluded: (2, 3, 6, 9) is 4 columns
    // by 6 rows, 24 pixels.
    auto rect = [](int left, int top, int right, int bottom) {
        std::set<std::pair<int, int>> pixels;
        for (int y = std::max(top, 0); y < std::min(bottom, int(kSide)); ++y)
            for (int x = std::max(left, 0); x < std::min(right, int(kSide)); ++x)
                pixels.insert({x, y});
        return pixels;
    };
    // A rectangle wholly off the map lets no pixel through, unlike the default one, which lifts
    // the limit.
    std::vector<Case> const cases = {
        {UT_Rect(2, 3, 6, 9), rect(2, 3, 6, 9)},
        {UT_Rect(6, 9, 2, 3), rect(2, 3, 6, 9)}, // corners given the other way round
        {UT_Rect(-5, -5, 3, 2), rect(0, 0, 3, 2)},
        {UT_Rect(12, 14, 40, 40), rect(12, 14, 16, 16)},
        {UT_Rect(20, 20, 30, 30), {}},
        {UT_Rect(), rect(0, 0, 16, 16)}, // none: the whole map
    };
    for (Case const& c : cases) {
        // The limit has to be lifted first, or the red cover would reach just the previous case's
        // rectangle and leave this case without a full red background.
        EXPECT_TRUE(canvas.SetDamage(UT_Rect()));
        canvas.BeginDraw(true, true, false);
        Cover(kPickRed);
        // Set before BeginDraw, which then clears inside the rectangle alone; the red around it is
        // the last frame's.
        EXPECT_TRUE(canvas.SetDamage(c.damage));
        canvas.BeginDraw(true, true, false);
        std::set<std::pair<int, int>> const cleared = Painted(VS_RGBA(0, 0, 0, 0));
        VS_CanvasObjBuilder& builder = canvas.GetBuilder();
        builder.BeginPolyline();
        builder.AddColor(kPickBlue);
        builder.AddVertice(Px(0, 15));
        builder.AddVertice(Px(15, 0));
        builder.EndObject();
        // The line runs over the pixels (x, 15 - x). Columns 2 to 5 meet it at rows 13 to 10,
        // below the first rectangle's rows 3 to 8, so nothing is expected there; the whole map
        // gives all 16 pixels.
        std::set<std::pair<int, int>> line;
        for (int x = 0; x < int(kSide); ++x)
            if (c.inside.count({x, 15 - x}))
                line.insert({x, 15 - x});
        EXPECT_EQ(cleared, c.inside) << c.damage.left << "," << c.damage.top;
        EXPECT_EQ(Painted(kPickBlue), line) << c.damage.left << "," << c.damage.top;
        Cover(kPickBlue);
        EXPECT_EQ(Painted(kPickBlue), c.inside) << c.damage.left << "," << c.damage.top;
        // With a rectangle of 24 pixels, 256 - 24 = 232 stay red, which shows that the map around
        // it was left alone.
        EXPECT_EQ(Painted(kPickRed).size(), kSide * kSide - c.inside.size());
    }
    canvas.SetDamage(UT_Rect());
}
