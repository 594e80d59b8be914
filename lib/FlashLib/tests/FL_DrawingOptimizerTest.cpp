// The drawing optimizer: the invisible-stroke clean-up, the two per-path
// filters at their pixel thresholds, the lowering to quadratic segments, the
// merge into one layer, and the traversal order with its bit costs.

#include "FL_DrawingOptimizer.h"
#include "CM_PaletteList.h"
#include "GR_Color.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using vectortest::AddLayer;
using vectortest::Polyline;

// The flag given to Append says whether a point lies on the curve. The ends pass true and the
// control point false, so the three points make a single segment of degree 2.
GR_BezierPath2d Quadratic(GR_Point2d p0, GR_Point2d p1, GR_Point2d p2)
{
    GR_BezierPath2d path;
    path.Append(p0, true);
    path.Append(p1, false);
    path.Append(p2, true);
    return path;
}

// The layer takes the stroke only when Insert returns true. The pointer handed back is then just
// for looking at the stroke, and callers must not delete it. When Insert refuses, the stroke still
// belongs to this function, which deletes it and returns null, so callers check for null first.
GR_VectorStroke* AddStroke(GR_Layer& layer, GR_BezierPath2d const& path, GR_LineStyle style = {},
                           UT_SharedPtr<GR_Color> side0 = {}, UT_SharedPtr<GR_Color> side1 = {})
{
    GR_StrokeData data;
    data.m_path = path;
    data.m_lineStyle = style;
    data.m_colors[0] = side0;
    data.m_colors[1] = side1;
    auto* stroke = new GR_VectorStroke(data, &layer);
    if (layer.Insert(stroke))
        return stroke;
    delete stroke;
    return nullptr;
}

// gtest builds a new fixture for each test, so a frame size, unit scale or simplified map set in
// one test does not reach the next.
class DrawingOptimizerTest : public ::testing::Test
{
protected:
    DrawingOptimizerTest() : optimizer(palettes, AS_DopeSheetId(1))
    {
        // One drawing unit is one pixel: 5000 pixels over the 5000-unit field.
        optimizer.SetFrameSize(5000, 5000);
    }

    // Must stay declared before the optimizer: members are initialised in declaration order, and
    // the optimizer's constructor is handed this list.
    CM_PaletteList palettes{true};
    FL_DrawingOptimizer optimizer;
};

} // namespace

TEST_F(DrawingOptimizerTest, StartsWithTheDocumentedFrameAndScale)
{
    // The fixture's own optimizer has already been given a frame of 5000, so the starting values
    // can only be read from a new one.
    FL_DrawingOptimizer fresh(palettes, AS_DopeSheetId(1));
    EXPECT_EQ(fresh.GetFrameWidth(), 500);
    EXPECT_EQ(fresh.GetFrameHeight(), 500);
    // 1 / 5000, the share of the field that one unit covers. Times a frame of 500 pixels this
    // makes a unit 0.1 pixel.
    EXPECT_DOUBLE_EQ(fresh.GetUnitScaleX(), 0.0002);
    EXPECT_EQ(fresh.GetLineIndexBits(), 4);
    // Zero still takes one bit to write. Above that the length grows at each power of two: 255
    // fits in 8 bits, 256 needs 9.
    EXPECT_EQ(FL_DrawingOptimizer::BitLength(0), 1);
    EXPECT_EQ(FL_DrawingOptimizer::BitLength(1), 1);
    EXPECT_EQ(FL_DrawingOptimizer::BitLength(2), 2);
    EXPECT_EQ(FL_DrawingOptimizer::BitLength(255), 8);
    EXPECT_EQ(FL_DrawingOptimizer::BitLength(256), 9);
}

TEST_F(DrawingOptimizerTest, QuadraticSegmentsBecomeLinesOrPointsAtThePixelThresholds)
{
    struct Case
    {
        const char* what;
        GR_Point2d p0, p1, p2;
        unsigned wantDegree; // of the first segment out
        bool flattened;      // more than one segment, all straight
    };
    // The ratios in the names are of squared leg lengths: 26.268² / 10² = 6.9 and 27.019² / 10² =
    // 7.3, so the limit lies between the two. The short legs measure √(0.5² + 0.6²) = 0.78 pixel.
    // A control point 0.2 off the chord gives one line while it lies between the ends, but at x =
    // 150 the curve runs past x = 100 and turns back, which one line could not show.
    Case const cases[] = {
        {"control on the chord", {0, 0}, {50, 0.2}, {100, 0}, 1, false},
        {"control past the chord's end", {0, 0}, {150, 0.2}, {100, 0}, 1, true},
        {"first leg under a pixel", {0, 0}, {0.5, 0.6}, {0, 100}, 1, false},
        {"second leg under a pixel", {0, 100}, {0.5, 0.6}, {0, 0}, 1, false},
        {"legs of ratio 6.9 stay", {0, 0}, {0, 26.268}, {10, 26.268}, 2, false},
        {"legs of ratio 7.3 flatten", {0, 0}, {0, 27.019}, {10, 27.019}, 1, true},
        {"a bend of even legs stays", {0, 0}, {50, 50}, {100, 0}, 2, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        GR_BezierPath2d out;
        optimizer.FilterLinearBeziers(Quadratic(c.p0, c.p1, c.p2), out, true);
        // An assertion that ends the test, because the degree and end points read next need at
        // least one segment.
        ASSERT_GE(out.GetNumSegments(), 1u);
        EXPECT_EQ(out.GetDegree(0), c.wantDegree);
        // The ends stay where they were (stored as floats).
        EXPECT_NEAR(out.GetFromPoint().x, c.p0.x, 1e-4);
        EXPECT_NEAR(out.GetFromPoint().y, c.p0.y, 1e-4);
        EXPECT_NEAR(out.GetToPoint().x, c.p2.x, 1e-4);
        EXPECT_NEAR(out.GetToPoint().y, c.p2.y, 1e-4);
        if (c.flattened) {
            EXPECT_GT(out.GetNumSegments(), 2u);
            EXPECT_TRUE(out.IsPolyline());
        } else {
            EXPECT_EQ(out.GetNumSegments(), 1u);
        }
    }
    // Without the split, uneven legs stay quadratic.
    GR_BezierPath2d out;
    // The same curve as the 7.3 case above, so the last argument alone decides whether uneven legs
    // are split.
    optimizer.FilterLinearBeziers(Quadratic({0, 0}, {0, 27.019}, {10, 27.019}), out, false);
    EXPECT_EQ(out.GetNumSegments(), 1u);
    EXPECT_EQ(out.GetDegree(0), 2u);
}

TEST_F(DrawingOptimizerTest, ThresholdsAreInPixelsOfTheMovie)
{
    // At 500 pixels over 5000 units a unit is a tenth of a pixel: a leg of
    // 8 units is under a pixel.
    optimizer.SetFrameSize(500, 500);
    GR_BezierPath2d out;
    // The first leg is √61 = 7.81 units, or 0.78 pixel at this frame size. The second is √136 =
    // 11.66 units, or 1.17 pixels, so one short leg is enough to make the curve a line.
    optimizer.FilterLinearBeziers(Quadratic({0, 0}, {5, 6}, {15, 0}), out, true);
    EXPECT_EQ(out.GetDegree(0), 1u);
    optimizer.SetFrameSize(5000, 5000);
    // Now the legs are 7.81 and 11.66 pixels, and their squared ratio of 136 / 61 = 2.2 is well
    // under the limit for splitting. The path still holds the line from the first call, so finding
    // degree 2 at segment 0 also shows that the filter replaces what was there.
    optimizer.FilterLinearBeziers(Quadratic({0, 0}, {5, 6}, {15, 0}), out, true);
    EXPECT_EQ(out.GetDegree(0), 2u);
}

TEST_F(DrawingOptimizerTest, CollinearPointsWithinATenthOfAPixelAreDropped)
{
    GR_BezierPath2d out;
    // With one unit to a pixel the middle point lies 0.05 pixel off the line, under the tenth
    // allowed.
    optimizer.FilterColinearities(Polyline({{0, 0}, {50, 0.05}, {100, 0}}), out);
    EXPECT_EQ(out.GetNumPoints(), 2u);
    EXPECT_EQ(out.GetToPoint(), GR_Point2d(100, 0));

    optimizer.FilterColinearities(Polyline({{0, 0}, {50, 0.2}, {100, 0}}), out);
    EXPECT_EQ(out.GetNumPoints(), 3u) << "0.2 pixel off the line";

    // Turning back along the line: projection ratio below 0.99.
    optimizer.FilterColinearities(Polyline({{0, 0}, {100, 0}, {50, 0}}), out);
    // The point at x = 100 is exactly on the line through the ends but beyond the last one.
    // Distance alone would drop it and cut the stroke's reach from 100 to 50.
    EXPECT_EQ(out.GetNumPoints(), 3u);

    // A whole run goes, not just one point: those at x = 10 and x = 20 are dropped, while the
    // corner at (30, 0) stays because the path turns there.
    optimizer.FilterColinearities(Polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}}), out);
    ASSERT_EQ(out.GetNumPoints(), 3u);
    EXPECT_EQ(out.GetPoint(1), GR_Point2d(30, 0));

    // With two points there is no middle one to judge, and both ends are kept.
    optimizer.FilterColinearities(Polyline({{0, 0}, {10, 0}}), out);
    EXPECT_EQ(out.GetNumPoints(), 2u);
}

// The calls follow the data and their order matters. The drawing is set and cleaned, its strokes
// are then copied into the simplified map, the filters change the copies in that map, and Merge
// puts the result back into the drawing.
TEST_F(DrawingOptimizerTest, TheDrawingIsCleanedLoweredFilteredAndMergedIntoOneLayer)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& bottom = AddLayer(drawing);
    GR_Layer& top = AddLayer(drawing);
    // One object each for red and blue, shared by the strokes below. The check after the clean-up
    // compares colour pointers, so equal sides here are the same object.
    auto red = GR_Color::CreateWith(CM_ColorId_t(5));
    auto blue = GR_Color::CreateWith(CM_ColorId_t(6));
    GR_LineStyle const cutter(GR_LineStyle::Cutter, CM_ColorId_t(3), 1.0f);
    GR_LineStyle const zero(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(3), 0.0f);
    GR_LineStyle const thick(GR_LineStyle::ThickLine, CM_ColorId_t(3), 4.0f);
    ASSERT_NE(AddStroke(bottom, Polyline({{0, 0}, {100, 0}, {200, 0}}), thick), nullptr);
    ASSERT_NE(AddStroke(bottom, Polyline({{0, 100}, {100, 100}}), cutter), nullptr);
    ASSERT_NE(AddStroke(bottom, Polyline({{0, 500}, {300, 500}}), zero, red, red), nullptr);
    ASSERT_NE(AddStroke(top, Polyline({{0, 900}, {300, 900}}), zero, red, blue), nullptr);
    // Two control points between two points on the curve make a segment of degree 3. They lie on
    // opposite sides of the chord, so the curve bends both ways, which a single quadratic cannot
    // do.
    GR_BezierPath2d cubic;
    cubic.Append(GR_Point2d(0, 2000), true);
    cubic.Append(GR_Point2d(300, 2600), false);
    cubic.Append(GR_Point2d(700, 1400), false);
    cubic.Append(GR_Point2d(1000, 2000), true);
    ASSERT_NE(AddStroke(top, cubic, thick), nullptr);

    optimizer.SetCurrentDrawing(&drawing, 1.0);
    optimizer.CleanUpInvisibleStrokes();
    // Layers left empty may go: walk what is there.
    unsigned strokes = 0;
    bool sawCutter = false;
    for (unsigned i = 0; i < drawing.GetLayerCount(); ++i)
        for (GR_VectorStroke* s : drawing.GetLayerAt(i)->GetStrokes()) {
            ++strokes;
            EXPECT_NE(s->GetLineStyle().GetLineType(), GR_LineStyle::Cutter);
            // Looks for the cutter by its path as well as by its line type: a stroke that had only
            // been given another style would pass the type check above but still start at (0,
            // 100).
            sawCutter = sawCutter || s->GetPath().GetFromPoint() == GR_Point2d(0, 100);
            // The line at y = 900 has red on one side and blue on the other, so it marks a border
            // between fills and stays. The one at y = 500 has red on both.
            if (s->GetLineStyle().GetLineType() == GR_LineStyle::ZeroWidthLine)
                EXPECT_NE(s->GetColor(GR_VectorStroke::Side0).get(),
                          s->GetColor(GR_VectorStroke::Side1).get());
        }
    // The cutter lost its line, and an invisible line between the same
    // colours is what the batch's clean-up removes.
    EXPECT_EQ(strokes, 3u);
    EXPECT_FALSE(sawCutter);
    // Counted after the clean-up, which may have removed layers, so that the limit checked after
    // the merge starts from what Merge is given.
    unsigned const layersBefore = drawing.GetLayerCount();

    optimizer.ReduceDegreeAndCopyToSimplifiedMap(2, false);
    // Five strokes went in and two were cleaned away, the cutter and the line with red on both
    // sides. One entry is left for each of the other three.
    EXPECT_EQ(optimizer.GetSimplifiedMap().size(), 3u);
    // The filters measure in pixels, so the scale has to be set before they run. 5000 pixels × 1 /
    // 5000 makes one unit one pixel.
    optimizer.SetUnitScale(1.0 / 5000, 1.0 / 5000);
    optimizer.FilterLinearBeziers();
    optimizer.FilterColinearities();
    // The map is keyed by the stroke in the drawing, which lets each copy be compared with its
    // source. The ends must match exactly: if lowering or filtering moved them, strokes that meet
    // at a joint would come apart.
    for (auto const& [stroke, data] : optimizer.GetSimplifiedMap()) {
        for (unsigned s = 0; s < data.m_path.GetNumSegments(); ++s)
            EXPECT_LE(data.m_path.GetDegree(s), 2u);
        EXPECT_EQ(data.m_lineStyle, stroke->GetLineStyle());
        EXPECT_EQ(data.m_path.GetFromPoint(), stroke->GetPath().GetFromPoint());
        EXPECT_EQ(data.m_path.GetToPoint(), stroke->GetPath().GetToPoint());
        if (stroke->GetPath().GetFromPoint() == GR_Point2d(0, 0))
            EXPECT_EQ(data.m_path.GetNumPoints(), 2u) << "the middle point of a straight line goes";
        if (stroke->GetPath().GetFromPoint() == GR_Point2d(0, 2000))
            EXPECT_GE(data.m_path.GetNumSegments(), 2u) << "a cubic needs more than one quadratic";
    }

    optimizer.Merge(true);
    ASSERT_GE(drawing.GetLayerCount(), 1u);
    // The merge may add a layer of its own for the result, hence one more than before is allowed.
    EXPECT_LE(drawing.GetLayerCount(), layersBefore + 1);
    // Layers below the top one may remain but must be empty. Writing i + 1 < count, not i < count
    // - 1, keeps the unsigned arithmetic from wrapping at zero.
    for (unsigned i = 0; i + 1 < drawing.GetLayerCount(); ++i)
        EXPECT_EQ(drawing.GetLayerAt(i)->GetStrokeCount(), 0u);
    GR_Layer* merged = drawing.GetTopLayer();
    EXPECT_EQ(merged->GetStrokeCount(), 3u);
    for (GR_VectorStroke* s : merged->GetStrokes())
        for (unsigned k = 0; k < s->GetPath().GetNumSegments(); ++k)
            EXPECT_LE(s->GetPath().GetDegree(k), 2u);
}

TEST_F(DrawingOptimizerTest, ModeOneFlattensToPointsOnAGridOf1024th)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    // The start is off the grid on purpose: 0.3 × 1024 = 307.2, so the point has to move to a
    // whole step for the checks below to hold.
    ASSERT_NE(AddStroke(layer, Quadratic({0.3, 0.3}, {500, 800.7}, {1000, 0.1})), nullptr);
    optimizer.SetCurrentDrawing(&drawing, 1.0);
    optimizer.ReduceDegreeAndCopyToSimplifiedMap(1, true);
    ASSERT_EQ(optimizer.GetSimplifiedMap().size(), 1u);
    // Refers into the map, so it must not be used after the next reduction, which empties the map.
    GR_BezierPath2d const& path = optimizer.GetSimplifiedMap().begin()->second.m_path;
    EXPECT_TRUE(path.IsPolyline());
    // More points than the three that define the curve, so it was really sampled and not just
    // joined through its control point.
    EXPECT_GT(path.GetNumPoints(), 3u);
    for (auto const& p : path.GetPoints()) {
        // Multiplying a float by 1024, a power of two, changes only its exponent. The test for a
        // whole number can therefore be exact, with no tolerance.
        EXPECT_EQ(p.x * 1024.0f, std::round(p.x * 1024.0f));
        EXPECT_EQ(p.y * 1024.0f, std::round(p.y * 1024.0f));
    }
    // The map still holds the stroke from mode 1, so finding it empty shows that the old content
    // is cleared even when the mode copies nothing.
    optimizer.ReduceDegreeAndCopyToSimplifiedMap(3, true);
    EXPECT_TRUE(optimizer.GetSimplifiedMap().empty()) << "other modes do nothing";
}

TEST_F(DrawingOptimizerTest, CostsCountTheMoveInTwipsAndTheStyleChange)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    GR_LineStyle const black(GR_LineStyle::ThickLine, CM_ColorId_t(1), 2.0f);
    GR_LineStyle const grey(GR_LineStyle::ThickLine, CM_ColorId_t(2), 2.0f);
    GR_VectorStroke* a = AddStroke(layer, Polyline({{0, 0}, {10, 0}}), black);
    GR_VectorStroke* b = AddStroke(layer, Polyline({{10, 0}, {10, 10}}), grey);
    GR_VectorStroke* c = AddStroke(layer, Polyline({{100, 0}, {200, 0}}), black);
    ASSERT_TRUE(a && b && c);
    std::vector<GR_StrokeAccess> order;
    // Called for its side effect: it sets the line index bits from the styles in the layer, 2 here
    // in place of the 4 a new optimizer starts with. Cost charges those bits for a style change,
    // so it must run before the costs are read.
    optimizer.FindOptimalTraversalOrder(&layer, order);
    EXPECT_EQ(optimizer.GetLineIndexBits(), 2) << "two line styles";

    GR_StrokeAccess aTail(a, GR_StrokeAccess::Tail);
    GR_StrokeAccess bHead(b, GR_StrokeAccess::Head);
    GR_StrokeAccess cHead(c, GR_StrokeAccess::Head);
    GR_StrokeAccess cTail(c, GR_StrokeAccess::Tail);
    EXPECT_EQ(optimizer.Cost(aTail, bHead), 2) << "same point, other style";
    // 90 units are 90 pixels, 1800 twips: 11 bits, plus 5.
    EXPECT_EQ(optimizer.Cost(aTail, cHead), 16);
    // The head of b is the same point as the tail of a, so the move costs 16 again. Going from
    // grey to black adds the 2 bits of a line index.
    EXPECT_EQ(optimizer.Cost(bHead, cHead), 2 + 16);
    // 100 pixels, 2000 twips: 11 bits.
    EXPECT_EQ(optimizer.Cost(cHead, cTail), 5 + 11);
}

TEST_F(DrawingOptimizerTest, TraversalVisitsEveryStrokeOnceFollowingJointsFirst)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    EXPECT_TRUE([&] {
        // Starts with one stale entry, so an empty layer has to clear the list and not merely add
        // nothing to it.
        std::vector<GR_StrokeAccess> order{GR_StrokeAccess()};
        optimizer.FindOptimalTraversalOrder(&layer, order);
        return order.empty();
    }());

    // One closed stroke: one access.
    ASSERT_NE(AddStroke(layer, vectortest::Square(0, 0, 100)), nullptr);
    std::vector<GR_StrokeAccess> order;
    optimizer.FindOptimalTraversalOrder(&layer, order);
    EXPECT_EQ(order.size(), 1u);

    // A chain of three strokes drawn from its free end, each leaving where the
    // last one ended, then a detached stroke.
    GR_VectorDrawingObj chainDrawing;
    GR_Layer& chain = AddLayer(chainDrawing);
    GR_VectorStroke* s1 = AddStroke(chain, Polyline({{0, 1000}, {100, 1000}}));
    // Runs against the chain, from 200 back to 100. To follow on from the stroke before it, it has
    // to be entered at its tail.
    GR_VectorStroke* s2 = AddStroke(chain, Polyline({{200, 1000}, {100, 1000}}));
    GR_VectorStroke* s3 = AddStroke(chain, Polyline({{200, 1000}, {300, 1000}}));
    GR_VectorStroke* far = AddStroke(chain, Polyline({{900, 3000}, {950, 3000}}));
    ASSERT_TRUE(s1 && s2 && s3 && far);
    optimizer.FindOptimalTraversalOrder(&chain, order);
    ASSERT_EQ(order.size(), 4u);
    std::set<GR_VectorStroke*> seen;
    for (GR_StrokeAccess const& access : order)
        seen.insert(access.GetStroke());
    EXPECT_EQ(seen.size(), 4u);
    // Each stroke starts where the previous one ended.
    for (std::size_t i = 1; i + 1 < order.size(); ++i) {
        // An access in the order names the end where the pen finishes, so its other end is where
        // the stroke began. The loop stops before the last entry because the detached stroke does
        // not start at a joint.
        GR_StrokeAccess start = order[i].GetOtherEnd();
        EXPECT_EQ(start.GetJointPosition(), order[i - 1].GetJointPosition()) << i;
    }
    // With one style throughout, moving on at a joint costs nothing, while the jump to the
    // detached stroke costs bits. It is therefore left until last.
    EXPECT_EQ(order.back().GetStroke(), far);
}

TEST_F(DrawingOptimizerTest, AnEqualCostGoesToTheStartLowerInYThenX)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    GR_VectorStroke* first = AddStroke(layer, Polyline({{0, 0}, {10, 0}}));
    // Two strokes whose nearest ends lie at the same distance from (10, 0).
    GR_VectorStroke* high = AddStroke(layer, Polyline({{10, 40}, {10, 60}}));
    // Both near ends are 40 pixels from the pen, 800 twips, so the moves cost the same 5 + 10
    // bits. This stroke is added after the high one, so taking it first shows that y decides and
    // not the order of insertion.
    GR_VectorStroke* low = AddStroke(layer, Polyline({{10, -40}, {10, -60}}));
    ASSERT_TRUE(first && high && low);
    std::vector<GR_StrokeAccess> order;
    optimizer.FindOptimalTraversalOrder(&layer, order);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].GetStroke(), first);
    EXPECT_EQ(order[1].GetStroke(), low);
    // Started at (10, -40), its head: the traversal ends at the tail.
    EXPECT_EQ(order[1].GetExtremity(), GR_StrokeAccess::Tail);
}

// The next stroke is looked for among the ends near the pen: the order must
// be the one a pass over every end of the layer gives at every step (the
// cheapest move, ties to the start lower in y, then x, then layer order),
// here for strokes that never touch, on lattices from a few twips to far
// apart, with two line styles and many equal costs.
TEST_F(DrawingOptimizerTest, TheOrderIsTheOneATryOfEveryEndGives)
{
    GR_LineStyle const styles[] = {GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(1), 2.0f),
                                   GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(2), 2.0f)};
    // A cell of the lattice is four spacings wide. At 20 twips to a pixel that runs from 4 twips
    // for 0.05 up to 3600 pixels for 900.
    for (double spacing : {0.05, 0.5, 3.0, 40.0, 900.0}) {
        SCOPED_TRACE(spacing);
        GR_VectorDrawingObj drawing;
        GR_Layer& layer = AddLayer(drawing);
        // A fixed seed, set again for each spacing, so a failing step can be reproduced.
        unsigned seed = 99;
        auto next = [&seed](unsigned range) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of a generator of this kind repeat after short periods, so they are
            // shifted out before the remainder is taken.
            return (seed >> 8) % range;
        };
        std::vector<GR_VectorStroke*> strokes;
        // One stroke to a cell. A stroke is one spacing wide and rises or falls by at most one,
        // against a pitch of four, so strokes in different cells cannot touch. There are 3600
        // cells for 300 strokes, which leaves plenty of free ones to draw.
        std::set<std::pair<unsigned, unsigned>> used;
        while (strokes.size() < 300) {
            const unsigned cx = next(60), cy = next(60);
            if (!used.insert({cx, cy}).second)
                continue;
            const double x = cx * spacing * 4, y = cy * spacing * 4;
            GR_VectorStroke* stroke = AddStroke(
                layer, Polyline({{x, y}, {x + spacing, y + spacing * (next(3) - 1.0)}}), styles[next(2)]);
            ASSERT_TRUE(stroke);
            strokes.push_back(stroke);
        }
        std::vector<GR_StrokeAccess> order;
        optimizer.FindOptimalTraversalOrder(&layer, order);
        ASSERT_EQ(order.size(), strokes.size());

        // Every step again by trying every end left.
        std::set<GR_VectorStroke*> drawn{order.front().GetStroke()};
        // The first stroke is taken as the optimizer chose it; the rule under test is how each
        // later one follows from the one before.
        for (std::size_t step = 1; step < order.size(); ++step) {
            GR_StrokeAccess from = order[step - 1];
            GR_StrokeAccess best;
            int bestCost = 0;
            for (GR_VectorStroke* stroke : strokes) {
                if (drawn.count(stroke))
                    continue;
                // No two ends share a point here, so y and then x settle every equal cost, and the
                // order in which strokes and ends are tried does not change the winner.
                for (auto extremity : {GR_StrokeAccess::Tail, GR_StrokeAccess::Head}) {
                    GR_StrokeAccess end(stroke, extremity);
                    const int cost = optimizer.Cost(from, end);
                    const GR_Point2d at = end.GetJointPosition();
                    // While nothing has been chosen yet, the candidate stands in for the best, so
                    // no position is asked of an empty access.
                    const GR_Point2d bestAt = best.IsEmpty() ? at : best.GetJointPosition();
                    if (best.IsEmpty() || cost < bestCost ||
                        (cost == bestCost && (at.y < bestAt.y || (at.y == bestAt.y && at.x < bestAt.x)))) {
                        best = end;
                        bestCost = cost;
                    }
                }
            }
            // Stops at the first difference: after it, the strokes left to choose from would no
            // longer be the same on both sides.
            ASSERT_EQ(order[step].GetStroke(), best.GetStroke()) << "step " << step;
            // The search finds the end where the stroke starts, while the order records where it
            // finishes, hence the other end.
            ASSERT_EQ(order[step].GetExtremity(), best.GetOtherEnd().GetExtremity()) << "step " << step;
            drawn.insert(best.GetStroke());
        }
    }
}

TEST_F(DrawingOptimizerTest, MergingInPlaceJoinsLayersThatDoNotOverlapWithTheSimplifiedStrokes)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& bottom = AddLayer(drawing);
    GR_Layer& top = AddLayer(drawing);
    GR_LineStyle const thick(GR_LineStyle::ThickLine, CM_ColorId_t(3), 4.0f);
    ASSERT_NE(AddStroke(bottom, Polyline({{0, 0}, {100, 0}, {200, 0}}), thick), nullptr);
    GR_BezierPath2d cubic;
    cubic.Append(GR_Point2d(0, 2000), true);
    cubic.Append(GR_Point2d(300, 2600), false);
    cubic.Append(GR_Point2d(700, 1400), false);
    cubic.Append(GR_Point2d(1000, 2000), true);
    ASSERT_NE(AddStroke(top, cubic, thick), nullptr);

    optimizer.SetCurrentDrawing(&drawing, 1.0);
    optimizer.ReduceDegreeAndCopyToSimplifiedMap(2, false);
    optimizer.SetUnitScale(1.0 / 5000, 1.0 / 5000);
    optimizer.FilterLinearBeziers();
    optimizer.FilterColinearities();
    // Unlike Merge(true) above, nothing is assumed here about which layer takes the strokes, so
    // the checks walk all of them.
    optimizer.Merge(false);

    // Lines far apart need no order between them: one layer is left, and
    // what it holds is the simplified data, not the drawn strokes.
    unsigned withStrokes = 0;
    unsigned strokes = 0;
    bool sawStraight = false;
    bool sawCurve = false;
    for (unsigned i = 0; i < drawing.GetLayerCount(); ++i) {
        // Counts layers that hold strokes and not layers as such, since emptied ones may still be
        // in the drawing.
        GR_Layer* layer = drawing.GetLayerAt(i);
        if (layer->GetStrokeCount() > 0)
            ++withStrokes;
        for (GR_VectorStroke* s : layer->GetStrokes()) {
            ++strokes;
            GR_BezierPath2d const& path = s->GetPath();
            for (unsigned k = 0; k < path.GetNumSegments(); ++k)
                EXPECT_LE(path.GetDegree(k), 2u);
            // Strokes are recognised by their start points, which simplifying leaves in place,
            // because their order in the layer is not part of what is tested.
            if (path.GetFromPoint() == GR_Point2d(0, 0)) {
                sawStraight = true;
                EXPECT_EQ(path.GetNumPoints(), 2u) << "the collinear middle point went";
            }
            if (path.GetFromPoint() == GR_Point2d(0, 2000)) {
                sawCurve = true;
                EXPECT_GE(path.GetNumSegments(), 2u);
                EXPECT_EQ(path.GetToPoint(), GR_Point2d(1000, 2000));
            }
            EXPECT_EQ(s->GetLineStyle(), thick);
        }
    }
    EXPECT_EQ(withStrokes, 1u);
    EXPECT_EQ(strokes, 2u);
    EXPECT_TRUE(sawStraight);
    EXPECT_TRUE(sawCurve);
}

TEST_F(DrawingOptimizerTest, MergingDrawingsMapsTheSourceIntoTheTargetAndLeavesTheSource)
{
    GR_VectorDrawingObj source;
    GR_Layer& layer = AddLayer(source);
    GR_LineStyle const zero(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(3), 0.0f);
    GR_LineStyle const thick(GR_LineStyle::ThickLine, CM_ColorId_t(3), 4.0f);
    ASSERT_NE(AddStroke(layer, Polyline({{0, 0}, {100, 0}}), zero), nullptr);
    ASSERT_NE(AddStroke(layer, Polyline({{0, 500}, {100, 500}}), thick), nullptr);

    // x0, x1 and y are where the zero-width line should land, and penY is the height of the thick
    // line. Plain: 100 × 2 + 10 = 210, 0 × 2 + 20 = 20 and 500 × 2 + 20 = 1020. With a w of 2
    // these become 105, 10 and 510.
    struct Case
    {
        const char* what;
        float w;
        double x0, x1, y, penY;
    };
    // Scale 2, then a move by (10, 20); a w of 2 halves everything.
    for (Case const& c : {Case{"plain", 1.0f, 10, 210, 20, 1020}, Case{"w of 2", 2.0f, 5, 105, 10, 510}}) {
        SCOPED_TRACE(c.what);
        GR_VectorDrawingObj into;
        GR_Layer& intoLayer = AddLayer(into);
        ASSERT_NE(AddStroke(intoLayer, Polyline({{0, 3000}, {50, 3000}}), zero), nullptr);
        VS_Matrix matrix;
        // The scale comes before the move, so the move itself is not doubled: x = 0 lands on 10,
        // not on 20.
        matrix.ScaleMatrix(2.0f, 2.0f, 1.0f);
        matrix.Translate(10.0f, 20.0f, 0.0f);
        // The last element of the matrix is the w that mapped points are divided by. It is set
        // after the scale and the move so that neither works on it.
        matrix[15] = c.w;
        optimizer.MergeDrawings(&source, &into, matrix);

        bool sawOwn = false;
        bool sawMapped = false;
        bool sawOutline = false;
        unsigned strokes = 0;
        for (unsigned i = 0; i < into.GetLayerCount(); ++i)
            for (GR_VectorStroke* s : into.GetLayerAt(i)->GetStrokes()) {
                ++strokes;
                GR_BezierPath2d const& path = s->GetPath();
                GR_Point2d const from = path.GetFromPoint();
                GR_Point2d const to = path.GetToPoint();
                // The target's own stroke must keep its exact ends and its direction, as the
                // matrix applies to the source alone.
                sawOwn = sawOwn || (from == GR_Point2d(0, 3000) && to == GR_Point2d(50, 3000));
                auto near = [](GR_Point2d p, double x, double y) {
                    return std::abs(p.x - x) < 1e-3 && std::abs(p.y - y) < 1e-3;
                };
                // A mapped stroke may run either way, so both directions are accepted, with a
                // small tolerance for float arithmetic.
                sawMapped = sawMapped || (near(from, c.x0, c.y) && near(to, c.x1, c.y)) ||
                            (near(to, c.x0, c.y) && near(from, c.x1, c.y));
                // An outline closes on itself, so its first and last points are equal, and it is
                // no longer a thick line.
                if (from == to && s->GetLineStyle().GetLineType() != GR_LineStyle::ThickLine) {
                    // The pencil line became a brush outline around its mapped path.
                    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
                    // The limits start out reversed, so the first point sets all four of them.
                    for (auto const& p : path.GetPoints()) {
                        minX = std::min(minX, double(p.x));
                        maxX = std::max(maxX, double(p.x));
                        minY = std::min(minY, double(p.y));
                        maxY = std::max(maxY, double(p.y));
                    }
                    // The outline must reach both mapped ends to within one unit and have the
                    // pen's path strictly inside it. In the plain case that means from 11 or less
                    // to 209 or more, around y = 1020. The height limit of 20 keeps a large
                    // unrelated shape from passing.
                    sawOutline = sawOutline || (minX <= c.x0 + 1 && maxX >= c.x1 - 1 && minY < c.penY &&
                                                maxY > c.penY && maxY - minY < 20);
                }
            }
        // The target's own line, the mapped zero-width line and the outline: the thick line is
        // replaced by its outline, not kept beside it.
        EXPECT_EQ(strokes, 3u);
        EXPECT_TRUE(sawOwn) << "the target keeps its own strokes";
        EXPECT_TRUE(sawMapped);
        EXPECT_TRUE(sawOutline);
    }
    // The source is copied, never edited.
    ASSERT_EQ(source.GetLayerAt(0)->GetStrokeCount(), 2u);
    // Both source strokes run from x = 0 to x = 100, so one pair of checks serves for both. A
    // matrix applied to the source would have moved the 0 to 10 or 5.
    for (GR_VectorStroke* kept : source.GetLayerAt(0)->GetStrokes()) {
        EXPECT_EQ(kept->GetPath().GetFromPoint().x, 0.0);
        EXPECT_EQ(kept->GetPath().GetToPoint().x, 100.0);
    }
}
