#pragma once
// The two walks of the contour editor over the segment ends of a layer's
// graph: along a contour, each end being the one by which the walk arrives
// at a joint (the right turn there, then the far end of that segment), and
// around one joint by right turns. A broken ring ends a walk early; a walk
// never runs longer than the ends it can meet.

#include "GR_BezierAccess.h"
#include "GR_Contour.h"

#include <cstddef>

namespace DT_ContourWalk {

// No contour or joint of a drawing comes near this many ends.
inline constexpr std::size_t kMaxSteps = std::size_t(1) << 26;

inline GR_BezierAccess NextOnContour(GR_BezierAccess const& end)
{
    return end.GetRightTurn().GetOtherExtremity();
}

template <class F> void ForEachEnd(GR_Contour const& contour, F f)
{
    if (contour.GetStart().IsEmpty())
        return;
    GR_BezierAccess const start(contour.GetStart());
    GR_BezierAccess end = start;
    std::size_t steps = 0;
    do {
        f(end);
        end = NextOnContour(end);
    } while (end != start && end.GetStrokePointer() && ++steps < kMaxSteps);
}

template <class F> void ForEachAroundJoint(GR_BezierAccess const& first, F f)
{
    GR_BezierAccess end = first;
    std::size_t steps = 0;
    do {
        f(end);
        end = end.GetRightTurn();
    } while (end != first && end.GetStrokePointer() && ++steps < kMaxSteps);
}

} // namespace DT_ContourWalk
