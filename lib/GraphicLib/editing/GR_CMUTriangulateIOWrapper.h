#pragma once
// The input of the constrained triangulation of one filled region of a layer:
// the points of its boundary and of the outlines of the components nested in
// it (each distinct point once), the closed rings of segments between them,
// and one point inside every unfilled region met along those boundaries, which
// the triangulation leaves empty.

#include "GR_ConstrainedTriangulation.h"
#include "GR_Point2d.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class GR_Contour;

class GR_CMUTriangulateIOWrapper
{
public:
    GR_CMUTriangulateIOWrapper() = default;
    // Empty for a null contour, the outline contour of its layer, or a region
    // without inside colour.
    explicit GR_CMUTriangulateIOWrapper(GR_Contour const* contour);

    // Appends one boundary as a closed ring of points and segments.
    void FeedContourPointsToCollection(GR_Contour const* contour);
    // Removes point i, redirecting its segments to point j; returns the new
    // number of points.
    std::int32_t AdjustVertexIndices(std::int32_t i, std::int32_t j);
    GR_Point2d FindPointInsideContour(GR_Contour const* contour) const;
    static bool _PointInsideTriangle(GR_Point2d const& p, GR_Point2d const& a, GR_Point2d const& b,
                                     GR_Point2d const& c);

    std::vector<GR_Point2d> points;
    std::vector<std::pair<std::int32_t, std::int32_t>> segments;
    std::vector<GR_Point2d> holes;
    std::set<GR_Contour const*> holeContours;
    std::map<GR_Point2d, std::int32_t, GR_Point2d::PointLessXY> pointIndex;
    // What the triangulation reads: filled only when at least 3 distinct points remain.
    GR_ConstrainedTriangulation::Input io;

private:
    // The points of one boundary, collected before they join the rings.
    std::vector<GR_Point2d> m_tmpPoints;
};
