/*
 * Gathers the contours of one connected set of strokes and settles which of them runs around the
 * outside. Both boxes grow as contours are inserted; the search for the outline then casts a probe
 * line placed by those boxes, and the contour owning the stroke end at the lowest crossing becomes
 * the outline and leaves the list of inner ones. The contours therefore have to be in before the
 * outline is sought. Afterwards the outline and the list together make up the whole component.
 */
#include "GR_Component.h"

#include "GR_BezierPath2d.h"
#include "GR_Contour.h"
#include "GR_VectorStroke.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace {
// Half of a 1/1024 grid step, so that a line shifted by it off a grid coordinate runs between grid
// points.
constexpr double kComponentHalfGrid = 1.0 / 2048.0;

double AlongAxis(GR_Point2d const& p, bool vertical)
{
    return vertical ? p.y : p.x;
}
} // namespace

void GR_Component::InsertContour(GR_Contour* contour)
{
    // The outline is held apart from m_contours, so inserting it again only widens the boxes.
    if (contour != m_outline)
        m_contours.push_back(contour);
    m_box.Add(contour->GetBox());
    m_innerBox.Add(contour->GetInnerBox());
}

void GR_Component::FindOutlineContour()
{
    if (m_contours.empty())
        return;
    // A lone contour is the outline whatever its shape, so no probe line is needed.
    if (m_contours.size() == 1) {
        m_outline = m_contours.front();
        m_contours.clear();
        return;
    }
    GR_Segment2d line;
    bool vertical = false;
    // Without a line nothing is chosen: m_outline keeps its value and the contours all stay in the
    // list.
    if (!GetLineThrough(line, vertical))
        return;
    GR_Box2d lineBox;
    lineBox.AddClosed(line.start);
    lineBox.AddClosed(line.end);
    GR_Vector2d const lineDirection = line.end - line.start;

    // Starts one unit beyond the box, so the first crossing found inside it is already nearer.
    GR_Point2d best = m_box.GetMax() + GR_Vector2d(1.0, 1.0);
    GR_StrokeAccess bestEnd;
    GR_Contour* bestContour = nullptr;
    // Strokes are visited once (marked, and unmarked after); strokes on one
    // path cross the line where the first of them did, and only a crossing
    // nearer than the best one found counts: a path is crossed once,
    // however many strokes share it.
    std::unordered_set<GR_BezierPath2d const*> crossedPaths;
    auto firstOnPath = [&crossedPaths](GR_VectorStroke const* s) {
        bool const shared = s->GetSharingStrokesBegin() != s->GetSharingStrokesEnd() &&
                            std::next(s->GetSharingStrokesBegin()) != s->GetSharingStrokesEnd();
        return !shared || crossedPaths.insert(&s->GetPath()).second;
    };
    GR_StrokeAccess::StrokeAccessLessColinearAngle const colinearLess;
    for (GR_Contour* contour : m_contours) {
        contour->ForEachEnd([&](GR_StrokeAccess const& element) {
            GR_VectorStroke* s = element.GetStroke();
            bool const fresh = !s->HasFlag(GR_VectorStroke::TopologyVisit);
            s->SetFlag(GR_VectorStroke::TopologyVisit);
            if (fresh && firstOnPath(s)) {
                GR_Box2d const box = s->GetBox();
                // A stroke whose box begins past the best crossing cannot hold a nearer one: with
                // best at 5, a box starting at 7 is skipped before the costlier path intersection.
                if (box.IsIntersecting(lineBox) &&
                    AlongAxis(best, vertical) >= AlongAxis(box.GetMin(), vertical)) {
                    std::vector<GR_Segment2d::Intersection> crossings;
                    s->GetPath().GetIntersections(line, crossings);
                    for (GR_Segment2d::Intersection const& crossing : crossings) {
                        GR_Point2d const q = crossing.otherSide.point;
                        if (AlongAxis(q, vertical) >= AlongAxis(best, vertical))
                            continue;
                        best = q;
                        GR_Vector2d const d = crossing.thisSide.backward.IsZero()
                                                  ? crossing.thisSide.forward
                                                  : -crossing.thisSide.backward;
                        // The sign of the cross product tells which way the stroke runs over the
                        // line, and so which of its ends to follow. For a vertical line (0, 10)
                        // and a stroke direction (3, 0) it is 0 * 0 - 3 * 10 = -30, which picks
                        // the tail.
                        bool const tail = d.y * lineDirection.x - d.x * lineDirection.y < 0.0;
                        bestEnd = GR_StrokeAccess(s, tail ? GR_StrokeAccess::Tail : GR_StrokeAccess::Head);
                        // Among ends leaving in the same direction, the ring's last.
                        for (unsigned int guard = bestEnd.GetJointDegree();
                             guard > 0 && colinearLess(bestEnd, bestEnd.GetRightTurn()); --guard)
                            bestEnd = bestEnd.GetRightTurn();
                    }
                }
            }
            // Tested for every element, not just for fresh strokes: the winning end may be the
            // other end of its stroke and come up later, on this contour or another.
            if (element == bestEnd)
                bestContour = contour;
        });
    }
    // A second pass, because clearing during the first would make a stroke look fresh again at its
    // other end.
    for (GR_Contour* contour : m_contours)
        contour->ForEachEnd([](GR_StrokeAccess const& element) {
            element.GetStroke()->ClearFlag(GR_VectorStroke::TopologyVisit);
        });
    // Falling back to the first contour also keeps the erase below from being given the end
    // iterator.
    if (!bestContour)
        bestContour = m_contours.front();
    m_outline = bestContour;
    m_contours.erase(std::find(m_contours.begin(), m_contours.end(), bestContour));
}

bool GR_Component::GetLineThrough(GR_Segment2d& line, bool& vertical) const
{
    GR_Box2d const& b = m_box;
    GR_Box2d const& i = m_innerBox;
    if (i.IsEmpty())
        return false;
    // The line stands across the longer side, just inside the low edge of the inner box. An inner
    // box from (2, 0) to (10, 4) gives a vertical line at x = 2 + 1/2048, running one unit past
    // the whole box at both ends.
    if (i.GetWidth() > 0.0 || i.GetHeight() > 0.0) {
        if (i.GetWidth() > i.GetHeight()) {
            vertical = true;
            double const x = i.GetMin().x + kComponentHalfGrid;
            line = GR_Segment2d(GR_Point2d(x, b.GetMin().y - 1.0), GR_Point2d(x, b.GetMax().y + 1.0));
        } else {
            vertical = false;
            double const y = i.GetMin().y + kComponentHalfGrid;
            line = GR_Segment2d(GR_Point2d(b.GetMin().x - 1.0, y), GR_Point2d(b.GetMax().x + 1.0, y));
        }
        return true;
    }
    if (b.GetWidth() == 0.0 && b.GetHeight() == 0.0)
        return false;
    // Here the inner box is a single point, and the line passes beside it on the side where the
    // whole box reaches farther. With the box from 0 to 10 and the point at 7, 7 > 3 puts the line
    // at 7 - 1/2048.
    if (b.GetWidth() > b.GetHeight()) {
        vertical = true;
        double x = i.GetMin().x;
        x += x - b.GetMin().x > b.GetMax().x - x ? -kComponentHalfGrid : kComponentHalfGrid;
        line = GR_Segment2d(GR_Point2d(x, b.GetMin().y - 1.0), GR_Point2d(x, b.GetMax().y + 1.0));
    } else {
        vertical = false;
        double y = i.GetMin().y;
        y += y - b.GetMin().y > b.GetMax().y - y ? -kComponentHalfGrid : kComponentHalfGrid;
        line = GR_Segment2d(GR_Point2d(b.GetMin().x - 1.0, y), GR_Point2d(b.GetMax().x + 1.0, y));
    }
    return true;
}

bool GR_Component::GetPointOnComponent(GR_Point2d& p) const
{
    // Usable before the outline is chosen as well; the first contour serves until then.
    GR_Contour const* contour = m_outline ? m_outline : (m_contours.empty() ? nullptr : m_contours.front());
    if (!contour)
        return false;
    p = contour->GetStart().GetStroke()->Head();
    return true;
}

void GR_Component::GetComponentStrokes(GR_StrokeSet& strokes) const
{
    if (m_outline)
        m_outline->GetContourStrokes(strokes);
    for (GR_Contour* contour : m_contours)
        contour->GetContourStrokes(strokes);
}
