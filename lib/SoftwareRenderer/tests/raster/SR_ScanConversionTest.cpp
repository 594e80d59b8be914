/*
 * Turns polygons and strokes into sample masks row by row and checks the result against
 * hand-worked numbers or against a second route to the same masks. A shape is built from points,
 * closed if it is a polygon, and prepared with the row count before the width; then, for each row,
 * a sampling is reset and the coverage is read from it. Polygons give their coverage through a
 * scan line, while strokes add theirs to the sampling's second mask line, which is reset
 * separately. Tables of strokes and of opaque pixel patterns are shared by several tests. Many
 * tests also require a least number of covered or partial pixels, so that comparing empty rows
 * cannot pass for agreement.
 */
#include "SR_EdgeScan.h"
#include "SR_MaskCompare.h"
#include "SR_PolyLine.h"
#include "SR_PolyLineContainer.h"
#include "SR_Polygon.h"
#include "SR_Sampling.h"
#include "SR_TestRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Serves both as the fill of the test shapes and as the opaque paint that SR_PaintPattern lays
// under them.
SR_Colour const kScanRed(0, 0, 255, 1.0f);

// Sets edge antialiasing alone and leaves the other options at their defaults, so two runs of a
// test differ in nothing else.
SR_Options Options(bool antialiasEdges)
{
    SR_Options o;
    o.antialiasEdges = antialiasEdges;
    return o;
}

// The coverage masks of one row of a prepared polygon.
SR_MaskLine& CoverageOf(SR_Polygon const& polygon, SR_Sampling& sampling, int row)
{
    // The sampling has to stand at the same row as the scan line before coverage is taken. A test
    // that holds the masks of two shapes at once passes two samplings, as the outline direction
    // test does.
    sampling.Reset(row);
    // Starts out with zero counts and null pointers; GetScanLine fills it in. The row must be one
    // the polygon reaches, or the expectation below fails.
    SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
    EXPECT_TRUE(polygon.GetScanLine(row, line));
    return line.Coverage(sampling);
}

// Sum of the coverage of every pixel of every row, in square pixels.
double TotalCoverage(SR_Polygon const& polygon, int width, int height)
{
    SR_Sampling sampling(width, 0, false, true, nullptr);
    double total = 0.0;
    for (int row = 0; row < height; ++row) {
        // Rows the polygon does not reach make GetScanLine return false and add nothing to the
        // sum, so the caller can pass the whole canvas height.
        SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
        if (!polygon.GetScanLine(row, line))
            continue;
        sampling.Reset(row);
        SR_MaskLine& masks = line.Coverage(sampling);
        // Only the touched range is walked. A mask has 16 x 16 samples, so a full pixel adds 256 /
        // 256 = 1 and a pixel with 128 samples adds 0.5.
        for (int x = masks.GetLeft(); x <= masks.GetRight(); ++x)
            total += masks[x].Area() / 256.0;
    }
    return total;
}

} // namespace

// Sample columns are a sixteenth of a pixel wide: 0.25 * 16 = 4 is the first column covered and
// 0.75 * 16 = 12 the first one past the span, which leaves columns 4 to 11.
TEST(SR_ScanConversion, a_span_from_2_25_to_2_75_covers_columns_4_to_11_of_pixel_2)
{
    //  y=0 ...+---+...
    //         |   |     one pixel tall, x from 2.25 to 2.75
    //  y=1 ...+---+...
    std::unique_ptr<SR_Polygon> p(srtest::MakeRect(2.25f, -1.0f, 2.75f, 3.0f, kScanRed));
    // Four rows and eight columns: Prepare takes the height first, while the sampling below is
    // given the width. The rectangle runs from y = -1 to y = 3, so row 1 lies wholly inside it and
    // only the left and right edges shape its masks.
    ASSERT_TRUE(p->Prepare(4, 8, Options(false)));
    SR_Sampling sampling(8, 0, false, true, nullptr);
    SR_MaskLine& masks = CoverageOf(*p, sampling, 1);
    SR_SamplingMask const& m = masks[2];
    // Eight columns in each of the 16 sample rows, 128 samples. The loop after it also checks
    // their places, which the count alone would not show.
    EXPECT_EQ(m.Area(), 8 * 16);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            EXPECT_EQ(m.Bit(row, column), column >= 4 && column <= 11) << row << "," << column;
}

// With ten rows, 0 to 9, the second rectangle begins exactly at y = 10, the first line past the
// canvas. Prepare has to report false for it just as for the one that ends above row 0.
TEST(SR_ScanConversion, polygons_outside_the_rows_prepare_nothing)
{
    std::unique_ptr<SR_Polygon> above(srtest::MakeRect(0, -5, 4, -2, kScanRed));
    std::unique_ptr<SR_Polygon> below(srtest::MakeRect(0, 10, 4, 12, kScanRed));
    EXPECT_FALSE(above->Prepare(10, 10, Options(true)));
    EXPECT_FALSE(below->Prepare(10, 10, Options(true)));
}

// The repeated first point is taken off before the outline's length is judged: 0,0 - 1,0 - 0,0
// shrinks to two points and is dropped, whereas the four points of the second outline shrink to
// three and stay.
TEST(SR_ScanConversion, closing_drops_short_outlines_and_repeated_first_points)
{
    SR_Polygon p(false, nullptr);
    p.OpenOutline();
    p.Add(0, 0);
    p.Add(1, 0);
    p.Add(0, 0); // three points, the last repeating the first
    p.CloseOutline();
    EXPECT_TRUE(p.GetOutlines().empty());
    // A dropped outline leaves the polygon usable: the next one opened becomes outline 0.
    p.OpenOutline();
    for (SR_Point q : {SR_Point(0, 0), SR_Point(1, 0), SR_Point(1, 1), SR_Point(0, 0)})
        p.Add(q);
    p.CloseOutline();
    ASSERT_EQ(p.GetOutlines().size(), 1u);
    EXPECT_EQ(p.GetOutlines()[0].size(), 3u);
}

TEST(SR_ScanConversion, a_horizontal_edge_trims_its_row_only_with_edge_antialiasing)
{
    // A rectangle from y = 0.5 to y = 2: its top edge lies inside row 0.
    for (bool antialias : {false, true}) {
        // The side edges start at y = 0.5, below the top line of row 0, so no edge crosses that
        // line and the top count is zero in both modes. What the row gets can then come only from
        // edge pieces inside it.
        std::unique_ptr<SR_Polygon> p(srtest::MakeRect(1.0f, 0.5f, 3.0f, 2.0f, kScanRed));
        ASSERT_TRUE(p->Prepare(4, 4, Options(antialias)));
        SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
        ASSERT_TRUE(p->GetScanLine(0, line));
        EXPECT_EQ(line.GetTopCount(), 0);
        SR_Sampling sampling(4, 0, false, true, nullptr);
        SR_MaskLine& masks = CoverageOf(*p, sampling, 0);
        // The touched range is checked before indexing because the aliased row may have left pixel
        // 1 untouched. With antialiasing the lower half of the pixel is covered: 8 sample rows of
        // 16 columns, 128 samples.
        int const area = masks.GetLeft() <= 1 && masks.GetRight() >= 1 ? masks[1].Area() : 0;
        EXPECT_EQ(area, antialias ? 128 : 0);
    }
}

TEST(SR_ScanConversion, coverage_adds_up_to_the_area_of_the_shape)
{
    struct Case
    {
        char const* name;
        std::vector<SR_Point> points;
        double area;
    };
    Case const cases[] = {
        {"triangle", {{1.3f, 1.1f}, {17.7f, 4.4f}, {6.2f, 15.9f}}, 0.0},
        {"thin sliver", {{0.5f, 0.5f}, {19.5f, 3.0f}, {19.5f, 3.4f}}, 0.0},
        {"square rotated", {{10, 1}, {19, 10}, {10, 19}, {1, 10}}, 162.0},
    };
    for (Case const& c : cases) {
        auto* polygon = new SR_Polygon(false, nullptr);
        double area = 0.0;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            SR_Point const& a = c.points[i];
            SR_Point const& b = c.points[(i + 1) % c.points.size()];
            // Shoelace sum, twice the signed area. For the rotated square the four terms are 81 +
            // 261 + 81 - 99 = 324, half of which is 162. The sign depends on the direction of the
            // points, hence the fabs in the comparison.
            area += double(a.x) * b.y - double(b.x) * a.y;
            polygon->Add(a);
        }
        polygon->CloseOutline();
        std::unique_ptr<SR_Polygon> owner(polygon);
        // The canvas of 20 by 20 holds every shape completely. Parts cut off at its border would
        // be missing from the coverage but not from the computed area.
        ASSERT_TRUE(polygon->Prepare(20, 20, Options(true)));
        // Each row may be off by up to a sample column at each edge.
        EXPECT_NEAR(TotalCoverage(*polygon, 20, 20), std::fabs(area) / 2.0, 20 * 2 / 16.0) << c.name;
    }
}

TEST(SR_ScanConversion, the_direction_of_an_outline_does_not_change_its_coverage)
{
    // Both polygons have the same three points, the second in reverse order, so each edge is
    // handed over once downwards and once upwards.
    std::unique_ptr<SR_Polygon> forwards(
        srtest::MakePolygon({{1.3f, 1.1f}, {17.7f, 4.4f}, {6.2f, 15.9f}}, kScanRed));
    std::unique_ptr<SR_Polygon> backwards(
        srtest::MakePolygon({{6.2f, 15.9f}, {17.7f, 4.4f}, {1.3f, 1.1f}}, kScanRed));
    ASSERT_TRUE(forwards->Prepare(20, 20, Options(true)));
    ASSERT_TRUE(backwards->Prepare(20, 20, Options(true)));
    SR_Sampling a(20, 0, false, true, nullptr), b(20, 0, false, true, nullptr);
    // The triangle reaches from y = 1.1 to y = 15.9, which is rows 1 to 15. Other rows are left
    // out because CoverageOf expects a scan line to exist.
    for (int row = 1; row < 16; ++row) {
        SR_MaskLine& ma = CoverageOf(*forwards, a, row);
        SR_MaskLine& mb = CoverageOf(*backwards, b, row);
        for (int x = 0; x < 20; ++x) {
            int const areaA = x >= ma.GetLeft() && x <= ma.GetRight() ? ma[x].Area() : 0;
            int const areaB = x >= mb.GetLeft() && x <= mb.GetRight() ? mb[x].Area() : 0;
            EXPECT_EQ(areaA, areaB) << row << "," << x;
        }
    }
}

TEST(SR_ScanConversion, a_hole_is_left_uncovered)
{
    //  +--------+
    //  |  +--+  |   an outer square 0..12 with a hole 4..8
    //  |  +--+  |
    //  +--------+
    SR_Polygon p(false, nullptr);
    // Points can be added to a new polygon without opening an outline first. The second outline
    // needs OpenOutline, or its points would not be kept apart from those of the first.
    for (SR_Point q : {SR_Point(0, 0), SR_Point(12, 0), SR_Point(12, 12), SR_Point(0, 12)})
        p.Add(q);
    p.CloseOutline();
    p.OpenOutline();
    for (SR_Point q : {SR_Point(4, 4), SR_Point(4, 8), SR_Point(8, 8), SR_Point(8, 4)})
        p.Add(q);
    p.CloseOutline();
    ASSERT_TRUE(p.Prepare(12, 12, Options(true)));
    // Every edge lies on a whole pixel, so each mask is either full or empty and the sum is exact:
    // 144 - 16 = 128. That allows a tolerance far below one sample.
    EXPECT_NEAR(TotalCoverage(p, 12, 12), 144.0 - 16.0, 1e-9);
}

TEST(SR_ScanConversion, short_edge_pieces_add_no_partial_segment)
{
    // A nearly vertical edge moves 0.005 pixel per row.
    std::unique_ptr<SR_Polygon> p(
        srtest::MakePolygon({{2.0f, 0.0f}, {2.02f, 4.0f}, {6.0f, 4.0f}, {6.0f, 0.0f}}, kScanRed));
    ASSERT_TRUE(p->Prepare(4, 8, Options(true)));
    SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
    // In row 2 the left edge runs only from x = 2.01 to 2.015, far less than a sample column of
    // 0.0625, and the right edge is vertical. The horizontal edges lie at y = 0 and y = 4, outside
    // the row, so no segment may be recorded.
    ASSERT_TRUE(p->GetScanLine(2, line));
    EXPECT_EQ(line.GetSegmentCount(), 0);
}

TEST(SR_ScanConversion, a_polyline_of_one_segment_gets_two_round_caps)
{
    // The argument is half the stroke's width: 2 on either side of the centre line gives the band
    // 4 pixels tall that the expected area below counts on.
    SR_PolyLine line(2.0f);
    line.Add({5.0f, 5.0f});
    line.Add({15.0f, 5.0f});
    ASSERT_TRUE(line.Prepare(20, 20, Options(true)));
    ASSERT_EQ(line.GetPieceCount(), 1);
    // Two steps of 60 degrees on each cap, plus the four corners.
    EXPECT_EQ(line.GetPieceOutline(0).size(), 8u);
    SR_Sampling sampling(20, 0, false, true, nullptr);
    double total = 0.0;
    for (int row = 0; row < 20; ++row) {
        sampling.Reset(row);
        // CalcCoverage adds the stroke's samples to a mask line given by the caller. It is reset
        // for every row, after the sampling, so that it starts empty and at the right row.
        SR_MaskLine& masks = sampling.GetSecondMaskLine();
        masks.Reset(row);
        line.CalcCoverage(masks, sampling);
        for (int x = masks.GetLeft(); x <= masks.GetRight(); ++x)
            total += masks[x].Area() / 256.0;
    }
    // A 10 x 4 band and two hexagonal half caps of radius 2.
    double const caps = 2.0 * 1.5 * std::sqrt(3.0) * 4.0 / 2.0;
    // A regular hexagon of radius r has the area 1.5 * sqrt(3) * r * r, and two half caps make up
    // one: about 10.4 for r = 2. The total is therefore close to 50.4, with 2 pixels allowed for
    // sample rounding.
    EXPECT_NEAR(total, 40.0 + caps, 2.0);
}

// Two equal points give a segment without a direction and so no piece. Prepare then returns false,
// which is why the tests over stroke tables check its result before they shade.
TEST(SR_ScanConversion, a_zero_length_segment_gives_no_coverage)
{
    SR_PolyLine line(1.0f);
    line.Add({5.0f, 5.0f});
    line.Add({5.0f, 5.0f});
    EXPECT_FALSE(line.Prepare(20, 20, Options(true)));
}

TEST(SR_ScanConversion, segments_far_outside_the_canvas_are_culled)
{
    SR_PolyLine line(1.0f);
    line.Add({-50.0f, -50.0f});
    line.Add({-40.0f, -45.0f});
    line.Add({5.0f, 5.0f});
    ASSERT_TRUE(line.Prepare(20, 20, Options(true)));
    // Only the segment ending at 5,5 can reach the canvas. Piece numbers therefore count the kept
    // pieces and need not match segment numbers or the point count less one.
    EXPECT_EQ(line.GetPieceCount(), 1);
}

using srtest::MaskAt;
using srtest::SameSamples;

TEST(SR_ScanConversion, a_polyline_covers_exactly_the_union_of_its_segments_drawn_as_separate_polygons)
{
    constexpr int kSize = 40;
    struct Case
    {
        char const* name;
        float halfWidth;
        std::vector<SR_Point> points;
        bool overlapping = true; // on the canvas, pieces cover samples twice
    };
    std::vector<SR_Point> circle;
    // Steps of 0.2618 radians are 15 degrees, so 24 of them close the circle, and the 25th point
    // lands about where the first one is.
    for (int k = 0; k <= 24; ++k)
        circle.emplace_back(20.0f + 12.0f * std::cos(0.2618f * k), 20.0f + 12.0f * std::sin(0.2618f * k));
    std::vector<Case> const cases = {
        {"sharp zigzag joins", 2.5f, {{5, 5}, {30, 8}, {6, 14}, {32, 20}}},
        {"crossing itself", 1.5f, {{5, 5}, {30, 30}, {30, 5}, {5, 30}}},
        {"doubling back over itself", 3.0f, {{5, 20}, {35, 20}, {10, 20.5f}}},
        {"partly off the canvas", 2.0f, {{-10, 10}, {20, -5}, {45, 30}, {15, 45}}, false},
        {"a hairline circle of short segments", 0.5f, circle, false},
    };
    for (bool const antialias : {true, false}) {
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (antialias ? ", antialiased" : ", aliased"));
            SR_PolyLine line(c.halfWidth);
            for (SR_Point const& p : c.points)
                line.Add(p);
            ASSERT_TRUE(line.Prepare(kSize, kSize, Options(antialias)));
            // The same pieces, one polygon each, as every segment was drawn
            // before; and all of them as one even-odd polygon, where pieces
            // overlapping each other would cancel.
            std::vector<std::unique_ptr<SR_Polygon>> pieces;
            SR_Polygon evenOdd(false, nullptr);
            for (int i = 0; i < line.GetPieceCount(); ++i) {
                auto piece = std::make_unique<SR_Polygon>(false, nullptr);
                evenOdd.OpenOutline();
                for (SR_Point const& p : line.GetPieceOutline(i)) {
                    piece->Add(p);
                    evenOdd.Add(p);
                }
                piece->CloseOutline();
                evenOdd.CloseOutline();
                // A piece that reaches no row is not kept. The count asserted below then demands
                // that the stroke itself has culled exactly the pieces that a polygon of the same
                // outline would find nothing to draw for.
                if (piece->Prepare(kSize, kSize, Options(antialias)))
                    pieces.push_back(std::move(piece));
            }
            ASSERT_EQ(int(pieces.size()), line.GetPieceCount());
            ASSERT_TRUE(evenOdd.Prepare(kSize, kSize, Options(antialias)));
            // Three samplings, because the three mask lines of a row are compared side by side and
            // each belongs to its own sampling.
            SR_Sampling one(kSize, 0, false, true, nullptr), separate(kSize, 0, false, true, nullptr),
                single(kSize, 0, false, true, nullptr);
            int covered = 0, differences = 0, cancelled = 0;
            for (int row = 0; row < kSize; ++row) {
                one.Reset(row);
                separate.Reset(row);
                single.Reset(row);
                SR_MaskLine& a = one.GetSecondMaskLine();
                SR_MaskLine& b = separate.GetSecondMaskLine();
                SR_MaskLine& e = single.GetSecondMaskLine();
                a.Reset(row);
                b.Reset(row);
                e.Reset(row);
                line.CalcCoverage(a, one);
                // The pieces are added to one mask line in turn, where a sample set twice stays
                // set. That union is the reference the stroke has to match sample for sample.
                for (auto const& piece : pieces)
                    if (piece->ContainsRow(row))
                        piece->Shade(b, &separate);
                evenOdd.Shade(e, &single);
                for (int x = 0; x < kSize; ++x) {
                    SR_SamplingMask const ma = MaskAt(a, x), mb = MaskAt(b, x), me = MaskAt(e, x);
                    covered += ma.Area();
                    if (!SameSamples(ma, mb))
                        ++differences;
                    // Counts pixels where the even-odd polygon lost samples to overlapping pieces,
                    // or otherwise differs from the union.
                    if (!SameSamples(ma, me))
                        ++cancelled;
                }
            }
            // Areas are counts of samples, so the bound stands for more than 20 full pixels.
            EXPECT_GT(covered, 256 * 20);
            EXPECT_EQ(differences, 0);
            // Guards the case rather than the code under test: if union and even-odd agreed, the
            // points would not bring out the overlap they were chosen for.
            if (c.overlapping) {
                EXPECT_GT(cancelled, 0) << "the pieces never overlap: the case shows nothing";
            }
        }
    }
}

namespace {

// Strokes whose pieces overlap, cross, coincide or are thinner than a
// pixel, with points on a grid of a quarter sample so that many edges and
// vertices fall exactly on sample columns and row lines.
struct SR_StrokeCase
{
    std::string name;
    float halfWidth;
    std::vector<SR_Point> points;
};

std::vector<SR_StrokeCase> SR_StrokeCases(int size)
{
    std::vector<SR_StrokeCase> cases = {
        {"the same segment drawn three times", 2.0f, {{5, 20}, {35, 20}, {5, 20}, {35, 20}}},
        {"coincident diagonal back and forth", 1.5f, {{4, 4}, {30, 30}, {4, 4}}},
        {"a star crossing itself", 2.5f, {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}, {20, 2}}},
        {"edges on pixel and sample lines", 2.0f, {{4, 10}, {36, 10}, {36, 30.5f}, {4.0625f, 30.5f}}},
        {"a hairline zigzag", 0.25f, {{2, 2}, {38, 3}, {2, 4}, {38, 5.0625f}, {2, 6.125f}}},
        {"a thin line at a shallow angle", 0.1f, {{0, 19.97f}, {40, 20.03f}}},
        {"tight turns of a wide stroke", 6.0f, {{10, 10}, {12, 30}, {14, 10}, {16, 30}}},
        {"a hairline inside one pixel row", 0.1f, {{2, 10.25f}, {38, 10.5f}, {20, 10.75f}}},
    };
    // More pieces than one word of a row's piece bits holds.
    SR_StrokeCase spiral{"a spiral of 149 segments", 0.75f, {}};
    // The radius grows from 0 to about 17.9 around the centre 20,20, so the centre line stays
    // between 2 and 38 on a canvas of 40. Each step turns by 0.35 radians, about 20 degrees, which
    // makes a little over eight turns.
    for (int k = 0; k < 150; ++k) {
        float const t = float(k) / 150.0f;
        spiral.points.emplace_back(20.0f + 18.0f * t * std::cos(0.35f * float(k)),
                                   20.0f + 18.0f * t * std::sin(0.35f * float(k)));
    }
    cases.push_back(std::move(spiral));
    // The seed is fixed, so the generator gives the same numbers on every run and a failing
    // scribble can be reproduced by its name. Adding a draw in the middle changes all the cases
    // after it.
    std::mt19937 random(82);
    // Gives multiples of 1/64 from -4 up to, but not including, range - 4. Called with size + 8 =
    // 48 it reaches from -4 to just under 44, so scribbles leave a canvas of 40 by up to four
    // pixels on each side.
    auto const coordinate = [&](int range) {
        return float(int(random() % std::uint32_t(range * 64))) / 64.0f - 4.0f;
    };
    for (int i = 0; i < 12; ++i) {
        // Half widths go from 0.2 to 5.075 in steps of an eighth, and the scribble gets 2 to 13
        // points.
        SR_StrokeCase c{"a random scribble " + std::to_string(i), 0.2f + float(random() % 40) / 8.0f, {}};
        int const points = 2 + int(random() % 12);
        for (int k = 0; k < points; ++k)
            c.points.emplace_back(coordinate(size + 8), coordinate(size + 8));
        cases.push_back(std::move(c));
    }
    return cases;
}

} // namespace

TEST(SR_ScanConversion, more_strokes_cover_exactly_what_their_pieces_cover_one_by_one)
{
    constexpr int kSize = 40;
    for (bool const antialias : {true, false}) {
        for (SR_StrokeCase const& c : SR_StrokeCases(kSize)) {
            SCOPED_TRACE(c.name + (antialias ? ", antialiased" : ", aliased"));
            SR_PolyLine line(c.halfWidth);
            for (SR_Point const& p : c.points)
                line.Add(p);
            // A stroke with nothing to draw is skipped, which may happen to a random scribble or
            // to a hairline that crosses no row line when aliased.
            if (!line.Prepare(kSize, kSize, Options(antialias)))
                continue;
            std::vector<std::unique_ptr<SR_Polygon>> pieces;
            for (int i = 0; i < line.GetPieceCount(); ++i) {
                auto piece = std::make_unique<SR_Polygon>(false, nullptr);
                for (SR_Point const& p : line.GetPieceOutline(i))
                    piece->Add(p);
                piece->CloseOutline();
                if (piece->Prepare(kSize, kSize, Options(antialias)))
                    pieces.push_back(std::move(piece));
            }
            // A line already touched (though empty) takes every piece through
            // the scratch line, not only the later ones.
            SR_Sampling one(kSize, 0, false, true, nullptr), separate(kSize, 0, false, true, nullptr),
                touched(kSize, 0, false, true, nullptr);
            int differences = 0;
            for (int row = 0; row < kSize; ++row) {
                one.Reset(row);
                separate.Reset(row);
                touched.Reset(row);
                SR_MaskLine& a = one.GetSecondMaskLine();
                SR_MaskLine& b = separate.GetSecondMaskLine();
                SR_MaskLine& t = touched.GetSecondMaskLine();
                a.Reset(row);
                b.Reset(row);
                t.Reset(row);
                // Marks the whole row as touched without setting a sample, so the result must not
                // change. It has to follow the reset, which would undo it.
                t.Touch(0, kSize - 1);
                line.CalcCoverage(a, one);
                line.CalcCoverage(t, touched);
                for (auto const& piece : pieces)
                    if (piece->ContainsRow(row))
                        piece->Shade(b, &separate);
                // The untouched line is compared with both the separate pieces and the touched
                // line; each differing pixel is reported by its place as well as counted.
                for (int x = 0; x < kSize; ++x)
                    if (!SameSamples(MaskAt(a, x), MaskAt(b, x)) ||
                        !SameSamples(MaskAt(a, x), MaskAt(t, x))) {
                        ++differences;
                        ADD_FAILURE() << "row " << row << " pixel " << x;
                    }
            }
            EXPECT_EQ(differences, 0);
        }
    }
}

namespace {

// Thresholded as aliased coverage always was: the masks of every piece of
// every stroke united, then half a pixel or more is full.
std::vector<bool> SR_ThresholdedPieces(std::vector<std::unique_ptr<SR_PolyLine>> const& lines, int size,
                                       int row)
{
    // Made for the wanted row straight away, so no reset of the sampling is needed; the mask line
    // still gets its own.
    SR_Sampling sampling(size, row, false, true, nullptr);
    SR_MaskLine& united = sampling.GetSecondMaskLine();
    united.Reset(row);
    for (auto const& line : lines)
        for (int i = 0; i < line->GetPieceCount(); ++i) {
            SR_Polygon piece(false, nullptr);
            for (SR_Point const& p : line->GetPieceOutline(i))
                piece.Add(p);
            piece.CloseOutline();
            // The order of the conditions matters: the rows of a piece are asked for only once
            // Prepare has succeeded.
            if (piece.Prepare(size, size, Options(false)) && piece.ContainsRow(row))
                piece.Shade(united, &sampling);
        }
    // Comes after all strokes are united, since thresholding each alone gives another result: two
    // strokes that cover 64 different samples of a pixel each reach 128 of 256 together and fill
    // it, while either one alone would leave it empty.
    united.Threshold(0.5f);
    std::vector<bool> full(static_cast<std::size_t>(size));
    for (int x = 0; x < size; ++x)
        full[static_cast<std::size_t>(x)] = MaskAt(united, x).IsFull();
    return full;
}

} // namespace

TEST(SR_ScanConversion, aliased_strokes_without_masks_are_what_thresholding_their_united_masks_gave)
{
    constexpr int kSize = 40;
    std::vector<SR_StrokeCase> const cases = SR_StrokeCases(kSize);
    // Several strokes of one colour together: spans of different strokes
    // sharing a pixel add up before the threshold. A stroke alone has its
    // ranges thresholded where they are stored.
    for (std::size_t const strokes : {1u, 3u}) {
        int fullOfAll = 0;
        // The 21 stroke cases split into 21 groups of one and 7 groups of three, so none is left
        // over. A change in the number of cases can leave out the last ones in the groups of
        // three.
        for (std::size_t group = 0; group + strokes <= cases.size(); group += strokes) {
            SCOPED_TRACE(std::to_string(strokes) + " strokes from " + cases[group].name);
            SR_PolyLineContainer container(kScanRed);
            std::vector<std::unique_ptr<SR_PolyLine>> reference;
            for (std::size_t i = group; i < group + strokes; ++i) {
                // The container is handed the raw pointer and the test does not delete it. The
                // reference works on a stroke of its own with the same points, whose piece
                // outlines can be read independently.
                auto* line = new SR_PolyLine(cases[i].halfWidth);
                auto copy = std::make_unique<SR_PolyLine>(cases[i].halfWidth);
                for (SR_Point const& p : cases[i].points) {
                    line->Add(p);
                    copy->Add(p);
                }
                container.Add(line);
                copy->Prepare(kSize, kSize, Options(false));
                reference.push_back(std::move(copy));
            }
            container.Prepare(kSize, kSize, Options(false));
            // Created with false as its fourth argument, unlike the samplings whose mask lines are
            // read. Here the painted pixels are examined through GetSubPixel instead.
            SR_Sampling sampling(kSize, 0, false, false, nullptr);
            int full = 0;
            for (int row = 0; row < kSize; ++row) {
                sampling.Reset(row);
                container.Shade(sampling);
                std::vector<bool> const expected = SR_ThresholdedPieces(reference, kSize, row);
                for (int x = 0; x < kSize; ++x) {
                    SR_SamplingMask const& painted = sampling.GetSubPixel(x).mask;
                    // Aliased painting may leave no partly covered pixel, whatever the reference
                    // says; the next check settles which of the two states it is.
                    EXPECT_TRUE(painted.IsFull() || painted.IsEmpty()) << "row " << row << " pixel " << x;
                    EXPECT_EQ(painted.IsFull(), expected[static_cast<std::size_t>(x)])
                        << "row " << row << " pixel " << x;
                    full += painted.IsFull() ? 1 : 0;
                }
            }
            // A single stroke may rightly fill nothing: the hairline between y = 10.15 and 10.85
            // crosses no row's top line. The least count is asked only of groups of three, and of
            // all groups together further down.
            if (strokes > 1)
                EXPECT_GT(full, 20);
            fullOfAll += full;
        }
        EXPECT_GT(fullOfAll, 200);
    }
}

TEST(SR_ScanConversion, aliased_polygons_without_masks_are_what_thresholding_their_masks_gave)
{
    constexpr int kSize = 40;
    std::mt19937 random(820);
    // 48 * 64 steps of 1/64 give values from -4 to just under 44, so shapes also stick out of the
    // canvas on every side.
    auto const coordinate = [&]() { return float(int(random() % (48u * 64u))) / 64.0f - 4.0f; };
    std::vector<std::vector<SR_Point>> shapes = {
        // Slivers narrower than a pixel, several to a pixel: a comb.
        {{2.1f, 2},
         {2.3f, 30},
         {2.5f, 2},
         {2.7f, 30},
         {2.9f, 2},
         {3.3f, 30},
         {3.6f, 2},
         {3.6f, 33},
         {2.1f, 33}},
        // Edges exactly on pixel boundaries and on half a pixel.
        {{4, 4}, {20, 4}, {20, 20.5f}, {4.5f, 20.5f}},
    };
    for (int i = 0; i < 10; ++i) {
        std::vector<SR_Point> shape;
        int const points = 3 + int(random() % 10);
        for (int k = 0; k < points; ++k)
            shape.emplace_back(coordinate(), coordinate());
        shapes.push_back(std::move(shape));
    }
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        SCOPED_TRACE("shape " + std::to_string(s));
        SR_Polygon* polygon = srtest::MakePolygon({}, kScanRed);
        for (SR_Point const& p : shapes[s])
            polygon->Add(p);
        polygon->CloseOutline();
        std::unique_ptr<SR_Polygon> owner(polygon);
        if (!polygon->Prepare(kSize, kSize, Options(false)))
            continue;
        // One sampling takes the directly painted row, the other the masks of the same row, which
        // are thresholded afterwards to give the expected pixels.
        SR_Sampling aliased(kSize, 0, false, false, nullptr), masks(kSize, 0, false, true, nullptr);
        for (int row = 0; row < kSize; ++row) {
            aliased.Reset(row);
            polygon->Shade(aliased);
            SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
            // Rows without a scan line have no masks to compare with and are passed over.
            if (!polygon->GetScanLine(row, line))
                continue;
            masks.Reset(row);
            SR_MaskLine& expected = line.Coverage(masks);
            expected.Threshold(0.5f);
            for (int x = 0; x < kSize; ++x)
                EXPECT_EQ(aliased.GetSubPixel(x).mask.IsFull(), MaskAt(expected, x).IsFull())
                    << "row " << row << " pixel " << x;
        }
    }
}

namespace {

// Pixels already opaque in a row, before, after, between and under the
// pieces of shallow and steep edges: a piece over nothing but them is left
// out, and a piece is walked only up to its last open pixel.
struct SR_OpaquePattern
{
    char const* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It is
    // asked once per pixel column and must depend on x alone, as painting and comparing both call
    // it.
    bool (*opaque)(int x);
};

std::vector<SR_OpaquePattern> SR_OpaquePatterns()
{
    // The first two are the extremes: nothing may be left out, or everything may. "two in three"
    // leaves pixels 1, 4, 7 and so on open, each alone between opaque neighbours, and "a block
    // inside" closes pixels 7 to 11 with open ones on both sides.
    return {
        {"none", [](int) { return false; }},
        {"all", [](int) { return true; }},
        {"left of 12", [](int x) { return x < 12; }},
        {"from 12 on", [](int x) { return x >= 12; }},
        {"every other", [](int x) { return x % 2 == 0; }},
        {"two in three", [](int x) { return x % 3 != 1; }},
        {"a block inside", [](int x) { return x >= 7 && x < 12; }},
    };
}

// Sampling s at row with the pattern's pixels painted opaque.
void SR_PaintPattern(SR_Sampling& s, int row, SR_OpaquePattern const& pattern)
{
    SR_SamplingMask full;
    full.SetFull();
    // The reset goes before the painting, so that the row holds the pattern's opaque pixels and
    // none left from the row before.
    s.Reset(row);
    for (int x = 0; x < s.GetWidth(); ++x)
        if (pattern.opaque(x))
            s.AddNoAlpha(x, full, kScanRed);
}

// The masks of the pattern's open pixels are those of a row with none
// opaque; returns how many of them are partial.
int SR_CompareOpen(SR_MaskLine const& masks, SR_MaskLine const& expected, SR_OpaquePattern const& pattern,
                   int row)
{
    int partial = 0;
    // Opaque pixels are not compared, because coverage under them may be left out or worked out
    // only in part.
    for (int x = 0; x < masks.GetWidth(); ++x) {
        if (pattern.opaque(x))
            continue;
        EXPECT_TRUE(SameSamples(MaskAt(masks, x), MaskAt(expected, x))) << "row " << row << " pixel " << x;
        // Counted from the expected masks, so the number tells how many real edge pixels the
        // pattern left open and cannot be lowered by an error in the masks under test.
        partial += MaskAt(expected, x).IsPartial() ? 1 : 0;
    }
    return partial;
}

} // namespace

TEST(SR_ScanConversion, edge_pieces_over_opaque_pixels_leave_every_other_pixel_as_it_was)
{
    constexpr int kSize = 24;
    std::vector<std::vector<SR_Point>> const shapes = {
        {{1.3f, 2.2f}, {22.7f, 9.9f}, {3.1f, 21.6f}},
        {{11.5f, 0.5f}, {12.25f, 23.5f}, {10.1f, 23.0f}},
        {{-3.0f, 4.4f}, {27.0f, 5.6f}, {27.0f, 7.1f}, {-3.0f, 19.3f}},
    };
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        SR_Polygon polygon(false, nullptr);
        for (SR_Point const& p : shapes[s])
            polygon.Add(p);
        polygon.CloseOutline();
        ASSERT_TRUE(polygon.Prepare(kSize, kSize, Options(true)));
        for (SR_OpaquePattern const& pattern : SR_OpaquePatterns()) {
            SCOPED_TRACE("shape " + std::to_string(s) + ", opaque pixels: " + pattern.name);
            // Two samplings, as the expected masks are still referred to when the painted row's
            // coverage is worked out.
            SR_Sampling open(kSize, 0, false, true, nullptr), painted(kSize, 0, false, true, nullptr);
            int compared = 0;
            for (int row = 0; row < kSize; ++row) {
                SR_ScanLine line(0, nullptr, 0, nullptr, 0, nullptr);
                if (!polygon.GetScanLine(row, line))
                    continue;
                open.Reset(row);
                SR_MaskLine const& expected = line.Coverage(open);
                SR_PaintPattern(painted, row, pattern);
                compared += SR_CompareOpen(line.Coverage(painted), expected, pattern, row);
            }
            // With every pixel opaque nothing is compared and the count stays 0, so the least
            // number cannot be asked of that pattern.
            if (std::string(pattern.name) != "all")
                EXPECT_GT(compared, 5);
        }
    }
}

TEST(SR_ScanConversion, stroke_pieces_over_opaque_pixels_leave_every_other_pixel_as_it_was)
{
    constexpr int kSize = 40;
    for (SR_StrokeCase const& c : SR_StrokeCases(kSize)) {
        SR_PolyLine line(c.halfWidth);
        for (SR_Point const& p : c.points)
            line.Add(p);
        if (!line.Prepare(kSize, kSize, Options(true)))
            continue;
        // Summed over all patterns of a stroke, unlike the polygon test, which asks for a least
        // count per pattern. The pattern "all" adds nothing to it.
        int compared = 0;
        for (SR_OpaquePattern const& pattern : SR_OpaquePatterns()) {
            SCOPED_TRACE(c.name + ", opaque pixels: " + pattern.name);
            SR_Sampling open(kSize, 0, false, true, nullptr), painted(kSize, 0, false, true, nullptr);
            for (int row = 0; row < kSize; ++row) {
                open.Reset(row);
                SR_MaskLine& expected = open.GetSecondMaskLine();
                expected.Reset(row);
                line.CalcCoverage(expected, open);
                SR_PaintPattern(painted, row, pattern);
                // The target line is reset after the pattern is painted, so it starts empty and
                // the opaque pixels are known to the sampling alone.
                SR_MaskLine& masks = painted.GetSecondMaskLine();
                masks.Reset(row);
                line.CalcCoverage(masks, painted);
                compared += SR_CompareOpen(masks, expected, pattern, row);
            }
        }
        EXPECT_GT(compared, 5) << c.name;
    }
}

// The lean walk of aliased edges, which spans-only fills and outlines take,
// against the general walk of an edge without edge pieces: the same rows
// and the same crossings, for edges of every kind and those reaching past
// the rows at either end; and its floor against std::floor.
TEST(SR_ScanConversion, the_aliased_edge_walk_crosses_the_rows_the_general_walk_crosses)
{
    struct EdgeCase
    {
        char const* name;
        SR_Point p0, p1;
    };
    EdgeCase const cases[] = {
        {"sloped downwards", {1.3f, 0.2f}, {9.7f, 7.9f}},
        {"sloped upwards", {9.7f, 7.9f}, {1.3f, 0.2f}},
        {"steep", {4.01f, -0.7f}, {4.2f, 11.6f}},
        {"shallow", {-3.0f, 2.4f}, {30.0f, 2.6f}},
        {"vertical", {5.5f, 1.25f}, {5.5f, 6.5f}},
        {"horizontal", {1.0f, 3.5f}, {8.0f, 3.5f}},
        {"a point", {2.0f, 2.0f}, {2.0f, 2.0f}},
        {"ending on a row line", {0.0f, 0.5f}, {6.0f, 4.5f}},
        {"above the rows", {1.0f, -9.0f}, {3.0f, -0.6f}},
        {"below the rows", {1.0f, 10.5f}, {3.0f, 14.0f}},
        {"through every row", {7.0f, -5.0f}, {-2.0f, 20.0f}},
    };
    // Rows 0 to 9 exist; several of the edges start above them or end below them to test the
    // clipping at both ends.
    int const end = 10;
    SR_Options aliased;
    aliased.antialiasEdges = false;
    for (EdgeCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, float>> general;
        std::vector<SR_PartialSegmentInfo> infos;
        SR_ScanEdge(
            c.p0, c.p1, end, 40, aliased, infos, [&](int row, float x) { general.emplace_back(row, x); },
            [](int, float, float, int) { ADD_FAILURE() << "no edge pieces without antialiasing"; });
        std::vector<std::pair<int, float>> lean;
        SR_AliasedEdgeRows edge;
        // Set returns false when the edge crosses no row, and the list then stays empty. Otherwise
        // firstTop to last, both included, are the rows crossed: the vertical edge from y = 1.25
        // to 6.5 gives rows 2 to 6, each at x = 5.5.
        if (edge.Set(c.p0, c.p1, end))
            for (int r = edge.firstTop; r <= edge.last; ++r)
                lean.emplace_back(r, edge.TopAt(r));
        // Compares the x values exactly, with no tolerance, and also the order: an edge pointing
        // upwards has to list its rows from the top down in both walks.
        EXPECT_EQ(lean, general);
    }
    // Negative fractions tell a floor from a plain cast: -3.5 must give -4 and -0.25 must give -1,
    // while -3 stays -3. All the values fit an int, so the cast used for the expected result is
    // well defined.
    for (float const v : {-3.5f, -3.0f, -0.25f, -0.0f, 0.0f, 0.75f, 2.0f, 1e6f + 0.5f, -2147483.5f})
        EXPECT_EQ(SR_FloorToInt(v), static_cast<int>(std::floor(v))) << v;
}
