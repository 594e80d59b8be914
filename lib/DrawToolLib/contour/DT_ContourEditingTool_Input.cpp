// The contour editor's pointer: the press picks what to work on, the moves
// preview the edit (anchors translated, turned or scaled about the pivot,
// handles dragged or pulled out, a segment reshaped, components moved, a
// rectangle or lasso drawn), the release commits it as one undo step.

#include "DT_ContourEditingTool.h"

#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CGraphicOps.h"
#include "DT_CanvasView.h"
#include "DT_ContourWalk.h"
#include "DT_LassoRecorder.h"
#include "DT_RectRecorder.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "GR_AnchorData.h"
#include "GR_BezierPath2d.h"
#include "GR_Component.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "VU_Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Reach of a press around a stroke, in screen pixels; it is converted to model units at the
// current zoom.
constexpr double kSegmentPixels = 10.0;
// A click this close to a segment's end (in parameter) picks the anchor.
constexpr double kNearAnchor = 0.025;
// Opposite handles within this angle turn together.
constexpr double kCollinear = 0.06981317007977318;
// Smallest starting distance from the pivot, in model units, that a scale is measured against.
constexpr double kMinScaleRadius = 100.0;
// Pointer movement is multiplied by this before it is added to both inner control points. At the
// middle of a cubic these carry 0.75 of the weight, so the curve follows by 0.9375 of the
// movement.
constexpr double kSegmentPull = 1.25;

double Angle(GR_Vector2d const& v)
{
    return std::atan2(v.y, v.x);
}

// Into (-pi, pi] when it lies in (-pi, 2 pi].
double Wrapped(double a)
{
    // An angle of 270 degrees, as 1.5 pi, comes back as -90 degrees.
    return a > kPi ? a - 2.0 * kPi : a;
}

// Not a relative rotation: the result points in the absolute direction given by the angle and
// keeps just the length of v.
GR_Vector2d Turned(GR_Vector2d const& v, double angle)
{
    const double length = std::sqrt(v.Dot(v));
    return {length * std::cos(angle), length * std::sin(angle)};
}

// A zero vector yields (1, 0), so a pointer lying exactly on the pivot causes no division by zero.
GR_Vector2d UnitOr(GR_Vector2d v)
{
    const double length = std::sqrt(v.Dot(v));
    if (length == 0.0)
        return {1.0, 0.0};
    return {v.x / length, v.y / length};
}

} // namespace

// ---- transformation of the selected anchors

void DT_ContourEditingTool::UpdateCurrentTransformation(bool rotate, bool scale)
{
    // Scale wins when both keys are held. Changing keys during a drag freezes the transformation
    // so far in m_modeStart and restarts measuring at the current pointer, so the new mode
    // continues from what is on screen instead of jumping.
    const TransformationMode mode = scale ? kScale : rotate ? kRotate : kTranslate;
    if (mode != m_mode) {
        m_mode = mode;
        m_modeStart = m_transformation;
        m_start = m_current;
        m_snappedCurrent = Snap(m_current);
    }
    // Rebuilt from the start of the mode on every move, so successive moves do not compound.
    m_transformation = m_modeStart;
    const GR_Point2d m0 = ToModel(m_start);
    const GR_Point2d p = m_snappedCurrent;
    const GR_Point2d q = m_pivot;
    switch (m_mode) {
    case kTranslate:
        // The end point is snapped and the start is not, so without this test a pointer that has
        // not moved could still shift the anchors by the snapping distance.
        if (!(m_current == m_start))
            m_transformation.Translate(p - m0);
        break;
    case kRotate: {
        const GR_Vector2d u = UnitOr(m0 - q);
        const GR_Vector2d v = UnitOr(p - q);
        // Cross and dot product give the signed angle from u to v: from (1, 0) to (0, 1) it is
        // atan2(1, 0), a quarter turn.
        const double angle = std::atan2(u.x * v.y - u.y * v.x, u.Dot(v));
        // The pivot is taken to the origin, turned about, and put back; in another order the
        // anchors would swing around the model's origin.
        m_transformation.Translate(GR_Point2d() - q);
        m_transformation.Rotate(angle);
        m_transformation.Translate(q - GR_Point2d());
        break;
    }
    case kScale: {
        const GR_Vector2d from = m0 - q;
        const GR_Vector2d to = p - q;
        // The floor keeps a drag begun on or near the pivot from dividing by zero or exploding.
        // From 200 to 300 units the factor is 1.5; from 20 to 50 it is 50 / 100, or 0.5.
        const double r0 = std::max(kMinScaleRadius, std::sqrt(from.Dot(from)));
        const double s = std::sqrt(to.Dot(to)) / r0;
        m_transformation.Translate(GR_Point2d() - q);
        m_transformation.Scale(GR_Vector2d(s, s));
        m_transformation.Translate(q - GR_Point2d());
        break;
    }
    }
}

// The point is already in model units, while m_start is in device units and has to be converted
// first.
GR_Vector2d DT_ContourEditingTool::ComputeTranslation(CGraphicOps& ops, GR_Point2d const& point) const
{
    GR_Point2d start;
    ops.DeviceToModel(m_start, start);
    return point - start;
}

// Applies the whole transformation to the anchor's original point and the handles read from the
// stroke, not to the stored preview values. It can therefore run on every move without adding up.
void DT_ContourEditingTool::TransformSelectedAnchors()
{
    if (!m_anchorRecord)
        return;
    for (GR_Point2d const& position : m_selectedPositions) {
        auto found = m_anchors.find(position);
        if (found == m_anchors.end())
            continue;
        AnchorPointsCanvasObj& anchor = found->second;
        GR_Point2d moved = m_transformation.Transform(anchor.GetPoint());
        anchor.SetStoredPoint(moved.Round(GR_GridStep));
        for (auto& [end, state] : anchor.GetEnds()) {
            GR_Point2d handle = m_transformation.Transform(AnchorPointsCanvasObj::GetControlPoint(end));
            state.second = handle.Round(GR_GridStep);
        }
    }
}

// The positions whose segments have to be rebuilt: the selected anchors and, during a handle edit,
// the neighbours of the handle's anchor. The anchor itself is already in the selection, put there
// by the press.
DT_ContourEditingTool::PointSet DT_ContourEditingTool::EditTargets() const
{
    PointSet targets = m_selectedPositions;
    AddAnchorsBoundToControlHandleToSelection(targets);
    return targets;
}

void DT_ContourEditingTool::AddAnchorsBoundToControlHandleToSelection(PointSet& positions) const
{
    if (!m_handleRecord)
        return;
    auto found = m_anchors.find(m_handleRecord->first);
    if (found == m_anchors.end())
        return;
    for (auto const& [end, state] : found->second.GetEnds())
        positions.insert(end.GetOtherExtremity().GetJointPosition());
}

// Rebuilds each segment that ends at one of the positions, from stored preview points and handles,
// and files it under the end it was reached from. The strokes themselves stay untouched.
void DT_ContourEditingTool::BuildChangedBezier(AnchorTable& table, PointSet const& positions,
                                               AnchorPointsCanvasObj::ChangedMap& changed, bool pull)
{
    changed.clear();
    for (GR_Point2d const& position : positions) {
        // A position the table lacks has no segment to rebuild.
        auto found = table.find(position);
        if (found == table.end())
            continue;
        AnchorPointsCanvasObj& anchor = found->second;
        for (auto const& [end, state] : anchor.GetEnds()) {
            GR_Bezier2d b(3, GR_Constants::Closed, GR_Constants::Closed);
            end.GetBezier(b);
            const GR_BezierAccess farEnd = end.GetOtherExtremity();
            const GR_Point2d farJoint = farEnd.GetJointPosition();
            auto farAnchor = table.find(farJoint);
            // A far anchor in the table may be moving too, so its stored point and handle are
            // used; otherwise the far side stays as the stroke has it. Both ends of a segment thus
            // arrive at the same curve.
            const GR_Point2d farPoint =
                farAnchor == table.end() ? farJoint : farAnchor->second.GetStoredPoint();
            GR_Point2d farHandle = farEnd.GetControlPoint();
            if (farAnchor != table.end()) {
                auto farState = farAnchor->second.GetEnds().find(farEnd);
                if (farState != farAnchor->second.GetEnds().end())
                    farHandle = farState->second.second;
            }
            const bool atStart = end.GetStrokeExtremity() == 0;
            // A straight segment stays straight when its anchors move. Pulling out handles raises
            // it to a cubic, since a line has no inner points to pull.
            if (b.GetDegree() == 1 && !pull) {
                b.SetPoint(atStart ? 0 : 1, anchor.GetStoredPoint());
                b.SetPoint(atStart ? 1 : 0, farPoint);
            } else {
                if (b.GetDegree() < 3)
                    b.IncrementDegree(3 - b.GetDegree());
                // The points are written in the stroke's own direction. For an end at the tail,
                // the anchor is point 3, its handle 2, the far handle 1 and the far point 0.
                b.SetPoint(atStart ? 0 : 3, anchor.GetStoredPoint());
                b.SetPoint(atStart ? 1 : 2, state.second);
                b.SetPoint(atStart ? 2 : 1, farHandle);
                b.SetPoint(atStart ? 3 : 0, farPoint);
            }
            changed[end] = {position, b};
        }
    }
}

// ---- handles

void DT_ContourEditingTool::MovePickedControlPointsTo(GR_Point2d const& target)
{
    if (!m_handleRecord)
        return;
    auto found = m_anchors.find(m_handleRecord->first);
    if (found == m_anchors.end())
        return;
    AnchorPointsCanvasObj& anchor = found->second;
    const GR_Point2d a = m_handleRecord->first;
    // Pulling spreads the handles evenly around the anchor, all as long as the pointer is far
    // away. With two directions and the pointer at 30 degrees, they end up at 30 and 210 degrees;
    // with three, each is 120 degrees from the next.
    if (m_handlePull) {
        AnchorPointsCanvasObj::DirectionGroups groups;
        anchor.GetControlPoints(groups);
        const GR_Vector2d v = target - a;
        const double a0 = Angle(v);
        const double n = static_cast<double>(groups.size());
        int i = 0;
        for (auto& [key, ends] : groups) {
            const GR_Point2d handle = a + Turned(v, a0 + i * 2.0 * kPi / n);
            // Ends that share a direction receive the same handle and so stay tangent to each
            // other.
            for (auto end : ends)
                end->second.second = handle;
            ++i;
        }
        return;
    }
    AnchorPointsCanvasObj::PositionGroups groups;
    anchor.GetControlPoints(groups);
    auto dragged = groups.find(m_handleRecord->second);
    if (dragged == groups.end())
        return;
    // Read before the loop overwrites it, because the search for the opposite handle needs the
    // direction from before this move.
    const GR_Point2d h0 = dragged->second.front()->second.second;
    for (auto end : dragged->second)
        end->second.second = target;
    if (!PL_Keyboard::Flags(true).ContourEditorBreakHandle()) {
        // Looks for the handle pointing most nearly the other way. With the dragged one at 30
        // degrees the opposite is -150, so a handle at -148 is 2 degrees off and qualifies under
        // the limit of 4.
        const double opposite = Wrapped(Angle(h0 - a) + kPi);
        double best = kPi;
        AnchorPointsCanvasObj::EndList const* partner = nullptr;
        for (auto const& [position, ends] : groups) {
            double distance = std::abs(opposite - Angle(ends.front()->second.second - a));
            // Takes the short way round: 179 and -179 degrees differ by 358, which folds to 2.
            if (distance > kPi)
                distance = 2.0 * kPi - distance;
            if (distance < best) {
                best = distance;
                partner = &ends;
            }
        }
        if (partner && best < kCollinear) {
            // The partner turns to face away from the new position but keeps its own length, so
            // the curve stays smooth at the anchor while the two handles may differ in size.
            const double turned = Wrapped(Angle(target - a) + kPi);
            for (auto end : *partner)
                end->second.second = a + Turned(end->second.second - a, turned);
        }
    }
    m_handlePull = false;
}

// ---- press

void DT_ContourEditingTool::OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float)
{
    FollowDrawing();
    // All state of the previous drag is reset before the pick, as the press handlers below set
    // just the parts they need.
    m_modeStart.Identity();
    m_transformation.Identity();
    m_mode = kTranslate;
    m_start = point;
    m_current = point;
    SetAnchor(point);
    m_moved = false;
    m_snappedCurrent = Snap(point);
    m_dragState = kIdle;

    std::unique_ptr<GR_PickableObj> picked(PickGeometricalyAt(point));
    // A press on empty ground without Shift drops the selection in full. Any other press keeps
    // what is selected, since it may be about to drag it or add to it.
    if (!picked && !flags.IsShiftPressed())
        FlushSelection(true, true, true, true);
    else
        FlushSelection(false, false, true, true);
    m_grabbedStroke = nullptr;
    m_segmentDrag = false;
    // Stored points hold the preview; they go back to the actual points so that a new drag starts
    // from the drawing.
    for (auto& [position, anchor] : m_anchors)
        anchor.SetStoredPoint(anchor.GetPoint());

    bool redraw = true;
    // The type of the picked value tells what was hit: a layer with a component, a single point
    // for an anchor, or a pair of points for a handle, made of its anchor's position and its own.
    if (!picked) {
        redraw = false;
        // Shift on empty ground also places the pivot for later turning and scaling, before the
        // rectangle or lasso starts.
        if (flags.IsShiftPressed())
            m_pivot = ToModel(point);
        m_recorder.reset();
        if (PL_Keyboard::Flags(true).IsLassoKeyPressed()) {
            m_recorder = std::make_unique<DT_LassoRecorder>();
            m_dragState = kLassoSelection;
        } else {
            m_recorder = std::make_unique<DT_RectRecorder>();
            m_dragState = kRectangleSelection;
        }
        m_recorder->OnLButtonDown(point);
    } else if (auto* component =
                   dynamic_cast<GR_AnchorData<std::pair<GR_Layer*, GR_Component*>>*>(picked.get())) {
        OnPressOnComponent(flags, component->GetValue().first, component->GetValue().second);
    } else if (auto* anchor = dynamic_cast<GR_AnchorData<GR_Point2d>*>(picked.get())) {
        OnPressOnAnchor(flags, anchor->GetValue());
    } else if (auto* handle = dynamic_cast<GR_AnchorData<std::pair<GR_Point2d, GR_Point2d>>*>(picked.get())) {
        m_handleRecord = std::make_unique<std::pair<GR_Point2d, GR_Point2d>>(handle->GetValue());
        m_handlePull = false;
        const GR_Point2d a = handle->GetValue().first;
        if (m_anchors.count(a)) {
            SelectAllComponentsContainingThisPoint(a);
            // Searched again because selecting components may change the table, and an older
            // iterator might not survive that.
            auto found = m_anchors.find(a);
            if (found != m_anchors.end()) {
                // A handle edit works on its own anchor alone; EditTargets adds the neighbours
                // later.
                m_selectedPositions.clear();
                m_selectedPositions.insert(found->second.GetPoint());
                SetSelectionStatusOfAnchor(found->second, true);
            }
        }
    }
    if (redraw)
        RedrawCanvas();
    // Paired with EndOverlay at the start of OnLButtonUp.
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->BeginOverlay();
}

// Settles what a press on a component means: insert an anchor, select, deselect, prepare to move
// components, or grab an anchor or a segment. The later cases depend on the selection the earlier
// ones leave.
void DT_ContourEditingTool::OnPressOnComponent(PL_Keyboard::Flags flags, GR_Layer* layer,
                                               GR_Component* component)
{
    const GR_Point2d m = ToModel(m_start);
    const double reach = PixelsToModel(kSegmentPixels);
    // The nearest stroke of this very component, and where on it.
    auto closestOnComponent = [&](std::pair<GR_VectorStroke*, double>& found) {
        // Cleared first, so a failed search leaves no stroke from an earlier call. The distance
        // limit is passed squared: a reach of 20 units goes in as 400.
        found = {nullptr, 0.0};
        if (!CurrentVectorDrawing() || !GetDrawingAccess().GetClosestPoint(m, reach * reach, found) ||
            !found.first)
            return false;
        // The nearest stroke has to belong to this component. If another component's stroke is
        // nearer, the search fails even with one of this component's strokes within reach.
        GR_Layer* strokeLayer = found.first->GetLayer();
        return strokeLayer && strokeLayer->FindComponent(found.first) == component;
    };

    std::pair<GR_VectorStroke*, double> found;
    if (flags.ContourEditorAddControlPoint() && ComponentIsSelected(layer, component) &&
        closestOnComponent(found)) {
        // The commit replaces strokes, so neither the component nor the stroke is used after it,
        // and nothing is left to drag.
        AddAnAnchorPoint(found.first, found.second);
        return;
    }

    const bool shift = flags.IsShiftPressed();
    const bool command = PL_Keyboard::Flags(true).IsCommandPressed();
    if (!ComponentIsSelected(layer, component)) {
        // The components of every stroke on a path of this component.
        GR_StrokeSet own;
        component->GetComponentStrokes(own);
        GR_StrokeSet sharing;
        // Strokes on shared paths can belong to other layers; their components are selected too,
        // so that both sides of a shared edge are edited together.
        for (GR_VectorStroke* stroke : own) {
            std::set<GR_VectorStroke*> others;
            stroke->GetSharingStrokes(others);
            sharing.insert(others.begin(), others.end());
            sharing.insert(stroke);
        }
        // The component pressed on first, exclusively without Shift; the
        // others join it.
        AddSelectedComponent(layer, component, !shift);
        for (GR_VectorStroke* stroke : sharing) {
            GR_Layer* strokeLayer = stroke->GetLayer();
            if (strokeLayer)
                AddSelectedComponent(strokeLayer, strokeLayer->FindComponent(stroke), false);
        }
    } else if (shift && !command) {
        // Shift on a selected component takes it out again. With Command held as well it stays,
        // because a component drag is about to start.
        RemoveSelectedComponent(layer, component);
    }

    m_componentDrag = command;

    // The search comes last, so it runs only for a plain press on a component that is still
    // selected, and it leaves the hit in found for the code below.
    if (shift || command || m_anchors.empty() || !ComponentIsSelected(layer, component) ||
        !closestOnComponent(found))
        return;
    // The fraction is the place within the segment: 2.99 gives 0.99, above 0.975, and picks an
    // anchor, while 2.5 grabs the middle of segment 2.
    const double f = std::fmod(found.second, 1.0);
    if (f < kNearAnchor || f > 1.0 - kNearAnchor) {
        ClearSelection();
        auto nearest = m_anchors.end();
        double best = 0.0;
        // Compares squared distances, which rank the same as real ones. The empty-table test above
        // is what lets nearest be used after the loop.
        for (auto it = m_anchors.begin(); it != m_anchors.end(); ++it) {
            const GR_Vector2d d = it->second.GetPoint() - m;
            if (nearest == m_anchors.end() || d.Dot(d) < best) {
                best = d.Dot(d);
                nearest = it;
            }
        }
        // Copied out before components are selected, since that may change the table the iterator
        // points into.
        const GR_Point2d position = nearest->first;
        SelectAllComponentsContainingThisPoint(position);
        m_selectedPositions.insert(position);
        m_anchorRecord = std::make_unique<GR_Point2d>(position);
        return;
    }
    m_grabbedStroke = found.first;
    m_grabParameter = found.second;
    m_segmentDrag = true;
    // Degree 0 marks that no reshaped curve exists yet; the release commits nothing while it
    // stands.
    m_reshaped.SetDegree(0);
}

void DT_ContourEditingTool::OnPressOnAnchor(PL_Keyboard::Flags flags, GR_Point2d const& position)
{
    auto found = m_anchors.find(position);
    if (found == m_anchors.end())
        return;
    // Remembered before the components are selected, because that may add this position as well.
    // Removing it again lets the tests below see the selection as it was before the press.
    const bool wasSelected = m_selectedPositions.count(position) != 0;
    SelectAllComponentsContainingThisPoint(position);
    if (!wasSelected)
        m_selectedPositions.erase(position);
    found = m_anchors.find(position);
    if (found == m_anchors.end())
        return;
    AnchorPointsCanvasObj& anchor = found->second;
    SetSelectionStatusOfAnchor(anchor, true);
    const GR_Point2d point = anchor.GetPoint();
    // Pulling starts with no handle position of its own, so the record carries the anchor's point
    // twice and the flag tells the two kinds of handle edit apart.
    if (flags.ContourEditorBreakHandle()) {
        ClearSelection();
        m_selectedPositions = {point};
        m_handleRecord = std::make_unique<std::pair<GR_Point2d, GR_Point2d>>(point, point);
        m_handlePull = true;
        m_dragState = kPullingHandles;
        return;
    }
    // An anchor already selected keeps the others selected, so the group can be dragged by any
    // member. With Shift the decision is left to the release, which toggles the anchor if the
    // pointer did not move.
    if (!flags.IsShiftPressed() && !m_selectedPositions.count(point)) {
        ClearSelection();
        m_selectedPositions.insert(point);
    }
    m_anchorRecord = std::make_unique<GR_Point2d>(point);
}

// ---- moves

void DT_ContourEditingTool::RedrawOverlay()
{
    CCanvas* canvas = GetCurrentToolContext().GetCanvas();
    CGraphicOps* ops = GetCurrentGrOps();
    if (!canvas || !ops)
        return;
    CCanvasObjAdapter<DT_ContourEditingTool> self(this);
    canvas->DrawOverlay(*ops, *ops, self, false);
}

// Starts from the stroke's unchanged path on each move and measures the pull from the point first
// grabbed, so moves do not accumulate.
void DT_ContourEditingTool::ReshapeSegment(UT_Point const& last)
{
    GR_BezierPath2d const& path = m_grabbedStroke->GetPath();
    const GR_Point2d p0 = path.EvaluateAndRound(m_grabParameter);
    const int segments = static_cast<int>(path.GetNumSegments());
    int index = static_cast<int>(std::floor(m_grabParameter));
    if (index < 0)
        index = 0;
    // The end of the path has a parameter equal to the segment count: 3.0 on three segments
    // becomes segment 2. A path without segments ends up at -1 and returns below.
    if (index >= segments)
        index = segments - 1;
    if (index < 0)
        return;
    m_reshaped = GR_Bezier2d(3, GR_Constants::Closed, GR_Constants::Closed);
    path.GetBezier(index, m_reshaped);
    m_current = last;
    m_snappedCurrent = Snap(last);
    const GR_Point2d m = ToModel(last);
    // Lines and quadratics are raised to cubics, so there are two inner points to move whatever
    // the segment was.
    switch (m_reshaped.GetDegree()) {
    case 1:
        m_reshaped.IncrementDegree(2);
        break;
    case 2:
        m_reshaped.IncrementDegree(1);
        break;
    case 3:
        break;
    default:
        m_reshaped.SetDegree(3);
        break;
    }
    // Just the inner points move, so the segment's anchors stay where they are and its neighbours
    // remain attached.
    const GR_Vector2d pull = (m - p0) * kSegmentPull;
    m_reshaped.SetPoint(1, m_reshaped.GetPoint(1) + pull);
    m_reshaped.SetPoint(2, m_reshaped.GetPoint(2) + pull);
}

void DT_ContourEditingTool::OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const*,
                                        unsigned count)
{
    if (!points || count == 0)
        return;
    const UT_Point last = points[count - 1];
    // Small movements after the press are ignored, so a click is not taken for a drag. Once the
    // threshold is passed, later moves count even if the pointer returns.
    if (!m_moved) {
        if (!TestDelta(last))
            return;
        m_moved = true;
    }
    if (m_segmentDrag) {
        if (!m_grabbedStroke)
            return;
        ReshapeSegment(last);
        RedrawOverlay();
        return;
    }
    m_current = last;
    m_snappedCurrent = Snap(last);
    UpdateCurrentTransformation(flags.IsShiftPressed(), flags.ContourEditorAddControlPoint());
    if (m_recorder) {
        m_recorder->OnMouseMove(points, count);
        DT_CanvasView* view = GetCurrentToolContext().GetManager().GetDrawingView();
        DT_OverlayWindow* overlay = view ? view->CreateTemporaryOverlayWindow() : nullptr;
        if (CGraphicOps* ops = GetCurrentGrOps(); overlay && ops)
            m_recorder->Draw(*ops, *overlay);
        return;
    }
    // Also true right after a change of mode, which sets m_start to the current point; the preview
    // then waits for the next move.
    if (m_current == m_start)
        return;
    if (m_handleRecord) {
        MovePickedControlPointsTo(ToModel(points[0]));
        RedrawOverlay();
    } else if (m_anchorRecord) {
        // After a Shift press the grabbed anchor may not be in the selection yet, and it has to
        // move with the rest.
        m_selectedPositions.insert(*m_anchorRecord);
        // The preview the release commits, also when nothing is drawn.
        TransformSelectedAnchors();
        RedrawOverlay();
    } else if (m_componentDrag) {
        // Components have no stored preview to update here; their translation is worked out from
        // m_start, and the strokes change at the release.
        RedrawOverlay();
    }
    m_dragState = kDragging;
}

// ---- release

void DT_ContourEditingTool::OnReleaseWithRecorder(PL_Keyboard::Flags flags, UT_Point const& point)
{
    // A drag selects the components whose strokes meet the drawn path, or clears the selection if
    // there are none. A click in place clears it unless Shift is held, so placing the pivot keeps
    // the selection.
    CGraphicOps* ops = GetCurrentGrOps();
    if (!(point == m_start) && ops) {
        m_recorder->OnLButtonUp(point);
        GR_BezierPath2d path;
        m_recorder->GetPath(*ops, path);
        GR_StrokeSet strokes;
        if (CurrentVectorDrawing())
            GetDrawingAccess().GetIntersectingVectorStroke(path, strokes, false);
        if (strokes.empty())
            FlushSelection(true, true, true, true);
        else
            SelectComponentFromStrokes(strokes, path);
    } else if (point == m_start && !flags.IsShiftPressed()) {
        FlushSelection(true, true, true, true);
    }
    RedrawCanvas();
    // Dropped last, since the path is read from the recorder above; a recorder left behind would
    // also catch the next release.
    m_recorder.reset();
}

void DT_ContourEditingTool::OnReleaseOfSegmentDrag()
{
    GR_BezierPath2d const& grabbedPath = m_grabbedStroke->GetPath();
    const int segments = static_cast<int>(grabbedPath.GetNumSegments());
    int index = static_cast<int>(std::floor(m_grabParameter));
    // The same clamping as in ReshapeSegment, so the curve returns to the segment it was taken
    // from. With no segments the index is 0 but goes unused, as the next test returns.
    index = std::max(0, std::min(index, segments - 1));
    if (segments == 0 || m_reshaped.GetDegree() == 0)
        return;
    GR_BezierPath2d path = grabbedPath;
    path.SetBezier(static_cast<unsigned>(index), m_reshaped);
    StrokesToErase erase;
    NewStrokes inserts;
    // Strokes of other layers on the same path are reshaped too, which keeps the shared edge in
    // one piece.
    ReplaceSharingStrokes(m_grabbedStroke, path, erase, inserts);
    Commit(erase, inserts);
    RedrawCanvas();
}

void DT_ContourEditingTool::OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point)
{
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->EndOverlay();
    m_current = point;
    m_snappedCurrent = Snap(point);
    SetAnchor(point);

    // A grabbed segment released without a move falls through the tests below and changes nothing.
    if (m_segmentDrag && m_grabbedStroke && m_moved) {
        OnReleaseOfSegmentDrag();
    } else if (m_recorder) {
        OnReleaseWithRecorder(flags, point);
    } else if (m_componentDrag) {
        // Released where it was pressed, a component drag commits nothing; otherwise the distance
        // runs from the press to the snapped release point.
        if (!(point == m_start)) {
            if (CGraphicOps* ops = GetCurrentGrOps())
                TranslateAllSelectedComponent(ComputeTranslation(*ops, m_snappedCurrent));
            RedrawCanvas();
        }
    } else {
        // Pulling without a move places every handle on the anchor itself: the target equals the
        // anchor, so their length is 0. The commit below then makes that permanent.
        if (m_handlePull && !m_moved && m_handleRecord)
            MovePickedControlPointsTo(m_handleRecord->first);
        if (m_handleRecord) {
            SynchronizeMovedControlPoints();
            RedrawCanvas();
        } else if (m_anchorRecord) {
            if (!m_moved) {
                const GR_Point2d position = *m_anchorRecord;
                if (!flags.IsShiftPressed()) {
                    // A plain click narrows the selection to this anchor's components. All marks
                    // are cleared first so that none remains on an anchor no longer selected.
                    m_selectedPositions.clear();
                    for (auto& [key, anchor] : m_anchors)
                        SetSelectionStatusOfAnchor(anchor, false);
                    SelectAllComponentsContainingThisPoint(position);
                } else if (m_selectedPositions.count(position)) {
                    m_selectedPositions.erase(position);
                    auto found = m_anchors.find(position);
                    if (found != m_anchors.end())
                        SetSelectionStatusOfAnchor(found->second, false);
                } else {
                    SelectAllComponentsContainingThisPoint(position);
                    m_selectedPositions.insert(position);
                    auto found = m_anchors.find(position);
                    if (found != m_anchors.end())
                        SetSelectionStatusOfAnchor(found->second, true);
                }
            } else {
                // Commits the state of the last preview; the release point itself is not applied
                // to the anchors again.
                SynchronizeMovedControlPoints();
            }
            RedrawCanvas();
        }
    }
    // Cleared only now, because the commit above still reads the handle record through EditTargets
    // and the pull flag for straight segments.
    m_handleRecord.reset();
    m_handlePull = false;
    m_anchorRecord.reset();
    m_dragState = kIdle;
    m_componentDrag = false;
    m_start = m_current;
}
