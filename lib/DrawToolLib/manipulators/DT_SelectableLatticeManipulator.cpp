/*
 * Maps the points of a drawing selection from a reference quadrilateral to one that has been
 * pulled out of shape. Initialize lays both on the same corners, Select notes which corners a
 * handle carries, and MoveSelection shifts those in m_current while m_reference stays put.
 * TransformPoint asks CalculateVAndU where a point lies in the reference and blends the current
 * corners with the same coordinates. Without four corners in both lattices, points are merely
 * rounded. Storing and restoring carry the two lattices, but neither the picked corners nor the
 * backup.
 */
#include "DT_SelectableLatticeManipulator.h"

#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DT_HandleStyle.h"
#include "GR_Box2d.h"
#include "GR_LayerRenderer.h"
#include "GR_StrokeData.h"
#include "UT_Point.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"
#include "VU_Utils.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using namespace DT_HandleStyle;

// Divisors smaller than this count as zero. The limit is absolute: model units for dx and dy,
// squared model units for the cross products a and b.
constexpr double kEpsilon = 1e-6;
constexpr std::size_t kCorners = 4;

double Cross(GR_Vector2d const& a, GR_Vector2d const& b)
{
    return a.x * b.y - a.y * b.x;
}

double Distance(GR_Point2d const& a, GR_Point2d const& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

void WriteCorners(CPersistentStore& store, std::vector<GR_Point2d> const& corners)
{
    for (GR_Point2d const& p : corners)
        store << p.x << p.y;
}

void ReadCorners(CPersistentStore& store, std::size_t count, std::vector<GR_Point2d>& corners)
{
    // RestoreSelection has checked the count by now, so this makes room for four corners or none,
    // whatever number the store held.
    corners.resize(count);
    for (GR_Point2d& p : corners)
        store >> p.x >> p.y;
}

} // namespace

DT_SelectableLatticeManipulator::DT_SelectableLatticeManipulator() = default;

DT_SelectableLatticeManipulator::~DT_SelectableLatticeManipulator()
{
    Reset();
}

bool DT_SelectableLatticeManipulator::StoreSelection(CPersistentStore& store,
                                                     DT_DrawingSelection const& selection,
                                                     DT_ToolContext& context) const
{
    const bool stored = DT_SelectionManipulator::StoreSelection(store, selection, context);
    // Both counts go ahead of both corner lists, and RestoreSelection reads them in this same
    // order.
    store << static_cast<std::uint32_t>(m_current.size()) << static_cast<std::uint32_t>(m_reference.size());
    WriteCorners(store, m_current);
    WriteCorners(store, m_reference);
    return stored;
}

bool DT_SelectableLatticeManipulator::RestoreSelection(CPersistentStore& store,
                                                       DT_DrawingSelection& selection,
                                                       DT_ToolContext& context)
{
    const bool restored = DT_SelectionManipulator::RestoreSelection(store, selection, context);
    // The old lattice and picks are dropped before the counts are checked, so a rejected store
    // does not leave them behind.
    Reset();
    const std::size_t current = store.ReadCount();
    const std::size_t reference = store.ReadCount();
    // Only a whole lattice or none maps points; anything else is damage.
    if ((current != 0 && current != kCorners) || (reference != 0 && reference != kCorners) ||
        (current == 0) != (reference == 0))
        store.ThrowUnexpectedData();
    ReadCorners(store, current, m_current);
    ReadCorners(store, reference, m_reference);
    return restored;
}

GR_Point2d DT_SelectableLatticeManipulator::TransformPoint(GR_Point2d const& point) const
{
    GR_Point2d image = point;
    if (m_current.size() == kCorners && m_reference.size() == kCorners) {
        double v = 0.0;
        double u = 0.0;
        CalculateVAndU(point, v, u);
        GR_Point2d const& c0 = m_current[0];
        GR_Point2d const& c1 = m_current[1];
        GR_Point2d const& c2 = m_current[2];
        GR_Point2d const& c3 = m_current[3];
        // u runs from corner 0 to corner 1 and v from corner 0 to corner 3. Neither is clamped, so
        // a point outside the reference is carried along by extrapolation. At u = v = 0.5 each
        // corner weighs a quarter.
        image.x = (1 - u) * (1 - v) * c0.x + u * (1 - v) * c1.x + u * v * c2.x + (1 - u) * v * c3.x;
        image.y = (1 - u) * (1 - v) * c0.y + u * (1 - v) * c1.y + u * v * c2.y + (1 - u) * v * c3.y;
    }
    // Points are kept on the drawing's 1/1024 grid.
    return image.Round(0.0009765625);
}

void DT_SelectableLatticeManipulator::Initialize(CGraphicOps const& ops, DT_DrawingSelection const& selection)
{
    m_current.clear();
    m_reference.clear();
    GR_Box2d device;
    ops.ModelToDevice(GetApropriateBoundingBox(ops, selection), device);
    GR_Point2d const& min = device.GetMin();
    GR_Point2d const& max = device.GetMax();
    // The corners are converted one by one, so a turned view gives a turned quadrilateral in the
    // model rather than an upright box.
    for (GR_Point2d const& corner : {min, GR_Point2d(min.x, max.y), max, GR_Point2d(max.x, min.y)}) {
        GR_Point2d model;
        ops.DeviceToModel(corner, model);
        m_current.push_back(model);
    }
    m_reference = m_current;
}

void DT_SelectableLatticeManipulator::Reset()
{
    m_current.clear();
    m_reference.clear();
    m_picked.clear();
}

DT_SelectableLatticeManipulator::Manipulator
DT_SelectableLatticeManipulator::IsOverAManipulator(CGraphicOps const& ops, UT_Point const& devicePoint) const
{
    const double tolerance = ops.DeviceToModel(7.0);
    GR_Point2d point;
    ops.DeviceToModel(devicePoint, point);
    // Higher corners first, and a side's middle before its first corner.
    for (std::size_t i = m_current.size(); i-- > 0;) {
        GR_Point2d const& a = m_current[i];
        GR_Point2d const& b = m_current[(i + 1) % m_current.size()];
        if (Distance(point, Middle(a, b)) < tolerance)
            return static_cast<Manipulator>(2 * i + 2);
        if (Distance(point, a) < tolerance)
            return static_cast<Manipulator>(2 * i + 1);
    }
    return kNone;
}

bool DT_SelectableLatticeManipulator::Select(Manipulator handle)
{
    if (handle == kNone)
        return false;
    if (handle > 2 * kCorners)
        return true;
    // Handles 5 and 6 both give corner 2; the even one also takes corner 3, and handle 8 wraps
    // round to corners 3 and 0.
    const unsigned int corner = (handle - 1) / 2;
    // Inserting leaves a corner that is already picked as it is, displacement included, so a new
    // drag needs FlushSelection first for its offset to count from zero.
    m_picked.insert(Picked(corner, GR_Vector2d(0.0, 0.0)));
    if (handle % 2 == 0)
        m_picked.insert(Picked((corner + 1) % kCorners, GR_Vector2d(0.0, 0.0)));
    return true;
}

void DT_SelectableLatticeManipulator::FlushSelection()
{
    m_picked.clear();
}

bool DT_SelectableLatticeManipulator::MoveSelection(GR_Vector2d const& offset, bool mirror)
{
    if (m_picked.empty() || m_current.empty())
        return false;
    std::vector<GR_Point2d> lattice = m_current;
    PickedSet picked;
    if (!mirror || m_picked.size() == 1) {
        // The offset is counted from the press: each corner makes up what it
        // has not had yet, so it follows the pointer whatever the events.
        for (auto const& [index, done] : m_picked) {
            // A corner that has had (3, 0) moves by (2, 0) when the offset reaches (5, 0).
            if (index < lattice.size())
                lattice[index] = lattice[index] + GR_Vector2d(offset.x - done.x, offset.y - done.y);
            picked.insert(Picked(index, offset));
        }
    } else {
        const double n = static_cast<double>(m_picked.size());
        GR_Point2d mean(0.0, 0.0);
        GR_Vector2d done(0.0, 0.0);
        for (auto const& [index, displacement] : m_picked) {
            if (index < lattice.size()) {
                mean.x += lattice[index].x / n;
                mean.y += lattice[index].y / n;
            }
            done.x += displacement.x / n;
            done.y += displacement.y / n;
        }
        GR_Vector2d w(offset.x - done.x, offset.y - done.y);
        const double start = w.GetRadian();
        const double step = 2.0 * std::numbers::pi / n;
        int k = 0;
        // The highest picked index goes to the mean plus w, the others follow at equal angles.
        // With corners 1 and 2 picked, mean (10, 10) and w (3, 0), corner 2 lands on (13, 10) and
        // corner 1 on (7, 10).
        for (auto it = m_picked.rbegin(); it != m_picked.rend(); ++it, ++k) {
            GR_Vector2d turned = w;
            turned.SetRadian(start + k * step);
            if (it->first < lattice.size())
                lattice[it->first] = mean + turned;
        }
        // The displacements are not advanced: the corners are set outright about a mean that stays
        // in place, so repeating an offset gives the same corners instead of adding up.
        picked = m_picked;
    }
    m_current = std::move(lattice);
    m_picked = std::move(picked);
    return true;
}

// Inverts point = o0 + u*e + v*f + u*v*g. Crossing with f + u*g removes v and leaves a*u*u + b*u +
// c = 0. For corners (0, 0), (4, 0), (4, 8), (0, 4) and point (2, 3), a is 16, b is 8 and c is -8;
// the roots are 0.5 and -1, so u is 0.5 and v is 3 / 6 = 0.5.
void DT_SelectableLatticeManipulator::CalculateVAndU(GR_Point2d const& point, double& v, double& u) const
{
    v = 0.0;
    u = 0.0;
    if (m_reference.size() != kCorners)
        return;
    GR_Point2d const& o0 = m_reference[0];
    const GR_Vector2d e = m_reference[1] - o0;
    const GR_Vector2d f = m_reference[3] - o0;
    const GR_Vector2d g(m_reference[2].x - m_reference[3].x - e.x, m_reference[2].y - m_reference[3].y - e.y);
    const GR_Vector2d h = point - o0;
    const double a = Cross(e, g);
    const double b = Cross(e, f) + Cross(g, h);
    const double c = Cross(f, h);
    if (std::abs(a) >= kEpsilon) {
        double discriminant = b * b - 4.0 * a * c;
        // A point outside the quadrilateral may have no real solution; it then takes the double
        // root -b / 2a.
        if (!(discriminant > 0.0))
            discriminant = 0.0;
        const double root = std::sqrt(discriminant);
        const double r1 = (root - b) / (2.0 * a);
        const double r2 = (-b - root) / (2.0 * a);
        const bool valid1 = r1 >= 0.0 && r1 <= 1.0;
        const bool valid2 = r2 >= 0.0 && r2 <= 1.0;
        // A root between 0 and 1 wins if the other is not; with both or neither in range, the one
        // nearer the middle of the lattice is taken.
        if (valid1 && !valid2)
            u = r1;
        else if (valid2 && !valid1)
            u = r2;
        else
            u = std::abs(r1 - 0.5) < std::abs(r2 - 0.5) ? r1 : r2;
    } else {
        // The sides from corner 0 to 1 and from 3 to 2 are parallel.
        u = std::abs(b) >= kEpsilon ? -c / b : 0.0;
    }
    const double dx = g.x * u + f.x;
    const double dy = g.y * u + f.y;
    // Dividing by the larger component keeps rounding errors small; when both are near zero, v
    // stays 0.
    if (std::abs(dx) >= kEpsilon && std::abs(dx) >= std::abs(dy))
        v = (point.x - (o0.x + u * e.x)) / dx;
    else if (std::abs(dy) >= kEpsilon)
        v = (point.y - (o0.y + u * e.y)) / dy;
}

void DT_SelectableLatticeManipulator::DrawManipulators(CGraphicOps& ops) const
{
    if (m_current.empty() || ops.m_pickingMode == CGraphicOps::kDrawingPicking)
        return;
    const std::size_t n = m_current.size();
    if (VS_CanvasObjBuilder* builder = ops.GetVisualBuilder())
        for (std::size_t i = 0; i < n; ++i) {
            builder->BeginPolyline();
            builder->AddColor(kOutline);
            builder->AddVertice(Vertex(m_current[i]));
            builder->AddVertice(Vertex(m_current[(i + 1) % n]));
            builder->EndObject();
        }
    for (std::size_t i = 0; i < n; ++i) {
        VU_Utils::DrawFixedSizeFilledSquare(ops, Vertex(m_current[i]), 0.0, kOutline, kFill, 6.0);
        VU_Utils::DrawFixedSizeFilledSquare(ops, Vertex(Middle(m_current[i], m_current[(i + 1) % n])), 0.0,
                                            kOutline, kFill, 6.0);
    }
}

void DT_SelectableLatticeManipulator::DrawStrokes(CGraphicOps& ops, StrokeMap const& strokes) const
{
    GR_LayerRenderer renderer;
    // The paths are drawn as they come, without TransformPoint, so the strokes have to arrive
    // already deformed.
    for (auto const& entry : strokes)
        for (GR_StrokeData const* data : entry.second.strokes)
            renderer.DrawBezierPath(ops, data->m_path, kOutline, false, 0.0f, 1.0f);
}
