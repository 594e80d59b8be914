/*
 * Flattens a layer's strokes and filled contours into model-space arrays, then turns them into
 * polygons and polylines under a given matrix. Build fills the arrays, which refer to each other
 * by index: fills to rings, rings to runs, runs to strokes, strokes to points. Emit only reads
 * them, so one Build can serve several matrices and sets of paints. Colours are kept as ids and
 * looked up in the paints at Emit.
 */
#include "SR_LayerGeometry.h"

#include "GR_BezierPathDiscretizer.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_VectorStroke.h"
#include "SR_DrawingLayer.h"
#include "SR_LayerPaints.h"
#include "SR_Matrix.h"
#include "SR_PolyLine.h"
#include "SR_Polygon.h"
#include "SR_Shader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Packs the four channels into one number, so that equal colours share a key: r 1, g 2, b 3, a 4
// gives 0x04030201.
std::uint32_t ColourKey(VS_RGBA const& c)
{
    return std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16) |
           (std::uint32_t(c.a) << 24);
}

} // namespace

void SR_LayerGeometry::Build(GR_Layer const& layer, float scale)
{
    m_points.clear();
    m_strokes.clear();
    m_runs.clear();
    m_rings.clear();
    m_fills.clear();
    m_strokeIndex.clear();
    GR_BezierPathDiscretizer discretizer(scale);
    std::vector<GR_VectorStroke const*> strokes;
    for (GR_VectorStroke* stroke : const_cast<GR_Layer&>(layer).GetStrokes()) {
        // An offset and not a pointer, because m_points may move its storage as later strokes are
        // appended.
        std::size_t const first = m_points.size();
        GR_BezierPath2d const& path = stroke->GetPath();
        // A polyline flattens to its own points, as the discretizer gives
        // them; taken at once.
        if (path.IsPolyline() && path.GetNumPoints() >= 2)
            for (GR_BezierPath2d::Point const& p : path.GetPoints())
                m_points.push_back(p.GetPoint());
        else
            discretizer.Discretize(path, m_points);
        GR_LineStyle const& style = stroke->GetLineStyle();
        // Grows in step with m_strokes, so a position in one is valid in the other. Strokes of
        // every line type are stored, since a contour may run along one whose line is not drawn.
        strokes.push_back(stroke);
        m_strokes.push_back({first, m_points.size() - first, static_cast<int>(style.GetLineType()),
                             style.GetThickness(), style.GetColorID()});
    }
    for (auto it = layer.GetContourBegin(); it != layer.GetContourEnd(); ++it) {
        GR_Contour const* contour = *it;
        // Outline contours are not fills of their own here; they are reached below through the
        // children of the contour that surrounds them.
        if (contour->IsOutlineContour() || !contour->GetInsideColor() ||
            contour->GetInsideColor()->GetColorID() == CM_ColorId_t(-1))
            continue;
        // Rings find their strokes by address: the lookup is made only for
        // layers with fills.
        if (m_strokeIndex.empty())
            for (std::size_t i = 0; i < strokes.size(); ++i)
                m_strokeIndex.emplace(strokes[i], static_cast<std::uint32_t>(i));
        Fill fill;
        fill.colour = contour->GetInsideColor()->GetColorID();
        fill.matrix = contour->GetInsideColor()->GetMatrix();
        // The outer ring comes first, then its holes, all consecutive. With 3 rings already
        // stored, a contour with two holes gets firstRing 3 and ringCount 3.
        fill.firstRing = static_cast<std::uint32_t>(m_rings.size());
        AddRing(*contour);
        for (GR_Component const* child : contour->GetChildren())
            if (GR_Contour const* hole = child->GetOutlineContour())
                AddRing(*hole);
        fill.ringCount = static_cast<std::uint32_t>(m_rings.size()) - fill.firstRing;
        m_fills.push_back(fill);
    }
    ColoursOf(layer, m_colours);
}

// Collects the colour ids Emit may look up, so its conditions have to match those of Build for
// fills and of Emit for line types.
void SR_LayerGeometry::ColoursOf(GR_Layer const& layer, Colours& out)
{
    out.fills.clear();
    out.lines.clear();
    for (GR_VectorStroke* stroke : const_cast<GR_Layer&>(layer).GetStrokes()) {
        GR_LineStyle const& style = stroke->GetLineStyle();
        if (style.GetLineType() == GR_LineStyle::DeviceWidthLine ||
            style.GetLineType() == GR_LineStyle::ThickLine)
            out.lines.push_back(style.GetColorID());
    }
    for (auto it = layer.GetContourBegin(); it != layer.GetContourEnd(); ++it) {
        GR_Contour const* contour = *it;
        if (!contour->IsOutlineContour() && contour->GetInsideColor() &&
            contour->GetInsideColor()->GetColorID() != CM_ColorId_t(-1))
            out.fills.push_back(contour->GetInsideColor()->GetColorID());
    }
    for (auto* ids : {&out.fills, &out.lines}) {
        // Sorting brings equal ids together, which unique needs in order to leave one of each.
        std::sort(ids->begin(), ids->end());
        ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
    }
}

template <class Contour> void SR_LayerGeometry::AddRing(Contour const& contour)
{
    Ring ring;
    ring.firstRun = static_cast<std::uint32_t>(m_runs.size());
    std::size_t total = 0;
    contour.ForEachEnd([&](GR_StrokeAccess const& end) {
        auto const found = m_strokeIndex.find(end.GetStroke());
        // Ends whose stroke is not among this layer's strokes add nothing to the ring.
        if (found == m_strokeIndex.end())
            return;
        Stroke const& stroke = m_strokes[found->second];
        if (stroke.count == 0)
            return;
        // A run leaves out its final point, which the next run supplies as its first. Four
        // two-point strokes round a square therefore count 4 points, not 8.
        total += stroke.count - 1;
        m_runs.push_back({found->second, end.GetExtremity() == GR_StrokeAccess::Tail});
    });
    ring.runCount = static_cast<std::uint32_t>(m_runs.size()) - ring.firstRun;
    // Fewer than three points enclose no area. The ring is stored all the same, so the fill's ring
    // range stays consecutive, and Emit passes over it.
    ring.drawable = total > 2;
    m_rings.push_back(ring);
}

void SR_LayerGeometry::ReleaseScratch()
{
    // The index serves only AddRing during Build; Emit finds strokes by number and works without
    // it.
    m_strokeIndex = {};
}

std::size_t SR_LayerGeometry::Bytes() const
{
    // Arrays count by capacity, as that is what they hold allocated. The index is an estimate of
    // four pointers an entry.
    return sizeof(*this) + m_points.capacity() * sizeof(GR_Point2d) + m_strokes.capacity() * sizeof(Stroke) +
           m_runs.capacity() * sizeof(Run) + m_rings.capacity() * sizeof(Ring) +
           m_fills.capacity() * sizeof(Fill) +
           (m_colours.fills.capacity() + m_colours.lines.capacity()) * sizeof(CM_ColorId_t) +
           m_strokeIndex.size() * 4 * sizeof(void*);
}

void SR_LayerGeometry::Emit(SR_LayerPaints const& paints, SR_Matrix const& m, SR_Matrix const& screenToModel,
                            bool outlines, SR_TextureManager& textures, SR_DrawingLayer& out) const
{
    // The images of the two model axes show the orientation. A matrix that only flips y gives (1,
    // 0) and (0, -1), whose cross product has z = -1: not mirrored. Without the flip z is 1, and
    // mirrored is set.
    SR_Vector3D const ax = m.TransformFloatingVector({1, 0, 0});
    SR_Vector3D const ay = m.TransformFloatingVector({0, 1, 0});
    bool const mirrored = SR_Vector3D::CrossProduct(ax, ay).z > 0.0;

    for (Fill const& fill : m_fills) {
        SR_LayerPaints::Fill const* paint = paints.FindFill(fill.colour);
        // A colour id without a paint leaves out the whole fill, holes included.
        if (!paint)
            continue;
        auto* polygon =
            new SR_Polygon(mirrored, paints.CreateShader(*paint, fill.matrix, screenToModel, textures));
        for (std::uint32_t r = fill.firstRing; r < fill.firstRing + fill.ringCount; ++r) {
            Ring const& ring = m_rings[r];
            if (!ring.drawable)
                continue;
            polygon->OpenOutline();
            std::size_t total = 0;
            // The same count AddRing made, repeated to reserve room for the outline. Raising the
            // count to at least 1 keeps the unsigned subtraction from wrapping.
            for (std::uint32_t k = ring.firstRun; k < ring.firstRun + ring.runCount; ++k)
                total += std::max<std::size_t>(m_strokes[m_runs[k].stroke].count, 1) - 1;
            polygon->ReserveOutline(total);
            auto const add = [&](GR_Point2d const& p) {
                double x = 0.0, y = 0.0;
                m.Transform2D(p.x, p.y, x, y);
                polygon->Add(static_cast<float>(x), static_cast<float>(y));
            };
            for (std::uint32_t k = ring.firstRun; k < ring.firstRun + ring.runCount; ++k) {
                Run const& run = m_runs[k];
                Stroke const& stroke = m_strokes[run.stroke];
                GR_Point2d const* points = m_points.data() + stroke.first;
                // A stroke of points 0, 1, 2 adds 0 and 1 when run forward, 2 and 1 when run
                // backward; either way the end it leads to is left to the next run.
                if (run.forward)
                    for (std::size_t i = 0; i + 1 < stroke.count; ++i)
                        add(points[i]);
                else
                    for (std::size_t i = stroke.count - 1; i > 0; --i)
                        add(points[i]);
            }
            polygon->CloseOutline();
        }
        out.GetFills().Add(polygon);
    }
    if (!outlines)
        return;

    // Measures how long one model unit along y becomes in pixels; a matrix scaling y by 3 gives 3.
    // Taking the difference of two transformed points removes the translation.
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    m.Transform2D(0.0, 0.0, x0, y0);
    m.Transform2D(0.0, 1.0, x1, y1);
    float const perUnit = static_cast<float>(std::hypot(x1 - x0, y1 - y0));
    // From the last stroke to the first, the reverse of the order Build stored them in.
    for (auto it = m_strokes.rbegin(); it != m_strokes.rend(); ++it) {
        float halfWidth = 0.0f;
        // One pixel wide in all, whatever the scale of the matrix.
        if (it->lineType == GR_LineStyle::DeviceWidthLine)
            halfWidth = 0.5f;
        else if (it->lineType == GR_LineStyle::ThickLine)
            halfWidth = it->thickness * perUnit;
        else
            continue;
        VS_RGBA const* colour = paints.FindLine(it->colour);
        if (!colour)
            continue;
        SR_PolyLineContainer& lines = out.GetOutlines(ColourKey(*colour), SR_Colour(*colour));
        if (it->count == 0)
            continue;
        auto* polyline = new SR_PolyLine(halfWidth);
        polyline->Reserve(it->count);
        // Every point is added, the last included: unlike a ring, a line has no following run to
        // supply it.
        for (std::size_t i = 0; i < it->count; ++i) {
            GR_Point2d const& p = m_points[it->first + i];
            double x = 0.0, y = 0.0;
            m.Transform2D(p.x, p.y, x, y);
            polyline->Add(SR_Point(static_cast<float>(x), static_cast<float>(y)));
        }
        lines.Add(polyline);
    }
}
