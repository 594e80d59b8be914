// Finding the region around a click and turning it into a contour.

#include "GR_Paint.h"

#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_GeometricHashTable.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_NodePosition.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// Click points are snapped to multiples of this step before anything is computed from them.
constexpr double kPaintPointGrid = 1.0 / 2048.0;
// Widens the box in which islands are sought and the box of paint layer strokes copied for the
// rehearsal.
constexpr double kRegionMargin = 2.0;
// Beyond the rounding of paint points and float boxes.
constexpr double kBoxSlack = 1.0 / 256.0;
// Either mark keeps a stroke out of the island search in Paint.
constexpr std::uint16_t kPaintMarks = GR_VectorStroke::VisitedMark | GR_VectorStroke::GapMark;

GR_LineStyle ZeroWidthLine()
{
    return GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(0), 1.0f);
}

// Calls f for the strokes of the drawing, layer by layer from the bottom; nodes without a layer
// are passed over, and a null drawing calls nothing.
template <class F> void ForEachStroke(GR_VectorDrawingObj const* drawing, F f)
{
    if (!drawing)
        return;
    for (GR_LayerNode* node = drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (GR_Layer* layer = node->GetLayer())
            for (GR_VectorStroke* stroke : layer->GetStrokes())
                f(stroke);
}

// The layer while it lives, whatever batches erase on the way.
class LayerWatch
{
public:
    // The listener is a member registered by address, so the watch must stay in place until its
    // destructor removes it; that is why copying is deleted.
    LayerWatch(GR_DrawingAccess& access, GR_Layer* layer)
        : m_access(access), m_listener(*layer), m_layer(layer)
    {
        m_access.AddListener(&m_listener);
    }
    ~LayerWatch() { m_access.RemoveListener(&m_listener); }
    LayerWatch(LayerWatch const&) = delete;
    LayerWatch& operator=(LayerWatch const&) = delete;

    // Null once the last event heard is the erasure; ask again after each batch instead of keeping
    // the pointer.
    GR_Layer* Get() const
    {
        return m_listener.m_lastEvent.type == GR_DrawingAccess::Event::Erase ? nullptr : m_layer;
    }

private:
    GR_DrawingAccess& m_access;
    GR_DrawingAccess::GR_LayerListener m_listener;
    GR_Layer* m_layer;
};

} // namespace

bool GR_Paint::StrokeIntersectionLess::operator()(Step const& a, Step const& b) const
{
    if (a.record.IsLess(b.record))
        return true;
    if (b.record.IsLess(a.record))
        return false;
    // Equal records are told apart by stroke serial, not address: two strokes hit at the same spot
    // both stay in the set, in an order that repeats from run to run.
    return GR_VectorStroke::SerialLess()(a.access.GetStroke(), b.access.GetStroke());
}

GR_Paint::GR_Paint(GR_DrawingAccess& access, bool useLineThickness, double epsilon, double minGapArea)
    : m_access(access), m_useLineThickness(useLineThickness), m_epsilon(epsilon), m_minGapArea(minGapArea)
{
}

// Sets up the state of one fill, runs the search and then clears the gap layers, whether the
// search found a contour, found none or hit the path limit. A null layer means that the fill stays
// on a layer of its own.
GR_Contour* GR_Paint::Paint(GR_Point2d const& point, GR_Layer* layer)
{
    m_point = point;
    m_point.Round(kPaintPointGrid);
    m_layer = layer;
    // Only reaches widened by line thickness read it; it walks every stroke.
    m_maxLineThickness = m_useLineThickness ? GetMaxLineThickness() : 0.0;
    GR_Contour* result = nullptr;
    try {
        result = Paint();
    } catch (GR_PathLimitError const&) {
        // An outline too long for one path: nothing is painted.
        result = nullptr;
    }
    DeleteAllGapLayers();
    return result;
}

GR_Contour* GR_Paint::Paint()
{
    GR_VectorDrawingObj* drawing = m_access.GetCurrentDrawing();
    if (!drawing)
        return nullptr;
    // Marks left by an earlier fill would hide strokes from this one, so they go before the first
    // ray.
    UnmarkAllStrokes();

    GR_BezierPath2d ray;
    ray.Append(m_point, true);
    // One unit longer than the drawing's box is wide, so from any point inside the box it ends
    // beyond the right edge: with a box from 0 to 100 and a click at 40 it runs to 141.
    ray.Append(m_point + GR_Vector2d(drawing->GetBox().GetWidth() + 1.0, 0.0), true);
    std::vector<PaintOutline> outlines;
    int const outer = ShootRay(ray, outlines);
    // Covers both -1, where no outer outline was met, and -2, where an outline did not close.
    if (outer < 0)
        return nullptr;

    // The last outer outline bounds the region, so only strokes near its box can be islands.
    GR_Box2d region = outlines[static_cast<std::size_t>(outer)].m_outline.GetBox();
    region.Enlarge(kRegionMargin);
    // Islands are looked for in creation order, so that the outlines, and
    // the copies made of them, never follow heap addresses.
    GR_StrokeSet inRegion;
    if (GR_GeometricHashTable* index = m_access.GetGeometricIndex()) {
        std::set<GR_VectorStroke*> found;
        index->RangeQuery(region, found);
        inRegion.insert(found.begin(), found.end());
    }

    // A stroke reaching out of the box cannot be an island. This pass finishes before the next
    // begins, so that what is joined to such a stroke is marked too before any of it is tried as
    // an island.
    for (GR_VectorStroke* stroke : inRegion)
        if (!stroke->HasPaintMark(kPaintMarks) && !region.IsContaining(stroke->GetInnerBox()))
            SetVisitedComponent(stroke);
    for (GR_VectorStroke* stroke : inRegion) {
        // Tested afresh for each stroke, because the rays shot below mark strokes further on in
        // this set.
        if (stroke->HasPaintMark(kPaintMarks))
            continue;
        if (!IsInsidePaintRegion(stroke, outlines)) {
            SetVisitedComponent(stroke);
            continue;
        }
        // An island the ray did not meet.
        GR_BezierPath2d axis;
        GetManhatanBezierPath(m_point, stroke, region, axis);
        // Only an outline that fails to close ends the fill; -1 is normal here, as an island adds
        // a hole and no outer outline.
        if (ShootRay(axis, outlines) == -2)
            return nullptr;
    }
    return CreatePaintContour(outlines);
}

// Follows an outline from each hit that is still unmarked and inside the region so far, and
// appends it to outlines. Returns the index of the last one that is not a hole, -1 if there was
// none, or -2 as soon as one does not close; outlines added before that stay in the vector.
int GR_Paint::ShootRay(GR_BezierPath2d const& path, std::vector<PaintOutline>& outlines)
{
    StepSet hits;
    FindIntersections(path, hits, true);
    int result = -1;
    for (Step const& hit : hits) {
        GR_VectorStroke* stroke = hit.access.GetStroke();
        if (stroke->HasPaintMark(GR_VectorStroke::VisitedMark))
            continue;
        // Hits outside what the outlines enclose so far are marked, so that later rays pass them
        // over.
        if (!IsInsidePaintRegion(stroke, outlines)) {
            SetVisitedComponent(stroke);
            continue;
        }
        PaintOutline outline;
        outline.m_start = hit;
        // Rounded up to the next 1/1024 so that the walked part includes the hit itself: a ratio
        // of 0.3 gives 308 / 1024, about 0.3008.
        double const t = std::ceil(1024.0 * hit.record.thisSide.ratio) / 1024.0;
        if (hit.record.gap > 0.0) {
            // For a hit across a gap the lead-in is the path up to the near point plus a straight
            // bridge to the far one. The cut at the rounded t may lie slightly past the near
            // point, so the end is then set to it exactly.
            outline.m_leadIn = path;
            outline.m_leadIn.TruncateFrom(t);
            outline.m_leadIn.SetToPoint(hit.record.thisSide.point);
            outline.m_leadIn.Append(hit.record.otherSide.point, true);
            unsigned int const n = outline.m_leadIn.GetNumPointsOnCurve();
            // The whole lead-in counts as walked: n points on the curve span the parameters 0 to n
            // - 1.
            m_walkedRanges[&outline.m_leadIn].emplace_back(0.0, n > 0 ? n - 1.0 : 0.0);
        } else {
            outline.m_leadIn = path;
            m_walkedRanges[&outline.m_leadIn].emplace_back(0.0, t);
        }
        bool const closed = FollowContour(outline, true);
        // The entry is keyed by the address of a member of the local outline, so it must go before
        // the outline is moved into the vector.
        m_walkedRanges.erase(&outline.m_leadIn);
        if (!closed)
            return -2;
        // Later hits of this same loop on these strokes are then skipped instead of tracing the
        // outline again.
        for (GR_VectorStroke* s : outline.m_strokes)
            SetVisitedComponent(s);
        // Taken before the push, so the size is the index the outline is about to get.
        if (!outline.m_isHole)
            result = static_cast<int>(outlines.size());
        outlines.push_back(std::move(outline));
    }
    return result;
}

// Collects at most one hit for each shared geometry near the path, ordered by
// StrokeIntersectionLess. With gaps, a geometry that is only passed closely counts too, through a
// second search along the bridge to it; that search runs without gaps, so the recursion stops
// after one level.
void GR_Paint::FindIntersections(GR_BezierPath2d const& path, StepSet& hits, bool withGaps) const
{
    double radius = 0.0;
    // Wide enough for any gap allowed below, as no stroke is thicker than the maximum: with an
    // epsilon of 2, a maximum of 3 and a stroke of 1, the radius is 8 and the gap 6.
    if (withGaps)
        radius = m_epsilon + (m_useLineThickness ? 2.0 * m_maxLineThickness : 0.0);
    std::vector<GR_VectorStroke*> candidates;
    QueryNearStrokes(path, radius, candidates);
    static GR_Bezier2d::GapTest const acceptAll;
    // The index's cells reach well past the path: geometry whose box stays
    // farther from the path's box than any gap searched cannot be met, and
    // is passed over before the costlier checks. Strokes sharing a geometry
    // share its box.
    GR_Box2d reach = path.GetBox();
    reach.Enlarge(radius + kBoxSlack);
    std::unordered_set<GR_VectorStroke const*> grouped; // strokes of a geometry already met
    for (GR_VectorStroke* first : candidates) {
        if (!reach.IsIntersecting(first->GetBox()))
            continue;
        if (!grouped.insert(first).second)
            continue;
        // Strokes sharing a geometry would give the same hit again, so the first one met stands
        // for them all.
        for (auto it = first->GetSharingStrokesBegin(); it != first->GetSharingStrokesEnd(); ++it)
            grouped.insert(*it);
        double thick = 0.0;
        GR_VectorStroke* rep = GetRepresentative(first, &thick);
        // There is no representative when every sharing stroke lies under the paint layer.
        if (!rep || rep->HasPaintMark(GR_VectorStroke::VisitedMark))
            continue;
        double gap = 0.0;
        // Strokes with the gap mark can be met only by a real crossing, as their gap stays 0.
        if (withGaps && !rep->HasPaintMark(GR_VectorStroke::GapMark))
            gap = m_epsilon + (m_useLineThickness ? thick + m_maxLineThickness : 0.0);

        // The search runs up to the end of the path.
        Intersection r;
        unsigned int const n = path.GetNumPointsOnCurve();
        r.thisSide.ratio = n > 0 ? n : 1.0;
        Intersection const from;
        bool const found = gap > 0.0 ? path.GetMinGap(rep->GetPath(), from, gap, acceptAll, r)
                                     : path.GetMinIntersection(rep->GetPath(), from, r);
        if (!found)
            continue;
        if (r.gap <= 0.0) {
            auto const extremity = r.IsLessFrom() ? GR_StrokeAccess::Head : GR_StrokeAccess::Tail;
            hits.insert(Step{r, GR_StrokeAccess(rep, extremity)});
            continue;
        }
        // A near miss: the first stroke met on the way to it gives the hit.
        GR_BezierPath2d bridge;
        bridge.Append(r.thisSide.point, true);
        bridge.Append(r.otherSide.point, true);
        StepSet sub;
        FindIntersections(bridge, sub, false);
        // The bridge met nothing that counts, so the near miss is dropped.
        if (sub.empty())
            continue;
        Step step = *sub.begin();
        // The stroke and far side come from the bridge search, but the position must be the one on
        // the original path: ShootRay cuts its lead-in at this ratio.
        step.record.thisSide = r.thisSide;
        step.record.gap = r.gap;
        step.record.gapVector = r.gapVector;
        hits.insert(step);
    }
}

// The head stands for the whole stroke: it must lie inside each outer outline and outside each
// hole. With no outlines yet the answer is true, which lets the first hit of the first ray
// through.
bool GR_Paint::IsInsidePaintRegion(GR_VectorStroke const* stroke,
                                   std::vector<PaintOutline> const& outlines) const
{
    GR_Point2d const head = stroke->Head();
    for (PaintOutline const& outline : outlines) {
        bool const inside = outline.m_outline.IsContaining(head, GR_Constants::NonZero);
        if (inside != !outline.m_isHole)
            return false;
    }
    return true;
}

// Marks the stroke, the strokes reached by right turns from its two ends, and those sharing a
// geometry with any of them. A stroke already marked returns at once, its neighbours unvisited.
void GR_Paint::SetVisitedComponent(GR_VectorStroke* stroke) const
{
    if (!stroke || stroke->HasPaintMark(GR_VectorStroke::VisitedMark))
        return;
    std::set<GR_VectorStroke*> ring{stroke};
    for (auto const extremity : {GR_StrokeAccess::Head, GR_StrokeAccess::Tail}) {
        GR_StrokeAccess const start(stroke, extremity);
        // Ends when the turns come back to the start or run out at an empty access.
        for (GR_StrokeAccess end = start.GetRightTurn(); !end.IsEmpty() && end != start;
             end = end.GetRightTurn()) {
            if (!end.GetStroke()->HasPaintMark(GR_VectorStroke::VisitedMark))
                ring.insert(end.GetStroke());
        }
    }
    // Sharing strokes are marked as well because FindIntersections tests the mark on the
    // representative alone, which may be another stroke than the one met here.
    for (GR_VectorStroke* s : ring)
        for (auto it = s->GetSharingStrokesBegin(); it != s->GetSharingStrokesEnd(); ++it)
            (*it)->SetPaintMark(GR_VectorStroke::VisitedMark);
    for (GR_VectorStroke* s : ring)
        s->SetPaintMark(GR_VectorStroke::VisitedMark);
}

// Builds an L-shaped path that reaches the stroke at its head. The corner is chosen on p's side of
// the head's tangent line, so the first leg does not cross that line and the second crosses it at
// the head, then runs on to the box edge. With p at (2, 1) and a vertical tangent at head (10, 4),
// the path goes to (2, 4) and then right through (10, 4).
void GR_Paint::GetManhatanBezierPath(GR_Point2d p, GR_VectorStroke const* stroke, GR_Box2d const& box,
                                     GR_BezierPath2d& out) const
{
    out.Clear();
    out.Append(p, true);
    GR_Point2d const head = stroke->Head();
    GR_Segment2d line(head, head + stroke->GetTangent(GR_StrokeAccess::Head));
    // A point on the tangent line has no side, so it first steps off along the normal; the step
    // becomes part of the path.
    if (line.GetSide(p) == 0) {
        p += line.GetNormal();
        out.Append(p, true);
    }
    // Turning the line round puts p on side -1, leaving a single case to test.
    if (line.GetSide(p) == 1)
        std::swap(line.start, line.end);
    double const x0 = line.start.x, y0 = line.start.y;
    GR_Point2d corner, end;
    if (line.GetSide(GR_Point2d(p.x, y0)) == -1) {
        corner = GR_Point2d(p.x, y0);
        end = GR_Point2d(x0 > p.x ? box.GetMax().x : box.GetMin().x, y0);
    } else {
        // If the other corner is not on p's side, this one must be: the two offsets from the head
        // add up to p's own.
        corner = GR_Point2d(x0, p.y);
        end = GR_Point2d(x0, y0 > p.y ? box.GetMax().y : box.GetMin().y);
    }
    out.Append(corner, true);
    out.Append(end, true);
}

GR_Contour* GR_Paint::CreatePaintContour(std::vector<PaintOutline> const& outlines)
{
    if (outlines.empty())
        return nullptr;
    // The copies share their paths with their sources, so cutting them cuts
    // the sources too, and the final move reshapes the paint layer: neither
    // can be taken back. The fill is rehearsed on a scratch drawing first so
    // that a fill ending without a contour leaves the drawing as it was.
    if (!RehearsePaintContour(outlines))
        return nullptr;
    return BuildPaintContour(m_access, m_layer, outlines);
}

// Runs the same BuildPaintContour as the real fill, but on a drawing local to this call, and
// reports only whether a contour came out. The contour lies in the scratch drawing and must not be
// handed on.
bool GR_Paint::RehearsePaintContour(std::vector<PaintOutline> const& outlines)
{
    GR_VectorDrawingObj scratch;
    GR_Layer* target = nullptr;
    if (m_layer) {
        // An exact copy of the paint layer, made without a batch so that
        // nothing is settled again.
        target = new GR_Layer(&scratch, m_layer->GetLayerType());
        UT_NodePosition position;
        position.Append(0);
        position.Append(0);
        auto* node = new GR_LayerNode(target);
        if (!scratch.InsertNodeAt(position, *node)) {
            delete node;
            return false;
        }
        // Strokes clear of every outline stroke take no part in the fill.
        GR_Box2d reach;
        for (PaintOutline const& outline : outlines)
            for (GR_VectorStroke const* stroke : outline.m_strokes)
                reach.Add(stroke->GetBox());
        reach.Enlarge(kRegionMargin);
        std::vector<GR_VectorStroke*> near;
        m_layer->GetStrokesMeeting(reach, near);
        for (GR_VectorStroke* stroke : near) {
            auto* copy = new GR_VectorStroke(*stroke);
            copy->SetToLayer(target);
            copy->SetOriginLayer(target);
            // A refused copy has no owner, so it is deleted here.
            if (!target->Insert(copy))
                delete copy;
        }
    }
    GR_DrawingAccess access(m_access.GetGrOps());
    access.SetCurrentDrawing(&scratch);
    access.LoadMatrix(); // the batches cut only what the index knows
    bool const done = BuildPaintContour(access, target, outlines) != nullptr;
    access.SetCurrentDrawing(nullptr);
    return done;
}

// Works in two batches. The first copies the outline strokes onto a new layer, where the contour
// around the point is then looked up; the second colours that contour and removes the strokes that
// do not bound it. With a target the layer is finally moved into it. Null means that no contour
// encloses the point or the layer was erased on the way.
GR_Contour* GR_Paint::BuildPaintContour(GR_DrawingAccess& access, GR_Layer* target,
                                        std::vector<PaintOutline> const& outlines)
{
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_Layer* created = target ? access.CreateLayerAbove(GR_Layer::PaintFill, nullptr)
                               : access.CreateLayerUnder(GR_Layer::PaintFill, nullptr);
    if (!created) {
        // The batch is open by now, so it has to be closed on this way out too.
        access.EndOperations(true);
        return nullptr;
    }
    // Watching starts before the batch closes, since closing may already erase the layer.
    LayerWatch watch(access, created);
    UT_SharedPtr<GR_Color> const none;
    for (PaintOutline const& outline : outlines) {
        for (GR_VectorStroke* stroke : outline.m_strokes) {
            GR_VectorStroke* copy = access.Copy(stroke, created);
            if (!copy)
                continue;
            // Colours brought along from the source strokes are cleared, so only the colour set in
            // the second batch remains.
            access.SetColor(copy, none, GR_VectorStroke::Side0);
            access.SetColor(copy, none, GR_VectorStroke::Side1);
            GR_LineStyle::LineType const type = stroke->GetLineStyle().GetLineType();
            // Compares the layer of the source, not of the copy, so the rehearsal and the real
            // fill decide alike. Strokes of other layers act as invisible borders; without a paint
            // layer that is all of them.
            bool const keepsStyle =
                stroke->GetLayer() == m_layer && type != GR_LineStyle::NoLine && type != GR_LineStyle::Cutter;
            if (!keepsStyle)
                access.SetLineStyle(copy, ZeroWidthLine());
        }
    }
    access.EndOperations(true);

    GR_Layer* layer = watch.Get();
    GR_Contour* contour = layer ? layer->FindContainingContour(m_point) : nullptr;
    if (!contour) {
        // Nothing encloses the point after all: take the copies away again.
        if (layer && &access == &m_access)
            EraseLayers({layer});
        return nullptr;
    }

    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    GR_StrokeSet bounding;
    // Children are included, otherwise the strokes around holes would be erased below.
    contour->GetContourAndChildrenStrokes(bounding);
    UT_SharedPtr<GR_Color> placeholder(new GR_Color(CM_ColorId_t(-1)));
    access.SetContourAndChildrenColor(contour, placeholder);
    for (GR_VectorStroke* stroke : layer->GetStrokes()) {
        // Borders that were given zero width become lineless, while strokes that kept their style
        // stay as they are.
        if (!bounding.count(stroke))
            access.Erase(stroke);
        else if (stroke->GetLineStyle().GetLineType() == GR_LineStyle::ZeroWidthLine)
            access.SetLineStyle(stroke, GR_LineStyle(GR_LineStyle::NoLine, CM_ColorId_t(0), 1.0f));
    }
    access.EndOperations(true);

    // The second batch may have erased the layer, and the contour found before it is not used
    // again; it is looked up anew.
    layer = watch.Get();
    if (!layer)
        return nullptr;
    if (target) {
        access.Move(layer, target);
        // After the move the contour has to be sought in the target, not in the layer it came
        // from.
        return target->FindContainingContour(m_point);
    }
    return layer->FindContainingContour(m_point);
}

void GR_Paint::DeleteAllGapLayers()
{
    EraseLayers(m_gapLayers);
    m_gapLayers.clear();
}

// Empties the layers by erasing their strokes in one batch; an empty set opens no batch.
void GR_Paint::EraseLayers(std::set<GR_Layer*> const& layers)
{
    if (layers.empty())
        return;
    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    for (GR_Layer* layer : layers)
        if (IsLayerInDrawing(layer))
            for (GR_VectorStroke* stroke : layer->GetStrokes())
                m_access.Erase(stroke);
    m_access.EndOperations(true);
}

// Compares addresses without reading through layer, so a pointer to a layer already gone simply
// gives false.
bool GR_Paint::IsLayerInDrawing(GR_Layer const* layer) const
{
    GR_VectorDrawingObj const* drawing = m_access.GetCurrentDrawing();
    if (!drawing)
        return false;
    for (GR_LayerNode* node = drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (node->GetLayer() == layer)
            return true;
    return false;
}

// Only thick lines count; a drawing without any, or no drawing, gives 0.
double GR_Paint::GetMaxLineThickness() const
{
    double result = 0.0;
    ForEachStroke(m_access.GetCurrentDrawing(), [&result](GR_VectorStroke* stroke) {
        if (stroke->GetLineStyle().GetLineType() == GR_LineStyle::ThickLine)
            result = std::max(result, static_cast<double>(stroke->GetLineStyle().GetThickness()));
    });
    return result;
}

void GR_Paint::UnmarkAllStrokes() const
{
    // Walking the strokes to clear their marks cost a fill the whole drawing.
    GR_VectorStroke::StartPaintRun();
}

// False without a paint layer, so then strokes of every layer take part in the fill.
bool GR_Paint::IsUnderPaintLayer(GR_Layer const* layer) const
{
    if (!m_layer || !layer || layer == m_layer || !m_layer->GetLayerNode() || !layer->GetLayerNode())
        return false;
    return UT_NodePosition(layer->GetLayerNode()) < UT_NodePosition(m_layer->GetLayerNode());
}

// Picks the stroke with the lowest serial among those sharing the geometry, leaving out layers
// under the paint layer. The thickness is the largest of all eligible strokes, not that of the one
// returned: serial 3 with a thin line and serial 5 with thickness 4 give stroke 3 and 4.
GR_VectorStroke* GR_Paint::GetRepresentative(GR_VectorStroke const* stroke, double* thickness) const
{
    GR_VectorStroke* rep = nullptr;
    double thick = 0.0;
    for (auto it = stroke->GetSharingStrokesBegin(); it != stroke->GetSharingStrokesEnd(); ++it) {
        GR_VectorStroke* s = *it;
        if (IsUnderPaintLayer(s->GetLayer()))
            continue;
        if (!rep || GR_VectorStroke::SerialLess()(s, rep))
            rep = s;
        if (s->GetLineStyle().GetLineType() == GR_LineStyle::ThickLine)
            thick = std::max(thick, static_cast<double>(s->GetLineStyle().GetThickness()));
    }
    if (thickness)
        *thickness = thick;
    return rep;
}

void GR_Paint::QueryNearStrokes(GR_BezierPath2d const& path, double distance,
                                std::vector<GR_VectorStroke*>& out) const
{
    // Cleared first, so without an index the caller gets an empty list and not stale strokes.
    out.clear();
    GR_GeometricHashTable* index = m_access.GetGeometricIndex();
    if (!index)
        return;
    index->NearStrokes(path, distance, out);
}
