#pragma once
// A handle on one end of one stroke. The ends meeting at a point form a ring,
// sorted by the angle at which their strokes leave the point; each end stores
// the link to the next one (its right turn).

#include "GR_Color.h"
#include "GR_Point2d.h"
#include "UT_SharedPtr.h"

class GR_VectorStroke;

class GR_StrokeAccess
{
public:
    enum StrokeExtremity : std::uint32_t { Head = 0, Tail = 1 };

    GR_StrokeAccess() = default;
    GR_StrokeAccess(GR_VectorStroke* stroke, StrokeExtremity extremity)
        : m_stroke(stroke), m_extremity(extremity)
    {
    }

    bool operator==(GR_StrokeAccess const& other) const
    {
        return m_stroke == other.m_stroke && m_extremity == other.m_extremity;
    }
    bool operator!=(GR_StrokeAccess const& other) const { return !(*this == other); }

    GR_VectorStroke* GetStroke() const { return m_stroke; }
    StrokeExtremity GetExtremity() const { return m_extremity; }
    bool IsEmpty() const { return m_stroke == nullptr; }
    // The other end of the same stroke.
    GR_StrokeAccess GetOtherEnd() const { return {m_stroke, m_extremity == Head ? Tail : Head}; }

    // The next end of the ring, stored at this end.
    GR_StrokeAccess GetRightTurn() const;
    void SetRightTurn(GR_StrokeAccess const& next) const;
    // The end whose link leads here; empty when the ring is broken.
    GR_StrokeAccess GetLeftTurn() const;
    // The number of ends in this end's ring.
    unsigned int GetJointDegree() const;

    GR_Vector2d GetTangent() const;
    GR_Point2d GetJointPosition() const;

    // The colour of the face this end's contour encloses, and of the other side.
    UT_SharedPtr<GR_Color> const& GetInsideColor() const;
    UT_SharedPtr<GR_Color> const& GetOutsideColor() const;
    void SetInsideColor(UT_SharedPtr<GR_Color> const& color) const;
    void SetOutsideColor(UT_SharedPtr<GR_Color> const& color) const;

    void Mark() const;
    void Unmark() const;
    bool IsMarked() const;

    // Ring order: by the angle of the tangents; ends leaving in the same
    // direction put heads first, heads by increasing and tails by decreasing
    // stroke creation order.
    struct StrokeAccessLessAngle
    {
        bool operator()(GR_StrokeAccess const& a, GR_StrokeAccess const& b) const;
    };
    // The same tie-break, false unless both leave in the same direction.
    struct StrokeAccessLessColinearAngle
    {
        bool operator()(GR_StrokeAccess const& a, GR_StrokeAccess const& b) const;
    };

private:
    GR_VectorStroke* m_stroke = nullptr;
    StrokeExtremity m_extremity = Head;
};
