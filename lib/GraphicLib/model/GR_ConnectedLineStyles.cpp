/*
 * Floods from joint to joint through strokes of equal line style. The result set doubles as the
 * visited mark: a stroke is queued only when it is newly inserted, so closed loops come to an end.
 */
#include "GR_ConnectedLineStyles.h"

#include "GR_LineStyle.h"
#include "GR_StrokeAccess.h"
#include "GR_VectorStroke.h"

#include <vector>

void GR_ConnectedLineStyles::Find(GR_VectorStroke* stroke, std::set<GR_VectorStroke*>& out)
{
    // A list of strokes to visit instead of recursion: a long chain of pieces
    // must not exhaust the stack.
    std::vector<GR_VectorStroke*> pending;
    if (stroke && out.insert(stroke).second)
        pending.push_back(stroke);
    while (!pending.empty()) {
        GR_VectorStroke* current = pending.back();
        pending.pop_back();
        GR_LineStyle const& style = current->GetLineStyle();
        auto walkJoint = [&](GR_StrokeAccess const& start) {
            GR_StrokeAccess end = start.GetRightTurn();
            // One turn round the joint, ending at the starting end or at a missing link.
            while (!end.IsEmpty() && end != start) {
                GR_VectorStroke* other = end.GetStroke();
                if (other != current && other->GetLineStyle() == style && out.insert(other).second)
                    pending.push_back(other);
                end = end.GetRightTurn();
            }
        };
        // A cutter mark blocks this end alone; the walk from the other end still takes place.
        if (!current->IsStartByCutter())
            walkJoint(GR_StrokeAccess(current, GR_StrokeAccess::Head));
        if (!current->IsEndByCutter())
            walkJoint(GR_StrokeAccess(current, GR_StrokeAccess::Tail));
    }
}
