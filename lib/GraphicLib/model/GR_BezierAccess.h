#pragma once
// A handle on one end of one Bezier segment of a stroke, so that a walk
// around a contour can stop at every on-curve point: inside a stroke it
// crosses to the neighbouring segment, at a stroke end it turns right onto
// the next stroke of the joint.

#include "GR_StrokeAccess.h"

class GR_Bezier2d;
class GR_Layer;

class GR_BezierAccess
{
public:
    // Segment 0 for the head, the last segment for the tail.
    explicit GR_BezierAccess(GR_StrokeAccess const& end);
    GR_BezierAccess(GR_StrokeAccess const& end, int index) : m_end(end), m_index(index) {}
    GR_BezierAccess(GR_BezierAccess const&) = default;
    GR_BezierAccess& operator=(GR_BezierAccess const&) = default;
    virtual ~GR_BezierAccess() = default;

    GR_VectorStroke* GetStrokePointer() const { return m_end.GetStroke(); }
    int GetBezierIndex() const { return m_index; }
    // 0 towards the stroke's start, 1 towards its end.
    int GetStrokeExtremity() const { return m_end.GetExtremity() == GR_StrokeAccess::Head ? 0 : 1; }
    GR_Layer* GetLayer() const;
    int GetNumBezier() const;
    unsigned int GetDegree() const;
    void GetBezier(GR_Bezier2d& bezier) const;

    GR_Point2d GetJointPosition() const;
    // The control point next to the joint (the joint itself on a line).
    GR_Point2d GetControlPoint() const;
    bool IsStrokeExtremity() const;
    GR_BezierAccess GetOtherExtremity() const;
    GR_BezierAccess GetRightTurn() const;

    bool IsSameBezier(GR_BezierAccess const& other) const;
    bool HaveSameStroke(GR_BezierAccess const& other) const;
    bool operator!=(GR_BezierAccess const& other) const;
    bool operator==(GR_BezierAccess const& other) const { return !(*this != other); }
    // By layer, stroke, index, then the start end first.
    bool operator<(GR_BezierAccess const& other) const;

    // Both ends of one segment are equivalent.
    struct BezierLess
    {
        bool operator()(GR_BezierAccess const& a, GR_BezierAccess const& b) const;
    };

private:
    GR_StrokeAccess m_end;
    int m_index = 0;
};
