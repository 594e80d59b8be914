/*
 * Traces the boundaries between set and unset pixels of one-bit maps into closed strokes and
 * checks how many come out, where their points lie and which side is coloured. Maps are written as
 * rows of text or filled directly, then run through the tracer. A path runs through the midpoints
 * of the cracks between pixels, with pixel centres on whole coordinates. Tracing also clears
 * pixels near the border of the map it is given, so a map may differ afterwards.
 */
#include "GR_Bitmap2Vector.h"

#include "CColorList.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tracer = GR_Bitmap2Vector<BM_Pixel1>;

// A one-bit map from rows of '#' (set) and '.' (unset).
BM_PixelMap<BM_Pixel1> MapOf(std::vector<std::string> const& rows)
{
    BM_PixelMap<BM_Pixel1> map(static_cast<std::uint32_t>(rows.empty() ? 0 : rows[0].size()),
                               static_cast<std::uint32_t>(rows.size()));
    if (map.GetSize() != 0)
        std::memset(map.GetBuffer(), 0, map.GetSize());
    // The leftmost pixel is the top bit of its byte: x = 2 sets 0x80 >> 2 = 0x20.
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                *map.GetPixelAddressAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) |=
                    static_cast<unsigned char>(0x80 >> (x % 8));
    return map;
}

struct Traced
{
    std::vector<std::unique_ptr<GR_StrokeData>> strokes;
};

class Bitmap2VectorTest : public testing::Test
{
protected:
    Bitmap2VectorTest() { m_colours.AddColor(GR_Color::CreateWith(CM_ColorId_t(42))); }

    // Vectorize hands back raw pointers that the caller owns; they go into unique pointers at
    // once, so a check that ends a test early does not leak them.
    Traced Run(Tracer& tracer)
    {
        std::vector<GR_StrokeData*> raw;
        tracer.Vectorize(raw, m_colours);
        Traced traced;
        for (GR_StrokeData* s : raw)
            traced.strokes.emplace_back(s);
        return traced;
    }
    Traced Run(BM_PixelMap<BM_Pixel1>& map)
    {
        Tracer tracer(map);
        return Run(tracer);
    }

    CColorList m_colours;
};

std::vector<GR_Point2d> PointsOf(GR_StrokeData const& s)
{
    std::vector<GR_Point2d> points;
    for (unsigned int i = 0; i < s.m_path.GetNumPoints(); ++i)
        points.push_back(s.m_path.GetPoint(i));
    return points;
}

} // namespace

TEST_F(Bitmap2VectorTest, a_single_pixel_gives_the_midpoints_of_its_cracks)
{
    auto map = MapOf({".......", ".......", "..#....", ".......", ".......", "......."});
    Traced const t = Run(map);
    ASSERT_EQ(t.strokes.size(), 1u);
    // The four cracks of pixel (2, 2) give three midpoints and the first one repeated: the
    // starting crack on top, at (2, 1.5), adds no point.
    std::vector<GR_Point2d> const expected{{2.5, 2}, {1.5, 2}, {2, 2.5}, {2.5, 2}};
    EXPECT_EQ(PointsOf(*t.strokes[0]), expected);
    EXPECT_TRUE(t.strokes[0]->m_path.IsPolyline());
    EXPECT_FALSE(t.strokes[0]->m_colors[0]);
    ASSERT_TRUE(t.strokes[0]->m_colors[1]);
    EXPECT_EQ(t.strokes[0]->m_colors[1]->GetColorID(), CM_ColorId_t(42));
}

TEST_F(Bitmap2VectorTest, a_hole_gets_its_own_outline_with_the_first_side_coloured)
{
    auto map = MapOf({
        "..........",
        "..........",
        "..#####...",
        "..#####...",
        "..##.##...",
        "..#####...",
        "..#####...",
        "..........",
        "..........",
    });
    Traced const t = Run(map);
    ASSERT_EQ(t.strokes.size(), 2u);
    GR_StrokeData const& outer = *t.strokes[0];
    GR_StrokeData const& hole = *t.strokes[1];
    EXPECT_FALSE(outer.m_colors[0]);
    EXPECT_TRUE(outer.m_colors[1]);
    EXPECT_TRUE(hole.m_colors[0]);
    EXPECT_FALSE(hole.m_colors[1]);
    // Outer: 20 boundary cracks, all but the start, plus the closing repeat.
    EXPECT_EQ(outer.m_path.GetNumPoints(), 20u);
    EXPECT_TRUE(outer.m_path.IsClosed());
    EXPECT_EQ(hole.m_path.GetNumPoints(), 4u);
    EXPECT_EQ(hole.m_path.GetPoint(0), GR_Point2d(4.5, 4)); // started at the crack above the hole
    // Joining midpoints cuts the corners, so the area is a little under the block's 25; its sign
    // depends on the direction of the walk.
    EXPECT_GT(std::fabs(outer.m_path.GetPolygonArea()), 20.0);
}

TEST_F(Bitmap2VectorTest, set_pixels_touching_at_a_corner_share_one_outline_and_unset_ones_do_not)
{
    auto diagonal = MapOf({"........", "........", "..#.....", "...#....", "........", "........"});
    Traced const t = Run(diagonal);
    ASSERT_EQ(t.strokes.size(), 1u);
    EXPECT_EQ(t.strokes[0]->m_path.GetNumPoints(), 8u); // 8 cracks: 7 midpoints and the repeat

    // Two unset pixels touching at a corner inside a block are two holes.
    auto holes = MapOf({
        "..........",
        "..........",
        "..######..",
        "..#.####..",
        "..##.###..",
        "..######..",
        "..........",
        "..........",
    });
    // One outer outline and two holes: set pixels join across corners, unset ones only across
    // sides.
    EXPECT_EQ(Run(holes).strokes.size(), 3u);
}

TEST_F(Bitmap2VectorTest, pixels_within_two_of_the_border_are_cleared_and_never_traced)
{
    auto map = MapOf({"########", "#......#", "#......#", "#......#", "#......#", "########"});
    EXPECT_TRUE(Run(map).strokes.empty());
    for (std::uint32_t y = 0; y < map.GetHeight(); ++y)
        for (std::uint32_t x = 0; x < map.GetWidth(); ++x)
            EXPECT_EQ(*map.GetPixelAddressAt(x, y), 0) << x << "," << y;

    // With a rectangle, the frame lies two pixels outside it (clipped to the map).
    auto inner = MapOf({
        "##########",
        "##########",
        "##########",
        "##########",
        "##########",
        "##########",
        "##########",
        "##########",
    });
    BM_PixelMap<BM_Pixel2> marks(10, 8);
    // The work stays within 2 to 7 on both axes: the two outermost pixels on each side of that
    // area are cleared, which cuts the 2 by 2 block free.
    Tracer tracer(inner, marks, UT_Rect(4, 4, 5, 5));
    Traced const t = Run(tracer);
    ASSERT_EQ(t.strokes.size(), 1u); // the 2 x 2 block (4..5, 4..5) left inside the frame at 2..7
    EXPECT_EQ(t.strokes[0]->m_path.GetNumPoints(), 8u);
    // Building a tracer clears nothing by itself, so this reads the pixel as the earlier run left
    // it.
    EXPECT_TRUE(GR_Bitmap2Vector<BM_Pixel1>(inner).GetData(0, 0)); // outside the frame: untouched
}

TEST_F(Bitmap2VectorTest, degenerate_maps_and_rectangles_trace_nothing_and_stay_inside_the_buffers)
{
    struct Case
    {
        std::uint32_t width, height;
        UT_Rect rect;
    } const cases[] = {
        {1, 9, {0, 0, 0, 8}},   {9, 1, {0, 0, 8, 0}},       {1, 1, {0, 0, 0, 0}},
        {4, 40, {0, 0, 3, 39}}, {16, 16, {40, 40, 60, 60}}, {16, 16, {-30, -30, -20, -20}},
        {16, 16, {9, 9, 5, 5}}, {16, 16, {14, 0, 40, 15}},  {0, 0, {0, 0, 5, 5}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        BM_PixelMap<BM_Pixel1> map(c.width, c.height);
        if (map.GetSize() != 0)
            std::memset(map.GetBuffer(), 0xFF, map.GetSize());
        BM_PixelMap<BM_Pixel2> marks(3, 3);
        Tracer tracer(map, marks, c.rect);
        EXPECT_TRUE(Run(tracer).strokes.empty());
        Tracer whole(map);
        // Clearing two pixels on each side leaves something to trace from a side of 5 on, 5 - 4 =
        // 1, so smaller maps must give no stroke.
        EXPECT_TRUE(Run(whole).strokes.empty() || (c.width >= 5 && c.height >= 5));
    }
    // A rectangle reaching beyond the map is clipped to it and still traces.
    auto map = MapOf({"........", "........", "...##...", "...##...", "........", "........"});
    BM_PixelMap<BM_Pixel2> marks(3, 3); // wrong size: rebuilt to the map
    Tracer beyond(map, marks, UT_Rect(1, 1, 500, 500));
    EXPECT_EQ(Run(beyond).strokes.size(), 1u);
    EXPECT_EQ(marks.GetWidth(), 8u);
    EXPECT_EQ(marks.GetHeight(), 6u);
}

TEST_F(Bitmap2VectorTest, crack_flags_combine_the_marks_of_the_neighbours)
{
    auto map = MapOf({"......", "......", "......"});
    Tracer tracer(map);
    UT_Rect area;
    ASSERT_TRUE(tracer.GetIterationRect(area));
    EXPECT_EQ(area, UT_Rect(0, 0, 5, 2));
    // A crack is shared by two pixels and stored once: the left side of (2, 1) is flag 1 at (1,
    // 1), its upper side flag 2 at (2, 0). GetFlag brings the neighbours' marks back in as 4 and
    // 8.
    tracer.AddFlag(2, 1, Tracer::Left);
    tracer.AddFlag(2, 1, Tracer::Up);
    EXPECT_EQ(tracer.GetFlag(2, 1), 4u + 8u);
    EXPECT_EQ(tracer.GetDataFlag(1, 1), 1u);
    EXPECT_EQ(tracer.GetDataFlag(2, 0), 2u);
    tracer.AddFlag(2, 1, Tracer::Right);
    tracer.AddFlag(2, 1, Tracer::Down);
    EXPECT_EQ(tracer.GetFlag(2, 1), 15u);
    EXPECT_TRUE(tracer.IsMarked(3, 1, Tracer::Left));
    tracer.SetData(5, 2, true);
    EXPECT_TRUE(tracer.GetData(5, 2));
    EXPECT_FALSE(tracer.GetData(6, 2)); // outside reads as unset
}

TEST_F(Bitmap2VectorTest, a_boundary_longer_than_a_path_holds_is_refused)
{
    // A comb of 250 one-pixel teeth 300 high: one outline of about 150,000 cracks.
    BM_PixelMap<BM_Pixel1> map(760, 320);
    std::memset(map.GetBuffer(), 0, map.GetSize());
    Tracer tracer(map);
    // The row at y = 310 joins the teeth into one shape. A tooth every 3 columns leaves two unset
    // columns between neighbours, so each keeps its own two long sides, about 604 cracks.
    for (int x = 4; x < 756; ++x)
        tracer.SetData(x, 310, true);
    for (int x = 4; x < 756; x += 3)
        for (int y = 8; y < 310; ++y)
            tracer.SetData(x, y, true);
    std::vector<GR_StrokeData*> strokes;
    EXPECT_THROW(tracer.Vectorize(strokes, m_colours), GR_PathLimitError);
    // Nothing may be left in the list after the throw, since these raw pointers have no owner here
    // that would free them.
    EXPECT_TRUE(strokes.empty());
}
