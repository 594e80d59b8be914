// Walking around a region always turning right, closing small gaps on the way.

#include "GR_Paint.h"

#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorStroke.h"

#include <cmath>

namespace {

using Intersection = GR_Segment2d::Intersection;
using Extremity = GR_StrokeAccess::StrokeExtremity;

// Heading for the tail is called forward below: the path parameter grows along the walk. Heading
// for the head makes it fall.
bool HeadsForTail(GR_StrokeAccess const& access)
{
    return access.GetExtremity() == GR_StrokeAccess::Tail;
}

// Parameters run from 0 to the number of on-curve points less one, so four points give 3. An empty
// path gives 0 instead of -1.
double LastPathParameter(GR_BezierPath2d const& path)
{
    unsigned int const n = path.GetNumPointsOnCurve();
    return n > 0 ? n - 1.0 : 0.0;
}

// CreateGapLayer sets this mark. A stroke put in by InsertGapStroke alone lacks it and is walked
// like an ordinary one.
bool IsGapStroke(GR_VectorStroke const* stroke)
{
    return stroke->HasPaintMark(GR_VectorStroke::GapMark);
}

Intersection Swapped(Intersection record)
{
    record.Swap();
    return record;
}

// Equality by order, not by fields: the records match when neither comes before the other in the
// walking direction.
bool AreEquivalent(Intersection const& a, Intersection const& b, bool forward)
{
    return forward ? !a.IsLess(b) && !b.IsLess(a) : !a.IsGreater(b) && !b.IsGreater(a);
}

} // namespace

// Builds the step taken when nothing is met before the end of the current stroke. FollowContour
// uses it as the farthest candidate, which nearer crossings and gaps then replace.
GR_Paint::Step GR_Paint::GetJointStep(Step const& cur) const
{
    GR_VectorStroke* s = cur.access.GetStroke();
    GR_StrokeAccess const turn = cur.access.GetRightTurn();
    GR_VectorStroke* t = turn.GetStroke();
    Step next;
    if (!t)
        return next; // a broken ring: the walk stops there
    next.access = turn.GetOtherEnd();
    GR_Point2d const joint = cur.access.GetJointPosition();
    next.record.thisSide.point = joint;
    next.record.otherSide.point = joint;
    // A walk reaching the tail arrives at the last parameter, and the known tangent there points
    // back along the stroke. At the head it is the other way round.
    if (HeadsForTail(cur.access)) {
        next.record.thisSide.ratio = LastPathParameter(s->GetPath());
        next.record.thisSide.backward = s->GetTangent(GR_StrokeAccess::Tail);
    } else {
        next.record.thisSide.forward = s->GetTangent(GR_StrokeAccess::Head);
    }
    // The next stroke is entered at the end opposite to the one it heads for, so heading for the
    // tail means starting at the head.
    if (HeadsForTail(next.access)) {
        next.record.otherSide.forward = t->GetTangent(GR_StrokeAccess::Head);
    } else {
        next.record.otherSide.ratio = LastPathParameter(t->GetPath());
        next.record.otherSide.backward = t->GetTangent(GR_StrokeAccess::Tail);
    }
    // Strokes on the same geometry in a higher layer stand for the group.
    if (GR_VectorStroke* rep = GetRepresentative(t))
        next.access = GR_StrokeAccess(rep, next.access.GetExtremity());
    return next;
}

void GR_Paint::AddWalkedRange(GR_BezierPath2d const* path, double from, double to, bool forward)
{
    // Rounded outwards so that the interval covers every point of the walk.
    if (forward)
        m_walkedRanges[path].emplace_back(std::floor(1024.0 * from) / 1024.0,
                                          std::ceil(1024.0 * to) / 1024.0);
    else
        m_walkedRanges[path].emplace_back(std::ceil(1024.0 * from) / 1024.0,
                                          std::floor(1024.0 * to) / 1024.0);
}

// Each round picks the nearest event on the current stroke: its joint, a crossing or a gap. The
// walk is closed when a stroke is left at the same record in the same direction for the second
// time, which need not be where it started, so the run-up is trimmed off afterwards. It returns
// false on a broken ring, too many gap strokes or too many iterations.
bool GR_Paint::FollowContour(PaintOutline& outline, bool withGaps)
{
    // Meeting points already left, per stroke and walking direction.
    std::map<GR_VectorStroke*, std::set<Intersection, GR_Segment2d::IntersectionLess>> leftForward;
    std::map<GR_VectorStroke*, std::set<Intersection, GR_Segment2d::IntersectionGreater>> leftBackward;
    Step cur = outline.m_start;
    // In the loop the record's this side lies on the stroke being walked, while stored steps have
    // it on the stroke before. Hence the swap here and after every step.
    cur.record.Swap();
    bool gapsOn = withGaps;
    bool onGap = false;
    int gapCount = 0;
    GR_VectorStroke* const startStroke = outline.m_start.access.GetStroke();
    // Kept across steps, so that a long walk allocates only while it grows.
    std::vector<GR_VectorStroke*> near;

    for (int iterations = 0; iterations < MaxWalkIterations; ++iterations) {
        GR_VectorStroke* s = cur.access.GetStroke();
        double thickS = 0.0;
        GetRepresentative(s, &thickS);
        double reach = 0.0;
        // The other stroke is not known yet, so the search distance takes m_maxLineThickness for
        // it. Gap strokes get no reach, as gaps are not closed from them.
        if (gapsOn && !IsGapStroke(s))
            reach = m_epsilon + (m_useLineThickness ? thickS + m_maxLineThickness : 0.0);
        QueryNearStrokes(s->GetPath(), reach, near);

        // Cells of the index are coarse: strokes out of reach by their box
        // cannot meet S and are passed over before any work.
        GR_Box2d reachBox = s->GetPath().GetBox();
        reachBox.Enlarge(reach + GR_GridStep);
        // Strokes sharing one geometry are handled once, through their representative.
        std::set<GR_VectorStroke*> grouped;
        Step next = GetJointStep(cur);
        if (next.access.IsEmpty())
            return false;
        for (GR_VectorStroke* first : near) {
            if (grouped.count(first) || !reachBox.IsIntersecting(first->GetPath().GetBox()))
                continue;
            bool sameLayer = false;
            for (auto it = first->GetSharingStrokesBegin(); it != first->GetSharingStrokesEnd(); ++it) {
                sameLayer = sameLayer || (*it)->GetLayer() == s->GetLayer();
                grouped.insert(*it);
            }
            double thickG = 0.0;
            GR_VectorStroke* rep = GetRepresentative(first, &thickG);
            if (!rep || rep->HasPaintMark(GR_VectorStroke::VisitedMark))
                continue;
            double gap = 0.0;
            if (gapsOn && !IsGapStroke(s) && !IsGapStroke(rep))
                gap = m_epsilon + (m_useLineThickness ? thickS + thickG : 0.0);
            // Strokes of one layer meet only at joints.
            if (sameLayer && gap == 0.0)
                continue;
            GetMinIntersection(outline, cur, rep, gap, next);
        }

        if (next.record.gap > 0.0) {
            // The next iteration finds the new gap stroke as a crossing.
            CreateGapLayer(next.record);
            // The current step stays as it is. Gap search is off for one round, so that the same
            // stroke is searched again for plain crossings, and comes back on after the next step.
            gapsOn = false;
            continue;
        }

        GR_VectorStroke* t = next.access.GetStroke();
        if (!withGaps) {
            // The stroke the walk started on is not counted, since a pocket walk starts on a gap
            // stroke. The first other one sets onGap without counting, so a limit of 1 lets two
            // such steps pass and fails on the third.
            bool const onOtherGap = IsGapStroke(t) && t != startStroke;
            if (onGap && onOtherGap && ++gapCount > m_gapStrokeLimit)
                return false;
            if (onOtherGap)
                onGap = true;
        }
        outline.m_steps.push_back(next);
        bool const forward = HeadsForTail(cur.access);
        // The set refuses a record it already holds, and that refusal is the closing test. Forward
        // and backward walks have separate sets because both sides of a stroke may border the
        // region.
        bool const repeated = forward ? !leftForward[s].insert(next.record).second
                                      : !leftBackward[s].insert(next.record).second;
        if (repeated) {
            TrimStrokeIntersections(outline);
            ComputeBezierOutline(outline);
            if (withGaps)
                FilterGaps(outline);
            return true;
        }
        AddWalkedRange(&s->GetPath(), cur.record.thisSide.ratio, next.record.thisSide.ratio, forward);
        cur = next;
        cur.record.Swap();
        gapsOn = withGaps;
    }
    return false;
}

// The result passed in is the bound to beat and is overwritten only when something is found, so
// calling this for one stroke after another leaves the nearest meeting.
bool GR_Paint::GetMinIntersection(PaintOutline& outline, Step const& from, GR_VectorStroke* other, double gap,
                                  Step& result) const
{
    GR_BezierPath2d const& p = from.access.GetStroke()->GetPath();
    GR_BezierPath2d const& q = other->GetPath();
    bool const forward = HeadsForTail(from.access);
    Intersection found = result.record;
    bool ok = false;
    if (gap > 0.0) {
        PaintGapTest const test(*this, m_walkedRanges, &outline.m_leadIn, &p, &q);
        // Walking backward, the next event is the one with the greatest parameter, hence the Max
        // variants.
        ok = forward ? p.GetMinGap(q, from.record, gap, test, found)
                     : p.GetMaxGap(q, from.record, gap, test, found);
    } else {
        ok = forward ? p.GetMinIntersection(q, from.record, found)
                     : p.GetMaxIntersection(q, from.record, found);
    }
    if (!ok)
        return false;
    bool const towardsHead = forward ? found.IsLessFrom() : found.IsGreaterFrom();
    result.record = found;
    result.access = GR_StrokeAccess(other, towardsHead ? GR_StrokeAccess::Head : GR_StrokeAccess::Tail);
    return true;
}

// Drops the steps before the loop, up to and including the first occurrence of the closing record.
// If step 4 repeats step 1, steps 0 and 1 go and steps 2, 3 and 4 remain as one full round.
void GR_Paint::TrimStrokeIntersections(PaintOutline& outline) const
{
    std::size_t const n = outline.m_steps.size();
    if (n < 2)
        return;
    // The last step is the repeat, so the stroke it leaves is the one the step before it led to.
    GR_StrokeAccess const closingAccess = outline.m_steps[n - 2].access;
    Intersection const closingRecord = outline.m_steps[n - 1].record;
    bool const forward = HeadsForTail(closingAccess);
    Step prev = outline.m_start;
    for (std::size_t i = 0; i < n && !outline.m_steps.empty(); ++i) {
        Step const removed = outline.m_steps.front();
        outline.m_steps.pop_front();
        if (prev.access == closingAccess && AreEquivalent(removed.record, closingRecord, forward))
            return;
        prev = removed;
    }
}

void GR_Paint::ComputeBezierOutline(PaintOutline& outline) const
{
    outline.m_outline.Clear();
    outline.m_strokes.clear();
    outline.m_pieceLengths.clear();
    std::size_t const n = outline.m_steps.size();
    for (std::size_t i = 0; i < n; ++i) {
        Step const& stored = outline.m_steps[i];
        Intersection const s = Swapped(stored.record);
        // A piece runs from its own step's record to the next one's, and the last piece ends at
        // the first record.
        Intersection const& t = outline.m_steps[(i + 1) % n].record;
        GR_VectorStroke* stroke = stored.access.GetStroke();
        GR_BezierPath2d piece = stroke->GetPath();
        if (HeadsForTail(stored.access)) {
            // Truncate gets its parameters in rising order in both branches, so a piece walked
            // towards the head is cut the same way and appended reversed.
            piece.Truncate(s.thisSide.ratio, t.thisSide.ratio);
            piece.SetFromPoint(s.thisSide.point);
            // The end is taken from the next stroke's side of the record, which is also where the
            // next piece starts, so the pieces join exactly.
            piece.SetToPoint(t.otherSide.point);
            piece.Round(GR_GridStep);
            outline.m_outline.Append(piece);
        } else {
            piece.Truncate(t.thisSide.ratio, s.thisSide.ratio);
            piece.SetFromPoint(t.otherSide.point);
            piece.SetToPoint(s.thisSide.point);
            piece.Round(GR_GridStep);
            outline.m_outline.AppendReverse(piece);
        }
        // Kept parallel to m_steps: IsOutlineUseful pairs the two by index.
        outline.m_pieceLengths.push_back(piece.GetPolygonLength());
        outline.m_strokes.insert(stroke);
    }
    // An outline that does not wind around the paint point bounds an island.
    outline.m_isHole = !outline.m_outline.IsContaining(m_point, GR_Constants::NonZero);
}

void GR_Paint::CreateGapLayer(Intersection const& gap)
{
    // The near end goes onto the grid away from the far end, so that the gap
    // stroke still meets the walked stroke once it is on the grid.
    GR_Point2d nearPoint = gap.thisSide.point;
    nearPoint.Round(gap.thisSide.point - gap.otherSide.point, GR_GridStep);
    if (GR_Layer* layer = InsertGapStroke(nearPoint, gap.otherSide.point))
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            stroke->SetPaintMark(GR_VectorStroke::GapMark);
}

GR_Layer* GR_Paint::InsertGapStroke(GR_Point2d const& a, GR_Point2d const& b)
{
    auto* data = new GR_StrokeData;
    data->m_path.Append(a, true);
    data->m_path.Append(b, true);
    data->m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(0), 1.0f);
    std::vector<GR_StrokeData*> list{data};
    GR_Layer* layer = m_access.CreateLayerAbove(list, GR_Layer::GapClosing, nullptr);
    // Whatever CreateLayerAbove leaves in the list still belongs to this method and is deleted
    // here.
    for (GR_StrokeData* left : list)
        delete left;
    if (layer)
        m_gapLayers.insert(layer);
    return layer;
}
