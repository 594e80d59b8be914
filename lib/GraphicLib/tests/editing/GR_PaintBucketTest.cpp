/*
 * Tests the paint bucket: a click point goes in, and a filled contour or null comes out. Most
 * cases draw strokes into one or two layers, paint through GR_Paint, then probe points against the
 * contour and check which layers and strokes the drawing is left with. Cases that expect null
 * compare a picture of the drawing taken before with one taken after. Further cases call single
 * steps directly, such as the gap test, the area threshold for pockets and the choice of a first
 * inside point. The access works on one current drawing, so loops that use local drawings switch
 * it for each round and detach it at the end.
 */
#include "DirectionPointSort.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Paint.h"
#include "PaintBucketTestUtil.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vectortest;
using namespace painttest;

namespace {

class PaintBucket : public testing::Test
{
protected:
    PaintBucket() { m_access.SetCurrentDrawing(&m_drawing); }
    ~PaintBucket() override { m_access.SetCurrentDrawing(nullptr); }

    // An epsilon of 0 turns gap closing off, and a null layer asks for a separate fill layer at
    // the bottom. The last constructor argument, 100, is the fixed part of the area a pocket needs
    // to count as a region. The contour returned is used after the local GR_Paint has gone.
    GR_Contour* PaintAt(GR_Point2d const& p, GR_Layer* layer, double epsilon = 0.0, bool thickness = false)
    {
        GR_Paint paint(m_access, thickness, epsilon, 100.0);
        return paint.Paint(p, layer);
    }

    // A null contour contains nothing, so a failed fill shows up as a failed expectation and not
    // as a crash.
    static bool Contains(GR_Contour const* contour, GR_Point2d const& p)
    {
        return contour && contour->IsContaining(p, GR_Constants::NonZero);
    }

    static int CountLayersOfType(GR_VectorDrawingObj const& drawing, GR_Layer::LayerType type)
    {
        int count = 0;
        for (GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode())
            count += node->GetLayer()->GetLayerType() == type ? 1 : 0;
        return count;
    }

    GR_VectorDrawingObj m_drawing;
    GR_DrawingAccess m_access;
};

} // namespace

TEST_F(PaintBucket, a_click_inside_a_closed_square_fills_it_in_its_own_layer)
{
    GR_Layer& layer = AddLayer(m_drawing);
    Draw(m_access, layer, {Square(0, 0, 10)});

    GR_Contour* contour = PaintAt({5, 5}, &layer);

    ASSERT_NE(contour, nullptr);
    EXPECT_TRUE(Contains(contour, {5, 5}));
    EXPECT_EQ(contour->GetInsideColor()->GetColorID(), CM_ColorId_t(-1));
    EXPECT_EQ(m_drawing.GetLayerCount(), 1u);
    EXPECT_EQ(m_drawing.GetBottomLayer(), &layer);
    // Painting in the strokes' own layer keeps the lines visible. A separate fill layer gets
    // boundaries of type NoLine instead, as the next test shows.
    for (GR_VectorStroke* stroke : layer.GetStrokes())
        EXPECT_EQ(stroke->GetLineStyle().GetLineType(), GR_LineStyle::DeviceWidthLine);
}

TEST_F(PaintBucket, painting_on_no_layer_makes_a_fill_layer_under_all_with_hidden_boundaries)
{
    GR_Layer& layer = AddLayer(m_drawing);
    Draw(m_access, layer, {Square(0, 0, 10)});

    GR_Contour* contour = PaintAt({5, 5}, nullptr);

    ASSERT_NE(contour, nullptr);
    ASSERT_EQ(m_drawing.GetLayerCount(), 2u);
    GR_Layer* fill = m_drawing.GetBottomLayer();
    EXPECT_EQ(fill->GetLayerType(), GR_Layer::PaintFill);
    EXPECT_EQ(m_drawing.GetTopLayer(), &layer);
    EXPECT_TRUE(Contains(fill->FindContainingContour({5, 5}), {5, 5}));
    for (GR_VectorStroke* stroke : fill->GetStrokes())
        EXPECT_EQ(stroke->GetLineStyle().GetLineType(), GR_LineStyle::NoLine);
}

TEST_F(PaintBucket, a_failed_fill_leaves_the_drawing_as_it_was)
{
    struct Case
    {
        char const* what;
        std::vector<GR_BezierPath2d> paths;
        GR_Point2d click;
        double epsilon;
    };
    // The click in the scribble lies in a V that is open at the top from (4, 6) to (12, 6), 8 wide
    // and so far beyond the gap distance of 1. The last case has a gap of 0.5, which a distance of
    // 1 would close, but an epsilon of 0 closes none.
    Case const cases[] = {
        {"outside every loop", {Square(0, 0, 10)}, {20, 5}, 0.0},
        {"an open scribble", {Polyline({{0, 0}, {4, 6}, {8, 0}, {12, 6}, {16, 0}})}, {8, 3}, 1.0},
        {"a gap wider than the distance", SquareWithGap(0, 0, 10, 1.125), {5, 5}, 1.0},
        {"a gap and no gap closing", SquareWithGap(0, 0, 10, 0.5), {5, 5}, 0.0},
    };
    for (Case const& c : cases) {
        GR_VectorDrawingObj drawing;
        m_access.SetCurrentDrawing(&drawing);
        GR_Layer& layer = AddLayer(drawing);
        Draw(m_access, layer, c.paths);
        Content const before = Picture(drawing);

        EXPECT_EQ(PaintAt(c.click, &layer, c.epsilon), nullptr) << c.what;
        EXPECT_EQ(Picture(drawing), before) << c.what;
        m_access.SetCurrentDrawing(nullptr);
    }
}

//   +--------+
//   |        |
//   '        |   the left side has a gap of the given width at half height
//   .   x    |
//   |        |
//   +--------+
TEST_F(PaintBucket, a_gap_up_to_the_distance_is_closed_for_the_fill_only)
{
    for (double const gap : {0.5, 0.875}) {
        GR_VectorDrawingObj drawing;
        m_access.SetCurrentDrawing(&drawing);
        GR_Layer& layer = AddLayer(drawing);
        Draw(m_access, layer, SquareWithGap(0, 0, 10, gap));

        GR_Contour* contour = PaintAt({5, 5}, &layer, 1.0);

        ASSERT_NE(contour, nullptr) << gap;
        EXPECT_TRUE(Contains(contour, {5, 5})) << gap;
        EXPECT_FALSE(Contains(contour, {20, 5})) << gap;
        // Closing a gap may use helper layers of this type while the fill is worked out. None may
        // be left behind, and the drawing keeps its single layer.
        EXPECT_EQ(CountLayersOfType(drawing, GR_Layer::GapClosing), 0) << gap;
        EXPECT_EQ(drawing.GetLayerCount(), 1u) << gap;
        m_access.SetCurrentDrawing(nullptr);
    }
}

//   +--------------+
//   |      +-----' |   a cup fixed to the right side, its upper lip short of it
//   |  x   |       |
//   |      +-------+
//   +--------------+
TEST_F(PaintBucket, a_pocket_behind_a_closed_gap_joins_the_region_unless_it_counts)
{
    // A cup fixed to the right side of a square, its upper lip half a unit
    // short of the side. The pocket inside the cup counts as a region from
    // 2 * 1 + 0.5^2 + 100 on: 8 x 10 does not, 14 x 16 does.
    struct Case
    {
        double left, bottom, top;
        bool pocketJoins;
    };
    // The threshold comes to 102.25. The first cup is 8 x 10 = 80, below it, so the pocket is
    // filled along with the region. The second is 14 x 16 = 224, so it stays a region of its own.
    // The probe at left + 2 lies inside the cup in both cases, at x = 14 and x = 8.
    Case const cases[] = {{12, 5, 15, true}, {6, 2, 18, false}};
    for (Case const& c : cases) {
        GR_VectorDrawingObj drawing;
        m_access.SetCurrentDrawing(&drawing);
        GR_Layer& layer = AddLayer(drawing);
        Draw(m_access, layer,
             {Square(0, 0, 20),
              Polyline({{20, c.bottom}, {c.left, c.bottom}, {c.left, c.top}, {19.5, c.top}})});

        GR_Contour* contour = PaintAt({3, 10}, &layer, 1.0);

        ASSERT_NE(contour, nullptr) << c.left;
        EXPECT_TRUE(Contains(contour, {3, 10}));
        EXPECT_EQ(Contains(contour, {c.left + 2, 10}), c.pocketJoins) << c.left;
        EXPECT_EQ(CountLayersOfType(drawing, GR_Layer::GapClosing), 0);
        m_access.SetCurrentDrawing(nullptr);
    }
}

TEST_F(PaintBucket, thick_lines_widen_the_gap_distance)
{
    // Each side of a gap of 2.5 is a line 1 thick: 1 + 1 + 1 reaches across.
    for (bool const useThickness : {false, true}) {
        GR_VectorDrawingObj drawing;
        m_access.SetCurrentDrawing(&drawing);
        GR_Layer& layer = AddLayer(drawing);
        Draw(m_access, layer, SquareWithGap(0, 0, 10, 2.5), Line(GR_LineStyle::ThickLine, 1.0f));

        GR_Contour* contour = PaintAt({5, 5}, &layer, 1.0, useThickness);

        EXPECT_EQ(contour != nullptr, useThickness);
        m_access.SetCurrentDrawing(nullptr);
    }
}

TEST_F(PaintBucket, nested_squares_give_a_ring_with_a_hole_or_the_inner_square)
{
    // The ray from (2, 10) meets the inner square first; from (2, 2) it
    // misses it, so the island is found by the axis path.
    for (GR_Point2d const click : {GR_Point2d(2, 10), GR_Point2d(2, 2)}) {
        GR_VectorDrawingObj drawing;
        m_access.SetCurrentDrawing(&drawing);
        GR_Layer& layer = AddLayer(drawing);
        Draw(m_access, layer, {Square(0, 0, 20), Square(5, 5, 10)});

        GR_Contour* ring = PaintAt(click, nullptr);

        ASSERT_NE(ring, nullptr) << click.x << "," << click.y;
        EXPECT_TRUE(Contains(ring, click));
        EXPECT_EQ(ring->GetChildren().size(), 1u) << click.x << "," << click.y;
        m_access.SetCurrentDrawing(nullptr);
    }

    // The loop above ends with no current drawing, so the access has to be attached again before
    // anything is drawn.
    m_access.SetCurrentDrawing(&m_drawing);
    GR_Layer& layer = AddLayer(m_drawing);
    Draw(m_access, layer, {Square(0, 0, 20), Square(5, 5, 10)});
    GR_Contour* inner = PaintAt({10, 10}, &layer);
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(Contains(inner, {10, 10}));
    EXPECT_FALSE(Contains(inner, {2, 2}));
    EXPECT_TRUE(inner->GetChildren().empty());
}

//        |          the vertical stroke lies in the layer above the square
//   +----+----+
//   | x  |    |
//   +----+----+
//        |
TEST_F(PaintBucket, a_stroke_of_a_higher_layer_cuts_the_region_and_a_lower_one_does_not)
{
    GR_Layer& square = AddLayer(m_drawing);
    Draw(m_access, square, {Square(0, 0, 20)});
    GR_Layer& cut = AddLayer(m_drawing);
    Draw(m_access, cut, {Polyline({{10, -5}, {10, 25}})});

    // The cut at x = 10 splits the square into two halves. The click at x = 5 fills the left one,
    // and x = 15 has to stay outside.
    GR_Contour* left = PaintAt({5, 5}, &square);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(Contains(left, {5, 5}));
    EXPECT_FALSE(Contains(left, {15, 5}));
    EXPECT_EQ(m_drawing.GetLayerCount(), 2u);

    // Painting on the upper layer: the square below it bounds nothing.
    EXPECT_EQ(PaintAt({5, 5}, &cut), nullptr);
}

// The copies a fill makes of its outline strokes, and so the fill layer it
// leaves, follow the order the strokes were made in, not where the heap put
// them: two drawings made alike, one with its strokes at rising and one at
// falling addresses, are painted into the same drawing.
TEST(PaintBucketOrder, a_fill_leaves_the_same_strokes_wherever_the_heap_put_its_outline)
{
    auto paintedSquares = [](bool falling) {
        GR_VectorDrawingObj drawing;
        GR_DrawingAccess access;
        access.SetCurrentDrawing(&drawing);
        GR_Layer& square = AddLayer(drawing);
        GR_Layer& above = AddLayer(drawing);
        // Four sides and an island, a line across the corner above.
        std::vector<std::pair<GR_Layer*, GR_BezierPath2d>> const strokes = {
            {&square, Polyline({{0, 0}, {30, 0}})},
            {&square, Polyline({{30, 0}, {30, 30}})},
            {&square, Polyline({{30, 30}, {0, 30}})},
            {&square, Polyline({{0, 30}, {0, 0}})},
            {&square, Square(4, 4, 5)},
            {&above, Polyline({{20, -5}, {35, 10}})}};
        // All blocks are allocated before any stroke is built, then sorted, so the strokes are
        // made in the same order in both runs while their addresses rise or fall. std::less and
        // std::greater give a total order on pointers to unrelated blocks, which the built-in
        // comparison does not promise.
        std::vector<void*> places;
        for (std::size_t i = 0; i < strokes.size(); ++i)
            places.push_back(::operator new(sizeof(GR_VectorStroke)));
        if (falling)
            std::sort(places.begin(), places.end(), std::greater<void*>());
        else
            std::sort(places.begin(), places.end(), std::less<void*>());
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            auto* stroke = new (places[i]) GR_VectorStroke(Data(strokes[i].second), strokes[i].first);
            stroke->SetLineStyle(Line());
            EXPECT_TRUE(strokes[i].first->Insert(stroke));
        }
        {
            GR_Paint paint(access, false, 0.0, 100.0);
            EXPECT_NE(paint.Paint({12, 12}, nullptr), nullptr);
        }
        // The fill layer's strokes in layer order, then where each contour starts.
        GR_Layer& fill = *drawing.GetBottomLayer();
        EXPECT_EQ(fill.GetLayerType(), GR_Layer::PaintFill);
        // The drawing ends with the lambda and its addresses differ from run to run, so the result
        // is kept as plain numbers that can be compared by value.
        std::vector<std::vector<float>> listed;
        std::vector<GR_VectorStroke const*> order;
        for (GR_VectorStroke* stroke : fill.GetStrokes()) {
            order.push_back(stroke);
            listed.emplace_back();
            for (GR_BezierPath2d::Point const& p : stroke->GetPath().GetPoints())
                listed.back().insert(listed.back().end(), {p.x, p.y});
        }
        // A contour's start is written as the position of its stroke in the fill layer plus the
        // extremity. A pointer would differ between the runs even for equal drawings.
        for (auto it = fill.GetContourBegin(); it != fill.GetContourEnd(); ++it) {
            GR_StrokeAccess const& start = (*it)->GetStart();
            auto const at = std::find(order.begin(), order.end(), start.GetStroke()) - order.begin();
            listed.push_back({static_cast<float>(at), static_cast<float>(start.GetExtremity())});
        }
        access.SetCurrentDrawing(nullptr);
        return listed;
    };
    EXPECT_EQ(paintedSquares(true), paintedSquares(false));
}

TEST_F(PaintBucket, strokes_of_layers_under_the_paint_layer_are_ignored)
{
    GR_Layer& below = AddLayer(m_drawing);
    Draw(m_access, below, {Polyline({{10, -5}, {10, 25}})});
    GR_Layer& square = AddLayer(m_drawing);
    Draw(m_access, square, {Square(0, 0, 20)});

    GR_Contour* whole = PaintAt({5, 5}, &square);

    // The line at x = 10 would split the square if it counted, as it does from a layer above. Here
    // one contour holds points on both sides of it.
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(Contains(whole, {5, 5}));
    EXPECT_TRUE(Contains(whole, {15, 5}));
}

TEST_F(PaintBucket, the_paint_point_is_used_on_the_half_grid_of_gap_ends)
{
    GR_Layer& layer = AddLayer(m_drawing);
    Draw(m_access, layer, {Square(0, 0, 10)});
    GR_Paint paint(m_access, false, 0.0, 100.0);

    // The x of 5.0001 is rounded to exactly 5, which is why the point can be compared without a
    // tolerance. Point and gap layers are read from the same object after Paint() has returned.
    paint.Paint({5.0001, 5}, &layer);

    EXPECT_EQ(paint.GetPoint(), GR_Point2d(5, 5));
    EXPECT_TRUE(paint.GetGapLayers().empty());
}

TEST_F(PaintBucket, a_result_layer_without_a_contour_around_the_point_is_taken_away)
{
    GR_Layer& layer = AddLayer(m_drawing);
    Draw(m_access, layer, {Square(5, 5, 10), Polyline({{20, 0}, {30, 0}})});
    Content const before = Picture(m_drawing);
    GR_Paint paint(m_access, false, 0.0, 100.0);
    // The paint point stays at the origin, outside everything the outline names.
    std::vector<GR_Paint::PaintOutline> outlines(1);
    for (GR_VectorStroke* stroke : layer.GetStrokes())
        outlines[0].m_strokes.insert(stroke);

    // Called without Paint() before it, so no click has moved the paint point from the origin. The
    // square spans 5 to 15 and the other stroke is a loose line, so no contour can surround (0,
    // 0), and the layer made for the result has to go again.
    EXPECT_EQ(paint.CreatePaintContour(outlines), nullptr);
    EXPECT_EQ(Picture(m_drawing), before);
}

//            .          the polyline lies in the layer above the square; the
//   +-------x---+       click is on its corner
//   |     .     |.
//   |   .       |
//   +--.--------+
//    .
TEST_F(PaintBucket, a_fill_ending_without_a_contour_leaves_the_strokes_of_every_layer_uncut)
{
    // Copies of the outline strokes share their paths with their sources:
    // cutting the copies at their crossings would cut the sources as well.
    GR_Layer& square = AddLayer(m_drawing);
    Draw(m_access, square, {Square(13, 21, 9)});
    GR_Layer& above = AddLayer(m_drawing);
    // The polyline crosses the right side of the square near (22, 26.2) and the bottom side near
    // (14.4, 21). Cutting at those crossings would turn the two strokes into several, which the
    // stroke counts at the end would show.
    Draw(m_access, above, {Polyline({{32, 22}, {20, 27}, {4, 10}})});
    Content const before = Picture(m_drawing);

    EXPECT_EQ(PaintAt({20, 27}, &square, 1.0, true), nullptr);
    EXPECT_EQ(Picture(m_drawing), before);
    EXPECT_EQ(square.GetStrokeCount(), 1u);
    EXPECT_EQ(above.GetStrokeCount(), 1u);
}

TEST_F(PaintBucket, a_walk_longer_than_the_step_cap_gives_up)
{
    // A square spiral of short strokes: walking round its wall takes two steps a
    // stroke, far more than the cap allows.
    GR_Layer& layer = AddLayer(m_drawing);
    GR_Point2d p(0, 0);
    int const turns = 60;
    int strokes = 0;
    for (int leg = 1; leg <= 4 * turns; ++leg) {
        // Integer division makes the lengths grow in pairs: 2, 2, 4, 4, 6, 6 and so on. With
        // strokes 8 long, neighbouring turns lie 16 apart, and the click at (4, 4) falls in the
        // corridor between them.
        int const length = 2 * ((leg + 1) / 2);
        GR_Vector2d const dir = leg % 4 == 1   ? GR_Vector2d(8, 0)
                                : leg % 4 == 2 ? GR_Vector2d(0, 8)
                                : leg % 4 == 3 ? GR_Vector2d(-8, 0)
                                               : GR_Vector2d(0, -8);
        for (int i = 0; i < length; ++i, ++strokes) {
            GR_Point2d const q = p + dir;
            AddStroke(layer, Polyline({p, q}));
            p = q;
        }
    }
    // Guards the premise of the test: 240 legs give 29040 strokes and so 58080 steps. If the cap
    // were raised above that, the test would stop here and not pass for another reason.
    ASSERT_GT(2 * strokes, GR_Paint::MaxWalkIterations);
    Content const before = Picture(m_drawing);

    EXPECT_EQ(PaintAt({4, 4}, &layer), nullptr);
    EXPECT_EQ(Picture(m_drawing), before);
}

namespace {

GR_Segment2d::Intersection CrossingAt(double x, double y)
{
    GR_Segment2d::Intersection record;
    record.otherSide.point = GR_Point2d(x, y);
    return record;
}

} // namespace

TEST(DirectionPointSort, the_first_inside_point_needs_two_distinct_crossings)
{
    using Records = std::vector<GR_Segment2d::Intersection>;
    EXPECT_FALSE(DirectionPointSort<false>::GetFirstInsidePoint(Records{}));
    EXPECT_FALSE(DirectionPointSort<false>::GetFirstInsidePoint(Records{CrossingAt(1, 1)}));
    EXPECT_FALSE(DirectionPointSort<true>::GetFirstInsidePoint(Records{CrossingAt(1, 1), CrossingAt(1, 1)}));

    // With false the points are ordered by x: (0, 2) twice, then (2, 6), then (4, 0). The
    // duplicate is skipped, and the middle of (0, 2) and (2, 6) is (1, 4). With true they are
    // ordered by y: (4, 0) comes before (0, 2), and the middle is (2, 1).
    Records const crossings{CrossingAt(4, 0), CrossingAt(0, 2), CrossingAt(0, 2), CrossingAt(2, 6)};
    EXPECT_EQ(DirectionPointSort<false>::GetFirstInsidePoint(crossings), GR_Point2d(1, 4));
    EXPECT_EQ(DirectionPointSort<true>::GetFirstInsidePoint(crossings), GR_Point2d(2, 1));
}

namespace {

// A gap test over hand-made paths: the walked stroke runs along y = 0 from
// x = 0 to 10, the candidate along y = 3.
class GapTest : public testing::Test
{
protected:
    // A gap distance of 4 leaves room for the gap of 3 between the two paths below.
    GapTest() : m_paint(m_access, false, 4.0, 100.0) {}

    static GR_Segment2d::Intersection Gap(GR_Point2d const& nearPoint, GR_Point2d const& farPoint)
    {
        GR_Segment2d::Intersection g;
        g.thisSide.point = nearPoint;
        g.otherSide.point = farPoint;
        g.gapVector = farPoint - nearPoint;
        GR_Vector2d const d = g.gapVector;
        // Holds the squared length: a gap from (5, 0) to (5, 3) is stored as 9.
        g.gap = d.x * d.x + d.y * d.y;
        return g;
    }

    GR_DrawingAccess m_access;
    GR_Paint m_paint;
    // Keyed by the address of a path, so a path entered here has to outlive the gap test that
    // reads it.
    GR_Paint::WalkedRanges m_walked;
    GR_BezierPath2d m_leadIn;
    GR_BezierPath2d m_from = Polyline({{0, 0}, {10, 0}});
    GR_BezierPath2d m_to = Polyline({{0, 3}, {10, 3}});
};

} // namespace

TEST_F(GapTest, a_plain_gap_is_accepted_with_its_vector_to_the_far_point)
{
    GR_Paint::PaintGapTest const test(m_paint, m_walked, &m_leadIn, &m_from, &m_to);
    GR_Segment2d::Intersection g = Gap({5, 0}, {5, 3});

    // IsValid() also writes to the record it accepts: the far point is moved to the grid, so y may
    // end up to 1/1024 above 3, and the gap vector is set to match. The near point has y = 0, so
    // vector and far point share the same y.
    ASSERT_TRUE(test.IsValid(g));
    EXPECT_EQ(g.otherSide.point.x, 5.0);
    EXPECT_NEAR(g.otherSide.point.y, 3.0, 1.0 / 1024);
    EXPECT_GE(g.otherSide.point.y, 3.0); // on the grid away from the near point
    EXPECT_EQ(g.gapVector.y, g.otherSide.point.y);

    // A record with no gap filled in is accepted as well.
    GR_Segment2d::Intersection crossing;
    EXPECT_TRUE(test.IsValid(crossing));
}

TEST_F(GapTest, a_gap_crossing_the_walked_stroke_again_is_rejected)
{
    // The segment from (5, 0) to (5, 3) starts on the hook's first side and crosses it again at
    // (5, 1). Between two different paths the walked one may be met once, at the near end, so two
    // meetings reject the gap.
    GR_BezierPath2d const hook = Polyline({{0, 0}, {10, 0}, {10, 1}, {-1, 1}});
    GR_Paint::PaintGapTest const test(m_paint, m_walked, &m_leadIn, &hook, &m_to);
    GR_Segment2d::Intersection g = Gap({5, 0}, {5, 3});

    EXPECT_FALSE(test.IsValid(g));
    EXPECT_EQ(test.GetIntersections(GR_BezierPath2d(Polyline({{5, 0}, {5, 3}})), hook), 2);
}

TEST_F(GapTest, a_gap_between_two_parts_of_one_stroke_meets_it_twice)
{
    // The same path is passed as start and target, so meeting it at (0, 0) and again at (0, 3) is
    // just the two ends of the gap. The two meetings that reject the hook are allowed here.
    GR_BezierPath2d const u = Polyline({{0, 3}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
    GR_Paint::PaintGapTest const test(m_paint, m_walked, &m_leadIn, &u, &u);
    GR_Segment2d::Intersection g = Gap({0, 0}, {0, 3});

    EXPECT_TRUE(test.IsValid(g));
}

TEST_F(GapTest, walked_boundary_on_the_way_rejects_the_gap_or_becomes_its_far_end)
{
    // A walked path across the gap segment, walked one way or the other.
    GR_BezierPath2d const walked = Polyline({{0, 1.5}, {10, 1.5}});
    struct Case
    {
        std::pair<double, double> range;
        bool accepted;
    };
    // The order of the pair tells the direction of the walk. Walked from 0 to 1, the path blocks
    // the gap. Walked from 1 to 0, it is accepted as the target, and the far end moves from y = 3
    // to y = 1.5.
    Case const cases[] = {{{0.0, 1.0}, false}, {{1.0, 0.0}, true}};
    for (Case const& c : cases) {
        m_walked.clear();
        m_walked[&walked].push_back(c.range);
        GR_Paint::PaintGapTest const test(m_paint, m_walked, &m_leadIn, &m_from, &m_to);
        GR_Segment2d::Intersection g = Gap({5, 0}, {5, 3});

        ASSERT_EQ(test.IsValid(g), c.accepted) << c.range.first;
        if (c.accepted) {
            EXPECT_NEAR(g.otherSide.point.y, 1.5, 1.0 / 1024);
        }
    }
}

namespace {

// An outline drawn clockwise: the pocket's computed area is positive.
GR_Paint::PaintOutline ClockwiseOutline(double width, double height)
{
    GR_Paint::PaintOutline outline;
    outline.m_outline = Polyline({{0, 0}, {0, height}, {width, height}, {width, 0}, {0, 0}});
    return outline;
}

} // namespace

TEST_F(GapTest, a_pocket_counts_when_large_and_wide_enough)
{
    // Threshold with a gap distance of 4 and a crossing of 1: 2 * 16 + 1 + 100.
    struct Case
    {
        GR_Paint::PaintOutline outline;
        bool useful;
        char const* what;
    };
    GR_Paint::PaintOutline counterClockwise;
    counterClockwise.m_outline = Square(0, 0, 2);
    // The threshold is 133. 20 x 20 = 400 passes and 10 x 10 = 100 does not. 200 x 3 = 600 is
    // large enough but fails on width, since 3 is less than twice the gap distance, 8. The
    // counter-clockwise square covers just 4 and still counts, so the limits do not apply to that
    // winding.
    Case const cases[] = {
        {ClockwiseOutline(20, 20), true, "large"},
        {ClockwiseOutline(10, 10), false, "below the area threshold"},
        {ClockwiseOutline(200, 3), false, "thinner than twice the gap"},
        {counterClockwise, true, "wound the other way"},
    };
    for (Case const& c : cases) {
        double area = 0.0;
        EXPECT_EQ(m_paint.IsOutlineUseful(c.outline, 1.0, area), c.useful) << c.what;
    }
    double area = 0.0;
    m_paint.IsOutlineUseful(ClockwiseOutline(20, 20), 1.0, area);
    EXPECT_DOUBLE_EQ(area, 400.0);
}

TEST_F(PaintBucket, gap_filtering_does_nothing_without_gap_closing)
{
    GR_Layer& layer = AddLayer(m_drawing);
    Draw(m_access, layer, {Square(0, 0, 10)});
    GR_Paint paint(m_access, false, 0.0, 100.0);
    GR_Paint::PaintOutline outline;
    outline.m_strokes.insert(layer.GetStrokes().front());

    // With an epsilon of 0 there are no closed gaps to filter, so the outline has to keep its one
    // stroke.
    paint.FilterGaps(outline);

    EXPECT_EQ(outline.m_strokes.size(), 1u);
}
