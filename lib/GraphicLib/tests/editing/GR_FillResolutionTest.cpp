/*
 * Exercises how planar regions get, keep and lose fill colours when strokes are inserted, moved,
 * restyled or recoloured. Edits go through a drawing access between BeginOperations, which picks
 * the rule for settling fills, and EndOperations, after which the tests read the result from the
 * layer's contours and strokes. The fixture shares one drawing, one access and two colours among
 * its helpers, and sample points stand for whole regions. One test feeds votes straight into the
 * tally, and another builds a separate drawing for each run to compare outcomes.
 */
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace vectortest;

namespace {

// Colour id 7 differs from the fill ids 10 and 20, so a line colour cannot pass for a fill in the
// checks.
GR_LineStyle VisibleStyle()
{
    return GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(7), 0.0f);
}

// With both sides left empty the stroke carries no fill, so a region it encloses stays unpainted
// until Paint colours it.
GR_StrokeData StyledData(GR_BezierPath2d const& path, GR_LineStyle const& style,
                         UT_SharedPtr<GR_Color> const& side0 = {}, UT_SharedPtr<GR_Color> const& side1 = {})
{
    GR_StrokeData data = Data(path);
    data.m_lineStyle = style;
    data.m_colors[0] = side0;
    data.m_colors[1] = side1;
    return data;
}

class FillResolution : public testing::Test
{
protected:
    // The access works on whichever drawing is current, so it must be set before the first
    // BeginOperations.
    FillResolution() { m_access.SetCurrentDrawing(&m_drawing); }

    void InsertAll(GR_Layer& layer, std::vector<GR_StrokeData> const& list,
                   GR_DrawingAccess::FillType fill = GR_DrawingAccess::TopologicalLastVote,
                   bool cleanUp = true)
    {
        // The whole list goes into a single operation, so fills are settled once with all strokes
        // present, not after each insertion.
        m_access.BeginOperations(fill);
        for (GR_StrokeData const& data : list)
            m_access.Insert(data, &layer);
        m_access.EndOperations(cleanUp);
    }

    // Paints the region around p, as the paint bucket does.
    void Paint(GR_Layer& layer, GR_Point2d const& p, UT_SharedPtr<GR_Color> color)
    {
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        // The contour is looked up by point on every call, so p must lie inside a closed region.
        // ASSERT_NE can only be used here because the function returns void.
        GR_Contour* contour = layer.FindContainingContour(p);
        ASSERT_NE(contour, nullptr);
        m_access.SetContourAndChildrenColor(contour, color);
        m_access.EndOperations(true);
    }

    // The colour id of the region around p; 0 when unpainted or outside.
    static int ColorIdAt(GR_Layer& layer, GR_Point2d const& p)
    {
        // Both colour ids in the fixture are nonzero, so 0 is free to mean no fill. A test that
        // must tell an unpainted region from the outside has to look at the contour itself.
        GR_Contour* contour = layer.FindContainingContour(p);
        if (!contour || !contour->GetInsideColor())
            return 0;
        return static_cast<int>(contour->GetInsideColor()->GetColorID().GetLow());
    }

    // Declared before m_access, so it is destroyed after it and outlives the access that points at
    // it.
    GR_VectorDrawingObj m_drawing;
    GR_DrawingAccess m_access;
    UT_SharedPtr<GR_Color> m_red = GR_Color::CreateWith(CM_ColorId_t(10));
    UT_SharedPtr<GR_Color> m_blue = GR_Color::CreateWith(CM_ColorId_t(20));
};

} // namespace

TEST_F(FillResolution, a_filled_region_cut_in_two_keeps_its_colour_on_both_halves)
{
    GR_Layer& layer = AddLayer(m_drawing);
    InsertAll(layer, {StyledData(Square(0, 0, 10), VisibleStyle())});
    Paint(layer, {5, 5}, m_red);
    ASSERT_EQ(ColorIdAt(layer, {5, 5}), 10);

    // The line overshoots the square, which spans 0 to 10, on both sides. It is cut at (0,5) and
    // (10,5) into pieces from x -5 to 0, 0 to 10 and 10 to 15.
    InsertAll(layer, {StyledData(Polyline({{-5, 5}, {15, 5}}), VisibleStyle())});
    EXPECT_EQ(ColorIdAt(layer, {5, 2}), 10);
    EXPECT_EQ(ColorIdAt(layer, {5, 8}), 10);
    EXPECT_EQ(ColorIdAt(layer, {20, 20}), 0);
    bool foundInnerPiece = false;
    for (GR_VectorStroke* stroke : layer.GetStrokes()) {
        // Half of the square's border may also run from (0,5) to (10,5), but its corners give it
        // more than two points, so the point count is needed besides the two y tests.
        if (stroke->Head().y != 5 || stroke->Tail().y != 5 || stroke->GetPath().GetNumPointsOnCurve() != 2)
            continue; // not a piece of the cutting line
        bool const inside = std::min(stroke->Head().x, stroke->Tail().x) >= 0 &&
                            std::max(stroke->Head().x, stroke->Tail().x) <= 10;
        // The middle piece lies between two red halves and must carry red on both sides. The outer
        // pieces have unpainted ground on both sides and must carry nothing.
        for (auto side : {GR_VectorStroke::Side0, GR_VectorStroke::Side1}) {
            UT_SharedPtr<GR_Color> const& c = stroke->GetColor(side);
            EXPECT_EQ(c ? int(c->GetColorID().GetLow()) : 0, inside ? 10 : 0);
        }
        foundInnerPiece = foundInnerPiece || inside;
    }
    // Without this the loop could pass by matching no stroke at all.
    EXPECT_TRUE(foundInnerPiece);
}

TEST_F(FillResolution, the_outermost_region_never_gets_a_colour)
{
    GR_Layer& layer = AddLayer(m_drawing);
    // Red is given to both sides, so the border votes for red inside and outside alike.
    InsertAll(layer, {StyledData(Square(0, 0, 10), VisibleStyle(), m_red, m_red)});
    GR_Contour* outline = (*layer.GetTopLevelComponentBegin())->GetOutlineContour();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->GetInsideColor());
    EXPECT_EQ(ColorIdAt(layer, {5, 5}), 0); // the votes across the border cancel out
}

TEST_F(FillResolution, a_higher_layer_wins_the_overlap_and_hides_lower_lines_there)
{
    GR_Layer& low = AddLayer(m_drawing);
    GR_Layer& high = AddLayer(m_drawing);
    // The squares span 0 to 10 and 5 to 15, so they overlap from 5 to 10 on both axes. The samples
    // (2,2), (7,7) and (12,12) hit red alone, the overlap and blue alone.
    InsertAll(low, {StyledData(Square(0, 0, 10), VisibleStyle())});
    Paint(low, {5, 5}, m_red);
    InsertAll(high, {StyledData(Square(5, 5, 10), VisibleStyle())});
    Paint(high, {10, 10}, m_blue);

    // Merge: every stroke of the high layer moves down, keeping its origin.
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // Move changes the layer's stroke collection, so the loop runs over a copy of the pointers.
    std::vector<GR_VectorStroke*> moving(high.GetStrokes().begin(), high.GetStrokes().end());
    for (GR_VectorStroke* stroke : moving)
        m_access.Move(stroke, &low);
    m_access.EndOperations(true);

    EXPECT_EQ(ColorIdAt(low, {7, 7}), 20);
    EXPECT_EQ(ColorIdAt(low, {2, 2}), 10);
    EXPECT_EQ(ColorIdAt(low, {12, 12}), 20);
    // The red border inside the blue square was hidden, then went as it
    // separated blue from blue; the blue border across the red square stays.
    EXPECT_EQ(low.GetStrokeCount(), 5u);
    int blueAcrossRed = 0;
    for (GR_VectorStroke* stroke : low.GetStrokes()) {
        EXPECT_TRUE(stroke->GetLineStyle().IsLine());
        // Adds 1 for each stroke ending at (5,5), the blue corner inside the red square.
        blueAcrossRed += stroke->Head() == GR_Point2d(5, 5) || stroke->Tail() == GR_Point2d(5, 5);
    }
    EXPECT_EQ(blueAcrossRed, 2);
}

TEST_F(FillResolution, votes_are_tallied_per_layer_and_colour_and_read_by_fill_type)
{
    // The second layer added lies above the first, which the expectation on top.layer further down
    // relies on.
    GR_Layer& low = AddLayer(m_drawing);
    GR_Layer& high = AddLayer(m_drawing);
    // Within a layer the colour whose first vote came last sorts last.
    UT_SharedPtr<GR_Color> const& sortsFirst = m_red;
    UT_SharedPtr<GR_Color> const& sortsLast = m_blue;
    GR_DrawingAccess::ColorElement top;

    m_access.BeginOperations(GR_DrawingAccess::TopologicalMostVotes);
    // No vote has been cast in this operation yet, so there is no winner.
    EXPECT_FALSE(m_access.GetTopColorElement(top));
    m_access.InsertColor(&low, sortsFirst, 2);
    m_access.InsertColor(&low, sortsLast, 1);
    ASSERT_TRUE(m_access.GetTopColorElement(top));
    EXPECT_EQ(top.colour.get(), sortsFirst.get()); // more votes beat a later sort
    m_access.InsertColor(&low, sortsFirst, -2);    // a count reaching 0 leaves the tally
    ASSERT_TRUE(m_access.GetTopColorElement(top));
    EXPECT_EQ(top.colour.get(), sortsLast.get());
    // The high layer holds nothing but a negative vote, yet it is reported as the top because the
    // low layer still has a tally beneath it.
    m_access.InsertColor(&high, m_red, -1);
    EXPECT_TRUE(m_access.GetTopColorElement(top)); // another layer below ends the scan
    EXPECT_EQ(top.layer, &high);
    m_access.EndOperations(false);

    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    m_access.InsertColor(&low, sortsFirst, 5);
    m_access.InsertColor(&low, sortsLast, 1);
    ASSERT_TRUE(m_access.GetTopColorElement(top));
    // Under this fill type the order decides, not the count: one vote for the later colour beats
    // five for the earlier.
    EXPECT_EQ(top.colour.get(), sortsLast.get());
    m_access.EndOperations(false);

    m_access.BeginOperations(GR_DrawingAccess::TopologicalMostVotes);
    m_access.InsertColor(&low, m_red, -1);
    // The same negative vote has no other layer below it this time. A false result also shows that
    // votes from earlier operations were not carried over.
    EXPECT_FALSE(m_access.GetTopColorElement(top)); // only negative votes: no winner
    m_access.EndOperations(false);

    // Layers outside the graph share one empty position; their tallies stay apart.
    GR_Layer looseA(&m_drawing, GR_Layer::Default);
    GR_Layer looseB(&m_drawing, GR_Layer::Default);
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    m_access.InsertColor(&looseA, m_red, 1);
    m_access.InsertColor(&looseB, m_red, -1);
    ASSERT_TRUE(m_access.GetTopColorElement(top));
    EXPECT_EQ(top.colour.get(), m_red.get());
    // Were the two tallies merged, +1 and -1 would cancel and no winner would remain. Kept apart,
    // the layer that voted last is on top, even with a count of -1.
    EXPECT_EQ(top.layer, &looseB);
    EXPECT_EQ(top.count, -1);
    m_access.EndOperations(false);
}

// Two colour objects of one colour id, told apart by their matrices, fill two
// overlapping squares of one layer; the overlap is claimed by both. Which of
// them wins must not follow where the objects were allocated: the scene is
// settled once with the first square's object at the lower address and once
// at the higher, and every zone must get the same matrix both times.
TEST(FillVote, competing_colour_objects_settle_the_same_wherever_they_live)
{
    CM_ColorId_t const id(10);
    GR_Matrix2x3 const firstMatrix = GR_Matrix2x3::CreateTranslate(GR_Vector2d(1, 0));
    GR_Matrix2x3 const secondMatrix = GR_Matrix2x3::CreateTranslate(GR_Vector2d(0, 1));
    std::vector<UT_SharedPtr<GR_Color>> firsts, seconds;
    // The order first, second, second, first yields both address orders whether the allocator
    // hands out rising or falling addresses. The vectors keep all objects alive, so no address is
    // reused.
    for (int i = 0; i < 4; ++i) {
        firsts.push_back(GR_Color::CreateWith(id, firstMatrix));
        seconds.push_back(GR_Color::CreateWith(id, secondMatrix));
        seconds.push_back(GR_Color::CreateWith(id, secondMatrix));
        firsts.push_back(GR_Color::CreateWith(id, firstMatrix));
    }
    // A pair with the first square's object lower, and one with it higher.
    std::optional<std::pair<UT_SharedPtr<GR_Color>, UT_SharedPtr<GR_Color>>> lower, higher;
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not guarantee. Each emplace replaces the previous pair, so the last match of each kind is
    // kept.
    for (auto const& a : firsts)
        for (auto const& b : seconds)
            (std::less<GR_Color*>()(a.get(), b.get()) ? lower : higher).emplace(a, b);
    // Stops the test if only one address order turned up, since there would be nothing to compare.
    ASSERT_TRUE(lower && higher);

    // In order: first square only, overlap, second square only, outside both. The indices into
    // whenLower below follow this order.
    GR_Point2d const samples[] = {{2, 2}, {7, 7}, {12, 12}, {20, 20}};
    auto settle = [&](std::pair<UT_SharedPtr<GR_Color>, UT_SharedPtr<GR_Color>> const& colours) {
        // A fresh drawing and access for each run leave the colour objects as the only difference
        // between the two.
        GR_VectorDrawingObj drawing;
        GR_DrawingAccess access;
        access.SetCurrentDrawing(&drawing);
        GR_Layer& layer = AddLayer(drawing);
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        // Each square's strokes carry its colour on their inner side only.
        access.Insert(StyledData(Square(0, 0, 10), VisibleStyle(), colours.first, {}), &layer);
        access.Insert(StyledData(Square(5, 5, 10), VisibleStyle(), colours.second, {}), &layer);
        access.EndOperations(true);
        std::vector<int> zones; // 0 unpainted, 1 the first square's matrix, 2 the second's
        for (GR_Point2d const& p : samples) {
            GR_Contour* contour = layer.FindContainingContour(p);
            UT_SharedPtr<GR_Color> const colour =
                contour ? contour->GetInsideColor() : UT_SharedPtr<GR_Color>();
            // Both colours have the same id, so only the matrix tells which square's fill won.
            zones.push_back(!colour ? 0 : colour->GetMatrix() == firstMatrix ? 1 : 2);
        }
        return zones;
    };
    std::vector<int> const whenLower = settle(*lower);
    EXPECT_EQ(whenLower, settle(*higher));
    EXPECT_EQ(whenLower[0], 1);
    // Which square wins the overlap is left open. It only has to be painted, and the comparison
    // above requires the same winner in both runs.
    EXPECT_NE(whenLower[1], 0);
    EXPECT_EQ(whenLower[2], 2);
    EXPECT_EQ(whenLower[3], 0);
}

TEST_F(FillResolution, strokes_that_separate_nothing_go_and_cutters_become_hidden_lines)
{
    struct Case
    {
        GR_LineStyle::LineType type;
        bool closed;
        bool redSide0;
        bool redSide1;
        bool kept;
        // Read only when kept is true; for a stroke that goes, the value has no effect.
        GR_LineStyle::LineType after;
    };
    // Invisible strokes stay only if their two sides differ, as on a square that is red inside. A
    // visible line stays even with nothing on either side, and a cutter that stays turns into
    // NoLine.
    Case const cases[] = {
        {GR_LineStyle::NoLine, false, true, true, false, GR_LineStyle::NoLine},
        {GR_LineStyle::NoLine, true, true, false, true, GR_LineStyle::NoLine},
        {GR_LineStyle::Cutter, false, false, false, false, GR_LineStyle::Cutter},
        {GR_LineStyle::Cutter, true, true, false, true, GR_LineStyle::NoLine},
        {GR_LineStyle::ZeroWidthLine, false, false, false, true, GR_LineStyle::ZeroWidthLine},
    };
    for (Case const& c : cases) {
        GR_VectorDrawingObj drawing;
        m_access.SetCurrentDrawing(&drawing);
        GR_Layer& layer = AddLayer(drawing);
        GR_LineStyle const style(c.type, CM_ColorId_t(0), 0.0f);
        GR_BezierPath2d const path = c.closed ? Square(0, 0, 10) : Polyline({{0, 0}, {10, 0}});
        InsertAll(layer,
                  {StyledData(path, style, c.redSide0 ? m_red : nullptr, c.redSide1 ? m_red : nullptr)},
                  GR_DrawingAccess::NoFill);
        // The drawing dies at the end of this iteration while m_access lives on, so the access
        // must let go of it first.
        m_access.SetCurrentDrawing(nullptr);
        // The layer reference must not be used on this path, as the layer has left the drawing;
        // the count is taken from the root node, and a null root counts as 0.
        if (!c.kept) {
            // The stroke leaves, and its empty layer with it.
            EXPECT_EQ(drawing.GetRootnode() ? drawing.GetRootnode()->CountImmediateChildren() : 0u, 0u);
            continue;
        }
        ASSERT_EQ(layer.GetStrokeCount(), 1u);
        EXPECT_EQ((*layer.GetStrokes().begin())->GetLineStyle().GetLineType(), c.after);
    }
}

TEST_F(FillResolution, strokes_drawn_on_top_of_each_other_are_replaced_by_one_copy)
{
    GR_Layer& layer = AddLayer(m_drawing);
    GR_BezierPath2d const path = Polyline({{0, 0}, {10, 0}});
    // Added directly to the layer, outside any operation, so two strokes with an identical path
    // can exist side by side.
    GR_VectorStroke* a = AddStroke(layer, path);
    GR_VectorStroke* b = AddStroke(layer, path);
    ASSERT_TRUE(a && b);
    b->SetLineStyle(VisibleStyle());
    b->SetColor(m_red, GR_VectorStroke::Side0);
    m_access.BeginOperations(GR_DrawingAccess::NoFill);
    // Touches only a, giving it a default style, yet the merge also takes in b, which was not
    // edited through the access.
    m_access.SetLineStyle(a, GR_LineStyle());
    m_access.EndOperations(false);
    ASSERT_EQ(layer.GetStrokeCount(), 1u);
    GR_VectorStroke* copy = *layer.GetStrokes().begin();
    // The visible style of b wins over the default style of a. From here on only the copy is used,
    // since a and b were replaced.
    EXPECT_EQ(copy->GetLineStyle(), VisibleStyle());
    EXPECT_EQ(copy->GetOriginLayer(), &layer);
}

TEST_F(FillResolution, every_region_gets_its_own_colour_object)
{
    GR_Layer& layer = AddLayer(m_drawing);
    InsertAll(layer,
              {StyledData(Square(0, 0, 10), VisibleStyle()), StyledData(Square(20, 0, 10), VisibleStyle())});
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // The same object is handed to both squares on purpose. If the regions kept it, they would
    // also share its matrix, and changing one fill would change the other.
    UT_SharedPtr<GR_Color> shared = m_red;
    m_access.SetContourAndChildrenColor(layer.FindContainingContour({5, 5}), shared);
    m_access.SetContourAndChildrenColor(layer.FindContainingContour({25, 5}), shared);
    m_access.EndOperations(true);
    GR_Color const* left = layer.FindContainingContour({5, 5})->GetInsideColor().get();
    GR_Color const* right = layer.FindContainingContour({25, 5})->GetInsideColor().get();
    ASSERT_TRUE(left && right);
    EXPECT_NE(left, right);
    // The object passed in must not end up in the drawing either; the region holds its own.
    EXPECT_NE(left, m_red.get());
    EXPECT_TRUE(left->IsMatrixInitialized());
    EXPECT_TRUE(GR_DrawingAccess::IsContourAndChildrenColorEqual(
        layer.FindContainingContour({5, 5}), layer.FindContainingContour({5, 5})->GetInsideColor()));
}

TEST_F(FillResolution, the_heuristic_moves_fills_recorded_on_the_wrong_side_inside)
{
    GR_Layer& layer = AddLayer(m_drawing);
    InsertAll(layer, {StyledData(Square(0, 0, 10), VisibleStyle())}, GR_DrawingAccess::NoFill);
    GR_VectorStroke* square = *layer.GetStrokes().begin();
    // Taken before the colour is set, to learn which side of the square's single stroke faces
    // inward, as that depends on the direction the path runs.
    GR_StrokeAccess const inner = layer.FindContainingContour({5, 5})->GetStart();

    m_access.BeginOperations(GR_DrawingAccess::Heuristic);
    // If the inner contour starts at the stroke's Head, the inside is Side0 and red goes on Side1;
    // otherwise the reverse. Either way red is recorded on the outer side.
    m_access.SetColor(square, m_red,
                      inner.GetExtremity() == GR_StrokeAccess::Head ? GR_VectorStroke::Side1
                                                                    : GR_VectorStroke::Side0);
    m_access.EndOperations(true);

    // Red must have moved to the inside, and the outline must be left without a colour, so the
    // fill is neither lost nor duplicated.
    EXPECT_EQ(ColorIdAt(layer, {5, 5}), 10);
    GR_Contour* outline = (*layer.GetTopLevelComponentBegin())->GetOutlineContour();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->GetInsideColor());
}
