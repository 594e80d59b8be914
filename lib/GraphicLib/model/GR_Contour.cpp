/*
 * Answers questions about a closed ring of stroke ends by walking its links and folding each
 * stroke into a box, a set, a sum or a flag. The ring is not stored, only its start and the box
 * taken at construction, so later changes to links or strokes show in the walks but not in that
 * box. Containment of a path builds on containment of a point, which sums directed crossings of a
 * ray.
 */
#include "GR_Contour.h"

#include "GR_BezierPath2d.h"
#include "GR_Component.h"
#include "GR_VectorStroke.h"

namespace {
// Half a grid step: probe lines keep off every rounded stroke point.
constexpr double kHalfGrid = 1.0 / 2048.0;
constexpr double kGrid = 1.0 / 1024.0;
} // namespace

GR_Contour::GR_Contour(GR_StrokeAccess start) : m_start(start)
{
    // The right-turn links have to be in place by now, since the walk follows them.
    ForEachEnd([this](GR_StrokeAccess const& end) { m_box.Add(end.GetStroke()->GetBox()); });
}

GR_StrokeAccess GR_Contour::GetNext(GR_StrokeAccess const& end)
{
    GR_StrokeAccess const right = end.GetRightTurn();
    // An empty link is handed on as it is, which lets ForEachEnd stop at an unlinked end.
    return right.IsEmpty() ? right : right.GetOtherEnd();
}

bool GR_Contour::IsOutlineContour() const
{
    return m_component && m_component->GetOutlineContour() == this;
}

void GR_Contour::SetContourColor(UT_SharedPtr<GR_Color> const& color) const
{
    // All ends get the same object because GetInsideColor reads the start's alone.
    ForEachEnd([&color](GR_StrokeAccess const& end) { end.SetInsideColor(color); });
}

void GR_Contour::SetContourAndChildrenColor(UT_SharedPtr<GR_Color> const& color) const
{
    SetContourColor(color);
    // Only the children's outlines border this face; their inner contours enclose faces of their
    // own and keep their fill.
    for (GR_Component* child : m_children)
        if (child->GetOutlineContour())
            child->GetOutlineContour()->SetContourColor(color);
}

void GR_Contour::GetContourStrokes(GR_StrokeSet& strokes) const
{
    ForEachEnd([&strokes](GR_StrokeAccess const& end) { strokes.insert(end.GetStroke()); });
}

void GR_Contour::GetContourAndChildrenStrokes(GR_StrokeSet& strokes) const
{
    GetContourStrokes(strokes);
    for (GR_Component* child : m_children)
        if (child->GetOutlineContour())
            child->GetOutlineContour()->GetContourStrokes(strokes);
}

GR_Box2d GR_Contour::GetInnerBox() const
{
    GR_Box2d box;
    ForEachEnd([&box](GR_StrokeAccess const& end) { box.Add(end.GetStroke()->GetInnerBox()); });
    return box;
}

int GR_Contour::GetIntersections(GR_Segment2d const& segment,
                                 std::vector<GR_Segment2d::Intersection>& out) const
{
    int count = 0;
    ForEachEnd([&](GR_StrokeAccess const& end) {
        count += end.GetStroke()->GetPath().GetIntersections(segment, out);
    });
    return count;
}

bool GR_Contour::GetLineThrough(GR_Segment2d& line, bool& vertical) const
{
    GR_Box2d const inner = GetInnerBox();
    if (inner.IsEmpty() || (inner.GetWidth() == 0.0 && inner.GetHeight() == 0.0))
        return false;
    GR_Point2d a, b;
    if (inner.GetWidth() > inner.GetHeight()) {
        vertical = true;
        double const x = (inner.GetMin().x + inner.GetMax().x) / 2.0;
        // Rounding first and shifting afterwards puts the line between grid coordinates: a middle
        // of 1.5 becomes 1.5 - 1/2048.
        a = GR_Point2d(x, m_box.GetMin().y - 1.0).Round(kGrid) - GR_Vector2d(kHalfGrid, 0.0);
        b = GR_Point2d(x, m_box.GetMax().y + 1.0).Round(kGrid) - GR_Vector2d(kHalfGrid, 0.0);
    } else {
        vertical = false;
        double const y = (inner.GetMin().y + inner.GetMax().y) / 2.0;
        a = GR_Point2d(m_box.GetMin().x - 1.0, y).Round(kGrid) - GR_Vector2d(0.0, kHalfGrid);
        b = GR_Point2d(m_box.GetMax().x + 1.0, y).Round(kGrid) - GR_Vector2d(0.0, kHalfGrid);
    }
    line = GR_Segment2d(a, b);
    return true;
}

bool GR_Contour::IsContaining(GR_Point2d const& p, GR_Constants::FillType fill, double* nearest) const
{
    if (!m_box.IsContaining(p))
        return false;
    // Since p lies in the box, this length carries the ray past its right side: with a box from 0
    // to 10 and p.x = 4, it ends at 15.
    GR_Vector2d const reach(m_box.GetWidth() + 1.0, 0.0);
    GR_Segment2d const ray(p, p + reach);
    double t = 1.0;
    int count = 0;
    bool onBoundary = false;
    ForEachEnd([&](GR_StrokeAccess const& end) {
        if (onBoundary)
            return;
        bool atRayEnd = false;
        int const n = end.GetStroke()->GetPath().CountDirectedIntersections(ray, atRayEnd, t);
        if (atRayEnd)
            onBoundary = true;
        // A stroke with both ends on this ring adds n and -n, so a strand jutting into the face
        // cancels out.
        count += end.GetExtremity() == GR_StrokeAccess::Tail ? n : -n;
    });
    if (onBoundary)
        return false;
    // Written even if the point then proves not contained, but not after either early return. With
    // p.x = 2, t = 0.3 and a reach of 10 it is 5.
    if (nearest)
        *nearest = p.x + t * reach.x;
    // The sum is judged in fours: even-odd needs an odd number of them, so 4 and -12 are inside
    // and 8 is not, while the other rule accepts 8 too.
    if (fill == GR_Constants::EvenOdd)
        return count % 8 == 4 || count % 8 == -4;
    return count != 0 && count % 4 == 0;
}

bool GR_Contour::IsContaining(GR_BezierPath2d const& path, GR_Constants::FillType fill) const
{
    if (path.GetNumPoints() == 0)
        return false;
    if (!m_box.IsContaining(path.GetInnerBox()) || !IsContaining(path.GetFromPoint(), fill))
        return false;
    bool crossing = false;
    // The walk cannot be broken off, so the flag standing first spares the remaining strokes the
    // path test.
    ForEachEnd([&](GR_StrokeAccess const& end) {
        crossing = crossing || end.GetStroke()->GetPath().IsIntersecting(path, true);
    });
    return !crossing;
}

bool GR_Contour::IsOutside(GR_BezierPath2d const& path, GR_Constants::FillType fill) const
{
    // A path without points is neither contained nor outside; both tests answer false.
    if (path.GetNumPoints() == 0)
        return false;
    if (!path.GetBox().IsIntersecting(m_box))
        return true;
    // Outside when no stroke of the ring lies in the path or crosses it; a
    // path lying inside the ring (in the zone or in one of its islands)
    // meets none of them.
    bool outside = true;
    ForEachEnd([&](GR_StrokeAccess const& end) {
        outside = outside && end.GetStroke()->GetPath().IsOutside(path, fill);
    });
    return outside;
}
