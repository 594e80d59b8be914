/*
 * Runs batches of edits on small drawings and checks what they leave: the strokes of each layer,
 * the points where they were cut, and the events that listeners received. Edits are queued between
 * BeginOperations and EndOperations, and the tests read the layers once the batch has closed, when
 * strokes have been cut at their crossings and emptied layers removed. Some tests compare exact
 * counts and points on hand-made drawings. Others draw random strokes and check them with a
 * brute-force crossing test that does not use the index, or merge the result again and expect no
 * change. The last ones hold the shortcut that skips pairs of strokes against the full crossing
 * search.
 */
#include "GR_DrawingAccess.h"
#include "GR_GeometricHashTable.h"
#include "GR_LineStyle.h"
#include "GR_PathHalvingsCache.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <iomanip>
#include <memory>
#include <random>
#include <sstream>

using namespace vectortest;

namespace {

using Event = GR_DrawingAccess::Event;

// Records every event, modifications included.
class Recorder : public GR_DrawingAccess::GR_Listener
{
public:
    void Notify(GR_VectorDrawingObj const&, UT_Node const&, Event const& event) override
    {
        // Stored as a copy, because the tests look at the events after the batch that sent them is
        // over.
        events.push_back(event);
    }
    std::vector<Event> events;
};

std::vector<GR_VectorStroke*> StrokesOf(GR_Layer& layer)
{
    // A copy of the list, not of the strokes: a later batch may change the layer's own list while
    // a test still walks through this one.
    return std::vector<GR_VectorStroke*>(layer.GetStrokes().begin(), layer.GetStrokes().end());
}

// A drawn line: invisible strokes separating nothing leave when a batch closes.
GR_StrokeData Drawn(GR_BezierPath2d const& path)
{
    GR_StrokeData data = Data(path);
    data.m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f);
    return data;
}

// How many strokes of the layer have an end at the point.
int EndsAt(GR_Layer& layer, GR_Point2d const& p)
{
    // A closed stroke that starts and ends at the point counts twice. The comparison is exact, so
    // pieces that miss each other by one rounding step are not counted together.
    int count = 0;
    for (GR_VectorStroke* stroke : layer.GetStrokes())
        count += (stroke->Head() == p) + (stroke->Tail() == p);
    return count;
}

class Access : public testing::Test
{
protected:
    Access()
    {
        m_access.SetCurrentDrawing(&m_drawing);
        m_access.AddListener(&m_recorder);
    }
    // Members are destroyed in reverse order, m_recorder before m_access, so without this the
    // access would still hold the address of a destroyed listener.
    ~Access() override { m_access.RemoveListener(&m_recorder); }

    // One batch inserting the paths into the layer.
    void InsertAll(GR_Layer& layer, std::vector<GR_BezierPath2d> const& paths)
    {
        // Paths given in one call are settled together. Two calls in a row test new strokes
        // against ones that have already been settled.
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        for (GR_BezierPath2d const& path : paths)
            m_access.Insert(Drawn(path), &layer);
        m_access.EndOperations(true);
    }

    GR_VectorDrawingObj m_drawing;
    GR_Layer& m_layer = AddLayer(m_drawing);
    GR_DrawingAccess m_access;
    Recorder m_recorder;
};

TEST_F(Access, a_stroke_drawn_across_another_cuts_both_at_one_exact_point)
{
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    InsertAll(m_layer, {Polyline({{3.3, -5.0}, {3.3, 5.0}})});
    ASSERT_EQ(m_layer.GetStrokeCount(), 4u);
    // Matches no end in the drawing, so if no cut is found the count below is 0 and the test
    // fails.
    GR_Point2d cut(-1.0, -1.0);
    for (GR_VectorStroke* stroke : m_layer.GetStrokes())
        for (GR_Point2d const& end : {stroke->Head(), stroke->Tail()})
            if (end.y == 0.0 && end.x != 0.0 && end.x != 10.0)
                cut = end;
    EXPECT_EQ(EndsAt(m_layer, cut), 4) << "pieces meet at one point";
    // 3.3 is not on the grid: 3.3 * 1024 = 3379.2, so the cut moves to 3379 / 1024, about 3.2998.
    // That is within the tolerance, and the next check asks for the rounded value itself.
    EXPECT_NEAR(cut.x, 3.3, 1e-3);
    EXPECT_EQ(cut.x, std::round(cut.x * 1024.0) / 1024.0) << "on the grid";
}

TEST_F(Access, strokes_enter_their_layer_in_the_order_they_were_queued_whatever_their_addresses)
{
    // Blocks of a stroke's size freed from the lowest address up: an
    // allocator that reuses the last freed block first hands the strokes
    // out at falling addresses.
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i)
        blocks.push_back(::operator new(sizeof(GR_VectorStroke)));
    std::sort(blocks.begin(), blocks.end(), std::less<void*>());
    for (void* block : blocks)
        ::operator delete(block);

    // Parallel lines ten units apart cut nothing, so ten strokes stay, and the x coordinate of
    // each tells its place in the queue.
    std::vector<GR_BezierPath2d> paths;
    for (int i = 0; i < 10; ++i)
        paths.push_back(Polyline({{i * 10.0, 0.0}, {i * 10.0, 5.0}}));
    InsertAll(m_layer, paths);
    auto const strokes = StrokesOf(m_layer);
    ASSERT_EQ(strokes.size(), 10u);
    for (std::size_t i = 0; i < strokes.size(); ++i)
        EXPECT_EQ(strokes[i]->Head().x, static_cast<double>(i) * 10.0) << i;
}

// The places to cut, found in any order and some more than once, come out
// by stroke creation order then parameter, each once with what was found
// first there; the count is of places kept, also after more are found.
TEST_F(Access, places_to_cut_are_kept_once_each_in_stroke_and_parameter_order)
{
    GR_VectorStroke* older = AddStroke(m_layer, Polyline({{0, 0}, {10, 0}}));
    GR_VectorStroke* newer = AddStroke(m_layer, Polyline({{0, 5}, {10, 5}}));
    GR_DrawingAccess::IntersectionSet cuts;
    cuts.insert({{7, 5}, newer, 0.7, false});
    cuts.insert({{3, 0}, older, 0.3, true});
    cuts.insert({{9, 9}, older, 0.3, false}); // the same place again
    cuts.insert({{1, 0}, older, 0.1, false});
    // Four were inserted, but the stroke older at 0.3 came twice, which leaves three places.
    EXPECT_EQ(cuts.RawSize(), 4u);
    EXPECT_EQ(cuts.size(), 3u);
    cuts.insert({{8, 8}, older, 0.1, true}); // again, after counting
    cuts.insert({{2, 5}, newer, 0.2, false});
    // Of the two added since the last count, older at 0.1 is a repeat and newer at 0.2 is a new
    // place, so three become four.
    EXPECT_EQ(cuts.size(), 4u);
    std::vector<GR_DrawingAccess::Intersection> const& sorted = cuts.Sorted();
    ASSERT_EQ(sorted.size(), 4u);
    struct Expected
    {
        GR_VectorStroke* stroke;
        double parameter;
        GR_Point2d point;
        bool cutter;
    };
    // The repeats came with other points and flags, (9, 9) with false and (8, 8) with true. The
    // values here are those of the first insertion, so a later find must not overwrite an earlier
    // one.
    Expected const expected[] = {{older, 0.1, {1, 0}, false},
                                 {older, 0.3, {3, 0}, true},
                                 {newer, 0.2, {2, 5}, false},
                                 {newer, 0.7, {7, 5}, false}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sorted[i].stroke, expected[i].stroke) << i;
        EXPECT_EQ(sorted[i].parameter, expected[i].parameter) << i;
        EXPECT_EQ(sorted[i].point, expected[i].point) << i;
        EXPECT_EQ(sorted[i].cutByCutter, expected[i].cutter) << i;
    }
    cuts.clear();
    EXPECT_EQ(cuts.size(), 0u);
}

TEST_F(Access, a_stroke_crossing_itself_once_gives_three_pieces_the_middle_one_closed)
{
    // The first segment lies on y = x and the last on y = 10 - x, so they cross at (5, 5). The
    // middle piece runs from there through (10, 10) and (10, 0) and back.
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 10.0}, {10.0, 0.0}, {0.0, 10.0}})});
    ASSERT_EQ(m_layer.GetStrokeCount(), 3u);
    auto const strokes = StrokesOf(m_layer);
    EXPECT_EQ(std::count_if(strokes.begin(), strokes.end(),
                            [](GR_VectorStroke* s) { return s->Head() == s->Tail(); }),
              1);
    // One end from each of the outer pieces and two from the closed one.
    EXPECT_EQ(EndsAt(m_layer, {5.0, 5.0}), 4);
}

TEST_F(Access, an_end_touching_the_middle_of_a_stroke_cuts_only_that_stroke)
{
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    InsertAll(m_layer, {Polyline({{5.0, 5.0}, {5.0, 0.0}})});
    EXPECT_EQ(m_layer.GetStrokeCount(), 3u);
    // The two halves of the horizontal line and the end of the vertical one, which stays in one
    // piece.
    EXPECT_EQ(EndsAt(m_layer, {5.0, 0.0}), 3);
}

TEST_F(Access, strokes_of_other_layers_are_never_cut)
{
    GR_Layer& other = AddLayer(m_drawing);
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    // In one layer these two would cross at (5, 0) and give four pieces.
    InsertAll(other, {Polyline({{5.0, -5.0}, {5.0, 5.0}})});
    EXPECT_EQ(m_layer.GetStrokeCount(), 1u);
    EXPECT_EQ(other.GetStrokeCount(), 1u);
}

TEST_F(Access, a_path_shared_by_two_layers_is_cut_in_both_and_stays_shared)
{
    GR_Layer& other = AddLayer(m_drawing);
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // The copy uses the same path as the original, which is what the cut below has to keep up.
    m_access.Copy(StrokesOf(m_layer).front(), &other);
    m_access.EndOperations(true);
    ASSERT_EQ(other.GetStrokeCount(), 1u);

    InsertAll(m_layer, {Polyline({{4.0, -5.0}, {4.0, 5.0}})});
    ASSERT_EQ(m_layer.GetStrokeCount(), 4u);
    // The vertical line is only in the first layer, yet the copy here is cut at x = 4 as well,
    // because its path is.
    ASSERT_EQ(other.GetStrokeCount(), 2u);
    for (GR_VectorStroke* piece : StrokesOf(other)) {
        std::set<GR_VectorStroke*> sharing;
        piece->GetSharingStrokes(sharing);
        // Two layers hold each piece, so a set of two is the piece itself and its partner. A cut
        // that gave each layer new paths of its own would leave one.
        EXPECT_EQ(sharing.size(), 2u) << "each piece shares its path with the piece in the first layer";
    }
}

TEST_F(Access, a_cutter_marks_the_ends_it_makes)
{
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    GR_StrokeData cutter = Drawn(Polyline({{5.0, -5.0}, {5.0, 5.0}}));
    cutter.m_lineStyle.SetLineType(GR_LineStyle::Cutter);
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    m_access.Insert(cutter, &m_layer);
    m_access.EndOperations(true);
    int marked = 0;
    for (GR_VectorStroke* stroke : m_layer.GetStrokes()) {
        // Separates the pieces of the line that was cut from those of the cutter, which run
        // vertically and must carry no mark themselves.
        bool const horizontal = stroke->Head().y == stroke->Tail().y;
        if (!horizontal) {
            EXPECT_FALSE(stroke->IsStartByCutter() || stroke->IsEndByCutter());
            continue;
        }
        // Looks only at the end lying at the cut, whichever end of the piece that is. The left and
        // the right half each add one.
        marked += (stroke->Head() == GR_Point2d(5.0, 0.0) && stroke->IsStartByCutter()) +
                  (stroke->Tail() == GR_Point2d(5.0, 0.0) && stroke->IsEndByCutter());
    }
    EXPECT_EQ(marked, 2);
}

TEST_F(Access, insert_then_erase_in_one_batch_leaves_no_trace)
{
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    // Setting up the layer has sent events of its own. They must go, or the check for an empty
    // list would see them.
    m_recorder.events.clear();
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // The stroke is erased while its insertion is still waiting in the batch, so it never gets to
    // cut the line it would cross at (5, 0).
    m_access.Erase(m_access.Insert(Drawn(Polyline({{5.0, -5.0}, {5.0, 5.0}})), &m_layer));
    m_access.EndOperations(true);
    EXPECT_EQ(m_layer.GetStrokeCount(), 1u);
    // Not even a modification is announced for the layer, since nothing in it changed in the end.
    EXPECT_TRUE(m_recorder.events.empty());
    EXPECT_EQ(m_drawing.GetSharedPaths().size(), 1u) << "the cancelled stroke's path is gone";
}

TEST_F(Access, move_then_erase_erases_from_the_layer_of_origin_only)
{
    GR_Layer& target = AddLayer(m_drawing);
    // A stroke of its own gives the target a count of one, which would become two if the moved
    // stroke arrived.
    InsertAll(target, {Polyline({{0.0, 5.0}, {1.0, 5.0}})});
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    m_recorder.events.clear();
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_VectorStroke* stroke = StrokesOf(m_layer).front();
    m_access.Move(stroke, &target);
    // The erasure overrides the move queued before it. The layer of origin loses its only stroke,
    // so it is modified first and then erased as empty.
    m_access.Erase(stroke);
    m_access.EndOperations(true);
    EXPECT_EQ(target.GetStrokeCount(), 1u);
    ASSERT_EQ(m_recorder.events.size(), 2u) << "a modify and the erasure of the emptied layer";
    EXPECT_EQ(m_recorder.events[0].type, Event::Modify);
    EXPECT_EQ(m_recorder.events[1].type, Event::Erase);
    // The fixture's layer was added first and stands at (0, 0). The target, added after it, is the
    // one that remains.
    EXPECT_EQ(m_recorder.events[1].from, Position({0, 0}));
    EXPECT_EQ(m_drawing.GetLayerCount(), 1u);
}

TEST_F(Access, a_moved_stroke_is_cut_in_its_new_layer)
{
    GR_Layer& target = AddLayer(m_drawing);
    InsertAll(target, {Polyline({{5.0, -5.0}, {5.0, 5.0}})});
    // The second line stays behind, so the old layer is not emptied and erased, and it can still
    // be asked for its count below.
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}}), Polyline({{0.0, 9.0}, {1.0, 9.0}})});
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    m_access.Move(StrokesOf(m_layer).front(), &target);
    m_access.EndOperations(true);
    EXPECT_EQ(m_layer.GetStrokeCount(), 1u);
    // The lines cross at (5, 0), which gives two pieces of each.
    EXPECT_EQ(target.GetStrokeCount(), 4u);
    for (GR_VectorStroke* stroke : target.GetStrokes())
        EXPECT_EQ(stroke->GetOriginLayer(), &target) << "the batch settles every layer of origin";
}

TEST_F(Access, a_layer_is_announced_modified_once_a_batch)
{
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    GR_VectorStroke* stroke = StrokesOf(m_layer).front();
    auto const color = GR_Color::CreateWith(CM_ColorId_t(7));
    // Two colours set in one batch give one event. The second batch sets the same colours again
    // and is announced again, so the layer is marked afresh in each batch.
    for (int batch = 1; batch <= 2; ++batch) {
        m_access.BeginOperations(GR_DrawingAccess::NoFill);
        m_access.SetColor(stroke, color, GR_VectorStroke::Side0);
        m_access.SetColor(stroke, color, GR_VectorStroke::Side1);
        m_access.EndOperations(true);
        // One event from the insertion at the top and one for each batch so far: two, then three.
        ASSERT_EQ(m_recorder.events.size(), static_cast<std::size_t>(1 + batch));
        EXPECT_EQ(m_recorder.events.back().type, Event::Modify);
        EXPECT_EQ(m_recorder.events.back().from, Position({0, 0}));
    }
    ASSERT_TRUE(stroke->GetColor(GR_VectorStroke::Side1));
    EXPECT_EQ(stroke->GetColor(GR_VectorStroke::Side1)->GetColorID(), color->GetColorID());
}

TEST_F(Access, a_layer_created_in_a_batch_and_left_empty_is_erased_again)
{
    GR_DrawingAccess::GR_ChangeListener changes;
    m_access.AddListener(&changes);
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_Layer* kept = nullptr;
    for (int i = 0; i < 2; ++i) {
        auto* layer = new GR_Layer(&m_drawing, GR_Layer::Default);
        auto* node = new GR_LayerNode(layer);
        UT_NodePosition const at = Position({0, static_cast<unsigned>(1 + i)});
        ASSERT_TRUE(m_drawing.InsertNodeAt(at, *node));
        // The node was put into the drawing directly, so the test announces it itself. Listeners
        // learn of the new layer from this call.
        m_access.Notify(*node, Event(Event::Insert, at));
        // Remembers the first of the two layers, at (0, 1). The second, at (0, 2), gets no stroke
        // and is the one to vanish.
        kept = kept ? kept : layer;
    }
    GR_DrawingAccess::GR_LayerListener follower(*m_drawing.GetLayerAt(Position({0, 2})));
    m_access.AddListener(&follower);
    m_access.Insert(Drawn(Polyline({{0.0, 0.0}, {1.0, 1.0}})), kept);
    m_access.EndOperations(true);

    // Two insertions and one erasure. This listener does not count the stroke added to the kept
    // layer, and the fixture's own empty layer stays because the batch does not touch it.
    ASSERT_EQ(changes.GetEvents().size(), 3u);
    EXPECT_EQ(changes.GetEvents()[2].type, Event::Erase);
    EXPECT_EQ(changes.GetEvents()[2].from, Position({0, 2}));
    EXPECT_EQ(follower.m_lastEvent.type, Event::Erase);
    std::vector<GR_Layer*> created;
    changes.GetAllNewLayers(m_drawing, created);
    // The layer that was inserted and erased again cancels out, so only the one still in the
    // drawing is reported as new.
    EXPECT_EQ(created, std::vector<GR_Layer*>{kept});
    // Both new layers came in after the first position, so the layer there keeps its place.
    EXPECT_EQ(changes.GetTranslatedLayerPosition(Position({0, 0})), Position({0, 0}));
    // Both listeners are local to the test and have to be taken off the access before they go out
    // of scope.
    m_access.RemoveListener(&follower);
    m_access.RemoveListener(&changes);
}

TEST_F(Access, erasing_the_last_layer_of_a_group_erases_the_group_after_it)
{
    auto* group = new UT_Node;
    // The group stands at (0, 1), beside the fixture's layer, and its only layer is at (0, 1, 0).
    ASSERT_TRUE(m_drawing.InsertNodeAt(Position({0, 1}), *group));
    auto* layer = new GR_Layer(&m_drawing, GR_Layer::Default);
    ASSERT_TRUE(m_drawing.InsertNodeAt(Position({0, 1, 0}), *new GR_LayerNode(layer)));
    InsertAll(*layer, {Polyline({{0.0, 0.0}, {1.0, 1.0}})});
    m_recorder.events.clear();
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    m_access.Erase(StrokesOf(*layer).front());
    m_access.EndOperations(true);
    ASSERT_EQ(m_recorder.events.size(), 3u);
    // The layer goes before its group, so the position given for each is still valid in the tree
    // when it is erased. The event before these two is not looked at.
    EXPECT_EQ(m_recorder.events[1].type, Event::Erase);
    EXPECT_EQ(m_recorder.events[1].from, Position({0, 1, 0}));
    EXPECT_EQ(m_recorder.events[2].type, Event::Erase);
    EXPECT_EQ(m_recorder.events[2].from, Position({0, 1}));
    // Of the two nodes under the root, only the fixture's layer is left.
    EXPECT_EQ(m_drawing.GetRootnode()->CountImmediateChildren(), 1u);
}

TEST_F(Access, degenerate_strokes_are_dropped_when_the_batch_closes)
{
    // The first path has both its points at (1, 1) and so no length. The second shows that the
    // rest of the batch is kept.
    InsertAll(m_layer, {Polyline({{1.0, 1.0}, {1.0, 1.0}}), Polyline({{0.0, 0.0}, {2.0, 0.0}})});
    EXPECT_EQ(m_layer.GetStrokeCount(), 1u);
}

TEST_F(Access, the_index_survives_a_batch_and_is_rebuilt_after_outside_changes)
{
    InsertAll(m_layer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    GR_GeometricHashTable* index = m_access.GetGeometricIndex();
    // Nothing has changed between the two calls, so the index must be the same object and not a
    // new one.
    EXPECT_EQ(m_access.GetGeometricIndex(), index);
    EXPECT_TRUE(index->IsIndexed(StrokesOf(m_layer).front()));
    // Tells the drawing of a change made without the access. The address of the index is not
    // compared afterwards, since a rebuilt one may differ; what counts is that it knows the
    // stroke.
    m_drawing.UpdateModificationFlags();
    EXPECT_TRUE(m_access.GetGeometricIndex()->IsIndexed(StrokesOf(m_layer).front()));
}

TEST_F(Access, pointing_at_another_drawing_keeps_its_own_stamp_and_null_clears_it)
{
    GR_VectorDrawingObj other;
    // Makes the access build an index for the first drawing, so that the switch below starts from
    // one in use.
    m_access.GetGeometricIndex();
    auto const before = other.GetModificationStamp();
    m_access.SetCurrentDrawing(&other);
    EXPECT_EQ(other.GetModificationStamp(), before) << "different stamps stay";
    // Null is a valid argument here: it leaves the access with neither a drawing nor an index.
    m_access.SetCurrentDrawing(nullptr);
    EXPECT_EQ(m_access.GetCurrentDrawing(), nullptr);
    EXPECT_EQ(m_access.GetGeometricIndex(), nullptr);
}

// The drawing the access pointed at may be deleted before the next one is
// set (its content replaced under the tools): the access does not read it,
// and the next drawing gets an index of its own.
TEST_F(Access, a_drawing_deleted_while_current_is_left_without_being_read)
{
    InsertAll(m_layer, {Polyline({{0.0, 5.0}, {10.0, 5.0}})});
    auto gone = std::make_unique<GR_VectorDrawingObj>();
    GR_Layer& goneLayer = AddLayer(*gone);
    m_access.SetCurrentDrawing(gone.get());
    InsertAll(goneLayer, {Polyline({{0.0, 0.0}, {10.0, 0.0}})});
    // Makes sure that an index over this drawing exists before it is deleted, so the access really
    // holds something that must not be carried over to the next one.
    ASSERT_NE(m_access.GetGeometricIndex(), nullptr);
    gone.reset();

    m_access.SetCurrentDrawing(&m_drawing);
    GR_GeometricHashTable* index = m_access.GetGeometricIndex();
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(index->IsIndexed(StrokesOf(m_layer).front()));
}

// Exact orientation: points on the 1/1024 grid within a few thousand units
// multiply without rounding.
double Orient(GR_Point2d const& a, GR_Point2d const& b, GR_Point2d const& c)
{
    // Twice the signed area of the triangle: positive if c lies to the left of the way from a to b
    // with y pointing up, zero if all three are on one line. For (0, 0), (4, 0), (0, 4) it is 16.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool OnSegment(GR_Point2d const& p, GR_Point2d const& a, GR_Point2d const& b)
{
    // On the line through a and b and within the box they span, with both ends included. The exact
    // comparison with zero relies on Orient not rounding.
    return Orient(a, b, p) == 0.0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool IsEndOf(GR_VectorStroke const* s, GR_Point2d const& p)
{
    return s->Head() == p || s->Tail() == p;
}

// Brute force over every pair of segments of two polyline strokes: they may
// meet only at a point that is an end of both strokes.
std::string Crossing(GR_VectorStroke const* a, GR_VectorStroke const* b)
{
    GR_BezierPath2d const& pa = a->GetPath();
    GR_BezierPath2d const& pb = b->GetPath();
    // Written as i + 1 < n because the count is unsigned: with an empty path n - 1 would wrap
    // round to a huge number.
    for (unsigned i = 0; i + 1 < pa.GetNumPoints(); ++i) {
        GR_Point2d const p1 = pa.GetPoint(i), p2 = pa.GetPoint(i + 1);
        for (unsigned j = 0; j + 1 < pb.GetNumPoints(); ++j) {
            GR_Point2d const q1 = pb.GetPoint(j), q2 = pb.GetPoint(j + 1);
            double const d1 = Orient(p1, p2, q1), d2 = Orient(p1, p2, q2);
            double const d3 = Orient(q1, q2, p1), d4 = Orient(q1, q2, p2);
            // Each segment has its ends strictly on opposite sides of the other. A zero means that
            // an end lies on the other's line, and that case is left to the loop below.
            bool const proper =
                ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
            if (proper)
                return "proper crossing";
            // If two segments meet without properly crossing, at least one of these four points
            // lies on both, whether they touch, form a T or overlap along a line. So testing the
            // ends is enough.
            for (GR_Point2d const& p : {p1, p2, q1, q2}) {
                bool const touches = OnSegment(p, p1, p2) && OnSegment(p, q1, q2);
                // The point has to end both strokes. A corner inside one of the polylines is a
                // fault even if the other stroke ends there.
                if (touches && !(IsEndOf(a, p) && IsEndOf(b, p)))
                    return "touch at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            }
        }
    }
    return {};
}

GR_BezierPath2d RandomPolyline(std::mt19937& random)
{
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::uniform_int_distribution<int> count(2, 5);
    GR_BezierPath2d path;
    for (int n = count(random); n > 0; --n)
        path.Append(GR_Point2d(coordinate(random), coordinate(random)), true);
    return path;
}

TEST_F(Access, after_a_batch_no_two_strokes_cross_except_at_shared_ends)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        // A layer for each seed keeps the rounds apart, because strokes of different layers do not
        // cut each other.
        GR_Layer& layer = AddLayer(m_drawing);
        // The second batch draws over pieces left by the first, so new strokes are tested against
        // settled ones as well as against each other.
        for (int batch = 0; batch < 2; ++batch) {
            std::vector<GR_BezierPath2d> paths;
            for (int i = 0; i < 12; ++i)
                paths.push_back(RandomPolyline(random));
            InsertAll(layer, paths);
        }
        auto const strokes = StrokesOf(layer);
        // Two batches of twelve paths make 24 strokes, so more than that shows that something was
        // cut and the checks below have work to do.
        ASSERT_GT(strokes.size(), 24u);
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            std::vector<GR_Segment2d::Intersection> self;
            // The pairs below never compare a stroke with itself, so crossings of a stroke with
            // itself are asked for here.
            EXPECT_EQ(strokes[i]->GetPath().GetIntersections(false, self), 0) << "seed " << seed;
            for (std::size_t j = i + 1; j < strokes.size(); ++j)
                EXPECT_EQ(Crossing(strokes[i], strokes[j]), "")
                    << "seed " << seed << " strokes " << i << ", " << j;
        }
    }
}

TEST_F(Access, curves_are_cut_like_lines)
{
    GR_BezierPath2d arc;
    // Two cubics meeting at the top, so that the arc's middle piece can
    // never lie on the line's.
    arc.Append({0.0, 0.0}, true);
    arc.Append({0.0, 5.0}, false);
    arc.Append({2.0, 7.5}, false);
    arc.Append({5.0, 7.5}, true);
    arc.Append({8.0, 7.5}, false);
    arc.Append({10.0, 5.0}, false);
    arc.Append({10.0, 0.0}, true);
    InsertAll(m_layer, {arc, Polyline({{-1.0, 3.0}, {11.0, 3.0}})});
    ASSERT_EQ(m_layer.GetStrokeCount(), 6u) << "the arc crosses the line twice";
    // The ends at x = -1 and x = 11 are the line's own and are left out. At each of the two
    // crossings two pieces of the arc and two of the line must end at exactly the same point,
    // which gives four.
    for (GR_VectorStroke* stroke : m_layer.GetStrokes())
        for (GR_Point2d const& end : {stroke->Head(), stroke->Tail()})
            if (end.y == 3.0 && end.x > 0.0 && end.x < 10.0) {
                EXPECT_EQ(EndsAt(m_layer, end), 4) << "at x = " << end.x;
            }
}

} // namespace

namespace {

// A settled layer as text, whatever order its strokes are in: each stroke's
// ends and point count, sorted, then its contours and components.
std::string Settled(GR_Layer& layer)
{
    std::vector<std::string> strokes;
    for (GR_VectorStroke* stroke : layer.GetStrokes()) {
        GR_Point2d const h = stroke->Head(), t = stroke->Tail();
        std::ostringstream line;
        // Seventeen digits tell any two different doubles apart, so equal texts mean equal ends
        // and not just close ones.
        line << std::setprecision(17) << "(" << h.x << "," << h.y << ")-(" << t.x << "," << t.y << ")/"
             << stroke->GetPath().GetNumPoints();
        strokes.push_back(line.str());
    }
    // Takes the order of the strokes out of the comparison. Their direction stays in it, since the
    // head is written before the tail.
    std::sort(strokes.begin(), strokes.end());
    std::string text;
    for (std::string const& s : strokes)
        text += s + "\n";
    // Brings the contours and components up to date with the strokes before they are counted.
    layer.UpdateTopology();
    text += "contours " + std::to_string(layer.GetNumContours());
    text +=
        " components " + std::to_string(std::distance(layer.GetComponentBegin(), layer.GetComponentEnd()));
    return text;
}

bool IsPolyline(GR_VectorStroke const* s)
{
    // Every point lies on the curve, so there are no control points between. Only then do the
    // path's points describe the stroke well enough for Crossing.
    return s->GetPath().GetNumPoints() == s->GetPath().GetNumPointsOnCurve();
}

// A drawing with the numbers of strokes and contours it must settle to. The name also becomes part
// of the test's name.
struct ReroundingCase
{
    char const* name;
    std::vector<GR_BezierPath2d> paths;
    std::size_t strokes, contours;
};

// Drawings whose crossing points move when rounded, so that the pieces' end
// segments differ from the paths they were cut from.
std::vector<ReroundingCase> ReroundingCases()
{
    double const q = 1.0 / 1024.0; // one rounding step
    // The counts follow from the cuts. In the collinear case the two horizontal lines together
    // cover 0 to 10 and are cut near 1/3 and at 4, 5 and 6, which gives five pieces, with the
    // overlap from 4 to 6 kept once. The two vertical lines give two pieces each, so nine in all.
    // In the first case the vertical line stops one step above the crossing at (5, 0) and stays
    // whole: two and two and one make five.
    return {
        {"an end stopping one step short of a line",
         {Polyline({{0.0, 0.0}, {10.0, 0.0}}), Polyline({{5.0, 5.0}, {5.0, q}}),
          Polyline({{0.0, 3.0}, {10.0, -3.0}})},
         5,
         2},
        {"an end on another stroke beside a crossing",
         {Polyline({{0.0, 0.0}, {10.0, 0.0}}), Polyline({{3.0, 4.0}, {3.0, 0.0}}),
          Polyline({{2.0, -1.0}, {4.0, 1.0 + q}})},
         6,
         1},
        {"three lines through nearly one point",
         {Polyline({{0.0, 0.0}, {10.0, 10.0 + q}}), Polyline({{0.0, 10.0}, {10.0, q}}),
          Polyline({{0.0, 5.0 + q}, {10.0, 5.0}})},
         6,
         1},
        {"a shallow crossing moved along by rounding",
         {Polyline({{0.0, 0.0}, {10.0, 0.01}}), Polyline({{0.0, 0.01}, {10.0, 0.0}}),
          Polyline({{5.0, -1.0}, {5.0 + q, 1.0}})},
         7,
         1},
        {"collinear overlaps",
         {Polyline({{0.0, 0.0}, {6.0, 0.0}}), Polyline({{4.0, 0.0}, {10.0, 0.0}}),
          Polyline({{5.0, -2.0}, {5.0, 2.0}}), Polyline({{1.0 / 3.0, 1.0}, {1.0 / 3.0, -1.0}})},
         9,
         1},
        {"a closed square crossed at its corners",
         {Square(0.0, 0.0, 4.0), Polyline({{-1.0, -1.0 + q}, {5.0, 5.0}}),
          Polyline({{-1.0, 5.0}, {5.0, -1.0 - q}})},
         13,
         5},
        {"a curve ending on a line it crosses",
         {Polyline({{0.0, 0.0}, {10.0, 0.0}}), Polyline({{2.0, -2.0}, {2.1, 2.0}, {8.0, 1.0}, {7.0, q}})},
         4,
         1},
    };
}

class Rerounding : public testing::TestWithParam<ReroundingCase>
{
};

TEST_P(Rerounding, settles_into_strokes_meeting_only_at_shared_ends_and_merging_them_again_changes_nothing)
{
    ReroundingCase const& c = GetParam();
    GR_VectorDrawingObj drawing;
    GR_DrawingAccess access;
    access.SetCurrentDrawing(&drawing);
    GR_Layer& first = AddLayer(drawing);
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_BezierPath2d const& path : c.paths)
        access.Insert(Drawn(path), &first);
    access.EndOperations(true);
    // Taken before the second layer exists, so that it describes the first merge alone.
    std::string const settled = Settled(first);

    auto const strokes = StrokesOf(first);
    for (std::size_t i = 0; i < strokes.size(); ++i)
        for (std::size_t j = i + 1; j < strokes.size(); ++j)
            if (IsPolyline(strokes[i]) && IsPolyline(strokes[j]))
                EXPECT_EQ(Crossing(strokes[i], strokes[j]), "") << i << ", " << j << "\n" << settled;

    // The pieces merged from scratch in another layer are the same pieces.
    GR_Layer& second = AddLayer(drawing);
    // The pieces already end on the grid and meet only at their ends, so this merge should find
    // nothing left to cut or move. A difference would mean that one batch does not settle a
    // drawing.
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_VectorStroke* stroke : strokes)
        access.Insert(Drawn(stroke->GetPath()), &second);
    access.EndOperations(true);
    EXPECT_EQ(Settled(second), settled);
    // The contour count relies on the topology that Settled brought up to date. The text is
    // printed on failure to show which strokes came out.
    EXPECT_EQ(first.GetStrokeCount(), c.strokes) << settled;
    EXPECT_EQ(first.GetNumContours(), c.contours) << settled;
}

INSTANTIATE_TEST_SUITE_P(Access, Rerounding, testing::ValuesIn(ReroundingCases()),
                         [](testing::TestParamInfo<ReroundingCase> const& info) {
                             std::string name;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "collinear overlaps" becomes "collinear_overlaps". The
                             // cast is needed because isalnum is undefined for negative values,
                             // which a plain char may have.
                             for (char const* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace

namespace {

// Two straight pieces with an end P in common, in the four ways round:
// a from P or to P, b from P or to P.
struct EndPair
{
    GR_BezierPath2d a, b;
};

EndPair Turned(GR_Point2d const& p, GR_Point2d const& q, GR_Point2d const& r, int way)
{
    // Bit 0 of way turns a and bit 1 turns b: in way 0 both start at P, in way 1 only a ends
    // there, in way 2 only b, and in way 3 both do.
    bool const aToP = way & 1, bToP = way & 2;
    return {aToP ? Polyline({q, p}) : Polyline({p, q}), bToP ? Polyline({r, p}) : Polyline({p, r})};
}

// Ends as the merge leaves them (on the 1/1024 grid, far from the origin),
// anywhere a float holds, and other ends that make the angle at P as
// shallow as the coordinates allow.
std::vector<std::array<GR_Point2d, 3>> EndTriples()
{
    std::mt19937 random(83);
    // Whole steps of 1/1024, so the coordinates run from -4096 to 4096 and every one is exactly on
    // the grid.
    std::uniform_int_distribution<int> grid(-4096 * 1024, 4096 * 1024);
    std::uniform_int_distribution<int> step(-64, 64);
    std::uniform_real_distribution<double> anywhere(-5000.0, 5000.0);
    auto onGrid = [&] { return GR_Point2d(grid(random) / 1024.0, grid(random) / 1024.0); };
    auto asFloat = [&] {
        return GR_Point2d(static_cast<float>(anywhere(random)), static_cast<float>(anywhere(random)));
    };
    std::vector<std::array<GR_Point2d, 3>> triples;
    for (int i = 0; i < 4000; ++i) {
        // Odd rounds use points on the grid and even ones float values that are mostly off it.
        // With the switch below this gives a thousand triples of each of the four kinds.
        GR_Point2d const p = i % 2 ? onGrid() : asFloat();
        GR_Point2d const q = i % 2 ? onGrid() : asFloat();
        switch (i % 4) {
        case 0:
        case 1:
            triples.push_back({p, q, i % 2 ? onGrid() : asFloat()});
            break;
        case 2: {
            // One float step beside q.
            float const x = static_cast<float>(q.x), y = static_cast<float>(q.y);
            // One coordinate goes up and the other down by the smallest step a float has, so r
            // differs from q as little as it can and the angle at P is tiny.
            triples.push_back({p, q, GR_Point2d(std::nextafter(x, 1e9f), std::nextafter(y, -1e9f))});
            break;
        }
        default:
            // A few grid steps beside q, or beside a point near p.
            GR_Point2d const near(p.x + (q.x - p.x) / 1024.0, p.y + (q.y - p.y) / 1024.0);
            // Rounds 3, 11, 19 and so on stay beside q, and 7, 15, 23 and so on go beside a point
            // 1/1024 of the way from p to q. The shift is at most 64 steps, 1/16 of a unit, and
            // may be zero, so r can fall on the line through p and q.
            GR_Point2d const base = i % 8 == 3 ? q : near;
            triples.push_back({p, q,
                               GR_Point2d(std::round(base.x * 1024.0) / 1024.0 + step(random) / 1024.0,
                                          std::round(base.y * 1024.0) / 1024.0 + step(random) / 1024.0)});
        }
    }
    return triples;
}

// A ratio of 0 or 1 is an end of the piece. Any other value on either side means that the search
// found a place inside a piece, where a stroke would be cut.
bool HasInner(std::vector<GR_Segment2d::Intersection> const& records)
{
    for (GR_Segment2d::Intersection const& r : records)
        if ((r.thisSide.ratio != 0.0 && r.thisSide.ratio != 1.0) ||
            (r.otherSide.ratio != 0.0 && r.otherSide.ratio != 1.0))
            return true;
    return false;
}

} // namespace

// The crossing search passes pairs over that it would find nothing in: for
// straight pieces meeting at an end, the search run anyway finds nothing
// whenever they are passed over, to the bit, in the ways they are.
TEST(AccessEndPairs, straight_pieces_passed_over_are_ones_the_search_finds_nothing_in)
{
    // Counts for each way how many pairs were passed over. Without them the test would also
    // succeed if the shortcut never applied.
    std::size_t passed[4] = {}, innerBothToP = 0;
    for (auto const& [p, q, r] : EndTriples()) {
        // Pieces on one line through P may overlap, so meeting at an end does not rule out more
        // contact, and they must go to the search.
        bool const parallel = (q - p).Cross(r - p) == 0.0;
        for (int way = 0; way < 4; ++way) {
            EndPair const pair = Turned(p, q, r, way);
            bool const skip = GR_DrawingAccess::MeetOnlyAtAnEnd(pair.a, pair.b);
            std::vector<GR_Segment2d::Intersection> records;
            // A new cache for each pair, so that nothing kept from an earlier one can enter the
            // result. The plain search after it must find as many records.
            GR_PathHalvingsCache halvings;
            halvings.GetIntersections(pair.a, pair.b, false, records);
            std::vector<GR_Segment2d::Intersection> plain;
            pair.a.GetIntersections(pair.b, false, plain);
            ASSERT_EQ(records.size(), plain.size());
            if (skip) {
                ++passed[way];
                // The claim goes one way: a pair passed over must have no records, while a pair
                // that is searched may have some or none.
                ASSERT_TRUE(records.empty())
                    << "way " << way << std::setprecision(17) << " p (" << p.x << ", " << p.y << ") q ("
                    << q.x << ", " << q.y << ") r (" << r.x << ", " << r.y << ")";
            } else if (way == 3 && HasInner(records)) {
                ++innerBothToP;
            }
            // Both last points at P: always searched.
            if (way == 3 || parallel)
                EXPECT_FALSE(skip);
        }
    }
    // Every non-parallel pair of the first three ways is passed over.
    for (int way = 0; way < 3; ++way)
        EXPECT_GT(passed[way], 3900u) << "way " << way;
    EXPECT_EQ(passed[3], 0u);
    // Where both end at P the search can meet them a rounding short of it:
    // that way must stay searched.
    EXPECT_GT(innerBothToP, 0u);
}

TEST(AccessEndPairs, curves_parallel_pieces_and_pieces_apart_are_searched)
{
    // Starts at (0, 0) like the line, so it is the control point (5, 5) and not a missing common
    // end that sends the pair to the search.
    GR_BezierPath2d curve;
    curve.Append({0.0, 0.0}, true);
    curve.Append({5.0, 5.0}, false);
    curve.Append({10.0, 0.0}, true);
    GR_BezierPath2d const line = Polyline({{0.0, 0.0}, {0.0, 10.0}});
    EXPECT_FALSE(GR_DrawingAccess::MeetOnlyAtAnEnd(curve, line));
    // A common end is not enough here either: a path of two segments is no single straight piece.
    EXPECT_FALSE(GR_DrawingAccess::MeetOnlyAtAnEnd(Polyline({{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}}), line));
    // On one line, back to back and overlapping.
    EXPECT_FALSE(GR_DrawingAccess::MeetOnlyAtAnEnd(Polyline({{0.0, 0.0}, {0.0, -10.0}}), line));
    // Both start at (0, 0) and run the same way, so they share a whole stretch and not just the
    // end.
    EXPECT_FALSE(GR_DrawingAccess::MeetOnlyAtAnEnd(Polyline({{0.0, 0.0}, {0.0, 5.0}}), line));
    // No end in common, one end on the other's inside.
    EXPECT_FALSE(GR_DrawingAccess::MeetOnlyAtAnEnd(Polyline({{0.0, 5.0}, {5.0, 5.0}}), line));
    // The counterpart to the cases above: two single segments from (0, 0) at a right angle, with a
    // cross product of 5 * 10 = 50, can meet nowhere else.
    EXPECT_TRUE(GR_DrawingAccess::MeetOnlyAtAnEnd(Polyline({{0.0, 0.0}, {5.0, 0.0}}), line));
}
