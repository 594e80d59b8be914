/*
 * Checks how a layer derives components and contours from its strokes, and how it keeps them up to
 * date. Strokes are added to a layer, and a query such as GetNumContours() or
 * FindContainingContour() builds the topology if a change has reset it. The first tests look at
 * small drawings whose contours can be counted by hand. The later ones change a layer whose
 * topology is already built and compare the result, as text from TopologyOf, with what a full
 * rebuild gives. Erasing a stroke only takes it out of the layer, so the tests delete it
 * themselves.
 */
#include "GR_Component.h"
#include "GR_Contour.h"
#include "TopologyTestUtil.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vectortest;

namespace {

class Topology : public testing::Test
{
protected:
    // Takes a copy of the contour pointers in the layer's order, building the topology first if
    // needed. Take a new copy after a change of strokes, since contours may have been replaced.
    std::vector<GR_Contour*> Contours() const
    {
        return std::vector<GR_Contour*>(m_layer.GetContourBegin(), m_layer.GetContourEnd());
    }

    GR_VectorDrawingObj m_drawing;
    // Initialised from m_drawing, so it has to stay declared after it.
    GR_Layer& m_layer = AddLayer(m_drawing);
};

TEST_F(Topology, an_open_stroke_is_one_component_with_only_an_outline)
{
    AddStroke(m_layer, Polyline({{0.0, 0.0}, {3.0, 1.0}, {5.0, 0.0}}));
    ASSERT_EQ(m_layer.GetNumContours(), 1u);
    GR_Contour* contour = Contours().front();
    EXPECT_TRUE(contour->IsOutlineContour());
    // The component has no contours besides its outline, because an open line encloses no face.
    // That is also why the point looked up below finds nothing.
    EXPECT_TRUE(contour->GetComponent()->GetContours().empty());
    GR_StrokeSet strokes;
    contour->GetContourStrokes(strokes);
    EXPECT_EQ(strokes.size(), 1u);
    EXPECT_EQ(m_layer.FindContainingContour({2.0, 0.2}), nullptr);
}

//  +-----------+
//  |  +-----+  |     a loop inside a loop: two components, the inner one
//  |  |  p  |  |     nested in the outer one's face
//  |  +-----+  |
//  +-----------+
TEST_F(Topology, a_loop_inside_a_loop_nests_and_orders_outer_faces_first)
{
    // The inner loop is added first, so the order expected below can come only from the nesting
    // and not from the order of insertion.
    GR_VectorStroke* inner = AddStroke(m_layer, Square(3.0, 3.0, 4.0));
    GR_VectorStroke* outer = AddStroke(m_layer, Square(0.0, 0.0, 10.0));
    std::vector<GR_Contour*> const contours = Contours();
    // Each loop gives two contours, an outline and the face inside it, so two loops give four. The
    // outer loop's pair comes first.
    ASSERT_EQ(contours.size(), 4u);
    auto strokeOf = [](GR_Contour* c) { return c->GetStart().GetStroke(); };
    EXPECT_TRUE(contours[0]->IsOutlineContour());
    EXPECT_EQ(strokeOf(contours[0]), outer);
    EXPECT_FALSE(contours[1]->IsOutlineContour());
    EXPECT_EQ(strokeOf(contours[1]), outer);
    EXPECT_TRUE(contours[2]->IsOutlineContour());
    EXPECT_EQ(strokeOf(contours[2]), inner);
    EXPECT_EQ(strokeOf(contours[3]), inner);
    // The inner component hangs from the outer loop's face and not from its outline, which leaves
    // a single component at the top level.
    EXPECT_EQ(contours[2]->GetComponent()->GetParentContour(), contours[1]);
    EXPECT_EQ(std::distance(m_layer.GetTopLevelComponentBegin(), m_layer.GetTopLevelComponentEnd()), 1);

    EXPECT_EQ(m_layer.FindContainingContour({5.0, 5.0}), contours[3]);
    EXPECT_EQ(m_layer.FindContainingContour({1.0, 5.0}), contours[1]);
    // This point lies on the left side of the inner square, which spans 3 to 7. A point on a
    // stroke is not inside that face, so the outer face is found.
    EXPECT_EQ(m_layer.FindContainingContour({3.0, 5.0}), contours[1]);
    EXPECT_EQ(m_layer.FindContainingContour({50.0, 5.0}), nullptr);
    EXPECT_EQ(m_layer.FindComponent(inner), contours[2]->GetComponent());
    EXPECT_EQ(m_layer.FindContour(contours[3]->GetStart()), contours[3]);
}

TEST_F(Topology, a_point_on_a_stroke_is_not_contained)
{
    AddStroke(m_layer, Square(0.0, 0.0, 10.0));
    // With one square the outline comes first and the face last.
    GR_Contour* face = Contours().back();
    EXPECT_TRUE(face->IsContaining(GR_Point2d(5.0, 5.0), GR_Constants::EvenOdd));
    // These points lie on the right and left sides of the square; both are tested because a
    // crossing count could easily treat the two sides differently.
    EXPECT_FALSE(face->IsContaining(GR_Point2d(10.0, 5.0), GR_Constants::NonZero));
    EXPECT_FALSE(face->IsContaining(GR_Point2d(0.0, 5.0), GR_Constants::NonZero));
}

// A loop drawn twice around the same face winds twice: inside under the
// non-zero rule only.
TEST_F(Topology, a_face_wound_twice_is_inside_only_under_the_non_zero_rule)
{
    GR_BezierPath2d twice = Square(0.0, 0.0, 10.0);
    // The second lap belongs to the same stroke, so there are still only two contours, but a point
    // inside is wound twice. Two is nonzero and even, so the two rules disagree.
    twice.Append(Square(0.0, 0.0, 10.0));
    ASSERT_NE(AddStroke(m_layer, twice), nullptr);
    ASSERT_EQ(m_layer.GetNumContours(), 2u);
    for (GR_Contour* contour : Contours()) {
        EXPECT_TRUE(contour->IsContaining(GR_Point2d(5.0, 5.0), GR_Constants::NonZero));
        EXPECT_FALSE(contour->IsContaining(GR_Point2d(5.0, 5.0), GR_Constants::EvenOdd));
    }
}

TEST_F(Topology, any_change_of_the_strokes_resets_the_topology)
{
    GR_VectorStroke* s = AddStroke(m_layer, Square(0.0, 0.0, 10.0));
    EXPECT_EQ(m_layer.GetNumContours(), 2u);
    EXPECT_TRUE(m_layer.IsTopologyBuilt());
    AddStroke(m_layer, Polyline({{20.0, 0.0}, {30.0, 0.0}}));
    EXPECT_FALSE(m_layer.IsTopologyBuilt());
    // Reading by index does not rebuild.
    EXPECT_EQ(m_layer.GetContourByNdx(0), nullptr);
    // The square gives two contours and the separate line one; once the square is erased only the
    // line's remains.
    EXPECT_EQ(m_layer.GetNumContours(), 3u);
    m_layer.Erase(s);
    EXPECT_FALSE(m_layer.IsTopologyBuilt());
    EXPECT_EQ(m_layer.GetNumContours(), 1u);
    EXPECT_EQ(m_layer.GetBox().GetMin(), GR_Point2d(20.0, 0.0));
    // The layer no longer holds the stroke after Erase, so it has to be deleted here.
    delete s;
}

//   +-----+-----+    two faces sharing a wall: one component, an outline and
//   |  a  |  b  |    two inner contours
//   +-----+-----+
TEST_F(Topology, a_shared_wall_bounds_two_faces_of_one_component)
{
    // The three strokes meet at (5, 0) and (5, 5): one goes round the left, one round the right,
    // and the last is the wall between them.
    AddStroke(m_layer, Polyline({{5.0, 0.0}, {0.0, 0.0}, {0.0, 5.0}, {5.0, 5.0}}));
    AddStroke(m_layer, Polyline({{5.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}, {5.0, 5.0}}));
    AddStroke(m_layer, Polyline({{5.0, 0.0}, {5.0, 5.0}}));
    ASSERT_EQ(m_layer.GetNumContours(), 3u);
    std::vector<GR_Contour*> const contours = Contours();
    EXPECT_TRUE(contours[0]->IsOutlineContour());
    EXPECT_EQ(contours[0]->GetBox().GetMax(), GR_Point2d(10.0, 5.0));
    GR_Contour* a = m_layer.FindContainingContour({2.0, 2.0});
    GR_Contour* b = m_layer.FindContainingContour({8.0, 2.0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    GR_StrokeSet strokes;
    a->GetContourStrokes(strokes);
    // The left face is bounded by its own stroke and the wall; the stroke round the right is not
    // part of it.
    EXPECT_EQ(strokes.size(), 2u);
}

TEST_F(Topology, paths_test_against_a_face_and_colours_reach_nested_outlines)
{
    AddStroke(m_layer, Square(0.0, 0.0, 10.0));
    AddStroke(m_layer, Square(3.0, 3.0, 2.0));
    // The point lies between the two squares, so this is the ring: the outer square's face with
    // the inner square, 3 to 5, as its one child.
    GR_Contour* face = m_layer.FindContainingContour({1.0, 1.0});
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->GetChildren().size(), 1u);
    // This path stays at x of 2 or less, clear of the inner square. The next one runs on to x = 12
    // and so crosses the outer side at 10.
    EXPECT_TRUE(face->IsContaining(Polyline({{1.0, 1.0}, {2.0, 8.0}}), GR_Constants::NonZero));
    EXPECT_FALSE(face->IsContaining(Polyline({{1.0, 1.0}, {12.0, 8.0}}), GR_Constants::NonZero))
        << "leaves it";
    // An empty path has no point that could be inside, so it must not count as contained.
    EXPECT_FALSE(face->IsContaining(GR_BezierPath2d(), GR_Constants::NonZero));
    EXPECT_TRUE(face->IsOutside(Polyline({{20.0, 1.0}, {22.0, 8.0}}), GR_Constants::NonZero));
    // A path inside the ring meets none of its strokes; one holding the ring
    // or crossing it is not outside.
    EXPECT_TRUE(face->IsOutside(Polyline({{1.0, 1.0}, {2.0, 8.0}}), GR_Constants::NonZero));
    EXPECT_FALSE(face->IsOutside(Square(-1.0, -1.0, 20.0), GR_Constants::NonZero));
    EXPECT_FALSE(face->IsOutside(Polyline({{1.0, 1.0}, {12.0, 8.0}}), GR_Constants::NonZero));

    auto const color = GR_Color::CreateWith(CM_ColorId_t(3));
    // The colour goes to the face and to the outline contour of the nested component, which is
    // where the check two lines down looks for it.
    face->SetContourAndChildrenColor(color);
    EXPECT_EQ(face->GetInsideColor(), color);
    EXPECT_EQ(face->GetChildren().front()->GetOutlineContour()->GetInsideColor(), color);
    GR_StrokeSet strokes;
    face->GetContourAndChildrenStrokes(strokes);
    // One stroke bounds the face and the other belongs to the nested square.
    EXPECT_EQ(strokes.size(), 2u);
}

// The contour of an end follows the layer: a stroke closing an open one
// into a loop makes new contours, and taking it out again others.
TEST_F(Topology, the_contour_of_an_end_follows_strokes_inserted_and_erased)
{
    GR_VectorStroke* open = AddStroke(m_layer, Polyline({{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}));
    // ForEachEnd is given no way to stop early, so the flag has to keep a match once it is found.
    auto walks = [](GR_Contour const* contour, GR_StrokeAccess const& end) {
        bool found = false;
        contour->ForEachEnd([&](GR_StrokeAccess const& e) { found = found || e == end; });
        return found;
    };
    // Compares FindContour with a plain search through the layer's contours, for both ends of the
    // first stroke. It runs after each change, so an answer remembered from before the change
    // would be caught.
    auto check = [&](std::size_t contourCount) {
        std::vector<GR_Contour*> const contours = Contours();
        ASSERT_EQ(contours.size(), contourCount);
        for (auto extremity : {GR_StrokeAccess::Head, GR_StrokeAccess::Tail}) {
            GR_StrokeAccess const end(open, extremity);
            GR_Contour* contour = m_layer.FindContour(end);
            ASSERT_NE(contour, nullptr);
            EXPECT_NE(std::find(contours.begin(), contours.end(), contour), contours.end());
            EXPECT_TRUE(walks(contour, end));
            // The first contour walking the end, as in the layer's order.
            auto const first =
                std::find_if(contours.begin(), contours.end(), [&](GR_Contour* c) { return walks(c, end); });
            EXPECT_EQ(contour, *first);
        }
    };
    // An open stroke has a single contour, which walks both of its ends.
    check(1u);
    // Runs from the open stroke's tail back to its head, closing the loop and so giving an outline
    // and a face.
    GR_VectorStroke* closing = AddStroke(m_layer, Polyline({{10.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}}));
    check(2u);
    EXPECT_NE(m_layer.FindContour(GR_StrokeAccess(closing, GR_StrokeAccess::Tail)), nullptr);
    m_layer.Erase(closing);
    delete closing;
    check(1u);
}

TEST_F(Topology, strokes_of_another_layer_have_no_contour_here)
{
    GR_Layer& other = AddLayer(m_drawing);
    // Has the same shape and place as the stroke in the tested layer, so a lookup by geometry
    // would find something. The lookups must go by the stroke itself.
    GR_VectorStroke* foreign = AddStroke(other, Square(0.0, 0.0, 10.0));
    AddStroke(m_layer, Square(0.0, 0.0, 10.0));
    EXPECT_EQ(m_layer.FindComponent(foreign), nullptr);
    EXPECT_EQ(m_layer.FindComponent(nullptr), nullptr);
    EXPECT_EQ(m_layer.FindContour(GR_StrokeAccess(foreign, GR_StrokeAccess::Head)), nullptr);
    // A default stroke access, like the null stroke above, must give null rather than a contour.
    EXPECT_EQ(m_layer.FindContour(GR_StrokeAccess()), nullptr);
}

} // namespace

namespace {

// The topology kept across the changes, then the one a whole build makes.
void ExpectAsBuiltWhole(GR_Layer& layer)
{
    std::vector<std::string> const kept = TopologyOf(layer);
    layer.ResetTopology();
    EXPECT_EQ(kept, TopologyOf(layer));
}

} // namespace

// A change keeps the components it does not touch; what the next query makes
// of the rest must be what building the whole layer again makes: contours
// started at the same ends, the same outlines, parents, children and order.
TEST_F(Topology, components_kept_across_changes_give_what_a_whole_build_gives)
{
    struct Step
    {
        std::vector<GR_BezierPath2d> insert;
        // The places refer to the strokes as they stood before the step, so {0, 5} means the same
        // two strokes whichever is erased first.
        std::vector<int> erase; // places in the layer, taken before inserting
    };
    struct Case
    {
        char const* name;
        std::vector<GR_BezierPath2d> start;
        std::vector<Step> steps;
    };
    // Twelve separate squares of side 8, at x 10, 30, 50, 70 and y 10, 30, 50. They take places 0
    // to 11, so the first stroke added after them is at place 12.
    std::vector<GR_BezierPath2d> squares;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            squares.push_back(Square(10.0 + 20 * i, 10.0 + 20 * j, 8.0));
    std::vector<Case> const cases = {
        {"a frame drawn round kept squares takes them in", squares, {{{Square(0, 0, 100)}, {}}}},
        {"a frame taken away hands its squares to the frame round it",
         [&] {
             auto s = squares;
             // This inner frame, 5 to 85, is at place 12 and is the one erased. It encloses all
             // twelve squares, which must then hang from the frame of 0 to 100.
             s.push_back(Square(5, 5, 80));
             s.push_back(Square(0, 0, 100));
             return s;
         }(),
         {{{}, {12}}}},
        {"a frame taken away leaves its squares at the top",
         [&] {
             auto s = squares;
             // The only frame, again at place 12. Nothing encloses the squares once it is gone.
             s.push_back(Square(0, 0, 100));
             return s;
         }(),
         {{{}, {12}}}},
        {"a line joining two squares makes one component of them",
         squares,
         {{{Polyline({{18, 10}, {30, 10}})}, {}}, {{}, {12}}}},
        {"a square drawn inside a square nests",
         squares,
         {{{Square(12, 12, 3)}, {}}, {{Square(32, 12, 3)}, {}}}},
        {"an open line inside a face hangs from it", squares, {{{Polyline({{11, 11}, {15, 14}})}, {}}}},
        {"a loop closed round others by its last stroke",
         [&] {
             auto s = squares;
             // Two sides of the frame as an open line, which encloses nothing yet. The step adds
             // the other two sides, and the squares have to move into the new face although they
             // were not touched.
             s.push_back(Polyline({{0, 0}, {100, 0}, {100, 100}}));
             return s;
         }(),
         {{{Polyline({{100, 100}, {0, 100}, {0, 0}})}, {}}}},
        {"a frame whose box holds squares it does not enclose",
         squares,
         {{{Polyline({{5, 5}, {95, 5}, {95, 95}, {90, 95}, {90, 10}, {5, 10}, {5, 5}})}, {}}}},
        {"many changes at once",
         squares,
         {{{Square(12, 12, 3), Square(32, 12, 3), Square(52, 12, 3), Square(72, 12, 3), Square(12, 32, 3),
            Square(32, 32, 3), Square(52, 32, 3), Square(72, 32, 3), Square(12, 52, 3), Square(0, 0, 100)},
           {0, 5}}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        GR_VectorDrawingObj drawing;
        GR_Layer& layer = AddLayer(drawing);
        for (GR_BezierPath2d const& path : c.start)
            AddStroke(layer, path);
        // The topology has to be built before the first step, otherwise there would be nothing to
        // keep and the comparison would be between two whole builds.
        layer.UpdateTopology();
        for (Step const& step : c.steps) {
            // A copy of the stroke pointers, because erasing changes the layer's own list and
            // would shift the places that follow.
            std::vector<GR_VectorStroke*> const before(layer.GetStrokes().begin(), layer.GetStrokes().end());
            for (int place : step.erase) {
                // The stroke leaves the layer before it is deleted, so the layer is not left
                // holding a pointer to freed memory.
                layer.Erase(before[static_cast<std::size_t>(place)]);
                delete before[static_cast<std::size_t>(place)];
            }
            for (GR_BezierPath2d const& path : step.insert)
                AddStroke(layer, path);
            ExpectAsBuiltWhole(layer);
        }
    }
}

// The same over random drawings: loops and lines of a few points added and
// taken away one at a time.
TEST_F(Topology, random_changes_keep_the_topology_a_whole_build_gives)
{
    std::uint32_t seed = 12345;
    // Gives a repeatable number from 0 to n - 1. The lowest eight bits are dropped because they
    // repeat after short cycles in a generator that wraps at a power of two.
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Each round starts with an empty drawing but carries the seed on, so the twenty rounds
        // draw different things.
        GR_VectorDrawingObj drawing;
        GR_Layer& layer = AddLayer(drawing);
        for (int step = 0; step < 40; ++step) {
            // Once there are more than three strokes, about one step in three erases. The limit
            // keeps some strokes in the drawing for later ones to meet.
            if (layer.GetStrokeCount() > 3 && next(3) == 0) {
                std::vector<GR_VectorStroke*> const strokes(layer.GetStrokes().begin(),
                                                            layer.GetStrokes().end());
                GR_VectorStroke* gone =
                    strokes[static_cast<std::size_t>(next(static_cast<int>(strokes.size())))];
                layer.Erase(gone);
                delete gone;
            } else {
                // Points on a coarse grid, so that ends meet other strokes' ends.
                auto point = [&] { return GR_Point2d(5.0 * next(12), 5.0 * next(12)); };
                if (next(2) == 0) {
                    // Corners fall on multiples of 5 from 0 to 45 and sides run from 5 to 30, so
                    // squares often overlap, touch or share corners.
                    double const x = 5.0 * next(10), y = 5.0 * next(10), side = 5.0 * (1 + next(6));
                    AddStroke(layer, Square(x, y, side));
                } else {
                    AddStroke(layer, Polyline({point(), point(), point()}));
                }
            }
            // Updating at every third step lets several inserts and erases pile up before the
            // topology is brought up to date. Step 39 also updates, so the comparison after the
            // loop reads a topology that has come through all the changes.
            if (step % 3 == 0)
                layer.UpdateTopology();
        }
        ExpectAsBuiltWhole(layer);
    }
}
