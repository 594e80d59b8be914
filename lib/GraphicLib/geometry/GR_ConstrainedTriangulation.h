#pragma once
// Constrained Delaunay triangulation of a planar straight-line graph: points,
// segments between them and one seed point inside each hole. The result keeps
// only the triangles of the bounded region: none outside the segments that
// enclose it, none inside a hole.

#include "GR_Point2d.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class GR_ConstrainedTriangulation
{
public:
    struct Input
    {
        std::vector<GR_Point2d> points;
        std::vector<std::pair<std::int32_t, std::int32_t>> segments;
        std::vector<GR_Point2d> holes;
    };

    struct Output
    {
        // The input points first, in input order, then points added where
        // segments cross.
        std::vector<GR_Point2d> points;
        // Zero-based indexes into points.
        std::vector<std::array<std::int32_t, 3>> triangles;
        // neighbours[t][i]: the triangle across the edge opposite vertex i, -1 for none.
        std::vector<std::array<std::int32_t, 3>> neighbours;
    };

    // False, with an empty output, when the input has fewer than 3 points, a
    // coordinate that is not finite or a segment end out of range.
    static bool Triangulate(Input const& input, Output& output);
};
