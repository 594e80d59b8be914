#pragma once
// Carries tree positions through the change events of the editing access, so
// that selections and undo records can follow the nodes they name.

#include "GR_DrawingAccess.h"

class GR_Utilities
{
public:
    using Event = GR_DrawingAccess::GR_Listener::Event;
    using EventIterator = std::vector<Event>::const_iterator;

    // Where the node at p before the event is after it; empty if it was erased.
    static UT_NodePosition TransformForwardWithEvent(Event const& e, UT_NodePosition const& p);
    // Where the node at p after the event was before it.
    static UT_NodePosition TransformBackwardWithEvent(Event const& e, UT_NodePosition const& p);
    // p carried through the events in order, stopping once it is empty.
    static UT_NodePosition WalkForward(EventIterator first, EventIterator last, UT_NodePosition const& p);
};
