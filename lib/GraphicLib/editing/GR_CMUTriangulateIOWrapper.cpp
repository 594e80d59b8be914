/*
 * Builds the input of a constrained triangulation from a coloured contour: points, boundary
 * segments as index pairs, and one point inside each hole. The contour and the outlines of its
 * child components are collected first, then equal points are merged, and only then is the result
 * copied to io. A contour that is null, an outline or without inside colour, or that yields fewer
 * than three points, returns before that copy.
 */
#include "GR_CMUTriangulateIOWrapper.h"

#include "GR_BezierPath2d.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_VectorStroke.h"

#include <algorithm>

namespace {

// True when the stroke's path is to be read from its first point to its last, false for the
// reverse.
bool EndHeadsForTail(GR_StrokeAccess const& end)
{
    return end.GetExtremity() == GR_StrokeAccess::Tail;
}

GR_Layer const* LayerOf(GR_Contour const* contour)
{
    GR_VectorStroke const* stroke = contour->GetStart().GetStroke();
    return stroke ? stroke->GetOriginLayer() : nullptr;
}

} // namespace

GR_CMUTriangulateIOWrapper::GR_CMUTriangulateIOWrapper(GR_Contour const* contour)
{
    if (!contour || contour->IsOutlineContour() || !contour->GetInsideColor())
        return;
    holeContours.clear();
    holes.clear();
    FeedContourPointsToCollection(contour);
    for (GR_Component const* child : contour->GetChildren()) {
        if (child && child->GetOutlineContour())
            FeedContourPointsToCollection(child->GetOutlineContour());
    }
    if (points.size() < 3)
        return;

    pointIndex.clear();
    // On a match i stays put, because the removal moves the next point into its place. Only
    // indices below i are in the map, so they stay valid. For A B C A D, the second A is merged
    // into index 0 and D becomes index 3.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(points.size());) {
        auto const found = pointIndex.find(points[static_cast<std::size_t>(i)]);
        if (found != pointIndex.end()) {
            AdjustVertexIndices(i, found->second);
        } else {
            pointIndex.emplace(points[static_cast<std::size_t>(i)], i);
            ++i;
        }
    }
    if (points.size() < 3)
        return;

    io.points = points;
    io.segments = segments;
    while (!holeContours.empty()) {
        holes.push_back(FindPointInsideContour(*holeContours.begin()));
        holeContours.erase(holeContours.begin());
    }
    io.holes = holes;
}

void GR_CMUTriangulateIOWrapper::FeedContourPointsToCollection(GR_Contour const* contour)
{
    if (!contour || contour->GetStart().IsEmpty())
        return;
    std::size_t stored = 0;
    // Counts the stored path points first, so a contour too small to enclose anything is dropped
    // before any neighbour is looked up.
    contour->ForEachEnd(
        [&stored](GR_StrokeAccess const& end) { stored += end.GetStroke()->GetPath().GetNumPoints(); });
    if (stored < 3)
        return;

    GR_Layer const* layer = LayerOf(contour);
    m_tmpPoints.clear();
    contour->ForEachEnd([&](GR_StrokeAccess const& end) {
        GR_BezierPath2d const& path = end.GetStroke()->GetPath();
        auto const n = static_cast<unsigned int>(path.GetNumPoints());
        // Each stroke omits its last point in walking order, since the next stroke begins there.
        // Four points give 0, 1, 2 forwards or 3, 2, 1 backwards.
        if (EndHeadsForTail(end)) {
            for (unsigned int i = 0; i + 1 < n; ++i)
                m_tmpPoints.push_back(path.GetPoint(i));
        } else {
            for (unsigned int i = n; i-- > 1;)
                m_tmpPoints.push_back(path.GetPoint(i));
        }
        // The contour across the stroke, if it has no inside colour and is no outline, is an area
        // to leave empty; a point inside it is found later.
        GR_Contour const* other = layer ? layer->FindContour(end.GetOtherEnd()) : nullptr;
        if (other && !other->GetInsideColor() && !other->IsOutlineContour())
            holeContours.insert(other);
    });

    // A last point equal to the first would produce a closing segment of no length.
    if (m_tmpPoints.size() >= 2 && m_tmpPoints.back() == m_tmpPoints.front())
        m_tmpPoints.pop_back();
    if (m_tmpPoints.size() >= 2 && m_tmpPoints[m_tmpPoints.size() - 2] == m_tmpPoints.front())
        m_tmpPoints.erase(m_tmpPoints.end() - 2);
    if (m_tmpPoints.size() < 3)
        return;

    auto const base = static_cast<std::int32_t>(points.size());
    // The points are stored in reverse walking order, each joined to the next index. The last
    // segment points one past the end until it is redirected to base: four points from 10 end with
    // (13, 14), which becomes (13, 10).
    for (auto it = m_tmpPoints.rbegin(); it != m_tmpPoints.rend(); ++it) {
        auto const index = static_cast<std::int32_t>(points.size());
        points.push_back(*it);
        segments.emplace_back(index, index + 1);
    }
    segments.back().second = base;
}

std::int32_t GR_CMUTriangulateIOWrapper::AdjustVertexIndices(std::int32_t i, std::int32_t j)
{
    for (std::size_t s = 0; s < segments.size();) {
        auto& segment = segments[s];
        // References to i move to j, and higher indices drop by one to follow the removal. With i
        // = 3 and j = 0, the segments (2, 3) and (3, 4) become (2, 0) and (0, 3).
        for (std::int32_t* end : {&segment.first, &segment.second}) {
            if (*end == i)
                *end = j;
            if (*end > i)
                --*end;
        }
        // A segment whose ends have merged has no length and is removed; s then stays, as the next
        // segment has moved into its place.
        if (segment.first == segment.second)
            segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(s));
        else
            ++s;
    }
    if (i >= 0 && i < static_cast<std::int32_t>(points.size()))
        points.erase(points.begin() + i);
    return static_cast<std::int32_t>(points.size());
}

GR_Point2d GR_CMUTriangulateIOWrapper::FindPointInsideContour(GR_Contour const* contour) const
{
    // The boundary as one chain; strokes share their joint points.
    std::vector<GR_Point2d> chain;
    contour->ForEachEnd([&chain](GR_StrokeAccess const& end) {
        GR_BezierPath2d const& path = end.GetStroke()->GetPath();
        auto const n = static_cast<unsigned int>(path.GetNumPoints());
        for (unsigned int k = 0; k < n; ++k) {
            GR_Point2d const p = path.GetPoint(EndHeadsForTail(end) ? k : n - 1 - k);
            if (k == 0 && !chain.empty() && chain.back() == p)
                continue;
            chain.push_back(p);
        }
    });
    std::size_t const n = chain.size();
    // Too few points for a triangle: their average is used, and an empty chain skips the division
    // by zero.
    if (n < 3) {
        GR_Point2d sum;
        for (GR_Point2d const& p : chain)
            sum += p - GR_Point2d();
        return n ? GR_Point2d(sum.x / static_cast<double>(n), sum.y / static_cast<double>(n)) : sum;
    }

    bool const outline = contour->IsOutlineContour();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::size_t const j = i + 1;
        std::size_t const k = j + 1 == n ? 0 : j + 1;
        GR_Point2d const& p = chain[i];
        GR_Point2d const& q = chain[j];
        GR_Point2d const& r = chain[k];
        // The cross product gives the turn at q. Outline contours need a positive turn and others
        // a negative one; straight corners are skipped. For a contour that is no outline, (0, 0),
        // (0, 4), (4, 4) gives -16 and qualifies.
        double const t = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
        if (outline ? !(t > 0.0) : !(t < 0.0))
            continue;
        // The corner is usable only if no other chain point lies in its triangle, as the boundary
        // could otherwise cut through it.
        bool ear = true;
        for (std::size_t o = 0; o < n && ear; ++o) {
            if (o != i && o != j && o != k && _PointInsideTriangle(chain[o], p, q, r))
                ear = false;
        }
        // Equal weights give the triangle's centroid, about (1.33, 2.67) for the corner above.
        if (ear)
            return GR_Point2d::Interpolate(p, 1.0 / 3.0, q, 1.0 / 3.0, r);
    }
    // Used when no corner qualifies; the chain has at least three points here, so the indices are
    // valid.
    return GR_Point2d::Interpolate(chain[0], 1.0 / 3.0, chain[1], 1.0 / 3.0, chain[2]);
}

bool GR_CMUTriangulateIOWrapper::_PointInsideTriangle(GR_Point2d const& p, GR_Point2d const& a,
                                                      GR_Point2d const& b, GR_Point2d const& c)
{
    // Each product tells on which side of one edge p lies, and agreement of all three means inside
    // for either winding. For (0, 0), (4, 0), (0, 4) and p = (1, 1) they are 4, 8 and 4. A zero
    // counts with the negative side.
    double const s1 = (b - a).Cross(p - a);
    double const s2 = (c - b).Cross(p - b);
    double const s3 = (a - c).Cross(p - c);
    bool const all = s1 > 0.0 && s2 > 0.0 && s3 > 0.0;
    bool const none = !(s1 > 0.0) && !(s2 > 0.0) && !(s3 > 0.0);
    return all || none;
}
