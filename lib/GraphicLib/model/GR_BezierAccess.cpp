/*
 * Moves along contours with handles made of a stroke end and a segment index, and compares such
 * handles. Geometry is read from the stroke's path, where the end selects the start or finish of
 * the segment. GetOtherExtremity runs along a segment and GetRightTurn passes the joint to the
 * next one, so alternating the two follows a contour.
 */
#include "GR_BezierAccess.h"

#include "GR_Bezier2d.h"
#include "GR_BezierPath2d.h"
#include "GR_VectorStroke.h"

#include <functional>
#include <tuple>

namespace {
// Dereferences the stroke, so the handle must have one.
GR_BezierPath2d const& PathOf(GR_StrokeAccess const& end)
{
    return end.GetStroke()->GetPath();
}

GR_StrokeAccess::StrokeExtremity Opposite(GR_StrokeAccess::StrokeExtremity extremity)
{
    return extremity == GR_StrokeAccess::Head ? GR_StrokeAccess::Tail : GR_StrokeAccess::Head;
}

// Addresses as integers: a total order over live objects.
std::uintptr_t Identity(void const* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}
} // namespace

GR_BezierAccess::GR_BezierAccess(GR_StrokeAccess const& end) : m_end(end)
{
    // A path without segments gives a tail the index -1, which is no valid segment for the
    // geometry queries.
    m_index = end.GetExtremity() == GR_StrokeAccess::Head ? 0 : GetNumBezier() - 1;
}

GR_Layer* GR_BezierAccess::GetLayer() const
{
    return GetStrokePointer() ? GetStrokePointer()->GetLayer() : nullptr;
}

int GR_BezierAccess::GetNumBezier() const
{
    if (!GetStrokePointer())
        return 0;
    // Segments lie between on-curve points: four points make three segments. The test for zero
    // keeps an empty path from giving -1.
    unsigned int const onCurve = PathOf(m_end).GetNumPointsOnCurve();
    return onCurve == 0 ? 0 : static_cast<int>(onCurve) - 1;
}

unsigned int GR_BezierAccess::GetDegree() const
{
    return PathOf(m_end).GetDegree(static_cast<unsigned int>(m_index));
}

void GR_BezierAccess::GetBezier(GR_Bezier2d& bezier) const
{
    PathOf(m_end).GetBezier(m_index, bezier);
}

GR_Point2d GR_BezierAccess::GetJointPosition() const
{
    GR_BezierPath2d const& path = PathOf(m_end);
    return m_end.GetExtremity() == GR_StrokeAccess::Head ? path.GetFromPoint(m_index)
                                                         : path.GetToPoint(m_index);
}

GR_Point2d GR_BezierAccess::GetControlPoint() const
{
    GR_BezierPath2d const& path = PathOf(m_end);
    unsigned int const segment = static_cast<unsigned int>(m_index);
    unsigned int const degree = path.GetDegree(segment);
    if (degree <= 1)
        return GetJointPosition();
    unsigned int const start = path.GetOnCurveIndex(segment);
    // For a cubic whose first point has index 6, the head takes point 7 and the tail point 8. On a
    // quadratic both ends give the same single control point.
    return path.GetPoint(m_end.GetExtremity() == GR_StrokeAccess::Head ? start + 1 : start + degree - 1);
}

// On a stroke of one segment both ends qualify.
bool GR_BezierAccess::IsStrokeExtremity() const
{
    if (m_end.GetExtremity() == GR_StrokeAccess::Head)
        return m_index == 0;
    return m_index == GetNumBezier() - 1;
}

GR_BezierAccess GR_BezierAccess::GetOtherExtremity() const
{
    return GR_BezierAccess(GR_StrokeAccess(m_end.GetStroke(), Opposite(m_end.GetExtremity())), m_index);
}

// Inside a stroke the tail of segment 2 and the head of segment 3 are the same on-curve point, so
// each turns into the other. At a stroke end the turn is made between strokes, and the constructor
// then picks the first or last segment of the stroke reached.
GR_BezierAccess GR_BezierAccess::GetRightTurn() const
{
    if (IsStrokeExtremity())
        return GR_BezierAccess(m_end.GetRightTurn());
    if (m_end.GetExtremity() == GR_StrokeAccess::Tail)
        return GR_BezierAccess(GR_StrokeAccess(m_end.GetStroke(), GR_StrokeAccess::Head), m_index + 1);
    return GR_BezierAccess(GR_StrokeAccess(m_end.GetStroke(), GR_StrokeAccess::Tail), m_index - 1);
}

bool GR_BezierAccess::IsSameBezier(GR_BezierAccess const& other) const
{
    return GetStrokePointer() == other.GetStrokePointer() && m_index == other.m_index;
}

bool GR_BezierAccess::HaveSameStroke(GR_BezierAccess const& other) const
{
    return GetLayer() == other.GetLayer() && GetStrokePointer() == other.GetStrokePointer();
}

bool GR_BezierAccess::operator!=(GR_BezierAccess const& other) const
{
    return m_index != other.m_index || m_end != other.m_end;
}

// Compares field by field, the first difference deciding. It rests on addresses, so the order can
// change from run to run and must not reach saved data or visible results.
bool GR_BezierAccess::operator<(GR_BezierAccess const& other) const
{
    return std::make_tuple(Identity(GetLayer()), Identity(GetStrokePointer()), m_index,
                           GetStrokeExtremity()) < std::make_tuple(Identity(other.GetLayer()),
                                                                   Identity(other.GetStrokePointer()),
                                                                   other.m_index, other.GetStrokeExtremity());
}

// Leaves the end out, so a std::set using it holds a segment once, whichever end was inserted
// first.
bool GR_BezierAccess::BezierLess::operator()(GR_BezierAccess const& a, GR_BezierAccess const& b) const
{
    return std::make_tuple(Identity(a.GetLayer()), Identity(a.GetStrokePointer()), a.m_index) <
           std::make_tuple(Identity(b.GetLayer()), Identity(b.GetStrokePointer()), b.m_index);
}
