/*
 * Exercises the operations that create, move, merge, erase and paste layers and text layers of a
 * drawing through one access object. Drawings are mostly built by direct inserts, which the
 * recorder does not see, and then changed through the access object, whose events the recorder
 * collects. Many tests carry node positions forward and backward through those events and compare
 * them with where the nodes really are. Structural changes on single nodes are made between
 * BeginOperations and EndOperations, whereas merging, pasting, clearing and erasing run a batch of
 * their own and have no effect while another is open.
 */
#include "GR_DrawingAccess.h"
#include "GR_LineStyle.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_Utilities.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vectortest;

namespace {

using Event = GR_DrawingAccess::Event;

// Records every event, modifications included, with its node.
class OperationsRecorder : public GR_DrawingAccess::GR_Listener
{
public:
    void Notify(GR_VectorDrawingObj const&, UT_Node const& node, Event const& event) override
    {
        // Both lists grow together, but the tests clear events alone, so nodes[i] belongs to
        // events[i] only until the first clear.
        events.push_back(event);
        nodes.push_back(&node);
    }
    std::vector<Event> events;
    // Kept for comparing addresses; a node that was erased must not be read through them.
    std::vector<UT_Node const*> nodes;
};

// A stroke with neither a visible style nor a colour is dropped when a batch ends, so lines meant
// to survive need this style.
GR_LineStyle Visible()
{
    return GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(7), 0.0f);
}

// A side left out has a null colour, meaning no fill. Passing one object for several sides or
// strokes makes them share it, which the paste tests rely on.
GR_StrokeData Line(GR_BezierPath2d const& path, UT_SharedPtr<GR_Color> const& side0 = {},
                   UT_SharedPtr<GR_Color> const& side1 = {})
{
    GR_StrokeData data = Data(path);
    data.m_lineStyle = Visible();
    data.m_colors[0] = side0;
    data.m_colors[1] = side1;
    return data;
}

// A visible line of the layer at height y, put straight into it.
void AddLine(GR_Layer& layer, double y)
{
    GR_StrokeData data = Line(Polyline({{0.0, y}, {10.0, y}}));
    // A failing ASSERT leaves this helper only; the calling test carries on.
    ASSERT_TRUE(layer.Insert(data));
}

// The drawing takes over the new node and its layer. EXPECT is used because ASSERT needs a
// function returning void.
GR_Layer& AddLayerAtNode(GR_VectorDrawingObj& drawing, UT_NodePosition const& p,
                         GR_Layer::LayerType kind = GR_Layer::Default)
{
    auto* layer = new GR_Layer(&drawing, kind);
    EXPECT_TRUE(drawing.InsertNodeAt(p, *new GR_LayerNode(layer)));
    return *layer;
}

// A position is a path of child indices that begins with 0 for the root: {0, 1, 0} is the first
// child of the root's second child.
UT_NodePosition At(GR_Layer const& layer)
{
    return UT_NodePosition(layer.GetLayerNode());
}

// Undoes the events from the newest to the oldest, the reverse of WalkForward. An empty position
// means the node did not exist before that event, so the walk stops there.
UT_NodePosition Backward(std::vector<Event> const& events, UT_NodePosition p)
{
    for (auto it = events.rbegin(); it != events.rend() && !p.empty(); ++it)
        p = GR_Utilities::TransformBackwardWithEvent(*it, p);
    return p;
}

// Stroke changes leave every node in its place, so they are left out before positions are
// translated or structural events counted.
std::vector<Event> Structural(std::vector<Event> const& events)
{
    std::vector<Event> kept;
    for (Event const& e : events)
        if (e.type != Event::Modify)
            kept.push_back(e);
    return kept;
}

class LayerOperations : public testing::Test
{
protected:
    LayerOperations()
    {
        m_access.SetCurrentDrawing(&m_drawing);
        m_access.AddListener(&m_recorder);
    }
    // The recorder is declared after the access object and so destroyed before it; without this
    // the access object would hold a dangling listener for a moment.
    ~LayerOperations() override { m_access.RemoveListener(&m_recorder); }

    // n layers at [0, 0] .. [0, n - 1], each holding one line.
    void MakeLayers(unsigned n)
    {
        for (unsigned i = 0; i < n; ++i) {
            m_layers.push_back(&AddLayerAtNode(m_drawing, Position({0, i})));
            AddLine(*m_layers.back(), 10.0 * i);
        }
    }

    std::vector<GR_Layer*> LayersBottomUp() const
    {
        std::vector<GR_Layer*> layers;
        for (GR_LayerNode* node = m_drawing.LayerBegin(); node; node = node->GetNextLayerNode())
            layers.push_back(node->GetLayer());
        return layers;
    }

    // The nodes' positions from before the recorded events, carried forward,
    // name where the surviving nodes are now, and back again.
    void ExpectEventsFollow(std::map<GR_Layer*, UT_NodePosition> const& before,
                            std::set<GR_Layer*> const& erased = {})
    {
        // The snapshot must have been taken when the recorder was empty, since every event
        // recorded counts as later than it.
        std::vector<Event> const events = Structural(m_recorder.events);
        for (auto const& [layer, old] : before) {
            UT_NodePosition const now = GR_Utilities::WalkForward(events.begin(), events.end(), old);
            // An erased layer is gone by now, so its pointer serves as a key only and At must not
            // be called on it.
            if (erased.count(layer)) {
                EXPECT_TRUE(now.empty());
                continue;
            }
            EXPECT_EQ(now, At(*layer));
            EXPECT_EQ(Backward(events, At(*layer)), old);
        }
    }

    std::map<GR_Layer*, UT_NodePosition> Positions() const
    {
        std::map<GR_Layer*, UT_NodePosition> positions;
        for (GR_Layer* layer : LayersBottomUp())
            positions[layer] = At(*layer);
        return positions;
    }

    // Declared first and so destroyed last: the access object points to this drawing as its
    // current one.
    GR_VectorDrawingObj m_drawing;
    GR_DrawingAccess m_access;
    OperationsRecorder m_recorder;
    // Not updated when an operation erases a layer; such an entry may then be compared but not
    // read.
    std::vector<GR_Layer*> m_layers;
};

} // namespace

TEST_F(LayerOperations, new_layers_go_above_or_under_a_node_or_at_either_end)
{
    struct Case
    {
        bool above;
        int node; // -1: none
        UT_NodePosition expected;
    };
    // With three layers at indices 0 to 2, no node means the ends: 3 above, 0 under. Above node 1
    // is index 2; under node 1 the new layer takes index 1 and the old node moves up to 2.
    for (Case const& c : {Case{true, -1, Position({0, 3})}, Case{false, -1, Position({0, 0})},
                          Case{true, 1, Position({0, 2})}, Case{false, 1, Position({0, 1})}}) {
        SCOPED_TRACE(testing::Message() << "above " << c.above << " node " << c.node);
        GR_VectorDrawingObj drawing;
        std::vector<GR_Layer*> old;
        for (unsigned i = 0; i < 3; ++i)
            old.push_back(&AddLayerAtNode(drawing, Position({0, i})));
        m_access.SetCurrentDrawing(&drawing);
        m_recorder.events.clear();
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        // A null node stands for the whole graph, so the layer goes to the top or the bottom.
        UT_Node const* node = c.node < 0 ? nullptr : old[c.node]->GetLayerNode();
        GR_Layer* layer = c.above ? m_access.CreateLayerAbove(GR_Layer::Brush, node)
                                  : m_access.CreateLayerUnder(GR_Layer::Brush, node);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(At(*layer), c.expected);
        EXPECT_EQ(layer->GetLayerType(), GR_Layer::Brush);
        ASSERT_EQ(m_recorder.events.size(), 1u);
        EXPECT_EQ(m_recorder.events[0].type, Event::Insert);
        EXPECT_EQ(m_recorder.events[0].from, c.expected);
        EXPECT_EQ(m_access.GetTouchedLayers().count(layer), 1u);
        std::vector<GR_Layer*> order = old;
        // The second index of the expected position is the place among the root's children, so
        // inserting there in the old order gives the order wanted.
        order.insert(order.begin() + c.expected[1], layer);
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(drawing.GetLayerAt(i), order[i]);
        m_access.EndOperations(true); // left empty: erased again
        EXPECT_EQ(drawing.GetLayerCount(), 3u);
        // The local drawing ends with this round, so the access object must be pointed away from
        // it first.
        m_access.SetCurrentDrawing(&m_drawing);
    }
}

TEST_F(LayerOperations, positions_the_drawing_refuses_create_nothing)
{
    MakeLayers(3);
    GR_VectorDrawingObj other;
    GR_Layer& foreign = AddLayerAtNode(other, Position({0, 0}));
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // In turn: past the end of three children, under a layer node, under a child that is not
    // there, the root itself, and a path that does not begin at the root.
    for (UT_NodePosition const& p :
         {Position({0, 5}), Position({0, 1, 0}), Position({0, 7, 0}), Position({0}), Position({1, 0})}) {
        EXPECT_EQ(m_access.CreateLayerNodeAt(GR_Layer::Default, p), nullptr);
        EXPECT_EQ(m_access.CreateGroupNodeAt(p), nullptr);
    }
    // The node is a valid one but belongs to another drawing, so it gives no place in this one.
    EXPECT_EQ(m_access.CreateLayerAbove(GR_Layer::Default, foreign.GetLayerNode()), nullptr);
    // Index 1 leaves a gap in an empty graph; the first text node has to go to index 0.
    EXPECT_EQ(m_access.CreateTextNodeAt(Position({0, 1})), nullptr) << "empty text graph";
    m_access.EndOperations(true);
    EXPECT_TRUE(m_recorder.events.empty());
    EXPECT_EQ(m_drawing.GetRootnode()->CountImmediateChildren(), 3u);
    EXPECT_EQ(m_drawing.GetLayerCount(), 3u);
}

TEST_F(LayerOperations, a_moved_node_lands_just_before_the_node_now_at_the_destination)
{
    struct Case
    {
        unsigned to, from, landed;
        std::vector<int> order; // old indices from the bottom up
    };
    // The destination counts the nodes before the moved one is taken out. Moving up, the nodes
    // between slide down by one, so to 3 from 0 lands at 2 and to 4 from 1 lands at 3. Moving
    // down, nothing below changes, so to 1 from 2 lands at 1.
    for (Case const& c : {Case{3, 0, 2, {1, 2, 0, 3}}, Case{0, 3, 0, {3, 0, 1, 2}}, // to the bottom
                          Case{4, 1, 3, {0, 2, 3, 1}},                              // to the top
                          Case{3, 1, 2, {0, 2, 1, 3}},                              // one up
                          Case{1, 2, 1, {0, 2, 1, 3}}}) {                           // one down
        SCOPED_TRACE(testing::Message() << "to " << c.to << " from " << c.from);
        GR_VectorDrawingObj drawing;
        std::vector<GR_Layer*> old;
        for (unsigned i = 0; i < 4; ++i) {
            old.push_back(&AddLayerAtNode(drawing, Position({0, i})));
            // Each layer gets a stroke so that none of them is empty when the batch ends.
            AddLine(*old.back(), i);
        }
        m_access.SetCurrentDrawing(&drawing);
        m_recorder.events.clear();
        std::map<GR_Layer*, UT_NodePosition> before;
        for (GR_Layer* layer : old)
            before[layer] = At(*layer);
        auto const stamp = drawing.GetModificationStamp();

        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        ASSERT_TRUE(m_access.MoveNode(Position({0, c.to}), Position({0, c.from})));
        m_access.EndOperations(true);

        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(drawing.GetLayerAt(i), old[c.order[i]]);
        ASSERT_EQ(m_recorder.events.size(), 1u);
        EXPECT_EQ(m_recorder.events[0].type, Event::Move);
        EXPECT_EQ(m_recorder.events[0].from, Position({0, c.from}));
        // The event carries the index where the node ended up, not the destination that was passed
        // in; translating positions depends on that.
        EXPECT_EQ(m_recorder.events[0].to, Position({0, c.landed}));
        EXPECT_GT(drawing.GetModificationStamp().GetValue(), stamp.GetValue());
        std::vector<Event> const& events = m_recorder.events;
        for (auto const& [layer, p] : before) {
            EXPECT_EQ(GR_Utilities::WalkForward(events.begin(), events.end(), p), At(*layer));
            EXPECT_EQ(Backward(events, At(*layer)), p);
        }
        m_access.SetCurrentDrawing(&m_drawing);
    }
}

TEST_F(LayerOperations, a_node_does_not_move_into_itself_a_layer_or_nowhere)
{
    MakeLayers(1);
    UT_Node* group = nullptr;
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    group = m_access.CreateGroupNodeAt(Position({0, 1}));
    ASSERT_NE(group, nullptr);
    GR_Layer& a = *m_access.CreateLayerNodeAt(GR_Layer::Default, Position({0, 1, 0}))->GetLayer();
    GR_Layer& b = *m_access.CreateLayerNodeAt(GR_Layer::Default, Position({0, 1, 1}))->GetLayer();
    // New layers left empty are erased at the end of the batch, so both get a line, far enough
    // from each other not to meet.
    m_access.Insert(Line(Polyline({{0, 50}, {5, 50}})), &a);
    m_access.Insert(Line(Polyline({{0, 60}, {5, 60}})), &b);
    m_access.EndOperations(true);
    // Cleared right before the snapshot, so that the positions in it and the events to come start
    // from the same state.
    m_recorder.events.clear();
    auto const before = Positions();

    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    EXPECT_FALSE(m_access.MoveNode(Position({0, 1, 1}), Position({0, 1}))) << "into its own child";
    EXPECT_FALSE(m_access.MoveNode(Position({0, 0}), Position({0, 9}))) << "no node there";
    EXPECT_FALSE(m_access.MoveNode(Position({0, 0, 0}), Position({0, 1, 0}))) << "under a layer node";
    EXPECT_FALSE(m_access.MoveNode(Position({0, 1, 5}), Position({0, 0}))) << "past the group's end";
    EXPECT_TRUE(m_access.MoveNode(Position({0, 1}), Position({0, 1}))) << "same place";
    EXPECT_TRUE(m_recorder.events.empty());
    EXPECT_EQ(Positions(), before);

    // Into the group, under its first layer.
    EXPECT_TRUE(m_access.MoveNode(Position({0, 1, 0}), Position({0, 0})));
    m_access.EndOperations(true);
    // The destination {0, 1, 0} was named before the move. Taking the layer out of index 0 brings
    // the group down from 1 to 0, so the layer ends up at {0, 0, 0}.
    EXPECT_EQ(At(*m_layers[0]), Position({0, 0, 0}));
    EXPECT_EQ(m_drawing.GetRootnode()->CountImmediateChildren(), 1u);
    ExpectEventsFollow(before);
}

TEST_F(LayerOperations, text_nodes_are_created_moved_and_erased_without_events)
{
    MakeLayers(1);
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // The cast chooses between the overloads for a node and for a text layer; a bare null pointer
    // would fit both.
    GR_TextLayer* bottom = m_access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
    GR_TextLayer* top = m_access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
    ASSERT_TRUE(bottom && top);
    GR_TextLayer* middle = m_access.CreateTextLayerAbove(bottom->GetTextNode());
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(UT_NodePosition(middle->GetTextNode()), Position({0, 1}));
    UT_NodePosition moved;
    // The order was bottom, middle, top. Moving index 2 to 0 makes it top, bottom, middle, so the
    // variable names no longer tell the places.
    EXPECT_TRUE(m_access.MoveTextNode(Position({0, 0}), Position({0, 2}), moved));
    EXPECT_EQ(moved, Position({0, 0}));
    EXPECT_EQ(m_drawing.GetBottomTextNode()->GetTextLayer(), top);
    EXPECT_FALSE(m_access.MoveTextNode(Position({0, 0}), Position({0, 3}), moved));
    m_access.EndOperations(true);
    EXPECT_TRUE(m_recorder.events.empty());

    // Takes out the one called bottom, leaving top and middle, so middle is now the topmost.
    // Unlike the creations above, this is called without an open batch.
    EXPECT_TRUE(m_access.EraseTextNodeAt(Position({0, 1})));
    EXPECT_FALSE(m_access.EraseTextNodeAt(Position({0, 7})));
    EXPECT_EQ(m_drawing.GetTopTextNode()->GetTextLayer(), middle);
    GR_TextLayer* lone = m_access.CreateTextLayerAbove(static_cast<GR_TextLayer const*>(nullptr));
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(UT_NodePosition(lone->GetTextNode()), Position({0, 2}));
    // Each erase lets the rest slide down, so index 0 three times removes all three nodes.
    EXPECT_TRUE(m_access.EraseTextNodeAt(Position({0, 0})));
    EXPECT_TRUE(m_access.EraseTextNodeAt(Position({0, 0})));
    EXPECT_TRUE(m_access.EraseTextNodeAt(Position({0, 0})));
    EXPECT_EQ(m_drawing.GetTextRootnode(), nullptr) << "the last text node takes the root";
    EXPECT_TRUE(m_recorder.events.empty());
}

TEST_F(LayerOperations, a_text_node_in_a_group_takes_the_group_with_it)
{
    auto* group = new UT_Node;
    ASSERT_TRUE(m_drawing.InsertTextNodeAt(Position({0, 0}), *group));
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // The group's only child, so erasing it leaves the group with nothing to hold.
    ASSERT_NE(m_access.CreateTextNodeAt(Position({0, 0, 0})), nullptr);
    ASSERT_NE(m_access.CreateTextNodeAt(Position({0, 1})), nullptr);
    m_access.EndOperations(true);
    EXPECT_TRUE(m_access.EraseTextNodeAt(Position({0, 0, 0})));
    EXPECT_EQ(m_drawing.GetTextRootnode()->CountImmediateChildren(), 1u);
    // The text node from index 1 has slid down to 0; the cast tells it from the group, which is a
    // plain node.
    EXPECT_NE(dynamic_cast<GR_TextNode*>(m_drawing.GetTextNodeAt(Position({0, 0}))), nullptr);
}

TEST_F(LayerOperations, erasing_nodes_announces_each_erase_in_order)
{
    // The tree built here is a layer at 0, a group of one layer at 1, a group of two at 2 and an
    // empty layer at 3, all made directly on the drawing so that the recorder starts empty.
    MakeLayers(1);
    auto* group = new UT_Node;
    ASSERT_TRUE(m_drawing.InsertNodeAt(Position({0, 1}), *group));
    GR_Layer& alone = AddLayerAtNode(m_drawing, Position({0, 1, 0}));
    AddLine(alone, 20);
    auto* pair = new UT_Node;
    ASSERT_TRUE(m_drawing.InsertNodeAt(Position({0, 2}), *pair));
    AddLine(AddLayerAtNode(m_drawing, Position({0, 2, 0})), 30);
    AddLine(AddLayerAtNode(m_drawing, Position({0, 2, 1})), 40);
    GR_Layer& empty = AddLayerAtNode(m_drawing, Position({0, 3}));

    // The only layer of a group: its layer goes through its strokes, then the group.
    EXPECT_TRUE(m_access.EraseNodeAt(Position({0, 1, 0})));
    ASSERT_EQ(m_recorder.events.size(), 3u);
    EXPECT_EQ(m_recorder.events[0].type, Event::Modify);
    EXPECT_EQ(m_recorder.events[1].type, Event::Erase);
    EXPECT_EQ(m_recorder.events[1].from, Position({0, 1, 0}));
    EXPECT_EQ(m_recorder.events[2].type, Event::Erase);
    EXPECT_EQ(m_recorder.events[2].from, Position({0, 1}));
    // The child's erase comes before the group's, because its position {0, 1, 0} still needs the
    // group in place when positions are translated.
    EXPECT_EQ(m_recorder.nodes[2], group);

    // A group goes whole, with one event.
    m_recorder.events.clear();
    // The first group is gone, so the pair has slid from index 2 to 1. The result is false
    // although the pair is erased, so a caller cannot read false as nothing having changed.
    EXPECT_FALSE(m_access.EraseNodeAt(Position({0, 1})));
    ASSERT_EQ(m_recorder.events.size(), 1u);
    EXPECT_EQ(m_recorder.events[0].from, Position({0, 1}));
    EXPECT_EQ(m_drawing.GetLayerCount(), 2u);

    // A layer without strokes goes as well.
    m_recorder.events.clear();
    // The empty layer has moved from index 3 to 2 by now, hence the position is asked for afresh.
    EXPECT_TRUE(m_access.EraseNodeAt(At(empty)));
    EXPECT_EQ(m_drawing.GetLayerCount(), 1u);
    EXPECT_EQ(Structural(m_recorder.events).size(), 1u);

    m_recorder.events.clear();
    EXPECT_FALSE(m_access.EraseNodeAt(Position({0, 4})));
    EXPECT_TRUE(m_recorder.events.empty());
}

TEST_F(LayerOperations, erasing_the_last_layer_empties_the_layer_graph_and_it_can_grow_again)
{
    MakeLayers(1);
    EXPECT_TRUE(m_access.EraseNodeAt(Position({0, 0})));
    // The root goes together with its last child, so code that reads the root must expect null in
    // a drawing without layers.
    EXPECT_EQ(m_drawing.GetRootnode(), nullptr);
    EXPECT_EQ(m_drawing.GetLayerCount(), 0u);
    // The stroke data is handed over with the list: the call empties the list, and the caller
    // deletes nothing.
    std::vector<GR_StrokeData*> list{new GR_StrokeData(Line(Polyline({{0, 0}, {1, 1}})))};
    GR_Layer* layer = m_access.CreateLayerAbove(list, GR_Layer::Pen, nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(At(*layer), Position({0, 0}));
    EXPECT_EQ(layer->GetStrokeCount(), 1u);
}

TEST_F(LayerOperations, moving_a_layer_into_another_empties_it_and_into_itself_does_nothing)
{
    MakeLayers(2);
    auto const stamp = m_drawing.GetModificationStamp();
    m_access.Move(m_layers[0], m_layers[0]);
    EXPECT_TRUE(m_recorder.events.empty());
    // The stamp stays equal too, so anyone watching it sees no change.
    EXPECT_EQ(m_drawing.GetModificationStamp(), stamp);
    EXPECT_EQ(m_layers[0]->GetStrokeCount(), 1u);

    auto const before = Positions();
    m_access.Move(m_layers[0], m_layers[1]);
    // The strokes leave the source first, then arrive in the target, and only then does the
    // emptied source go, at its old position {0, 0}.
    ASSERT_EQ(m_recorder.events.size(), 3u);
    EXPECT_EQ(m_recorder.events[0].type, Event::Modify);
    EXPECT_EQ(m_recorder.events[0].from, Position({0, 0}));
    EXPECT_EQ(m_recorder.events[1].type, Event::Modify);
    EXPECT_EQ(m_recorder.events[1].from, Position({0, 1}));
    EXPECT_EQ(m_recorder.events[2].type, Event::Erase);
    EXPECT_EQ(m_recorder.events[2].from, Position({0, 0}));
    EXPECT_EQ(LayersBottomUp(), std::vector<GR_Layer*>{m_layers[1]});
    EXPECT_EQ(m_layers[1]->GetStrokeCount(), 2u);
    ExpectEventsFollow(before, {m_layers[0]});
}

TEST_F(LayerOperations, merging_puts_every_stroke_in_one_new_layer_on_top)
{
    struct Case
    {
        std::vector<GR_Layer::LayerType> kinds;
        std::vector<int> merged;
        GR_Layer::LayerType expected;
    };
    // One common type is kept: Brush with Brush gives Brush. Brush with Pen gives Default. The
    // last case merges a single layer, which is still replaced by a new one.
    for (Case const& c :
         {Case{{GR_Layer::Brush, GR_Layer::Pen, GR_Layer::Brush}, {0, 1, 2}, GR_Layer::Default},
          Case{{GR_Layer::Brush, GR_Layer::Pen, GR_Layer::Brush}, {0, 2}, GR_Layer::Brush},
          Case{{GR_Layer::Pen, GR_Layer::Pen}, {1}, GR_Layer::Pen}}) {
        GR_VectorDrawingObj drawing;
        std::vector<GR_Layer*> layers;
        for (unsigned i = 0; i < c.kinds.size(); ++i) {
            layers.push_back(&AddLayerAtNode(drawing, Position({0, i}), c.kinds[i]));
            AddLine(*layers.back(), i);
        }
        m_access.SetCurrentDrawing(&drawing);
        GR_DrawingAccess::GR_ChangeListener changes;
        m_access.AddListener(&changes);
        std::set<GR_Layer*> set;
        for (int i : c.merged)
            set.insert(layers[i]);
        EXPECT_EQ(m_access.GetLayerType(set), c.expected);
        m_access.Merge(set);
        // Taken off before the listener goes out of scope at the end of the round.
        m_access.RemoveListener(&changes);

        std::vector<GR_Layer*> created;
        changes.GetAllNewLayers(drawing, created);
        ASSERT_EQ(created.size(), 1u);
        GR_Layer* merged = created[0];
        EXPECT_EQ(merged, drawing.GetTopLayer());
        EXPECT_EQ(merged->GetLayerType(), c.expected);
        EXPECT_EQ(merged->GetStrokeCount(), c.merged.size());
        // The merged layers are replaced by one: 3 - 3 + 1 = 1, 3 - 2 + 1 = 2 and 2 - 1 + 1 = 2.
        EXPECT_EQ(drawing.GetLayerCount(), c.kinds.size() - c.merged.size() + 1);
        for (unsigned i = 0; i < layers.size(); ++i) {
            // The set still holds the addresses of layers that are gone; they are looked up, not
            // read.
            bool const gone = set.count(layers[i]) != 0;
            UT_NodePosition const now = changes.GetTranslatedLayerPosition(Position({0, i}));
            EXPECT_EQ(now.empty(), gone);
            if (!gone) {
                EXPECT_EQ(drawing.GetLayerAt(now), layers[i]);
            }
        }
        m_access.SetCurrentDrawing(&m_drawing);
    }
}

TEST_F(LayerOperations, merging_nothing_or_everything)
{
    std::set<GR_Layer*> none;
    EXPECT_EQ(m_access.GetLayerType(none), GR_Layer::Default);
    m_access.Merge(none);
    // Without a set, all layers of the current drawing are merged, which here are none.
    m_access.Merge();
    EXPECT_TRUE(m_recorder.events.empty());
    EXPECT_EQ(m_drawing.GetRootnode(), nullptr);

    MakeLayers(3);
    m_access.Merge();
    ASSERT_EQ(m_drawing.GetLayerCount(), 1u);
    EXPECT_EQ(m_drawing.GetTopLayer()->GetStrokeCount(), 3u);
}

TEST_F(LayerOperations, clearing_erases_every_stroke_and_every_layer_holding_strokes)
{
    MakeLayers(3);
    m_access.Clear();
    EXPECT_EQ(m_drawing.GetLayerCount(), 0u);
    std::vector<Event> const erases = Structural(m_recorder.events);
    EXPECT_EQ(erases.size(), 3u);
    for (Event const& e : erases)
        EXPECT_EQ(e.type, Event::Erase);
}

TEST_F(LayerOperations, erasing_with_shapes_cuts_the_layers_the_shapes_cross_only)
{
    MakeLayers(1);
    GR_Layer& far = AddLayerAtNode(m_drawing, Position({0, 1}));
    GR_StrokeData farLine = Line(Polyline({{100, 100}, {110, 100}}));
    ASSERT_TRUE(far.Insert(farLine));
    // The shape runs along x = 5 from y = -5 to 5 and meets the line of the first layer at (5, 0),
    // cutting it in two; the far line at y = 100 is well clear of it.
    GR_StrokeData cutter = Data(Polyline({{5, -5}, {5, 5}}));
    cutter.m_lineStyle = GR_LineStyle(GR_LineStyle::Cutter, CM_ColorId_t(0), 1.0f);
    std::vector<GR_StrokeData*> list{new GR_StrokeData(cutter)};

    m_access.Erase(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(m_drawing.GetLayerCount(), 2u) << "the shapes' layer is gone";
    EXPECT_EQ(m_layers[0]->GetStrokeCount(), 2u);
    EXPECT_EQ(far.GetStrokeCount(), 1u);
    for (Event const& e : m_recorder.events)
        EXPECT_NE(e.from, At(far)) << "a layer the shapes miss is not touched";
}

TEST_F(LayerOperations, an_eraser_shape_too_long_for_one_stroke_cuts_with_every_piece)
{
    GR_Layer& layer = AddLayerAtNode(m_drawing, Position({0, 0}));
    GR_StrokeData line = Line(Polyline({{150, 0}, {250, 0}}));
    ASSERT_TRUE(layer.Insert(line));
    // Past the points one stroke may hold, the shape turns across the line.
    GR_StrokeData shape;
    // These 65534 points zigzag between y = -100 and -99 and reach x = 65533 / 512, about 128, so
    // they stay clear of the line at y = 0 from x = 150 to 250.
    for (int i = 0; i < 65534; ++i)
        shape.m_path.Append(GR_Point2d(i / 512.0, -100 + i % 2), true);
    shape.m_path.Append(GR_Point2d(200, -100), true);
    // The single segment that meets the line, at (200, 0). If the points past the first piece were
    // lost, the line would stay one stroke.
    shape.m_path.Append(GR_Point2d(200, 100), true);
    shape.m_lineStyle = GR_LineStyle(GR_LineStyle::Cutter, CM_ColorId_t(0), 1.0f);
    std::vector<GR_StrokeData*> list{new GR_StrokeData(shape)};

    m_access.Erase(list);
    EXPECT_EQ(layer.GetStrokeCount(), 2u) << "the last piece of the shape cut the line";
    EXPECT_EQ(m_drawing.GetLayerCount(), 1u);
}

TEST_F(LayerOperations, a_new_layer_whose_strokes_all_vanish_is_not_returned)
{
    MakeLayers(2);
    // Neither stroke has a visible style or a colour, and the second has no length either, so both
    // vanish and the layer goes with them. The caller gets null in place of a pointer to an erased
    // layer.
    std::vector<GR_StrokeData*> list{new GR_StrokeData(Data(Polyline({{0, 0}, {3, 3}}))),
                                     new GR_StrokeData(Data(Polyline({{4, 4}, {4, 4}})))};
    EXPECT_EQ(m_access.CreateLayerAbove(list, GR_Layer::Brush, m_layers[0]), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(LayersBottomUp(), m_layers);

    // The first call emptied the list, so it can be filled again.
    list.push_back(new GR_StrokeData(Line(Polyline({{0, 0}, {3, 3}}))));
    GR_Layer* kept = m_access.CreateLayerAbove(list, GR_Layer::Brush, m_layers[0]);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(At(*kept), Position({0, 1}));
}

TEST_F(LayerOperations, pasting_into_an_empty_drawing_copies_the_layer_graph_without_cutting)
{
    GR_VectorDrawingObj source;
    GR_Layer& bottom = AddLayerAtNode(source, Position({0, 0}), GR_Layer::Pen);
    auto* group = new UT_Node;
    ASSERT_TRUE(source.InsertNodeAt(Position({0, 1}), *group));
    GR_Layer& a = AddLayerAtNode(source, Position({0, 1, 0}), GR_Layer::Brush);
    GR_Layer& b = AddLayerAtNode(source, Position({0, 1, 1}));
    UT_SharedPtr<GR_Color> red = GR_Color::CreateWith(CM_ColorId_t(10));
    // Two crossing lines put straight into one layer: a paste here must not cut them.
    GR_StrokeData across = Line(Polyline({{0, 5}, {10, 5}}), red, red);
    GR_StrokeData down = Line(Polyline({{5, 0}, {5, 10}}), red);
    ASSERT_TRUE(bottom.Insert(across));
    ASSERT_TRUE(bottom.Insert(down));
    AddLine(a, 1);
    AddLine(b, 2);
    // The source has a text layer as well, so that the check on the text graph below could fail.
    ASSERT_TRUE(source.InsertTextNodeAt(Position({0, 0}), *new GR_TextNode(new GR_TextLayer)));
    auto const stamp = m_drawing.GetModificationStamp();

    m_access.Paste(&source);

    EXPECT_GT(m_drawing.GetModificationStamp().GetValue(), stamp.GetValue());
    EXPECT_EQ(m_drawing.GetTextRootnode(), nullptr) << "only the layer graph is pasted";
    ASSERT_EQ(m_drawing.GetLayerCount(), 3u);
    EXPECT_EQ(m_drawing.GetLayerAt(0u)->GetLayerType(), GR_Layer::Pen);
    // The lines cross at (5, 5); cutting them would have made four strokes.
    EXPECT_EQ(m_drawing.GetLayerAt(0u)->GetStrokeCount(), 2u);
    EXPECT_EQ(m_drawing.GetLayerAt(Position({0, 1, 0}))->GetLayerType(), GR_Layer::Brush);
    EXPECT_NE(m_drawing.GetLayerAt(Position({0, 1, 1})), nullptr);
    // Children are announced before their group.
    std::vector<UT_NodePosition> inserted;
    for (Event const& e : m_recorder.events) {
        EXPECT_EQ(e.type, Event::Insert);
        inserted.push_back(e.from);
    }
    EXPECT_EQ(inserted, (std::vector<UT_NodePosition>{Position({0, 0}), Position({0, 1, 0}),
                                                      Position({0, 1, 1}), Position({0, 1})}));
    // Colours: sides sharing one object still do, but not the source's.
    GR_VectorStroke* first = *m_drawing.GetLayerAt(0u)->GetStrokes().begin();
    GR_VectorStroke* second = *std::next(m_drawing.GetLayerAt(0u)->GetStrokes().begin());
    ASSERT_TRUE(first->GetColor(GR_VectorStroke::Side0));
    // Each colour object of the source is copied once and the copy handed to every side that used
    // it. One copy per side would keep the colours right but break the sharing, which the
    // comparison of both strokes below would show.
    EXPECT_NE(first->GetColor(GR_VectorStroke::Side0).get(), red.get());
    EXPECT_EQ(first->GetColor(GR_VectorStroke::Side0)->GetColorID(), CM_ColorId_t(10));
    EXPECT_EQ(first->GetColor(GR_VectorStroke::Side0).get(), second->GetColor(GR_VectorStroke::Side0).get());
    // The source keeps its own paths and strokes.
    EXPECT_EQ(bottom.GetStrokeCount(), 2u);
    for (GR_VectorStroke* stroke : m_drawing.GetLayerAt(0u)->GetStrokes())
        EXPECT_EQ(stroke->GetOriginLayer(), m_drawing.GetLayerAt(0u));
    // One path for each stroke, 2 + 1 + 1, in both drawings: the paste neither takes paths from
    // the source nor adds any to it.
    EXPECT_EQ(m_drawing.GetSharedPaths().size(), 4u);
    EXPECT_EQ(source.GetSharedPaths().size(), 4u);
}

TEST_F(LayerOperations, pasting_a_copy_of_the_drawing_doubles_its_layers_and_cuts_none_of_them)
{
    UT_SharedPtr<GR_Color> blue = GR_Color::CreateWith(CM_ColorId_t(20));
    // Fills both drawings alike and with the same colour object, so that a colour shared across
    // the two after the paste can be told by its address.
    auto fill = [&](GR_VectorDrawingObj& drawing) {
        GR_Layer& low = AddLayerAtNode(drawing, Position({0, 0}));
        GR_StrokeData square = Line(Square(0, 0, 10), blue);
        EXPECT_TRUE(low.Insert(square));
        AddLine(AddLayerAtNode(drawing, Position({0, 1})), 5); // crosses the square, another layer
    };
    fill(m_drawing);
    GR_VectorDrawingObj copy;
    fill(copy);
    std::vector<GR_Layer*> const old = LayersBottomUp();
    std::vector<GR_VectorStroke*> oldStrokes;
    for (GR_Layer* layer : old)
        oldStrokes.insert(oldStrokes.end(), layer->GetStrokes().begin(), layer->GetStrokes().end());

    m_access.Paste(&copy);

    std::vector<GR_Layer*> const now = LayersBottomUp();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[0], old[0]);
    EXPECT_EQ(now[1], old[1]);
    std::vector<GR_VectorStroke*> kept;
    for (unsigned i = 0; i < 2; ++i) {
        kept.insert(kept.end(), now[i]->GetStrokes().begin(), now[i]->GetStrokes().end());
        // The copies lie above the old layers in the same order, so layer i has its copy at i + 2.
        EXPECT_EQ(now[i + 2]->GetStrokeCount(), now[i]->GetStrokeCount());
    }
    EXPECT_EQ(kept, oldStrokes) << "no stroke of the layers there before was cut";
    // This goes over the old layers too: after the paste no stroke of the current drawing refers
    // to the object the copy still uses, so recolouring one drawing cannot reach the other.
    for (GR_Layer* layer : now)
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            for (auto side : {GR_VectorStroke::Side0, GR_VectorStroke::Side1})
                EXPECT_NE(stroke->GetColor(side).get(), blue.get());
    // Inserts for the two new layers only; stroke changes do not reach the copy.
    std::vector<Event> const structural = Structural(m_recorder.events);
    ASSERT_EQ(structural.size(), 2u);
    EXPECT_EQ(structural[0].from, Position({0, 2}));
    EXPECT_EQ(structural[1].from, Position({0, 3}));
    EXPECT_EQ((*copy.GetBottomLayer()->GetStrokes().begin())->GetColor(GR_VectorStroke::Side0).get(),
              blue.get());
}

TEST_F(LayerOperations, pasting_the_drawing_into_itself_doubles_it)
{
    MakeLayers(2);
    // Source and target are the same here, so layers added by the paste must not be copied in
    // turn: two become four, and each copy keeps its one stroke although it coincides with the
    // original.
    m_access.Paste(&m_drawing);
    ASSERT_EQ(m_drawing.GetLayerCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(m_drawing.GetLayerAt(i)->GetStrokeCount(), 1u);
}

TEST_F(LayerOperations, with_text_layers_present_only_the_layer_graph_is_pasted_in_a_batch)
{
    ASSERT_TRUE(m_drawing.InsertTextNodeAt(Position({0, 0}), *new GR_TextNode(new GR_TextLayer)));
    GR_VectorDrawingObj source;
    GR_Layer& layer = AddLayerAtNode(source, Position({0, 0}));
    AddLine(layer, 5);
    ASSERT_TRUE(source.InsertTextNodeAt(Position({0, 0}), *new GR_TextNode(new GR_TextLayer)));
    // Two text nodes in the source against one in the target: a count of one afterwards shows that
    // none was added and none replaced.
    ASSERT_TRUE(source.InsertTextNodeAt(Position({0, 1}), *new GR_TextNode(new GR_TextLayer)));

    m_access.Paste(&source);
    EXPECT_EQ(m_drawing.GetLayerCount(), 1u);
    EXPECT_EQ(m_drawing.GetTextRootnode()->CountImmediateChildren(), 1u);
}

TEST_F(LayerOperations, a_pasted_text_node_is_a_copy_of_its_source)
{
    GR_TextNode source(new GR_TextLayer);
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // Pastes a single node rather than a whole drawing, and from a node that belongs to no
    // drawing. The source stays with the test, so the pasted node needs a text layer of its own.
    auto* pasted = dynamic_cast<GR_TextNode*>(m_access.PasteNodeAt(Position({0, 0}), source));
    m_access.EndOperations(true);
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted->GetTextLayer(), source.GetTextLayer());
    EXPECT_EQ(m_drawing.GetTopTextNode(), pasted);
    EXPECT_TRUE(m_recorder.events.empty());
}

TEST_F(LayerOperations, a_drawing_flagged_for_self_merge_is_merged_when_it_becomes_current)
{
    for (std::uint8_t mode :
         {GR_VectorDrawingObj::SelfMergeKeepColors, GR_VectorDrawingObj::SelfMergeImported}) {
        GR_VectorDrawingObj drawing;
        GR_Layer& layer = AddLayerAtNode(drawing, Position({0, 0}));
        GR_StrokeData across = Line(Polyline({{0, 5}, {10, 5}}));
        GR_StrokeData down = Line(Polyline({{5, 0}, {5, 10}}));
        ASSERT_TRUE(layer.Insert(across));
        ASSERT_TRUE(layer.Insert(down));
        // Set while the drawing is not yet current. Making it current does the merge and resets
        // the mode, so it is not repeated the next time.
        drawing.SetSelfMergeMode(mode);

        m_access.SetCurrentDrawing(&drawing);
        EXPECT_EQ(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
        // Both lines cross at (5, 5) and were inserted uncut; the merge splits each in two.
        EXPECT_EQ(layer.GetStrokeCount(), 4u) << "the crossing lines were cut";
        m_access.SetCurrentDrawing(&m_drawing);
    }
}

TEST_F(LayerOperations, a_self_merge_waits_while_a_batch_is_open)
{
    MakeLayers(1);
    GR_VectorDrawingObj flagged;
    GR_Layer& layer = AddLayerAtNode(flagged, Position({0, 0}));
    AddLine(layer, 0);
    flagged.SetSelfMergeMode(GR_VectorDrawingObj::SelfMergeKeepColors);
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    m_access.Insert(Line(Polyline({{0, 50}, {5, 50}})), m_layers[0]);
    // The open batch still holds an insert for the other drawing, so the switch must neither merge
    // the flagged drawing nor lose that insert.
    m_access.SetCurrentDrawing(&flagged);
    EXPECT_EQ(flagged.GetSelfMergeMode(), GR_VectorDrawingObj::SelfMergeKeepColors);
    EXPECT_EQ(m_access.GetOperations().size(), 1u);
    // Switched back before the batch is ended, so the waiting insert is carried out on the drawing
    // it was meant for.
    m_access.SetCurrentDrawing(&m_drawing);
    m_access.EndOperations(true);
    EXPECT_EQ(m_layers[0]->GetStrokeCount(), 2u);
}

TEST_F(LayerOperations, operations_with_a_batch_of_their_own_wait_for_the_open_batch)
{
    MakeLayers(2);
    GR_VectorDrawingObj source;
    AddLine(AddLayerAtNode(source, Position({0, 0})), 3);
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    m_access.Insert(Line(Polyline({{0, 50}, {5, 50}})), m_layers[0]);
    // From here to the end of the batch, nothing called takes effect. The calls are not queued for
    // later either: after EndOperations both layers are still there and only the insert made above
    // has been carried out.
    m_access.Clear();
    m_access.Merge();
    m_access.Paste(&source);
    m_access.Erase(m_layers[1]);
    EXPECT_FALSE(m_access.EraseNodeAt(Position({0, 1})));
    std::vector<GR_StrokeData*> list{new GR_StrokeData(Line(Polyline({{0, 0}, {1, 1}})))};
    EXPECT_EQ(m_access.CreateLayerAbove(list, GR_Layer::Default, nullptr), nullptr);
    // The list is emptied even when the layer is refused, so the stroke data changes hands in both
    // cases.
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(m_access.GetOperations().size(), 1u);
    m_access.EndOperations(true);
    EXPECT_EQ(LayersBottomUp(), m_layers);
    EXPECT_EQ(m_layers[0]->GetStrokeCount(), 2u);
}

TEST_F(LayerOperations, every_structural_operation_renews_the_stamp)
{
    // Each entry runs on a fresh drawing with two layers of one line each, so no operation depends
    // on one before it. The move opens its batch itself; the others are called without one.
    std::vector<std::pair<char const*, std::function<void(GR_DrawingAccess&, GR_VectorDrawingObj&)>>> const
        operations{
            {"move",
             [](GR_DrawingAccess& a, GR_VectorDrawingObj&) {
                 a.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
                 a.MoveNode(Position({0, 0}), Position({0, 1}));
                 a.EndOperations(true);
             }},
            {"erase node",
             [](GR_DrawingAccess& a, GR_VectorDrawingObj&) {
                 a.EraseNodeAt(Position({0, 0}));
             }},
            {"merge", [](GR_DrawingAccess& a, GR_VectorDrawingObj&) { a.Merge(); }},
            {"clear", [](GR_DrawingAccess& a, GR_VectorDrawingObj&) { a.Clear(); }},
            {"paste",
             [](GR_DrawingAccess& a, GR_VectorDrawingObj&) {
                 GR_VectorDrawingObj copy;
                 // The pasted drawing ends with this function, before the checks are made on the
                 // target.
                 AddLine(AddLayerAtNode(copy, Position({0, 0})), 1);
                 a.Paste(&copy);
             }},
            {"text layer",
             [](GR_DrawingAccess& a, GR_VectorDrawingObj&) {
                 a.CreateTextLayerAbove(static_cast<GR_TextLayer const*>(nullptr));
             }},
            {"self-merge",
             [](GR_DrawingAccess& a, GR_VectorDrawingObj& d) {
                 d.SetSelfMergeMode(GR_VectorDrawingObj::SelfMergeKeepColors);
                 a.SelfMergeCurrentDrawing();
             }},
        };
    for (auto const& [name, operation] : operations) {
        SCOPED_TRACE(name);
        GR_VectorDrawingObj drawing;
        AddLine(AddLayerAtNode(drawing, Position({0, 0})), 0);
        AddLine(AddLayerAtNode(drawing, Position({0, 1})), 1);
        m_access.SetCurrentDrawing(&drawing);
        auto const stamp = drawing.GetModificationStamp();
        operation(m_access, drawing);
        // The stamp has to grow, not just differ, so that a later state can be told from an
        // earlier one.
        EXPECT_GT(drawing.GetModificationStamp().GetValue(), stamp.GetValue());
        // Matters for the self-merge entry, which sets the mode itself and calls the merge
        // directly instead of switching drawings.
        EXPECT_EQ(drawing.GetSelfMergeMode(), GR_VectorDrawingObj::NoSelfMerge);
        m_access.SetCurrentDrawing(&m_drawing);
    }
}
