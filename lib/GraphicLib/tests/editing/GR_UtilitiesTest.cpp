/*
 * Checks how a node's position, a path of child indices, changes when the tree is edited. One
 * table of events with positions before and after drives both directions: the forward test reads
 * it left to right, the backward test right to left. An empty position means that the node does
 * not exist on that side of the event. The walk test then chains several events.
 */
#include "GR_Utilities.h"
#include "VectorModelTestUtil.h"

#include <gtest/gtest.h>

using namespace vectortest;

namespace {

using UtilitiesEvent = GR_Utilities::Event;

struct Case
{
    UtilitiesEvent event;
    UT_NodePosition before;
    UT_NodePosition after; // empty: the node is gone
};

std::vector<Case> Cases()
{
    UtilitiesEvent const insert(UtilitiesEvent::Insert, Position({0, 2}));
    UtilitiesEvent const erase(UtilitiesEvent::Erase, Position({0, 3}));
    // The target is the index the node ends up with, counted after it has left its old place. So
    // {0, 1} becomes {0, 3}, {0, 2} closes the gap to {0, 1}, and {0, 4} keeps its index.
    UtilitiesEvent const move(UtilitiesEvent::Move, Position({0, 1}), Position({0, 3}));
    UtilitiesEvent const modify(UtilitiesEvent::Modify, Position({0, 1}));
    return {
        {insert, Position({0, 3}), Position({0, 4})},
        {insert, Position({0, 3, 1}), Position({0, 4, 1})},
        {insert, Position({0, 2}), Position({0, 3})},
        {insert, Position({0, 2, 5}), Position({0, 3, 5})}, // below the node that made room
        {insert, Position({0, 1}), Position({0, 1})},
        {insert, Position({0}), Position({0})},
        {erase, Position({0, 3}), {}},
        {erase, Position({0, 3, 1}), {}},
        {erase, Position({0, 5}), Position({0, 4})},
        {erase, Position({0, 5, 2}), Position({0, 4, 2})},
        {erase, Position({0, 2}), Position({0, 2})},
        {move, Position({0, 1}), Position({0, 3})},
        {move, Position({0, 1, 4}), Position({0, 3, 4})},
        {move, Position({0, 2}), Position({0, 1})},
        {move, Position({0, 4}), Position({0, 4})},
        {move, Position({0, 0}), Position({0, 0})},
        {modify, Position({0, 1}), Position({0, 1})},
    };
}

TEST(GR_Utilities, positions_carry_forward_through_events)
{
    for (Case const& c : Cases())
        EXPECT_EQ(GR_Utilities::TransformForwardWithEvent(c.event, c.before), c.after)
            << "event " << c.event.type << " at " << c.event.from[c.event.from.size() - 1] << ", position "
            << c.before[c.before.size() - 1];
}

TEST(GR_Utilities, backward_translation_undoes_forward_translation)
{
    for (Case const& c : Cases()) {
        // An erased node leaves an empty position, which no longer tells where the node was, so
        // these rows cannot be reversed.
        if (c.after.empty())
            continue;
        EXPECT_EQ(GR_Utilities::TransformBackwardWithEvent(c.event, c.after), c.before)
            << "event " << c.event.type << ", position " << c.after[c.after.size() - 1];
    }
    UtilitiesEvent const insert(UtilitiesEvent::Insert, Position({0, 2}));
    EXPECT_TRUE(GR_Utilities::TransformBackwardWithEvent(insert, Position({0, 2, 0})).empty())
        << "below an inserted node nothing existed before";
}

TEST(GR_Utilities, a_walk_stops_once_the_node_is_erased)
{
    std::vector<UtilitiesEvent> const events = {UtilitiesEvent(UtilitiesEvent::Erase, Position({0, 1})),
                                                UtilitiesEvent(UtilitiesEvent::Insert, Position({0}))};
    // The insert at {0} must not turn the empty position back into a real one.
    EXPECT_TRUE(GR_Utilities::WalkForward(events.begin(), events.end(), Position({0, 1})).empty());
    EXPECT_EQ(GR_Utilities::WalkForward(events.begin(), events.begin() + 1, Position({0, 2})),
              Position({0, 1}));
}

} // namespace
