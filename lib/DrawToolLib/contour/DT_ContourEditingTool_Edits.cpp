// The contour editor's edits: moved anchors and handles, reshaped segments,
// translated components, inserted, deleted and smoothed anchors. Each one
// erases the strokes it changes and inserts rebuilt copies in one batch, as
// one undo step "Contour Editing", with the selection stored by position
// before and restored after.

#include "DT_ContourEditingTool.h"

#include "DT_ContourWalk.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "DT_VectorToolContext.h"
#include "GR_BezierPath2dFitter.h"
#include "GR_BezierPath2dOperator.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_VectorDrawingObj.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <map>

namespace {

UT_String ContourEditLabel()
{
    return UT_LoadString(UT_String("IDS_DT_CONTOUR_EDITING"), "DT_Strings");
}

// Whether the layer holds a stroke lying on the path run the other way.
bool LayerHoldsReverse(GR_VectorDrawingObj const& drawing, GR_Layer const* layer, GR_BezierPath2d const& path)
{
    // The hit is compared with the reversed path once more, so a lookup that lands on some other
    // path does not count. One shared path can carry strokes of several layers, hence the layer
    // test on each of them.
    GR_BezierPath2d reverse;
    path.GetReverse(reverse);
    auto const& paths = drawing.GetSharedPaths();
    auto found = paths.find(GR_VectorDrawingObj::PathProbe(reverse));
    if (found == paths.end() || !(found->path == reverse))
        return false;
    for (GR_VectorStroke const* stroke : found->strokes)
        if (stroke->GetLayer() == layer)
            return true;
    return false;
}

// The end of the two that comes first: by stroke creation, then head first.
bool EndBefore(GR_BezierAccess const& a, GR_BezierAccess const& b)
{
    // Serials order strokes by creation, so the answer does not depend on memory addresses or on
    // which end is passed first. Ends of one stroke fall back to the segment index, then to
    // extremity 0 before 1.
    const std::uint64_t sa = a.GetStrokePointer()->GetSerial();
    const std::uint64_t sb = b.GetStrokePointer()->GetSerial();
    if (sa != sb)
        return sa < sb;
    if (a.GetBezierIndex() != b.GetBezierIndex())
        return a.GetBezierIndex() < b.GetBezierIndex();
    return a.GetStrokeExtremity() < b.GetStrokeExtremity();
}

} // namespace

// ---- committing

void DT_ContourEditingTool::Commit(StrokesToErase const& erase, NewStrokes& inserts)
{
    // The selection is written down first because the update erases strokes that the anchors' ends
    // point to. Positions outlive that, pointers do not.
    SelectionItems items;
    StoreSelection(items);
    UpdateEachLayer(erase, inserts);
    RestoreSelection(items);
}

// Consumes the inserts: each one is moved into the batch or dropped, and the vector is empty on
// return. Selection is the caller's business: Commit stores and restores it around this call,
// SmoothSelection supplies its own positions.
void DT_ContourEditingTool::UpdateEachLayer(StrokesToErase const& erase, NewStrokes& inserts)
{
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    // This return comes before BeginUndo, so an edit with nothing to do leaves no empty undo step.
    if (!drawing || (erase.empty() && inserts.empty())) {
        inserts.clear();
        return;
    }
    // One layer's share of the batch: the strokes to erase and the new ones that passed the
    // duplicate tests.
    struct LayerWork
    {
        std::vector<GR_VectorStroke*> erase;
        std::vector<std::unique_ptr<GR_StrokeData>> keep;
    };
    std::map<GR_Layer*, LayerWork> work;
    for (auto const& [layer, stroke] : erase)
        work[layer].erase.push_back(stroke);
    // Only layers that shared an edited path keep it shared: they are the
    // ones that get an invisible stroke along a new path they lack.
    std::map<GR_Layer*, std::set<GR_Layer*>> sharedWith;
    // Runs before anything is erased, while the old strokes still know who shares their path. If
    // layer A loses a stroke whose path layer B also uses, sharedWith[A] contains B.
    for (auto const& [layer, stroke] : erase) {
        std::set<GR_VectorStroke*> sharing;
        stroke->GetSharingStrokes(sharing);
        for (GR_VectorStroke* other : sharing)
            if (other->GetLayer() && other->GetLayer() != layer)
                sharedWith[layer].insert(other->GetLayer());
    }
    for (auto& [layer, data] : inserts) {
        // Rounding precedes the tests below because they compare paths for equality; unrounded
        // coordinates could make one join look like two.
        data->m_path.Round(GR_GridStep);
        LayerWork& entry = work[layer];
        GR_BezierPath2d reverse;
        data->m_path.GetReverse(reverse);
        // A stroke on the same path run backwards counts as a duplicate too, whether the drawing
        // holds it or this batch has already accepted it.
        bool duplicate = LayerHoldsReverse(*drawing, layer, data->m_path);
        for (auto const& kept : entry.keep) {
            duplicate = duplicate || kept->m_path == reverse;
            // The same join made from both sides of an open stroke is one
            // stroke with the colour each side kept.
            if (!duplicate && kept->m_path == data->m_path) {
                // Fills gaps and overwrites nothing: a kept pair {none, red} meeting {blue, none}
                // becomes {blue, red}.
                for (int side = 0; side < 2; ++side)
                    if (!kept->m_colors[side])
                        kept->m_colors[side] = data->m_colors[side];
                duplicate = true;
            }
        }
        if (!duplicate)
            entry.keep.push_back(std::move(data));
    }
    inserts.clear();

    DT_ToolServices& manager = GetCurrentToolContext().GetManager();
    if (!manager.IsSelectionEmpty())
        manager.FlushSelection();
    GR_DrawingAccess& access = SafeCurrentDrawingAccess(GetCurrentToolContext());
    DT_UndoRedo& bracket = manager.GetUndoRedo(access);
    // From here to EndUndo every change belongs to one undo step, which is why the exception path
    // below has to close it as well.
    bracket.BeginUndo(ContourEditLabel());
    // Anchor ends hold stroke pointers, so the tool's own selection goes before the strokes do.
    FlushSelection(true, true, true, true);
    try {
        access.BeginOperations(GR_DrawingAccess::TopologicalMostVotes);
        // Within a layer the old strokes leave before the rebuilt ones arrive, so a copy does not
        // meet the stroke it replaces.
        for (auto& [layer, entry] : work) {
            for (GR_VectorStroke* stroke : entry.erase)
                access.Erase(stroke);
            for (auto& data : entry.keep) {
                // A null result means nothing was inserted; the invisible partners for that path
                // are skipped with it.
                GR_VectorStroke* inserted = access.Insert(*data, layer);
                if (!inserted)
                    continue;
                // Gathers the layers that already have a stroke on the new path, this one
                // included. They need no invisible stroke.
                std::set<GR_Layer*> holding;
                std::set<GR_VectorStroke*> sharing;
                inserted->GetSharingStrokes(sharing);
                sharing.insert(inserted);
                for (GR_VectorStroke* stroke : sharing)
                    holding.insert(stroke->GetLayer());
                auto linked = sharedWith.find(layer);
                if (linked == sharedWith.end())
                    continue;
                // Partners are limited to layers taking part in this batch. If A and B shared an
                // edited path and the new path lies on A alone, B gets an invisible stroke there;
                // a layer absent from work gets none.
                for (auto const& [other, unused] : work) {
                    if (holding.count(other) || !linked->second.count(other))
                        continue;
                    GR_StrokeData invisible;
                    invisible.m_path = data->m_path;
                    invisible.m_lineStyle = GR_LineStyle(GR_LineStyle::NoLine, CM_ColorId_t(0), 1.0f);
                    access.Insert(invisible, other);
                }
            }
            entry.keep.clear();
        }
        access.EndOperations(true);
    } catch (...) {
        // The exception may come from EndOperations itself, so the batch is closed only if it is
        // still open. The undo step ends before the rethrow, or later edits would land inside it.
        if (access.IsBatchOpen())
            access.EndOperations(true);
        bracket.EndUndo();
        throw;
    }
    bracket.EndUndo();
}

// Queues a change without touching the drawing. The copy takes all of the old stroke's data except
// the path. Call it once per stroke with every segment change already in the path, since a second
// call queues a second copy.
void DT_ContourEditingTool::ReplaceStroke(GR_VectorStroke* stroke, GR_BezierPath2d const& path,
                                          StrokesToErase& erase, NewStrokes& inserts)
{
    if (!stroke || !stroke->GetLayer())
        return;
    erase.insert({stroke->GetLayer(), stroke});
    auto data = std::make_unique<GR_StrokeData>();
    stroke->GetStrokeData(*data);
    data->m_path = path;
    inserts.emplace_back(stroke->GetLayer(), std::move(data));
}

// Gives the same new path to each stroke lying on the old one, in whatever layer, so the layers
// stay joined along it.
void DT_ContourEditingTool::ReplaceSharingStrokes(GR_VectorStroke* stroke, GR_BezierPath2d const& path,
                                                  StrokesToErase& erase, NewStrokes& inserts)
{
    std::set<GR_VectorStroke*> sharing;
    stroke->GetSharingStrokes(sharing);
    // Added explicitly, so the stroke itself is covered whether or not the query returns it.
    sharing.insert(stroke);
    // Reordering by serial makes the inserts follow creation order instead of pointer values.
    std::set<GR_VectorStroke*, GR_VectorStroke::SerialLess> const ordered(sharing.begin(), sharing.end());
    for (GR_VectorStroke* each : ordered)
        ReplaceStroke(each, path, erase, inserts);
}

// ---- moved anchors and handles, segments, components

void DT_ContourEditingTool::SynchronizeMovedControlPoints()
{
    // Works from the preview state that the moves left in the anchor table. The pull flag must
    // still have its value from the drag, because it decides whether straight segments become
    // curves.
    AnchorPointsCanvasObj::ChangedMap changed;
    BuildChangedBezier(m_anchors, EditTargets(), changed, m_handlePull);
    // Changes are gathered per stroke, as one stroke can have several changed segments. An anchor
    // between segments 2 and 3 alters both in the same copy, and the stroke is replaced once.
    std::map<GR_VectorStroke*, GR_BezierPath2d, GR_VectorStroke::SerialLess> paths;
    for (auto const& [end, rebuilt] : changed) {
        GR_VectorStroke* stroke = end.GetStrokePointer();
        auto entry = paths.find(stroke);
        if (entry == paths.end())
            entry = paths.emplace(stroke, stroke->GetPath()).first;
        // A segment with both ends among the targets is set twice, with the same curve, because
        // BuildChangedBezier reads the stored state at both ends.
        entry->second.SetBezier(static_cast<unsigned>(end.GetBezierIndex()), rebuilt.second);
    }
    StrokesToErase erase;
    NewStrokes inserts;
    for (auto& [stroke, path] : paths)
        ReplaceStroke(stroke, path, erase, inserts);
    Commit(erase, inserts);
}

void DT_ContourEditingTool::TranslateAllSelectedComponent(GR_Vector2d const& v)
{
    // A set is needed here: a stroke is usually met from both of its ends, and shifting it for
    // each meeting would move it by twice the distance.
    std::set<GR_VectorStroke*, GR_VectorStroke::SerialLess> strokes;
    for (auto& [position, anchor] : m_anchors) {
        anchor.SetStoredPoint(position + v);
        for (auto const& [end, state] : anchor.GetEnds())
            DT_ContourWalk::ForEachAroundJoint(end, [&strokes](GR_BezierAccess const& around) {
                strokes.insert(around.GetStrokePointer());
            });
    }
    StrokesToErase erase;
    NewStrokes inserts;
    for (GR_VectorStroke* stroke : strokes) {
        GR_BezierPath2d path = stroke->GetPath();
        // Handles shift together with the points on the curve, and each is rounded to the grid
        // separately.
        for (unsigned i = 0; i < path.GetNumPoints(); ++i) {
            GR_Point2d p = path.GetPoint(i) + v;
            path.SetPoint(i, p.Round(GR_GridStep));
        }
        ReplaceStroke(stroke, path, erase, inserts);
    }
    Commit(erase, inserts);
}

// ---- inserting

void DT_ContourEditingTool::AddAnAnchorPoint(GR_VectorStroke* stroke, double parameter)
{
    if (!stroke)
        return;
    // The strokes sharing a path share it: one split serves them all.
    GR_BezierPath2d left;
    GR_BezierPath2d right;
    // The whole part of the parameter is the segment and the fraction the place on it: 2.4 splits
    // segment 2 at 0.4. Appending the right half yields one path with an extra anchor instead of
    // two strokes.
    stroke->GetPath().SplitAndRound(parameter, left, right);
    left.Append(right);
    StrokesToErase erase;
    NewStrokes inserts;
    ReplaceSharingStrokes(stroke, left, erase, inserts);
    Commit(erase, inserts);
}

// ---- deleting

void DT_ContourEditingTool::DeleteSelection(UT_String const&)
{
    FollowDrawing();
    PointSet selected;
    BuildListOfSelectedAnchors(selected);
    if (selected.empty())
        return;
    NewStrokes inserts;
    // Shared by all contours, because a stroke borders a contour on either side and is cut only
    // after the removed segments from both are known. Until Commit, the walks see the drawing
    // unchanged.
    RemovedSegments removed;
    for (SelectedComponentCanvasObj const& entry : m_components) {
        GR_Component const* component = entry.GetComponent();
        if (!component)
            continue;
        for (GR_Contour const* contour : component->GetContours())
            EraseSelectedPointInContour(*contour, selected, inserts, removed);
        if (GR_Contour const* outline = component->GetOutlineContour())
            EraseSelectedPointInContour(*outline, selected, inserts, removed);
    }
    StrokesToErase erase;
    UpdateListOfStrokes(erase, inserts, removed);
    Commit(erase, inserts);
    RedrawCanvas();
}

// Replaces each run of selected anchors by one join. In a ring A, B, C, D with B and C selected,
// A's leaving end is remembered, the segments around B and C are recorded as removed, and on
// reaching D a join from A to D is made.
void DT_ContourEditingTool::EraseSelectedPointInContour(GR_Contour const& contour, PointSet const& selected,
                                                        NewStrokes& inserts, RemovedSegments& removed) const
{
    std::vector<GR_BezierAccess> ring;
    DT_ContourWalk::ForEachEnd(contour, [&ring](GR_BezierAccess const& end) { ring.push_back(end); });
    if (ring.empty())
        return;
    auto isSelected = [&selected](GR_BezierAccess const& end) {
        return selected.count(end.GetJointPosition()) != 0;
    };
    // Starting at a kept anchor ensures that every run of selected ones has a bridge before it. If
    // all are selected there is no bridge, no join is made and the whole contour goes.
    std::size_t start = 0;
    while (start < ring.size() && isSelected(ring[start]))
        ++start;
    if (start == ring.size())
        start = 0;
    const bool outline = contour.IsOutlineContour();
    std::size_t valence = 0;
    std::unique_ptr<GR_BezierAccess> bridge;
    bool previousSelected = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        GR_BezierAccess const& current = ring[(start + i) % ring.size()];
        const bool selectedHere = isSelected(current);
        if (!selectedHere && previousSelected && bridge) {
            if (auto joining = MakeNewStrokeForErasedOne(*bridge, current, outline, valence > 2))
                inserts.emplace_back(current.GetLayer(), std::move(joining));
            valence = 0;
        }
        // The contour reaches the joint by the current end and goes on by its right turn, so a
        // join starts at a leaving end and stops at an arriving one.
        const GR_BezierAccess leaving = current.GetRightTurn();
        if (!selectedHere) {
            bridge = std::make_unique<GR_BezierAccess>(leaving);
        } else {
            // Every segment meeting at the deleted anchor goes, including branches that are not on
            // this contour.
            std::size_t count = 0;
            DT_ContourWalk::ForEachAroundJoint(leaving, [&](GR_BezierAccess const& around) {
                removed.insert(around);
                ++count;
            });
            // The busiest anchor of the run decides: counts of 2 and 3 give 3, which is above 2
            // and marks a junction.
            valence = std::max(valence, count);
        }
        previousSelected = selectedHere;
    }
    // A run that reaches the end of the ring closes on the anchor the walk began with: in A, B, C
    // with C selected, the join runs from B to A.
    if (previousSelected && bridge) {
        if (auto joining = MakeNewStrokeForErasedOne(*bridge, ring[start], outline, valence > 2))
            inserts.emplace_back(bridge->GetLayer(), std::move(joining));
    }
}

// Line style and one colour come from a, while the direction comes from EndBefore. Swapping the
// ends therefore yields the same path, which UpdateEachLayer relies on to merge joins made from
// both sides.
std::unique_ptr<GR_StrokeData> DT_ContourEditingTool::MakeNewStroke(GR_BezierAccess const& a,
                                                                    GR_BezierAccess const& b)
{
    const bool aFirst = EndBefore(a, b);
    GR_BezierAccess const& first = aFirst ? a : b;
    GR_BezierAccess const& second = aFirst ? b : a;
    auto data = std::make_unique<GR_StrokeData>();
    a.GetStrokePointer()->GetStrokeData(*data);
    data->m_path.Clear();
    // Two straight segments are joined by a straight one. Otherwise a cubic takes over the handles
    // at both kept anchors, so the curve leaves them as before.
    if (first.GetDegree() == 1 && second.GetDegree() == 1) {
        data->m_path.Append(first.GetJointPosition(), true);
        data->m_path.Append(second.GetJointPosition(), true);
    } else {
        GR_Bezier2d joining(3, GR_Constants::Closed, GR_Constants::Closed);
        joining.SetPoint(0, first.GetJointPosition());
        joining.SetPoint(1, AnchorPointsCanvasObj::GetControlPoint(first));
        joining.SetPoint(2, AnchorPointsCanvasObj::GetControlPoint(second));
        joining.SetPoint(3, second.GetJointPosition());
        data->m_path.Append(joining);
    }
    // One colour survives, the one at index 1 when travelling outwards from a. From a tail that
    // means running against the stroke, so the sides swap. With {red, blue}, a being a tail and
    // first, the result is {none, red}.
    const bool aTail = a.GetStrokeExtremity() == 1;
    UT_SharedPtr<GR_Color> const none;
    if (aFirst) {
        if (aTail)
            data->m_colors[1] = data->m_colors[0];
        data->m_colors[0] = none;
    } else {
        if (!aTail)
            data->m_colors[0] = data->m_colors[1];
        data->m_colors[1] = none;
    }
    return data;
}

std::unique_ptr<GR_StrokeData> DT_ContourEditingTool::MakeNewStrokeForErasedOne(GR_BezierAccess const& a,
                                                                                GR_BezierAccess const& b,
                                                                                bool outline, bool junction)
{
    std::unique_ptr<GR_StrokeData> data = MakeNewStroke(a, b);
    if (!data->m_lineStyle.IsLine())
        return data;
    GR_BezierPath2d const& path = data->m_path;
    // A spike leaves a point and returns to it from the same direction.
    const bool spike =
        path.GetFromPoint() == path.GetToPoint() && path.GetFromTangent().IsAntiAligned(path.GetToTangent());
    // The stroke stays in place and just loses its visible line, so the contour remains closed.
    if (spike || (outline && junction)) {
        data->m_lineStyle.SetLineType(GR_LineStyle::NoLine);
    }
    return data;
}

void DT_ContourEditingTool::UpdateListOfStrokes(StrokesToErase& erase, NewStrokes& inserts,
                                                RemovedSegments const& removed)
{
    std::map<GR_VectorStroke*, std::vector<int>, GR_VectorStroke::SerialLess> byStroke;
    for (GR_BezierAccess const& segment : removed)
        byStroke[segment.GetStrokePointer()].push_back(segment.GetBezierIndex());
    for (auto& [stroke, indices] : byStroke) {
        if (!stroke->GetLayer())
            continue;
        erase.insert({stroke->GetLayer(), stroke});
        // A segment whose two anchors were both deleted was recorded from each end. The gaps
        // between removed segments are found in one pass, which needs the indices in ascending
        // order.
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        AddNewStrokeThatStayAfterRemoval(inserts, stroke, indices);
    }
}

// Inserts a copy for each stretch between removed segments. With 5 segments and indices 1 and 3
// removed, the pieces are 0 to 1, 2 to 3 and 4 to 5.
void DT_ContourEditingTool::AddNewStrokeThatStayAfterRemoval(NewStrokes& inserts, GR_VectorStroke* stroke,
                                                             std::vector<int> const& indices)
{
    const int segments = static_cast<int>(stroke->GetPath().GetNumSegments());
    auto keep = [&](int from, int to) {
        // Empty stretches arise when removed segments are adjacent or sit at either end of the
        // path.
        if (from >= to)
            return;
        auto data = std::make_unique<GR_StrokeData>();
        stroke->GetStrokeData(*data);
        data->m_path.Truncate(from, to);
        inserts.emplace_back(stroke->GetLayer(), std::move(data));
    };
    int from = 0;
    for (int index : indices) {
        keep(from, index);
        from = index + 1;
    }
    keep(from, segments);
}

// ---- smoothing

void DT_ContourEditingTool::SmoothSelection()
{
    FollowDrawing();
    // Takes the strokes at every anchor in the table, not just those at selected positions.
    std::set<GR_VectorStroke*, GR_VectorStroke::SerialLess> strokes;
    for (auto const& [position, anchor] : m_anchors)
        for (auto const& [end, state] : anchor.GetEnds())
            strokes.insert(end.GetStrokePointer());
    StrokesToErase erase;
    NewStrokes inserts;
    // Fitting creates new anchors, so the selection is rebuilt from the new paths' on-curve points
    // instead of from the old positions.
    SelectionItems items;
    for (GR_VectorStroke* stroke : strokes) {
        if (!stroke->GetLayer())
            continue;
        erase.insert({stroke->GetLayer(), stroke});
        GR_BezierPath2dFitter fitter(
            5.0, 3, GR_BezierPath2dFitter::RecursiveSplitting, GR_BezierPath2dFitter::ChordLength,
            GR_BezierPath2dFitter::DetectCornersOn, GR_BezierPath2dFitter::ResampleOn,
            GR_BezierPath2dFitter::KeepTangents, 3, 100.0);
        GR_BezierPath2d polyline;
        std::vector<int> corners;
        fitter.FindCorners(stroke->GetPath(), polyline, corners);
        // Each pair of neighbouring corners becomes a stroke of its own, so smoothing does not
        // round the corners off. Corners 0, 12 and 30 give the spans 0 to 12 and 12 to 30 of the
        // polyline. Writing k + 1 on the left avoids unsigned wraparound for an empty list.
        for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
            GR_BezierPath2d span = polyline;
            span.TruncateAndRound(corners[k], corners[k + 1]);
            auto data = std::make_unique<GR_StrokeData>();
            stroke->GetStrokeData(*data);
            GR_BezierPath2dOperator::SmoothAndFit(data->m_path, span, 50, 5.0);
            // Rounded before the points are noted, so that the positions in items match the
            // anchors of the inserted stroke.
            data->m_path.Round(GR_GridStep);
            for (unsigned i = 0; i < data->m_path.GetNumPointsOnCurve(); ++i)
                items.insert({data->m_path.GetPoint(data->m_path.GetOnCurveIndex(i)), false});
            inserts.emplace_back(stroke->GetLayer(), std::move(data));
        }
    }
    if (erase.empty())
        return;
    // Called directly because Commit would store the positions from before the smoothing.
    UpdateEachLayer(erase, inserts);
    RestoreSelection(items);
    ClearSelection();
    RedrawCanvas();
}
