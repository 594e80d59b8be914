// The only source that includes CGAL: it is slow to compile, and is compiled
// alone (lib/GraphicLib/CMakeLists.txt).

// The exact number types are GMP's with or without Boost's multiprecision
// (CGAL_USE_GMPXX), whose headers, unused, cost a tenth of this source's time.
#define CGAL_DO_NOT_USE_BOOST_MP

#include "GR_ConstrainedTriangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cmath>
#include <deque>

namespace {

// Vertices that segment crossings add keep -1 until they are numbered.
struct VertexInfo
{
    std::int32_t index = -1;
};

struct FaceInfo
{
    bool inDomain = true;
    std::int32_t index = -1;
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel>;
using FaceBaseInfo = CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceBaseInfo>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Crossing segments are split at a computed point.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using Face = Cdt::Face_handle;

bool IsFinite(GR_Point2d const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool IsValid(GR_ConstrainedTriangulation::Input const& input)
{
    if (input.points.size() < 3 || input.points.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    for (GR_Point2d const& p : input.points) {
        if (!IsFinite(p))
            return false;
    }
    for (GR_Point2d const& p : input.holes) {
        if (!IsFinite(p))
            return false;
    }
    auto const n = static_cast<std::int32_t>(input.points.size());
    for (auto const& s : input.segments) {
        if (s.first < 0 || s.first >= n || s.second < 0 || s.second >= n)
            return false;
    }
    return true;
}

// Removes every face reachable from start without crossing a segment.
void Eat(Cdt& cdt, Face start)
{
    std::deque<Face> queue{start};
    while (!queue.empty()) {
        Face const f = queue.front();
        queue.pop_front();
        if (!f->info().inDomain)
            continue;
        f->info().inDomain = false;
        for (int i = 0; i < 3; ++i) {
            Face const n = f->neighbor(i);
            if (n != Face() && !cdt.is_constrained({f, i}) && n->info().inDomain)
                queue.push_back(n);
        }
    }
}

} // namespace

bool GR_ConstrainedTriangulation::Triangulate(Input const& input, Output& output)
{
    output = Output();
    if (!IsValid(input))
        return false;

    Cdt cdt;
    std::vector<Cdt::Vertex_handle> handles;
    handles.reserve(input.points.size());
    for (std::size_t i = 0; i < input.points.size(); ++i) {
        Cdt::Vertex_handle const v = cdt.insert(Kernel::Point_2(input.points[i].x, input.points[i].y));
        if (v->info().index < 0) // a repeated point keeps its first index
            v->info().index = static_cast<std::int32_t>(i);
        handles.push_back(v);
    }
    for (auto const& s : input.segments) {
        if (handles[static_cast<std::size_t>(s.first)] != handles[static_cast<std::size_t>(s.second)])
            cdt.insert_constraint(handles[static_cast<std::size_t>(s.first)],
                                  handles[static_cast<std::size_t>(s.second)]);
    }

    output.points = input.points;
    for (Cdt::Vertex_handle v : cdt.finite_vertex_handles()) {
        if (v->info().index < 0) {
            v->info().index = static_cast<std::int32_t>(output.points.size());
            output.points.emplace_back(CGAL::to_double(v->point().x()), CGAL::to_double(v->point().y()));
        }
    }

    // Points all on one line enclose no area.
    if (cdt.dimension() < 2)
        return true;

    // Outside the enclosing segments, and inside each hole, nothing is kept.
    for (Face f : cdt.all_face_handles())
        f->info() = FaceInfo();
    Eat(cdt, cdt.infinite_face());
    for (GR_Point2d const& hole : input.holes) {
        Face const f = cdt.locate(Kernel::Point_2(hole.x, hole.y));
        if (f != Face() && !cdt.is_infinite(f))
            Eat(cdt, f);
    }

    for (Face f : cdt.finite_face_handles()) {
        if (!f->info().inDomain)
            continue;
        f->info().index = static_cast<std::int32_t>(output.triangles.size());
        output.triangles.push_back(
            {f->vertex(0)->info().index, f->vertex(1)->info().index, f->vertex(2)->info().index});
    }
    output.neighbours.resize(output.triangles.size());
    for (Face f : cdt.finite_face_handles()) {
        if (!f->info().inDomain)
            continue;
        for (int i = 0; i < 3; ++i) {
            Face const n = f->neighbor(i);
            output.neighbours[static_cast<std::size_t>(f->info().index)][static_cast<std::size_t>(i)] =
                !cdt.is_infinite(n) && n->info().inDomain ? n->info().index : -1;
        }
    }
    return true;
}
