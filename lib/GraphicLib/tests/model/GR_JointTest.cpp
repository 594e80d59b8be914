/*
 * Pins down how stroke ends form the ring at a joint, and how a layer keeps strokes, joints and
 * contours in step as strokes are inserted, erased, moved, deleted or freed. An end is a
 * GR_StrokeAccess, a stroke with Head or Tail; GetRightTurn leads from the joint's first end round
 * the ring and back, GetLeftTurn the other way. Erase takes a stroke out of its layer without
 * deleting it, so the tests that erase also delete. The later tests cover refused strokes,
 * searches by geometry, line styles and the sides of an end.
 */
#include "GR_Joint.h"
#include "CompareStrokePts.h"
#include "SearchReverseBezier.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace vectortest;

namespace {

class JointFixture : public testing::Test
{
protected:
    // The ends of the ring at p from its first end.
    std::vector<GR_StrokeAccess> Ring(GR_Point2d const& p) const
    {
        // Stays empty when no joint lies at p, so a missing joint shows up as a wrong ring and not
        // as a crash.
        std::vector<GR_StrokeAccess> ends;
        GR_Joint const* joint = m_layer.FindJoint(p);
        if (!joint)
            return ends;
        GR_StrokeAccess end = joint->GetFirst();
        // The first end is also the one that stops the walk, so the test comes after the step; a
        // lone end links to itself and is listed once. The limit of 100 stops a broken ring from
        // looping for ever and lies well above the 48 ends of the star below.
        do {
            ends.push_back(end);
            end = end.GetRightTurn();
        } while (end != joint->GetFirst() && ends.size() < 100);
        return ends;
    }

    GR_VectorDrawingObj m_drawing;
    GR_Layer& m_layer = AddLayer(m_drawing);
};

//        N
//        |
//   W ---o--- E      strokes leave o in four directions; the ring runs by
//        |           angle from the lower half-plane: S, E, N, W
//        S
TEST_F(JointFixture, ends_ring_their_joint_by_angle_whatever_the_insertion_order)
{
    GR_Point2d const o(0.0, 0.0);
    // The numbers index ends: 0 is south, 1 east, 2 north, 3 west. Each order must give the same
    // ring, 0 to 3.
    int const orders[][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}, {1, 3, 0, 2}};
    for (auto const& order : orders) {
        // A fresh drawing for each order, so that the joint at o holds just the four ends of this
        // pass.
        GR_VectorDrawingObj drawing;
        GR_Layer& layer = AddLayer(drawing);
        GR_Point2d const ends[] = {{0.0, -1.0}, {1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}};
        GR_VectorStroke* strokes[4] = {};
        for (int i : order)
            strokes[i] = AddStroke(layer, Polyline({o, ends[i]}));
        GR_Joint const* joint = layer.FindJoint(o);
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->GetJointDegree(), 4u);
        GR_StrokeAccess end = joint->GetFirst();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(end, GR_StrokeAccess(strokes[i], GR_StrokeAccess::Head)) << "position " << i;
            end = end.GetRightTurn();
        }
        // Four steps to the right close the ring, and one step to the left of the first end gives
        // the last one, west.
        EXPECT_EQ(end, joint->GetFirst());
        EXPECT_EQ(joint->GetFirst().GetLeftTurn(), GR_StrokeAccess(strokes[3], GR_StrokeAccess::Head));
    }
}

// A star of strokes leaving o, some ending there by their tail and some
// leaving in one direction, added one at a time in a scrambled order, then
// thinned one at a time down to a few: the ring stays whole and sorted at
// every size, whether the joint walks its ring or halves its array.
TEST_F(JointFixture, a_star_grown_and_thinned_one_stroke_at_a_time_keeps_its_ring_sorted)
{
    GR_Point2d const o(0.0, 0.0);
    int const count = 48;
    std::vector<GR_VectorStroke*> strokes;
    for (int k = 0; k < count; ++k) {
        // 29 and 48 share no factor, so this takes every i once in a scattered order: 0, 29, 10,
        // 39 and so on.
        int const i = (k * 29) % count;
        // Directions around the square from (-6, -6) to (6, 6); every eighth
        // leaves as the one before it, twice as long; every third runs into o.
        int const j = (i % 8 == 7) ? i - 1 : i;
        // side picks one edge of the square and step runs along it from -6 to 5. For i = 15, j is
        // 14, so side is 1 and step is -4: the direction is (6, -4), and scale 2 puts the far
        // point at (12, -8), in line with i = 14 at (6, -4).
        int const side = j / 12, step = j % 12 - 6;
        int const dx[] = {step, 6, -step, -6}, dy[] = {-6, step, 6, -step};
        double const scale = (i % 8 == 7) ? 2.0 : 1.0;
        GR_Point2d const far(dx[side] * scale, dy[side] * scale);
        strokes.push_back(AddStroke(m_layer, i % 3 == 0 ? Polyline({far, o}) : Polyline({o, far})));
        ASSERT_NE(strokes.back(), nullptr);
    }
    GR_StrokeAccess::StrokeAccessLessAngle const less;
    // An ASSERT inside the lambda leaves the lambda only, not the test. Once the size matches,
    // which is never 0 here, the joint must exist, so it is used without a null check.
    auto expectSortedRing = [&](std::size_t size) {
        std::vector<GR_StrokeAccess> const ring = Ring(o);
        ASSERT_EQ(ring.size(), size);
        GR_Joint const* joint = m_layer.FindJoint(o);
        EXPECT_EQ(joint->GetJointDegree(), size);
        EXPECT_EQ(joint->GetFirst().GetLeftTurn(), ring.back());
        // Neighbours must be strictly ordered, so ends that leave in one direction need a
        // tie-break too; two ends the comparator held equal would fail here.
        for (std::size_t i = 1; i < ring.size(); ++i)
            EXPECT_TRUE(less(ring[i - 1], ring[i])) << "at " << i << " of " << size;
    };
    expectSortedRing(count);

    std::size_t left = count;
    // Runs until three strokes are left. 7 and 48 share no factor, so no index comes up twice and
    // no stroke is deleted a second time.
    for (int k = 0; k < count - 3; ++k) {
        GR_VectorStroke* stroke = strokes[(k * 7) % count];
        m_layer.Erase(stroke);
        delete stroke;
        expectSortedRing(--left);
    }
}

TEST_F(JointFixture, a_lone_end_links_to_itself)
{
    GR_VectorStroke* s = AddStroke(m_layer, Polyline({{0.0, 0.0}, {1.0, 0.0}}));
    GR_StrokeAccess const head(s, GR_StrokeAccess::Head);
    EXPECT_EQ(head.GetRightTurn(), head);
    EXPECT_EQ(head.GetLeftTurn(), head);
    EXPECT_EQ(head.GetJointDegree(), 1u);
    // The stroke's other end has a joint of its own at (1, 0), hence two.
    EXPECT_EQ(m_layer.GetJoints().size(), 2u);
}

TEST_F(JointFixture, a_closed_stroke_puts_both_ends_into_one_joint)
{
    GR_VectorStroke* s = AddStroke(m_layer, Square(0.0, 0.0, 4.0));
    ASSERT_NE(s, nullptr);
    // The square starts and ends at (0, 0), so there is a single joint. The degree counts ends and
    // not strokes, which makes it 2 for one stroke.
    EXPECT_EQ(m_layer.GetJoints().size(), 1u);
    EXPECT_EQ(m_layer.FindJoint({0.0, 0.0})->GetJointDegree(), 2u);
}

// Ends leaving in one direction: heads first, heads by increasing and tails
// by decreasing creation order (never by address).
TEST_F(JointFixture, colinear_ends_break_ties_by_extremity_then_creation_order)
{
    GR_Point2d const o(0.0, 0.0);
    std::vector<GR_VectorStroke*> heads, tails;
    // Heads and tails go in by turns, all leaving o to the east, so insertion order alone cannot
    // produce the expected three heads followed by three tails.
    for (double x : {1.0, 2.0, 3.0}) {
        heads.push_back(AddStroke(m_layer, Polyline({o, {x, 0.0}})));
        tails.push_back(AddStroke(m_layer, Polyline({{x + 0.5, 0.0}, o})));
    }
    // The tails were made from 1.5, 2.5 and 3.5; in the ring the one from 3.5 comes first.
    std::reverse(tails.begin(), tails.end());
    std::vector<GR_StrokeAccess> expected;
    for (GR_VectorStroke* s : heads)
        expected.emplace_back(s, GR_StrokeAccess::Head);
    for (GR_VectorStroke* s : tails)
        expected.emplace_back(s, GR_StrokeAccess::Tail);
    EXPECT_EQ(Ring(o), expected);

    GR_StrokeAccess::StrokeAccessLessColinearAngle const colinear;
    // The comparator orders only ends that leave in one direction, here a head before a tail. For
    // the stroke going up it is false, although north does come after east in the ring.
    EXPECT_TRUE(colinear(expected[0], expected[5]));
    GR_VectorStroke* up = AddStroke(m_layer, Polyline({o, {0.0, 1.0}}));
    EXPECT_FALSE(colinear(expected[0], GR_StrokeAccess(up, GR_StrokeAccess::Head)));
}

TEST_F(JointFixture, removing_the_first_end_makes_the_next_one_first)
{
    GR_Point2d const o(0.0, 0.0);
    GR_VectorStroke* south = AddStroke(m_layer, Polyline({o, {0.0, -1.0}}));
    GR_VectorStroke* east = AddStroke(m_layer, Polyline({o, {1.0, 0.0}}));
    GR_VectorStroke* north = AddStroke(m_layer, Polyline({o, {0.0, 1.0}}));
    ASSERT_EQ(m_layer.FindJoint(o)->GetFirst().GetStroke(), south);

    m_layer.Erase(south);
    GR_Joint const* joint = m_layer.FindJoint(o);
    EXPECT_EQ(joint->GetFirst(), GR_StrokeAccess(east, GR_StrokeAccess::Head));
    EXPECT_EQ(joint->GetJointDegree(), 2u);
    // An erased end is unlinked, so it has no right turn any more. The joint at the stroke's far
    // point held no other end and goes with it, while o stays with two.
    EXPECT_TRUE(GR_StrokeAccess(south, GR_StrokeAccess::Head).GetRightTurn().IsEmpty());
    EXPECT_EQ(m_layer.GetStrokeCount(), 2u);
    EXPECT_EQ(m_layer.FindJoint({0.0, -1.0}), nullptr);

    m_layer.Erase(east);
    m_layer.Erase(north);
    EXPECT_TRUE(m_layer.GetJoints().empty());
    delete south;
    delete east;
    delete north;
}

TEST_F(JointFixture, a_stroke_deleted_while_in_its_layer_leaves_its_joints)
{
    GR_Point2d const o(0.0, 0.0);
    GR_VectorStroke* kept = AddStroke(m_layer, Polyline({o, {1.0, 0.0}}));
    // Deleted without an Erase before it, so the destructor itself has to take the stroke out of
    // the layer's list and out of both joints; otherwise the ring at o would keep an end of a dead
    // stroke.
    delete AddStroke(m_layer, Polyline({o, {0.0, 1.0}}));
    EXPECT_EQ(m_layer.GetStrokeCount(), 1u);
    EXPECT_EQ(m_layer.FindJoint(o)->GetFirst(), GR_StrokeAccess(kept, GR_StrokeAccess::Head));
    EXPECT_EQ(m_layer.FindJoint(o)->GetJointDegree(), 1u);
    EXPECT_EQ(m_layer.FindJoint({0.0, 1.0}), nullptr);
}

// A stroke that moved to another layer in the middle of a batch is listed
// there, not in the layer it came from.
TEST_F(JointFixture, a_stroke_deleted_after_moving_leaves_the_layer_it_is_in)
{
    GR_Layer& target = AddLayer(m_drawing);
    GR_Point2d const o(0.0, 0.0);
    GR_VectorStroke* stay = AddStroke(m_layer, Polyline({o, {1.0, 0.0}}));
    GR_VectorStroke* there = AddStroke(target, Polyline({o, {-1.0, 0.0}}));
    GR_VectorStroke* moved = AddStroke(m_layer, Polyline({o, {0.0, 1.0}}));
    // The stroke leaves the old layer's ring before it is pointed at the target and inserted
    // there. GetOriginLayer still names the old layer, so a destructor that went by the origin
    // would look in the wrong list.
    m_layer.Erase(moved);
    moved->SetToLayer(&target);
    ASSERT_TRUE(target.Insert(moved));
    ASSERT_EQ(moved->GetOriginLayer(), &m_layer);

    delete moved;
    EXPECT_EQ(m_layer.GetStrokeCount(), 1u);
    EXPECT_EQ(target.GetStrokeCount(), 1u);
    // Each layer has its own joint at o, and each must be back to its one remaining stroke.
    EXPECT_EQ(Ring(o), std::vector<GR_StrokeAccess>{GR_StrokeAccess(stay, GR_StrokeAccess::Head)});
    EXPECT_EQ(target.FindJoint(o)->GetFirst(), GR_StrokeAccess(there, GR_StrokeAccess::Head));
    EXPECT_EQ(target.FindJoint(o)->GetJointDegree(), 1u);
    EXPECT_EQ(target.FindJoint({0.0, 1.0}), nullptr);
}

TEST_F(JointFixture, freeing_the_strokes_leaves_an_empty_usable_layer)
{
    AddStroke(m_layer, Square(0.0, 0.0, 4.0));
    // Hangs off the square's corner and encloses nothing, so it adds no contour.
    AddStroke(m_layer, Polyline({{0.0, 0.0}, {-3.0, -3.0}}));
    ASSERT_EQ(m_layer.GetNumContours(), 2u); // the face and the outline

    m_layer.FreeStrokes();
    EXPECT_EQ(m_layer.GetStrokeCount(), 0u);
    EXPECT_TRUE(m_layer.GetJoints().empty());
    EXPECT_EQ(m_layer.GetNumContours(), 0u);
    // Uses the point where a joint stood before: anything left over from the freed strokes would
    // show up as extra ends in this ring.
    GR_VectorStroke* again = AddStroke(m_layer, Polyline({{0.0, 0.0}, {1.0, 0.0}}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Ring({0.0, 0.0}), std::vector<GR_StrokeAccess>{GR_StrokeAccess(again, GR_StrokeAccess::Head)});
}

TEST_F(JointFixture, degenerate_strokes_are_refused)
{
    GR_BezierPath2d const cases[] = {
        GR_BezierPath2d(),
        Polyline({{1.0, 1.0}}),
        Polyline({{1.0, 1.0}, {1.0, 1.0}}),
        // Rounds onto one grid point.
        Polyline({{1.0, 1.0}, {1.0001, 1.0}}),
    };
    for (GR_BezierPath2d const& path : cases) {
        GR_StrokeData data = Data(path);
        EXPECT_FALSE(m_layer.Insert(data));
    }
    // A refused stroke must leave no trace: no entry in the list, no joint at its points and no
    // path among the drawing's shared ones.
    EXPECT_EQ(m_layer.GetStrokeCount(), 0u);
    EXPECT_TRUE(m_layer.GetJoints().empty());
    EXPECT_TRUE(m_drawing.GetSharedPaths().empty());
}

TEST_F(JointFixture, find_stroke_finds_a_stroke_on_the_same_geometry)
{
    GR_VectorStroke* s = AddStroke(m_layer, Polyline({{0.0, 0.0}, {2.0, 1.0}}));
    AddStroke(m_layer, Polyline({{0.0, 0.0}, {-2.0, 1.0}}));
    // The strokes to look for belong to another drawing, so a match must come from the points and
    // not from the pointer. elsewhere ends at (2, 1) like s but starts at (5, 0), and one common
    // end is not enough.
    GR_VectorDrawingObj other;
    GR_Layer& otherLayer = AddLayer(other);
    GR_VectorStroke* same = AddStroke(otherLayer, Polyline({{0.0, 0.0}, {2.0, 1.0}}));
    GR_VectorStroke* elsewhere = AddStroke(otherLayer, Polyline({{5.0, 0.0}, {2.0, 1.0}}));
    EXPECT_EQ(m_layer.FindStroke(same), s);
    EXPECT_EQ(m_layer.FindStroke(elsewhere), nullptr);
    EXPECT_EQ(m_layer.FindStroke(nullptr), nullptr);
}

TEST_F(JointFixture, line_style_colour_is_the_one_colour_of_all_lines)
{
    // The colour number doubles as the y coordinate, which keeps lines of different colours apart.
    auto addLine = [&](GR_LineStyle::LineType type, int color) {
        GR_StrokeData data = Data(Polyline({{0.0, double(color)}, {1.0, double(color)}}));
        data.m_lineStyle = GR_LineStyle(type, CM_ColorId_t(color), 1.0f);
        ASSERT_TRUE(m_layer.Insert(data));
    };
    EXPECT_EQ(m_layer.GetLineStyleColor(), CM_ColorId_t(-1));
    addLine(GR_LineStyle::NoLine, 3);
    addLine(GR_LineStyle::ThickLine, 7);
    addLine(GR_LineStyle::DeviceWidthLine, 7);
    addLine(GR_LineStyle::ZeroWidthLine, -1);
    // Two lines agree on 7. The NoLine stroke with colour 3 and the line whose colour is -1 do not
    // count against it.
    EXPECT_EQ(m_layer.GetLineStyleColor(), CM_ColorId_t(7));
    addLine(GR_LineStyle::ThickLine, 8);
    // Once 7 and 8 disagree the answer is -1, the same value an empty layer gives, so a caller
    // cannot tell the two cases apart.
    EXPECT_EQ(m_layer.GetLineStyleColor(), CM_ColorId_t(-1));
    // A third colour after a conflict does not win back the layer.
    addLine(GR_LineStyle::ThickLine, 8);
    EXPECT_EQ(m_layer.GetLineStyleColor(), CM_ColorId_t(-1));
}

TEST_F(JointFixture, line_style_box_widens_thick_lines_only)
{
    GR_StrokeData thick = Data(Polyline({{0.0, 0.0}, {10.0, 0.0}}));
    thick.m_lineStyle = GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(1), 2.0f);
    // Keeps the line style that Data gives it and lies far from the thick line, so any share in
    // the box would show at once.
    GR_StrokeData hidden = Data(Polyline({{50.0, 50.0}, {60.0, 50.0}}));
    ASSERT_TRUE(m_layer.Insert(thick));
    ASSERT_TRUE(m_layer.Insert(hidden));
    GR_Box2d const box = m_layer.GetLineStyleBox();
    // The box grows by the full width of 2 on each side, not by half of it: x runs from 0 - 2 to
    // 10 + 2 and y from -2 to 2.
    EXPECT_EQ(box.GetMin(), GR_Point2d(-2.0, -2.0));
    EXPECT_EQ(box.GetMax(), GR_Point2d(12.0, 2.0));
}

TEST_F(JointFixture, marks_and_colours_go_to_the_end_s_own_side)
{
    GR_VectorStroke* s = AddStroke(m_layer, Polyline({{0.0, 0.0}, {1.0, 0.0}}));
    GR_StrokeAccess const head(s, GR_StrokeAccess::Head), tail(s, GR_StrokeAccess::Tail);
    head.Mark();
    EXPECT_TRUE(head.IsMarked());
    EXPECT_FALSE(tail.IsMarked());
    // The whole flag word is compared: marking the head must keep the NewPath flag that the
    // inserted stroke already carries.
    EXPECT_EQ(s->GetFlags(), GR_VectorStroke::NewPath | GR_VectorStroke::HeadMark);
    head.Unmark();
    EXPECT_FALSE(head.IsMarked());

    UT_SharedPtr<GR_Color> const red = GR_Color::CreateWith(CM_ColorId_t(5));
    UT_SharedPtr<GR_Color> const blue = GR_Color::CreateWith(CM_ColorId_t(6));
    // The head's inside is the stroke's Side0. The tail looks along the stroke the opposite way,
    // so what is outside for the head is inside for the tail: red and blue swap.
    head.SetInsideColor(red);
    head.SetOutsideColor(blue);
    EXPECT_EQ(s->GetColor(GR_VectorStroke::Side0), red);
    EXPECT_EQ(tail.GetInsideColor(), blue);
    EXPECT_EQ(tail.GetOutsideColor(), red);
}

} // namespace

namespace {

TEST_F(JointFixture, strokes_are_found_by_their_geometry_either_way_round)
{
    GR_BezierPath2d const path = Polyline({{0.0, 0.0}, {2.0, 1.0}, {3.0, 3.0}});
    GR_BezierPath2d reversed;
    path.GetReverse(reversed);
    // An unrelated stroke goes in first, so a search that simply returned the first element would
    // be caught.
    AddStroke(m_layer, Polyline({{5.0, 0.0}, {6.0, 1.0}}));
    GR_VectorStroke* forwards = AddStroke(m_layer, path);
    std::vector<GR_VectorStroke*> strokes(m_layer.GetStrokes().begin(), m_layer.GetStrokes().end());
    // SearchReverseBezier matches a stroke running against the path it is given, so it needs the
    // reversed path to find forwards; CompareStrokePts matches the same direction and gets the
    // path itself, by pointer.
    EXPECT_EQ(*std::find_if(strokes.begin(), strokes.end(), SearchReverseBezier<GR_VectorStroke>(reversed)),
              forwards);
    EXPECT_EQ(*std::find_if(strokes.begin(), strokes.end(), CompareStrokePts(&path)), forwards);
    // Only the second entry runs against path, so the index must be 1; a predicate that accepted
    // either direction would stop at 0.
    std::vector<GR_StrokeData> data{Data(path), Data(reversed)};
    EXPECT_EQ(std::find_if(data.begin(), data.end(), SearchReverseBezier<GR_StrokeData>(path)) - data.begin(),
              1);
}

} // namespace
