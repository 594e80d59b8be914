#pragma once
// The stroke ends meeting at one point, reached through the first of them in
// angular order; the rest follow by their right-turn links. A joint of many
// ends also keeps them in ring order in an array, so that an end inserted or
// removed one at a time finds its place and its left neighbour by halving
// instead of walking the ring.

#include "GR_StrokeAccess.h"

#include <vector>

class GR_Joint
{
public:
    GR_Joint() = default;
    // The end becomes the first end; no link is touched.
    GR_Joint(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity)
        : m_first(stroke, extremity), m_position(m_first.GetJointPosition())
    {
    }
    // As above, where the caller has the end's position already.
    GR_Joint(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity, GR_Point2d const& position)
        : m_first(stroke, extremity), m_position(position)
    {
    }

    GR_StrokeAccess const& GetFirst() const { return m_first; }
    bool IsEmpty() const { return m_first.IsEmpty(); }
    unsigned int GetJointDegree() const;
    GR_Point2d const& GetJointPosition() const { return m_position; }

    // Puts the end into the ring at its place by angle. Joints are found by
    // their position, which neither operation changes.
    void InsertStroke(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity) const;
    // Puts ends not in the ring yet into it: one sort for all of them.
    void InsertStrokes(std::vector<GR_StrokeAccess> ends) const;
    void RemoveStroke(GR_VectorStroke* stroke, GR_StrokeAccess::StrokeExtremity extremity) const;

private:
    // Joints up to this degree walk their ring: most have one to four ends.
    static constexpr std::size_t kIndexedDegree = 16;

    // The ring's ends from the first, by their links.
    std::vector<GR_StrokeAccess> WalkRing() const;
    // The same into a list given (emptied first).
    void WalkRing(std::vector<GR_StrokeAccess>& ends) const;

    mutable GR_StrokeAccess m_first;
    // Where every end of the ring lies, kept: the joint sets compare it at
    // every step of a search, and reaching it through a stroke costs calls.
    GR_Point2d m_position;
    // Empty, or the ring's ends from the first one, as the links order them.
    mutable std::vector<GR_StrokeAccess> m_ends;
};
