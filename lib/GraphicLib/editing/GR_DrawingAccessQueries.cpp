// What picking and selection tools ask of a drawing: the stroke nearest a
// point, the strokes a lasso touches, the strokes of one visual line. Nothing
// here changes the drawing; the geometric index is brought up to date first.

#include "GR_BezierPath2d.h"
#include "GR_ConnectedLineStyles.h"
#include "GR_DrawingAccess.h"
#include "GR_GeometricHashTable.h"
#include "GR_VectorStroke.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Candidates in creation order, so that ties resolve the same in every run.
std::vector<GR_VectorStroke*> SetInCreationOrder(std::set<GR_VectorStroke*> const& strokes)
{
    std::vector<GR_VectorStroke*> ordered(strokes.begin(), strokes.end());
    std::sort(ordered.begin(), ordered.end(), GR_VectorStroke::SerialLess());
    return ordered;
}

} // namespace

bool GR_DrawingAccess::GetClosestPoint(GR_Point2d const& p, double maxDistanceSq,
                                       std::pair<GR_VectorStroke*, double>& out) const
{
    GR_GeometricHashTable* index = GetGeometricIndex();
    if (!index || !(maxDistanceSq >= 0.0))
        return false;
    double const r = std::sqrt(maxDistanceSq);
    GR_Box2d range;
    range.Add(GR_Point2d(p.x - r, p.y - r), GR_Constants::Closed);
    range.Add(GR_Point2d(p.x + r, p.y + r), GR_Constants::Closed);
    std::set<GR_VectorStroke*> candidates;
    index->RangeQuery(range, candidates);
    double best = maxDistanceSq;
    bool found = false;
    // At equal distances the later candidate wins.
    for (GR_VectorStroke* stroke : SetInCreationOrder(candidates)) {
        if (stroke->GetBox().GetDistanceSq(p) > best)
            continue;
        // The path answers only for points strictly nearer than the distance
        // it is given; a point at exactly the best distance counts too.
        double distance = std::nextafter(best, std::numeric_limits<double>::infinity());
        double parameter = 0.0;
        if (stroke->GetPath().GetClosestPoint(p, distance, parameter) && distance <= best) {
            out = {stroke->GetFirstSharingStroke(), parameter};
            best = distance;
            found = true;
        }
    }
    return found;
}

void GR_DrawingAccess::GetIntersectingVectorStroke(GR_BezierPath2d const& lasso, GR_StrokeSet& out,
                                                   bool withStartInside) const
{
    GR_GeometricHashTable* index = GetGeometricIndex();
    if (!index) {
        out.clear();
        return;
    }
    std::set<GR_VectorStroke*> nearBox;
    std::set<GR_VectorStroke*> nearPath;
    index->RangeQuery(lasso.GetBox(), nearBox);
    index->RangeQuery(lasso, nearPath);
    bool const hasStart = lasso.GetNumPoints() > 0;
    GR_Point2d const start = hasStart ? lasso.GetPoint(0) : GR_Point2d();
    for (GR_VectorStroke* stroke : SetInCreationOrder(nearBox)) {
        if (out.count(stroke))
            continue;
        // An end inside the lasso, or a click inside a closed stroke.
        if (lasso.IsContaining(stroke->Head(), GR_Constants::NonZero) ||
            lasso.IsContaining(stroke->Tail(), GR_Constants::NonZero) ||
            (withStartInside && hasStart && stroke->GetPath().IsContaining(start, GR_Constants::NonZero)))
            out.insert(stroke);
    }
    for (GR_VectorStroke* stroke : SetInCreationOrder(nearPath))
        if (!out.count(stroke) && lasso.IsIntersecting(stroke->GetPath(), true))
            out.insert(stroke);
}

void GR_DrawingAccess::FindConnectedLineStyles(GR_VectorStroke* stroke, std::set<GR_VectorStroke*>& out)
{
    GR_ConnectedLineStyles::Find(stroke, out);
}
