/*
 * Simplifies the strokes of a vector drawing, orders them for drawing at low cost and merges
 * drawings. SetCurrentDrawing picks the drawing and empties the map of simplified strokes;
 * ReduceDegreeAndCopyToSimplifiedMap fills it, the two filters rewrite its paths, and Merge brings
 * the result back into the drawing. CleanUpInvisibleStrokes edits the drawing itself, so it
 * belongs before the copying. FindOptimalTraversalOrder does not use the map: it walks one layer's
 * own strokes and picks each next one by the bits a pen move and style change would cost.
 * MergeDrawings uses the same access object and leaves it without a current drawing.
 */
#include "FL_DrawingOptimizer.h"

#include "GR_BezierDiscretizer.h"
#include "GR_BezierPath2dOperator.h"
#include "GR_BezierPathDiscretizer.h"
#include "GR_Joint.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_Matrix2x3.h"
#include "GR_PencilToBrush.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_Vector2d.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "VS_Matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Scene units of a drawing: the width of the field a frame shows.
constexpr double kOptimizerFieldSize = 5000.0;
constexpr double kOptimizerWorldSize = 5000.0;

std::vector<GR_Layer*> LayersOf(GR_VectorDrawingObj const* drawing)
{
    std::vector<GR_Layer*> layers;
    if (!drawing)
        return layers;
    unsigned const count = drawing->GetLayerCount();
    for (unsigned i = 0; i < count; ++i)
        if (GR_Layer* layer = drawing->GetLayerAt(i))
            layers.push_back(layer);
    return layers;
}

// Returns a copy of the list, so callers can insert into or erase from the layer while they walk
// it. The cast is there because the list is asked for through a non-const layer; nothing is
// changed here.
std::vector<GR_VectorStroke*> StrokesOf(GR_Layer const* layer)
{
    auto& strokes = const_cast<GR_Layer*>(layer)->GetStrokes();
    return std::vector<GR_VectorStroke*>(strokes.begin(), strokes.end());
}

// Where p projects on the segment a-b (0 at a, 1 at b) and how far it lies
// from the line through them; nothing for a segment of no length.
std::optional<std::pair<double, double>> Project(GR_Point2d const& a, GR_Point2d const& b,
                                                 GR_Point2d const& p)
{
    double const dx = b.x - a.x;
    double const dy = b.y - a.y;
    double const lengthSq = dx * dx + dy * dy;
    if (lengthSq <= 0.0)
        return std::nullopt;
    double const px = p.x - a.x;
    double const py = p.y - a.y;
    // With a = (0, 0), b = (10, 0) and p = (5, 2) the ratio is 50 / 100 = 0.5 and the distance 20
    // / 10 = 2. The ratio is not clamped: below 0 or above 1 means p projects outside the segment,
    // and callers rely on seeing that.
    double const ratio = (px * dx + py * dy) / lengthSq;
    double const distance = std::fabs(px * dy - py * dx) / std::sqrt(lengthSq);
    return std::make_pair(ratio, distance);
}

// Appends on-curve points, sharing the first with the path's last point.
void AppendPolyline(GR_BezierPath2d& out, std::vector<GR_Point2d> const& points)
{
    // The first point is dropped without being compared with the end of the path, so a caller must
    // pass points that start where the path stops.
    std::size_t first = 0;
    if (out.GetNumPoints() > 0 && out.IsLastPointOnCurve() && !points.empty())
        first = 1;
    for (std::size_t i = first; i < points.size(); ++i)
        out.Append(points[i], true);
}

// y decides first, so (9, 1) comes before (0, 2); x only breaks a tie in y.
bool LessYX(GR_Point2d const& a, GR_Point2d const& b)
{
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// Between two starts of one cost: the lower in (y, x), then at one place the
// smaller turn.
bool StartsBefore(GR_StrokeAccess const& candidate, GR_StrokeAccess const& best)
{
    GR_Point2d const at = candidate.GetJointPosition();
    GR_Point2d const bestAt = best.GetJointPosition();
    if (LessYX(at, bestAt))
        return true;
    return at.x == bestAt.x && at.y == bestAt.y &&
           GR_Vector2d::VectorLessSignedAngle()(candidate.GetTangent(), best.GetTangent());
}

} // namespace

// Colour, then type, then thickness. Styles that agree in all three are equivalent, so an ordered
// container using this keeps just one of them.
bool FL_DrawingOptimizer::LineStyleComp::operator()(GR_LineStyle const& a, GR_LineStyle const& b) const
{
    std::int64_t const ca = a.GetColorID().AsInt64();
    std::int64_t const cb = b.GetColorID().AsInt64();
    if (ca != cb)
        return ca < cb;
    if (a.GetLineType() != b.GetLineType())
        return a.GetLineType() < b.GetLineType();
    return a.GetThickness() < b.GetThickness();
}

FL_DrawingOptimizer::FL_DrawingOptimizer(CM_PaletteList const& palettes, AS_DopeSheetId const& scene)
    : m_ops(CGraphicOps::DefaultRenderer())
{
    m_ops.AttachPalettes(&palettes, scene);
    m_access.SetGrOps(&m_ops);
}

FL_DrawingOptimizer::~FL_DrawingOptimizer() = default;

void FL_DrawingOptimizer::SetPaletteList(CM_PaletteList const& palettes, AS_DopeSheetId const& scene)
{
    m_ops.AttachPalettes(&palettes, scene);
}

// The map is keyed by stroke pointers of the drawing it was filled from, so it must not outlive a
// change of drawing.
void FL_DrawingOptimizer::SetCurrentDrawing(GR_VectorDrawingObj* drawing, double t)
{
    m_access.SetCurrentDrawing(drawing);
    m_simplified.clear();
    m_tolerance = t;
}

// Bits needed to write the value: 5 gives 3, 300 gives 9. Zero counts as one bit, so a caller that
// wants nothing for zero has to test for it first, as Cost does.
int FL_DrawingOptimizer::BitLength(unsigned value)
{
    if (value <= 1)
        return 1;
    int bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

// Scales without an offset, so it serves positions and differences alike. With a frame width of
// 550 and a unit scale of 0.001, x = 100 becomes 55.
GR_Point2d FL_DrawingOptimizer::ToPixels(GR_Point2d const& p) const
{
    return {p.x * m_frameWidth * m_unitScaleX, p.y * m_frameHeight * m_unitScaleY};
}

// Cutter strokes are kept but get the default line style. A zero-width line is erased when both
// its sides hold the same colour object, or none, since it then separates nothing.
void FL_DrawingOptimizer::CleanUpInvisibleStrokes()
{
    GR_VectorDrawingObj* drawing = m_access.GetCurrentDrawing();
    if (!drawing)
        return;
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_Layer* layer : LayersOf(drawing)) {
        for (GR_VectorStroke* stroke : StrokesOf(layer)) {
            GR_LineStyle const& style = stroke->GetLineStyle();
            if (style.GetLineType() == GR_LineStyle::Cutter) {
                m_access.SetLineStyle(stroke, GR_LineStyle());
            } else if (style.GetLineType() == GR_LineStyle::ZeroWidthLine &&
                       stroke->GetColor(GR_VectorStroke::Side0).get() ==
                           stroke->GetColor(GR_VectorStroke::Side1).get()) {
                m_access.Erase(stroke);
            }
        }
    }
    m_access.EndOperations(true);
}

// Mode 2 stores paths approximated at degree 2, mode 1 stores polylines; another mode leaves the
// map empty. Colours and line style are copied along, and a stroke without points still gets an
// entry, with an empty path.
void FL_DrawingOptimizer::ReduceDegreeAndCopyToSimplifiedMap(int mode, bool fieldSize)
{
    m_simplified.clear();
    GR_VectorDrawingObj* drawing = m_access.GetCurrentDrawing();
    if (!drawing || (mode != 1 && mode != 2))
        return;
    double reduceTolerance = 100.0;
    // Above 10 a larger m_tolerance gives the reducer a smaller value: 100 gives 100 / ln 100,
    // about 21.7. The test also keeps the logarithm well away from zero and negative results.
    if (m_tolerance > 10.0)
        reduceTolerance = 100.0 / std::log(m_tolerance);
    GR_BezierPath2dOperator::DegreeReducer const reducer(2, reduceTolerance);

    // The flattening value relates the frame to what has to fit in it: the fixed field, or the
    // longer side of the drawing's box. An empty or sizeless box counts as 1 to avoid dividing by
    // zero. A 550 by 400 frame over the field gives 469 / 5000, about 0.094.
    double extent = kOptimizerFieldSize;
    if (!fieldSize) {
        GR_Box2d const box = drawing->GetBox();
        extent = box.IsEmpty() ? 0.0 : std::max(box.GetWidth(), box.GetHeight());
        if (extent == 0.0)
            extent = 1.0;
    }
    float const flatTolerance =
        static_cast<float>(std::sqrt(double(m_frameWidth) * double(m_frameHeight)) / extent);

    for (GR_Layer* layer : LayersOf(drawing)) {
        for (GR_VectorStroke* stroke : StrokesOf(layer)) {
            GR_StrokeData& entry = m_simplified[stroke];
            entry.m_colors[0] = stroke->GetColor(GR_VectorStroke::Side0);
            entry.m_colors[1] = stroke->GetColor(GR_VectorStroke::Side1);
            entry.m_lineStyle = stroke->GetLineStyle();
            GR_BezierPath2d const& path = stroke->GetPath();
            if (path.GetNumPoints() == 0)
                continue;
            if (mode == 2) {
                reducer.ComputeApproximation(path, entry.m_path);
            } else {
                GR_BezierPathDiscretizer discretizer(flatTolerance);
                std::vector<GR_Point2d> points;
                discretizer.Discretize(path, points);
                for (GR_Point2d p : points) {
                    // Snaps to a grid of 1/1024, a fraction that a double holds exactly, so nearly
                    // equal ends of different strokes can land on the very same point.
                    p.x = std::round(p.x * 1024.0) / 1024.0;
                    p.y = std::round(p.y * 1024.0) / 1024.0;
                    entry.m_path.Append(p, true);
                }
            }
        }
    }
}

// Replaces quadratic segments that look flat at pixel scale by lines and, if asked, very lopsided
// ones by polylines. The path should already be reduced to degree 2, since a higher segment adds
// nothing to the result. The output is cleared first, so it must not be the input.
void FL_DrawingOptimizer::FilterLinearBeziers(GR_BezierPath2d const& in, GR_BezierPath2d& out,
                                              bool splitUneven) const
{
    out.Clear();
    unsigned const segments = in.GetNumSegments();
    if (segments == 0) {
        out = in;
        return;
    }
    double const areaScale = (m_frameWidth * m_unitScaleX) * (m_frameHeight * m_unitScaleY);
    GR_BezierDiscretizer const flattener(
        std::sqrt(double(m_frameWidth) * m_frameHeight / kOptimizerWorldSize) * m_tolerance);
    GR_Bezier2d b;
    for (unsigned s = 0; s < segments; ++s) {
        in.GetBezier(static_cast<int>(s), b);
        unsigned const degree = b.GetDegree();
        if (degree <= 1) {
            out.Append(b);
            continue;
        }
        if (degree > 2)
            continue;
        GR_Point2d const p0 = b.GetPoint(0);
        GR_Point2d const p1 = b.GetPoint(1);
        GR_Point2d const p2 = b.GetPoint(2);
        GR_Point2d q0 = ToPixels(p0);
        GR_Point2d q1 = ToPixels(p1);
        GR_Point2d q2 = ToPixels(p2);
        q0.Round(1.0);
        q1.Round(1.0);
        q2.Round(1.0);
        // Squared lengths of the two control legs, scaled by the pixel area so that 1 stands for
        // roughly one pixel.
        double const d01 = ((p1.x - p0.x) * (p1.x - p0.x) + (p1.y - p0.y) * (p1.y - p0.y)) * areaScale;
        double const d12 = ((p2.x - p1.x) * (p2.x - p1.x) + (p2.y - p1.y) * (p2.y - p1.y)) * areaScale;
        // Flat means that the control point projects between the ends and lies under 0.3 pixels
        // from the chord, or that one leg is shorter than about a pixel. When both ends round to
        // the same pixel there is no chord to project on, so a small loop is judged by its legs
        // alone.
        auto const onChord = Project(q0, q2, q1);
        bool const straight =
            (onChord && onChord->first >= 0.0 && onChord->first <= 1.0 && onChord->second < 0.3) ||
            d01 < 1.0 || d12 < 1.0;
        if (straight) {
            // The line takes the original end points, not the rounded pixel ones, so it still
            // meets its neighbours exactly.
            GR_Bezier2d line(1);
            line.SetPoint(0, p0);
            line.SetPoint(1, p2);
            out.Append(line);
            continue;
        }
        // d12 is at least 1 here, since shorter legs were taken as straight above. The ratio is of
        // squared lengths, so the limit of 7 allows one leg about 2.6 times the other: squares of
        // 4 and 36 give 1/9 and the curve is split.
        double const ratio = d01 / d12;
        if (!splitUneven || (ratio >= 1.0 / 7.0 && ratio <= 7.0)) {
            out.Append(b);
            continue;
        }
        std::vector<GR_Point2d> points;
        flattener.Discretize(b, points);
        AppendPolyline(out, points);
    }
}

// Drops points that merely continue a straight line. a is the last point kept and b the one still
// in doubt; b is written only once the next point fails to extend the line from a through b.
void FL_DrawingOptimizer::FilterColinearities(GR_BezierPath2d const& in, GR_BezierPath2d& out) const
{
    // Clearing the output would wipe the input if both are one path, so the work is done from a
    // copy.
    if (&in == &out) {
        GR_BezierPath2d const copy(in);
        FilterColinearities(copy, out);
        return;
    }
    out.Clear();
    std::size_t const n = in.GetNumPoints();
    if (n <= 2) {
        out = in;
        return;
    }
    GR_Point2d a = in.GetPoint(0);
    GR_Point2d b = in.GetPoint(1);
    out.Append(a, true);
    for (std::size_t i = 2; i < n; ++i) {
        GR_Point2d const p = in.GetPoint(static_cast<unsigned>(i));
        auto const along = Project(ToPixels(a), ToPixels(b), ToPixels(p));
        // For a = (0, 0) and b = (10, 0) in pixels, p = (20, 0) has ratio 2 and distance 0, so b
        // is dropped. p = (5, 0) has ratio 0.5: the line turns back and b must stay. If a and b
        // coincide, Project gives nothing and b is kept too.
        if (along && along->first >= 0.99 && along->second < 0.1) {
            b = p;
        } else {
            out.Append(b, true);
            a = b;
            b = p;
        }
    }
    // The last point is still pending when the loop ends; without this the path would lose its
    // end.
    out.Append(b, true);
}

void FL_DrawingOptimizer::FilterLinearBeziers()
{
    for (auto& [stroke, data] : m_simplified) {
        GR_BezierPath2d out;
        FilterLinearBeziers(data.m_path, out, true);
        data.m_path.Swap(out);
    }
}

// Only runs of neighbouring lines are thinned, and curves pass through unchanged. It finds more to
// join after FilterLinearBeziers, which turns flat curves into lines.
void FL_DrawingOptimizer::FilterColinearities()
{
    for (auto& [stroke, data] : m_simplified) {
        GR_BezierPath2d const& path = data.m_path;
        unsigned const segments = path.GetNumSegments();
        GR_BezierPath2d out;
        std::vector<GR_Point2d> run;
        // Writes out the pending run, thinned if it has a middle point that could go; two points
        // are just the ends of one line. An empty run adds nothing, so it can be called before
        // every curve.
        auto flush = [&] {
            if (run.size() >= 3) {
                GR_BezierPath2d polyline;
                for (GR_Point2d const& p : run)
                    polyline.Append(p, true);
                GR_BezierPath2d filtered;
                FilterColinearities(polyline, filtered);
                std::vector<GR_Point2d> kept;
                for (unsigned i = 0; i < filtered.GetNumPoints(); ++i)
                    kept.push_back(filtered.GetPoint(i));
                AppendPolyline(out, kept);
            } else {
                AppendPolyline(out, run);
            }
            run.clear();
        };
        // Leaving before the swap keeps a path without segments, such as a single point, instead
        // of replacing it with an empty one.
        if (segments == 0)
            continue;
        GR_Bezier2d b;
        for (unsigned s = 0; s < segments; ++s) {
            path.GetBezier(static_cast<int>(s), b);
            if (b.GetDegree() == 1) {
                // Only the first line of a run gives its start point; later ones begin where the
                // previous line ended.
                if (run.empty())
                    run.push_back(b.GetPoint(0));
                run.push_back(b.GetPoint(1));
            } else {
                flush();
                out.Append(b);
            }
        }
        // A path ending in lines has its last run still waiting here.
        flush();
        data.m_path.Swap(out);
    }
}

void FL_DrawingOptimizer::Merge(bool intoNewLayer)
{
    GR_VectorDrawingObj* drawing = m_access.GetCurrentDrawing();
    if (!drawing)
        return;
    // GR_Merge is given a copy of the map, so m_simplified itself is not what it works on.
    if (!intoNewLayer) {
        StrokeMap map(m_simplified);
        GR_Merge merge(m_access);
        merge.Merge(&map);
        return;
    }
    // Listed before the new layer is made, so the loop cannot visit the layer it fills.
    std::vector<GR_Layer*> const layers = LayersOf(drawing);
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_Layer* merged = m_access.CreateLayerAbove(GR_Layer::Default, nullptr);
    if (merged) {
        for (GR_Layer* layer : layers) {
            for (GR_VectorStroke* stroke : StrokesOf(layer)) {
                // A stroke without a simplified entry stays in its own layer. For the others the
                // new stroke is inserted beside the original, moved to the merged layer, and the
                // original is erased last.
                auto found = m_simplified.find(stroke);
                if (found == m_simplified.end())
                    continue;
                GR_VectorStroke* inserted = m_access.Insert(found->second, layer);
                if (inserted)
                    m_access.Move(inserted, merged);
                m_access.Erase(stroke);
            }
        }
    }
    m_access.EndOperations(true);
}

void FL_DrawingOptimizer::MergeDrawings(GR_VectorDrawingObj* source, GR_VectorDrawingObj* target,
                                        VS_Matrix const& matrix)
{
    MergeDrawingsIntoSingleOne(source, target, matrix, &m_ops, m_access);
}

// Adds a transformed copy of source to target. The work goes through a temporary drawing, so the
// transform is not applied to the source's own strokes. On return the access object has no current
// drawing, and a caller must set one before using it again.
void MergeDrawingsIntoSingleOne(GR_VectorDrawingObj* source, GR_VectorDrawingObj* target,
                                VS_Matrix const& matrix, CGraphicOps* ops, GR_DrawingAccess& access)
{
    if (!source || !target)
        return;
    // Keeps the plane part of the 4x4 matrix, divided by its last element: 100 in matrix[12] with
    // 2 in matrix[15] gives tx = 50. A zero there counts as 1, so the division is always defined.
    double const w = matrix[15] != 0.0f ? matrix[15] : 1.0;
    GR_Matrix2x3 m;
    m.m00 = matrix[0] / w;
    m.m01 = matrix[1] / w;
    m.m10 = matrix[4] / w;
    m.m11 = matrix[5] / w;
    m.tx = matrix[12] / w;
    m.ty = matrix[13] / w;

    auto copy = std::make_unique<GR_VectorDrawingObj>();
    access.SetCurrentDrawing(copy.get());
    access.PasteOnEmptyDrawing(source);
    // Must come before the transform, which changes only paths: once a pencil line is a brush
    // shape, its width is part of the path and scales with it.
    if (copy->GetBottomLayer() && ops)
        GR_PencilToBrush::ConvertAllPencilsToBrushNoUndo(copy.get(), ops, &access);

    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_Layer* layer : LayersOf(copy.get())) {
        for (GR_VectorStroke* stroke : StrokesOf(layer)) {
            // The stroke is inserted again with the transformed path and the old one erased;
            // colours and style come from its stroke data.
            GR_StrokeData data;
            stroke->GetStrokeData(data);
            data.m_path = stroke->GetPath();
            data.m_path *= m;
            access.Insert(data, layer);
            access.Erase(stroke);
        }
    }
    access.EndOperations(true);

    access.SetCurrentDrawing(target);
    access.Paste(copy.get());
    // The stroke loop does not reach text, so each text layer is made anew in the target with the
    // matrix applied to its own transform.
    if (UT_Node const* root = copy->GetTextRootnode()) {
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        for (UT_Node const* node = root->GetFirstChild(); node; node = node->GetNext()) {
            auto const* textNode = dynamic_cast<GR_TextNode const*>(node);
            if (!textNode || !textNode->GetTextLayer())
                continue;
            GR_TextLayer* made = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
            if (!made)
                continue;
            *made = *textNode->GetTextLayer();
            made->setTransform(textNode->GetTextLayer()->getTransform() * m);
        }
        access.EndOperations(true);
    }
    access.SetCurrentDrawing(nullptr);
}

// Estimated bits for going from one stroke end to another: m_lineIndexBits for a different line
// style, plus 5 and the wider axis for a move. With three styles (2 bits), a move of 300 by 40
// twips to another style costs 2 + 5 + max(9, 6) = 16. m_lineIndexBits is set by
// FindOptimalTraversalOrder, so that must have run for the layer.
int FL_DrawingOptimizer::Cost(GR_StrokeAccess& from, GR_StrokeAccess& to) const
{
    int const styleCost =
        from.GetStroke()->GetLineStyle() == to.GetStroke()->GetLineStyle() ? 0 : m_lineIndexBits;
    GR_Point2d const a = from.GetJointPosition();
    GR_Point2d const b = to.GetJointPosition();
    if (a.x == b.x && a.y == b.y)
        return styleCost;
    auto twips = [](double d) {
        double const v = std::fabs(d + 0.5);
        // Converting a double too large for unsigned is undefined in C++, so such distances are
        // held at the maximum.
        return v >= double(std::numeric_limits<unsigned>::max()) ? std::numeric_limits<unsigned>::max()
                                                                 : static_cast<unsigned>(v);
    };
    unsigned const nx = twips((b.x - a.x) * m_frameWidth * 20.0 * m_unitScaleX);
    unsigned const ny = twips((b.y - a.y) * m_frameHeight * 20.0 * m_unitScaleY);
    int const bx = nx == 0 ? 0 : BitLength(nx);
    int const by = ny == 0 ? 0 : BitLength(ny);
    return styleCost + 5 + std::max(bx, by);
}

// Picks the unvisited stroke that is cheapest to start from where the pen stands. A stroke at the
// same joint needs no move and is taken before the rest of the layer is considered. The result is
// the far end of the chosen stroke, where the pen will be after drawing it.
GR_StrokeAccess FL_DrawingOptimizer::GetBestNextStrokeAccess(GR_Layer const* layer, GR_StrokeAccess& current)
{
    GR_StrokeAccess best;
    int bestCost = 0;
    bool found = false;

    // Around the joint where the pen stands, turning right.
    unsigned const degree = current.GetJointDegree();
    GR_StrokeAccess turn = current.GetRightTurn();
    // The walk ends when it returns to the current stroke end; the step count bounds it by the
    // joint's degree as well. Among equal costs the first one met turning right stays.
    for (unsigned steps = 0; steps < degree && !turn.IsEmpty() && turn != current; ++steps) {
        if (!m_visited.count(turn.GetStroke())) {
            int const cost = Cost(current, turn);
            if (!found || cost < bestCost) {
                best = turn;
                bestCost = cost;
                found = true;
                // Nothing can cost less than zero, so the rest of the joint need not be looked at.
                if (cost == 0)
                    return best.GetOtherEnd();
            }
        }
        turn = turn.GetRightTurn();
    }
    if (found)
        return best.GetOtherEnd();

    // Anywhere in the layer.
    const GR_Point2d at = current.GetJointPosition();
    // The index holds only during FindOptimalTraversalOrder and for its layer, and a search square
    // needs a finite centre. Otherwise the full scan below answers; its tie rule has to stay the
    // same as the one in BestEndNear, or the order would depend on the path taken.
    if (layer == m_indexedLayer && std::isfinite(at.x) && std::isfinite(at.y))
        return BestEndNear(current);
    for (GR_VectorStroke* stroke : StrokesOf(layer)) {
        if (m_visited.count(stroke))
            continue;
        for (auto extremity : {GR_StrokeAccess::Tail, GR_StrokeAccess::Head}) {
            GR_StrokeAccess candidate(stroke, extremity);
            int const cost = Cost(current, candidate);
            if (!found || cost < bestCost || (cost == bestCost && StartsBefore(candidate, best))) {
                best = candidate;
                bestCost = cost;
                found = true;
            }
        }
    }
    return found ? best.GetOtherEnd() : GR_StrokeAccess();
}

// A move of b bits or fewer stays within 2^b - 1 twips on both axes, and
// costs at least 5 + b + 1 bits past that: the square grows until an end in
// it costs less than any end outside can.
GR_StrokeAccess FL_DrawingOptimizer::BestEndNear(GR_StrokeAccess& current)
{
    const GR_Point2d at = current.GetJointPosition();
    // These factors must match those in Cost and in the call that builds the index, or the square
    // and the costs would measure different distances.
    const double x = at.x * m_frameWidth * 20.0 * m_unitScaleX;
    const double y = at.y * m_frameHeight * 20.0 * m_unitScaleY;
    struct Candidate
    {
        FL_StrokeEndIndex::End const* end;
        int cost;
    };
    std::vector<Candidate> candidates;
    int best = 0;
    // The bound only guarantees an end: from 1024 bits on the half width is infinite. Normally the
    // loop stops by cost or once the square covers the whole index.
    for (int bits = 0; bits < 1100; ++bits) {
        // Two twips more for the rounding of the move.
        const double half = std::ldexp(1.0, bits) + 2.0;
        // Each larger square contains the previous one, so keeping the old candidates would list
        // them twice.
        candidates.clear();
        m_ends.ForEachNear(x, y, half, [&](FL_StrokeEndIndex::End const& end) {
            GR_StrokeAccess candidate(end.stroke, end.extremity);
            candidates.push_back({&end, Cost(current, candidate)});
        });
        if (!candidates.empty()) {
            best = std::min_element(candidates.begin(), candidates.end(), [](auto const& a, auto const& b) {
                       return a.cost < b.cost;
                   })->cost;
            // A best cost of 9 is accepted at 4 bits, where the half width is 18 twips: any end
            // outside costs at least 10. A style change may raise the best cost, and the square
            // then simply grows further.
            if (best <= 5 + bits)
                break;
        }
        if (m_ends.Covers(x, y, half))
            break;
    }
    // Among the cheapest, the one a pass in layer order keeps.
    std::vector<FL_StrokeEndIndex::End const*> cheapest;
    for (Candidate const& c : candidates)
        if (c.cost == best)
            cheapest.push_back(c.end);
    std::sort(cheapest.begin(), cheapest.end(), [](auto a, auto b) { return a->order < b->order; });
    GR_StrokeAccess chosen;
    bool found = false;
    for (FL_StrokeEndIndex::End const* end : cheapest) {
        GR_StrokeAccess candidate(end->stroke, end->extremity);
        if (!found || StartsBefore(candidate, chosen)) {
            chosen = candidate;
            found = true;
        }
    }
    return found ? chosen.GetOtherEnd() : GR_StrokeAccess();
}

// Greedy walk over one layer. Each entry in the order is the end at which the pen leaves that
// stroke, so the stroke is drawn from its other end towards it.
void FL_DrawingOptimizer::FindOptimalTraversalOrder(GR_Layer const* layer,
                                                    std::vector<GR_StrokeAccess>& order)
{
    m_visited.clear();
    order.clear();
    m_lineStyles.clear();
    if (!layer || layer->GetStrokeCount() == 0)
        return;
    std::vector<GR_VectorStroke*> const strokes = StrokesOf(layer);
    for (GR_VectorStroke* stroke : strokes)
        m_lineStyles.insert(stroke->GetLineStyle());
    // Counts distinct styles, and the bit length of that count is the price of a style change: one
    // style gives 1, four give 3.
    m_lineIndexBits = BitLength(static_cast<unsigned>(m_lineStyles.size()));

    GR_StrokeAccess current;
    GR_Joint const* oddJoint = nullptr;
    // A line that passes every stroke once without lifting the pen can only start at a joint of
    // odd degree, if there is one. A loose end, degree 1, is taken at once; otherwise the last odd
    // joint found serves.
    for (GR_Joint const& joint : layer->GetJoints()) {
        unsigned const degree = joint.GetJointDegree();
        if (degree == 1) {
            oddJoint = &joint;
            break;
        }
        if (degree % 2 == 1)
            oddJoint = &joint;
    }
    if (oddJoint) {
        // The pen starts at the odd joint, so the first entry is the opposite end of its stroke.
        current = oddJoint->GetFirst().GetOtherEnd();
    } else if (!layer->GetJoints().empty()) {
        current = layer->GetJoints().begin()->GetFirst();
    } else {
        current = GR_StrokeAccess(strokes.front(), GR_StrokeAccess::Tail);
    }

    m_ends.Build(strokes, m_frameWidth * 20.0 * m_unitScaleX, m_frameHeight * 20.0 * m_unitScaleY);
    m_indexedLayer = layer;
    for (;;) {
        // The visited set serves the joint walk and the full scan, the index serves BestEndNear,
        // which does not check the set. Both must be updated together, or a stroke could be chosen
        // twice.
        m_visited.insert(current.GetStroke());
        m_ends.Remove(current.GetStroke());
        order.push_back(current);
        if (m_visited.size() >= strokes.size())
            break;
        GR_StrokeAccess next = GetBestNextStrokeAccess(layer, current);
        if (next.IsEmpty())
            break;
        current = next;
    }
    // The index points at this layer's strokes and is now used up, so later calls must not take it
    // for a current one.
    m_indexedLayer = nullptr;
    m_ends.Clear();
}
