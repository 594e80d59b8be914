/*
 * Tests the walk that gathers strokes joined in one line style, and the handles that wrap a picked
 * thing. The walk starts at one stroke, crosses its joints and adds to the caller's set what it
 * reaches without meeting another style or a cut. The handle tests hold contour, stroke, anchor
 * and text handles by their common base, recover the concrete type by dynamic_cast, and check that
 * an anchor owns a copy of its value.
 */
#include "GR_AnchorData.h"
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "GR_SolidContourData.h"
#include "GR_StyledStrokeData.h"
#include "GR_TextLayerData.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace vectortest;

namespace {

// Type and colour are equal, so the width alone, 2 against 1, makes these two different styles.
GR_LineStyle const kBlack(GR_LineStyle::ThickLine, CM_ColorId_t(7), 2.0f);
GR_LineStyle const kThinner(GR_LineStyle::ThickLine, CM_ColorId_t(7), 1.0f);

class Connected : public testing::Test
{
protected:
    GR_VectorStroke* Add(GR_BezierPath2d const& path, GR_LineStyle const& style = kBlack)
    {
        GR_VectorStroke* stroke = AddStroke(m_layer, path);
        // An ASSERT macro returns void and cannot be used in a method that returns a value, so a
        // failure is only recorded here and null is passed on to the caller.
        EXPECT_NE(stroke, nullptr);
        if (stroke)
            stroke->SetLineStyle(style);
        return stroke;
    }
    // Starts from an empty set, because strokes already in the set are taken as gathered and would
    // change the walk.
    std::set<GR_VectorStroke*> From(GR_VectorStroke* stroke)
    {
        std::set<GR_VectorStroke*> out;
        GR_DrawingAccess::FindConnectedLineStyles(stroke, out);
        return out;
    }

    // Must stay declared before m_layer, whose initialiser adds the layer to this drawing.
    GR_VectorDrawingObj m_drawing;
    GR_Layer& m_layer = AddLayer(m_drawing);
};

} // namespace

TEST_F(Connected, a_walk_follows_equal_styles_through_joints_and_stops_at_another_style)
{
    //  a ---- b ---- c ---- d      c..d is thinner; e leaves b upward
    //         |
    //         e
    GR_VectorStroke* ab = Add(Polyline({{0, 0}, {10, 0}}));
    GR_VectorStroke* bc = Add(Polyline({{10, 0}, {20, 0}}));
    GR_VectorStroke* cd = Add(Polyline({{20, 0}, {30, 0}}), kThinner);
    // Drawn from e down to b, so it meets ab tail to tail: the walk must not depend on which way a
    // stroke runs.
    GR_VectorStroke* be = Add(Polyline({{10, 10}, {10, 0}}));
    EXPECT_EQ(From(ab), (std::set<GR_VectorStroke*>{ab, bc, be}));
    EXPECT_EQ(From(cd), std::set<GR_VectorStroke*>{cd});
}

TEST_F(Connected, a_loop_of_equal_strokes_ends_and_a_cut_made_by_the_cutter_separates)
{
    GR_VectorStroke* bottom = Add(Polyline({{0, 0}, {10, 0}}));
    GR_VectorStroke* right = Add(Polyline({{10, 0}, {10, 10}}));
    GR_VectorStroke* top = Add(Polyline({{10, 10}, {0, 10}}));
    GR_VectorStroke* left = Add(Polyline({{0, 10}, {0, 0}}));
    EXPECT_EQ(From(bottom).size(), 4u);

    // A stroke already gathered is not walked again.
    std::set<GR_VectorStroke*> out{right};
    // With right taken as done, top can only be reached the other way, through left.
    GR_DrawingAccess::FindConnectedLineStyles(bottom, out);
    EXPECT_EQ(out, (std::set<GR_VectorStroke*>{bottom, right, left, top}));

    // Both ends at the corner (10, 0) are marked, which closes that corner only; right is still
    // reached through left and top.
    right->SetStartByCutter(true);
    bottom->SetEndByCutter(true);
    EXPECT_EQ(From(bottom), (std::set<GR_VectorStroke*>{bottom, left, top, right})) << "round the other way";
    // top starts where right ends, at (10, 10). Marking this one end closes the corner although
    // right's tail is unmarked, and right is now cut off.
    top->SetStartByCutter(true);
    EXPECT_EQ(From(bottom), (std::set<GR_VectorStroke*>{bottom, left, top}));
}

TEST_F(Connected, a_line_of_a_hundred_thousand_pieces_is_walked_whole)
{
    // A walk that called itself once per piece would nest a hundred thousand calls deep, so this
    // length guards the stack as well as the result.
    constexpr int kPieces = 100000;
    GR_VectorStroke* first = nullptr;
    for (int i = 0; i < kPieces; ++i) {
        GR_VectorStroke* piece = Add(Polyline({{double(i), 0}, {double(i + 1), 0}}));
        ASSERT_NE(piece, nullptr);
        if (!first)
            first = piece;
    }
    EXPECT_EQ(From(first).size(), std::size_t(kPieces));
}

TEST(PickableHandles, a_picked_handle_gives_back_what_it_was_made_with_and_is_told_apart_by_type)
{
    GR_VectorDrawingObj drawing;
    GR_Layer& layer = AddLayer(drawing);
    GR_VectorStroke* stroke = AddStroke(layer, Polyline({{0, 0}, {10, 0}}));
    std::unique_ptr<GR_PickableObj> contour(new GR_SolidContourData(nullptr, &layer));
    std::unique_ptr<GR_PickableObj> line(new GR_StyledStrokeData(stroke, &layer));
    std::unique_ptr<GR_PickableObj> anchor(new GR_AnchorData<GR_Point2d>(GR_Point2d(1, 2)));
    std::unique_ptr<GR_PickableObj> text(new GR_TextLayerData(nullptr));

    auto* asContour = dynamic_cast<GR_SolidContourData*>(contour.get());
    ASSERT_NE(asContour, nullptr);
    EXPECT_EQ(asContour->GetLayer(), &layer);
    // A cast to the wrong handle type gives null, which is how the kinds are told apart.
    EXPECT_EQ(dynamic_cast<GR_SolidContourData*>(line.get()), nullptr);
    EXPECT_EQ(dynamic_cast<GR_StyledStrokeData*>(line.get())->GetStroke(), stroke);
    EXPECT_EQ(dynamic_cast<GR_AnchorData<GR_Point2d>*>(anchor.get())->GetValue(), GR_Point2d(1, 2));
    for (auto const* handle : {contour.get(), line.get(), anchor.get(), text.get()})
        EXPECT_NE(dynamic_cast<GR_ManipulableObj const*>(handle), nullptr);
}

TEST(PickableHandles, an_anchor_carries_its_own_copy_of_a_tool_record_and_destroys_it_with_itself)
{
    // A tool record as tools hand them over: something it refers to and a value.
    struct ToolRecord
    {
        std::shared_ptr<int> owner;
        int index;
    };
    auto owner = std::make_shared<int>(5);
    ToolRecord record{owner, 3};
    auto* anchor = new GR_AnchorData<ToolRecord>(record);
    record.index = 4;
    EXPECT_EQ(owner.use_count(), 3) << "the test's two and the anchor's copy";
    EXPECT_EQ(anchor->GetValue().index, 3) << "a copy, not a reference";
    // Destroyed through the base pointer: the count dropping from 3 to 2 shows that the record
    // inside the anchor was destroyed too.
    std::unique_ptr<GR_PickableObj> picked(anchor);
    picked.reset();
    EXPECT_EQ(owner.use_count(), 2);
}
