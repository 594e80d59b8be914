// The contour editor's selection: components, the anchor table built from
// their contours, selected anchors, what lies under the pointer, snapping,
// and the selection kept by position across edits and undo steps.

#include "DT_ContourEditingTool.h"

#include "CCanvas.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DT_BezierPathRecorder.h"
#include "DT_ContourWalk.h"
#include "DT_ToolContext.h"
#include "DT_ToolsSettings.h"
#include "DT_VectorToolContext.h"
#include "GR_AnchorData.h"
#include "GR_BezierPath2d.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_VectorDrawingObj.h"
#include "VU_Utils.h"

#include <cstdint>

namespace {

constexpr double kPickPixels = 7.0;
// Half the side of the square a point selection looks through.
constexpr double kPointHalfSize = 1.0 / 2048.0;

GR_Point2d OnGrid(GR_Point2d p)
{
    return p.Round(GR_GridStep);
}

// The closed square a point selection looks through.
GR_BezierPath2d SquareAround(GR_Point2d const& p)
{
    // The side is 1/1024, one step of the drawing grid, so the square reaches halfway to the
    // neighbouring grid points. Around x = 1 it spans 1 - 1/2048 to 1 + 1/2048, and the next grid
    // point at 1 + 1/1024 stays outside.
    const double e = kPointHalfSize;
    GR_BezierPath2d square;
    // The fifth corner repeats the first, so the path ends where it began.
    for (GR_Vector2d const corner :
         {GR_Vector2d(e, e), GR_Vector2d(-e, e), GR_Vector2d(-e, -e), GR_Vector2d(e, -e), GR_Vector2d(e, e)})
        square.Append(p + corner, true);
    return square;
}

} // namespace

DT_ContourEditingTool::DT_ContourEditingTool(DT_ToolContext& context) : CDrawTool(context) {}

// The tool goes with its manager, whose drawing may be gone already: what
// it holds is dropped without reading the strokes it points at.
DT_ContourEditingTool::~DT_ContourEditingTool() = default;

GR_Point2d DT_ContourEditingTool::ToModel(UT_Point const& point) const
{
    GR_Point2d p;
    if (CGraphicOps* ops = GetCurrentGrOps())
        ops->DeviceToModel(point, p);
    return p;
}

// Without graphics ops the result is 0. The pick reach is then 0 as well, and since
// PickGeometricalyAt compares with a strict "less than", no anchor or handle can be hit.
double DT_ContourEditingTool::PixelsToModel(double pixels) const
{
    CGraphicOps* ops = GetCurrentGrOps();
    return ops ? VU_Utils::ScreenSizeToWorld(*ops, pixels) : 0.0;
}

void DT_ContourEditingTool::RedrawCanvas()
{
    CCanvas* canvas = GetCurrentToolContext().GetCanvas();
    CGraphicOps* ops = GetCurrentGrOps();
    if (canvas && ops)
        canvas->Draw(*ops);
}

// ---- tool operations

void DT_ContourEditingTool::ResetTool()
{
    m_recorder.reset();
    m_grabbedStroke = nullptr;
    m_segmentDrag = false;
    // The flag is cleared directly, not through SetSelectionStatusOfAnchor. FlushSelection then
    // finds each anchor already deselected and returns early for it, which spares the walk around
    // the joints of a table about to be emptied.
    for (auto& [position, anchor] : m_anchors)
        anchor.SetSelected(false);
    FlushSelection(true, true, true, true);
    m_dragState = kIdle;
}

bool DT_ContourEditingTool::OnKeyDown(PL_Keyboard::Key key, bool)
{
    if (key.code() != Qt::Key_Escape)
        return false;
    ResetTool();
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
    return true;
}

void DT_ContourEditingTool::SetEmptySelection()
{
    DeselectAll();
}

void DT_ContourEditingTool::DeselectAll()
{
    for (auto& [position, anchor] : m_anchors)
        anchor.SetSelected(false);
    FlushSelection(true, true, true, true);
}

bool DT_ContourEditingTool::SelectAll()
{
    // This has to come first: the components below are added to the table that is already there,
    // so that table must match the drawing as it is now.
    FollowDrawing();
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    if (!drawing)
        return false;
    for (GR_LayerNode* node = drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode()) {
        GR_Layer* layer = node->GetLayer();
        if (!layer)
            continue;
        layer->UpdateTopology();
        // The loop runs over a copy of the component list, so nothing done while a component is
        // added can disturb the iteration.
        std::vector<GR_Component*> const components(layer->GetComponentBegin(), layer->GetComponentEnd());
        for (GR_Component* component : components)
            AddSelectedComponent(layer, component, false);
    }
    if (m_anchors.empty())
        return false;
    // Anchors are selected only once all components are in the table, because
    // SetSelectionStatusOfAnchor also turns on handles at neighbouring anchors and can only reach
    // those it finds there.
    for (auto& [position, anchor] : m_anchors) {
        m_selectedPositions.insert(anchor.GetPoint());
        SetSelectionStatusOfAnchor(anchor, true);
    }
    return true;
}

bool DT_ContourEditingTool::IsSupportingFeature(Feature feature) const
{
    const unsigned mine = kDelete | kSmooth | kOwnSelection;
    // True only when every bit asked for is among the supported ones: kDelete together with an
    // unsupported bit gives false.
    return (static_cast<unsigned>(feature) & mine) == static_cast<unsigned>(feature);
}

// ---- selection

bool DT_ContourEditingTool::ComponentIsSelected(GR_Layer* layer, GR_Component* component) const
{
    // The set orders its entries by the first stroke of each component, so a lookup may read the
    // strokes of the components it holds. It must not run on a selection the drawing has outgrown.
    return m_components.count(SelectedComponentCanvasObj(layer, component)) != 0;
}

bool DT_ContourEditingTool::DropIfStale(SelectionItems* items)
{
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    const std::uint64_t stamp = drawing ? drawing->GetModificationStamp().GetValue() : 0;
    if (drawing == m_followed && stamp == m_followedStamp)
        return false;
    // The new drawing and stamp are recorded even when there is nothing to drop, so that a
    // selection built from now on is measured against the present state and not reported stale at
    // the next call.
    m_followed = drawing;
    m_followedStamp = stamp;
    if (m_anchors.empty() && m_components.empty())
        return false;
    // The strokes the table points at may be gone: only its positions are read.
    if (items)
        for (auto const& [position, anchor] : m_anchors)
            items->insert({position, anchor.IsSelected()});
    m_anchors.clear();
    m_components.clear();
    m_selectedPositions.clear();
    m_grabbedStroke = nullptr;
    m_segmentDrag = false;
    m_handleRecord.reset();
    m_handlePull = false;
    m_anchorRecord.reset();
    m_componentDrag = false;
    return true;
}

void DT_ContourEditingTool::FollowDrawing()
{
    // The old drawing is remembered because DropIfStale overwrites m_followed. The selection comes
    // back only if the same drawing has a new stamp; positions taken from another drawing are
    // discarded. For example, a selected anchor at (2, 3) is looked for again at (2, 3) after an
    // undo step, but not after a switch of drawing.
    GR_VectorDrawingObj* const before = m_followed;
    SelectionItems items;
    if (DropIfStale(&items) && before == m_followed)
        RestoreSelection(items);
}

void DT_ContourEditingTool::FlushSelection(bool components, bool anchors, bool handleRecord,
                                           bool anchorRecord)
{
    // A stale table must go before ClearSelection runs, since deselecting an anchor reads the
    // joints of its segment ends and those strokes may no longer exist.
    DropIfStale(nullptr);
    if (anchors) {
        ClearSelection();
        m_anchors.clear();
    }
    if (components)
        m_components.clear();
    if (handleRecord) {
        m_handleRecord.reset();
        m_handlePull = false;
    }
    if (anchorRecord)
        m_anchorRecord.reset();
    // A component drag ends whichever flags are passed.
    m_componentDrag = false;
}

// Deselects the anchors but leaves them, and the selected components, in place. Each anchor that
// was selected also gets its stored point set back to the live joint, which discards a preview
// position.
void DT_ContourEditingTool::ClearSelection()
{
    m_grabbedStroke = nullptr;
    for (auto& [position, anchor] : m_anchors)
        SetSelectionStatusOfAnchor(anchor, false);
    m_selectedPositions.clear();
}

// Adds to positions without emptying it first, so a caller can gather into a set that already has
// entries.
void DT_ContourEditingTool::BuildListOfSelectedAnchors(PointSet& positions) const
{
    for (auto const& [position, anchor] : m_anchors)
        if (anchor.IsSelected())
            positions.insert(position);
}

void DT_ContourEditingTool::BuildListOfAnchorPointsForComponent(AnchorTable& table,
                                                                GR_Component const& component)
{
    auto walk = [&table](GR_Contour const* contour) {
        // Segment ends that share a joint gather in one anchor: two segments meeting at (1, 2)
        // give a single entry with two ends. An end met in more than one walk replaces its own
        // entry instead of being added twice. Handles start hidden, with their target at the live
        // control point.
        DT_ContourWalk::ForEachEnd(*contour, [&table](GR_BezierAccess const& end) {
            const GR_Point2d p = end.GetJointPosition();
            AnchorPointsCanvasObj& anchor = table[p];
            anchor.GetEnds()[end] = {false, end.GetControlPoint()};
            anchor.SetStoredPoint(p);
        });
    };
    for (GR_Contour const* contour : component.GetContours())
        walk(contour);
    if (GR_Contour const* outline = component.GetOutlineContour())
        walk(outline);
}

void DT_ContourEditingTool::AddSelectedComponent(GR_Layer* layer, GR_Component* component, bool exclusive)
{
    if (!component)
        return;
    const SelectedComponentCanvasObj entry(layer, component);
    const bool wasSelected = m_components.count(entry) != 0;
    // Adding a component that is already selected leaves the table alone, so its anchors keep
    // their selection and visible handles.
    if (!exclusive) {
        m_components.insert(entry);
        if (!wasSelected)
            BuildListOfAnchorPointsForComponent(m_anchors, *component);
        return;
    }
    if (!wasSelected) {
        m_anchors.clear();
        BuildListOfAnchorPointsForComponent(m_anchors, *component);
    } else {
        // The component was already part of the selection and is now to be the only one. Its
        // anchors are built afresh to find their positions, then those present in the old table
        // are copied over with their selected state. The swap drops the anchors found only in
        // other components.
        AnchorTable own;
        BuildListOfAnchorPointsForComponent(own, *component);
        if (!own.empty()) {
            for (auto& [position, anchor] : own) {
                auto kept = m_anchors.find(position);
                if (kept != m_anchors.end())
                    anchor = kept->second;
            }
            m_anchors.swap(own);
        }
    }
    m_components.clear();
    m_components.insert(entry);
}

void DT_ContourEditingTool::RemoveSelectedComponent(GR_Layer* layer, GR_Component* component)
{
    m_components.erase(SelectedComponentCanvasObj(layer, component));
    if (!component)
        return;
    // The table does not record which component an anchor came from, so the component's anchors
    // are built again just to learn which positions to erase. The component must therefore still
    // be alive here.
    AnchorTable own;
    BuildListOfAnchorPointsForComponent(own, *component);
    for (auto const& [position, anchor] : own)
        m_anchors.erase(position);
}

void DT_ContourEditingTool::SelectAllComponentsContainingThisPoint(GR_Point2d const& p)
{
    const GR_BezierPath2d square = SquareAround(p);
    GR_StrokeSet strokes;
    if (CurrentVectorDrawing())
        GetDrawingAccess().GetIntersectingVectorStroke(square, strokes, false);
    // A point that touches no stroke, or a missing drawing, clears the whole selection. Otherwise
    // the components found are added to what is already selected.
    if (strokes.empty()) {
        FlushSelection(true, true, true, true);
        return;
    }
    SelectComponentFromStrokes(strokes, square);
}

void DT_ContourEditingTool::SelectComponentFromStrokes(GR_StrokeSet const& strokes,
                                                       GR_BezierPath2d const& path)
{
    // In creation order, so that the anchors come in the same order on every run.
    for (GR_VectorStroke* stroke : strokes) {
        GR_Layer* layer = stroke->GetLayer();
        if (!layer)
            continue;
        if (GR_Component* component = layer->FindComponent(stroke))
            AddSelectedComponent(layer, component, false);
    }
    // The box is a cheap first test before the exact one. With the non-zero rule, a region the
    // path winds around twice in the same direction still counts as inside. The scan covers the
    // whole table, so anchors of components selected earlier are picked up too.
    const GR_Box2d box = path.GetBox();
    for (auto& [position, anchor] : m_anchors) {
        const GR_Point2d p = anchor.GetPoint();
        if (!box.IsContaining(p) || !path.IsContaining(p, GR_Constants::NonZero))
            continue;
        m_selectedPositions.insert(p);
        SetSelectionStatusOfAnchor(anchor, true);
    }
}

void DT_ContourEditingTool::SetSelectionStatusOfAnchor(AnchorPointsCanvasObj& anchor, bool selected)
{
    if (anchor.IsSelected() == selected)
        return;
    anchor.SetSelected(selected);
    // Selecting an anchor shows both handles of each segment that meets it. For a segment from A
    // to B, selecting A shows the handle at A and also the one at B, while B itself stays
    // unselected. The far end is recognised by being on the same segment, and a far anchor that is
    // not in the table is skipped.
    for (auto& [end, state] : anchor.GetEnds()) {
        anchor.SetStoredPoint(end.GetJointPosition());
        state.first = selected;
        DT_ContourWalk::ForEachAroundJoint(end, [&](GR_BezierAccess const& around) {
            GR_BezierAccess const far = around.GetOtherExtremity();
            auto other = m_anchors.find(far.GetJointPosition());
            if (other == m_anchors.end())
                return;
            for (auto& [farEnd, farState] : other->second.GetEnds())
                if (farEnd.IsSameBezier(around))
                    farState.first = selected;
        });
    }
}

// ---- the pointer

GR_Point2d DT_ContourEditingTool::Snap(UT_Point const& point) const
{
    const GR_Point2d model = ToModel(point);
    // A tolerance of 0 turns snapping off as surely as the setting does, and the plain model
    // position is returned.
    if (m_snapTolerance == 0 || !GetCurrentToolContext().GetSettings().GetSnapToContour() ||
        !CurrentVectorDrawing())
        return model;
    // GetClosestPoint takes the squared distance, here as in PickGeometricalyAt: a reach of 0.5 is
    // passed as 0.25.
    const double reach = PixelsToModel(m_snapTolerance);
    std::pair<GR_VectorStroke*, double> found{nullptr, 0.0};
    if (!GetDrawingAccess().GetClosestPoint(model, reach * reach, found) || !found.first)
        return model;
    return found.first->GetPath().EvaluateAndRound(found.second);
}

GR_PickableObj* DT_ContourEditingTool::PickGeometricalyAt(UT_Point const& point) const
{
    const GR_Point2d m = ToModel(point);
    const double reach = PixelsToModel(kPickPixels);
    const double bound = reach * reach;

    // Every key is the live joint position of its anchor: the scan, run at
    // every pointer move, reads no stroke.
    double best = bound;
    AnchorTable::const_iterator nearest = m_anchors.end();
    for (auto it = m_anchors.begin(); it != m_anchors.end(); ++it) {
        const GR_Vector2d v = it->first - m;
        const double d = v.Dot(v);
        // The comparison is strict. If the reach is 0.5, the bound is 0.25: an anchor offset by
        // (0.25, 0.25) gives 0.125 and is hit, one offset by (0.5, 0) gives 0.25 and is not.
        // Between two equally near anchors the first in table order wins.
        if (d < best) {
            best = d;
            nearest = it;
        }
    }
    if (nearest != m_anchors.end())
        return new GR_AnchorData<GR_Point2d>(nearest->first);

    // Handles are tried only when no anchor is within reach, so an anchor wins even over a handle
    // that lies closer to the pointer. Strokes come last for the same reason.
    best = bound;
    bool foundHandle = false;
    std::pair<GR_Point2d, GR_Point2d> handle;
    std::vector<std::pair<int, GR_Point2d>> visible;
    for (auto const& [position, anchor] : m_anchors) {
        visible.clear();
        anchor.BuildListOfControlPointToDraw(visible);
        for (auto const& [index, h] : visible) {
            const GR_Vector2d v = h - m;
            const double d = v.Dot(v);
            if (d < best) {
                best = d;
                handle = {position, h};
                foundHandle = true;
            }
        }
    }
    if (foundHandle)
        return new GR_AnchorData<std::pair<GR_Point2d, GR_Point2d>>(handle);

    if (!CurrentVectorDrawing())
        return nullptr;
    std::pair<GR_VectorStroke*, double> found{nullptr, 0.0};
    if (!GetDrawingAccess().GetClosestPoint(m, bound, found) || !found.first || !found.first->GetLayer())
        return nullptr;
    GR_Layer* layer = found.first->GetLayer();
    GR_Component* component = layer->FindComponent(found.first);
    if (!component)
        return nullptr;
    return new GR_AnchorData<std::pair<GR_Layer*, GR_Component*>>({layer, component});
}

// ---- the selection kept by position

void DT_ContourEditingTool::StoreSelection(SelectionItems& items)
{
    // Takes the stored points, which a preview has moved, so the items say where the anchors will
    // be after the edit. The overload that writes to a store takes the live positions instead.
    // Items are ordered by position alone, so when two anchors round to the same grid point only
    // the first is kept.
    items.clear();
    for (auto const& [position, anchor] : m_anchors)
        items.insert({OnGrid(anchor.GetStoredPoint()), anchor.IsSelected()});
}

void DT_ContourEditingTool::RestoreSelection(SelectionItems const& items)
{
    FlushSelection(true, true, true, true);
    if (!CurrentVectorDrawing())
        return;
    // The first pass only rebuilds components and anchors, leaving each item's anchor deselected.
    // Selecting waits for the second pass because deselecting an anchor hides handles at its
    // neighbours, which would undo part of what an earlier item had shown.
    for (SelectionItem const& item : items) {
        // An item left on no stroke (a deleted anchor) is skipped; it does not
        // drop what the items before it brought back.
        const GR_BezierPath2d square = SquareAround(item.position);
        GR_StrokeSet strokes;
        GetDrawingAccess().GetIntersectingVectorStroke(square, strokes, false);
        if (strokes.empty())
            continue;
        SelectComponentFromStrokes(strokes, square);
        auto anchor = m_anchors.find(item.position);
        if (anchor != m_anchors.end())
            SetSelectionStatusOfAnchor(anchor->second, false);
    }
    // SelectComponentFromStrokes entered the position of every anchor it hit, including those
    // whose item is not selected, so the set is filled again from the items.
    m_selectedPositions.clear();
    for (SelectionItem const& item : items) {
        if (!item.selected)
            continue;
        auto anchor = m_anchors.find(item.position);
        if (anchor == m_anchors.end())
            continue;
        SetSelectionStatusOfAnchor(anchor->second, true);
        m_selectedPositions.insert(item.position);
    }
}

bool DT_ContourEditingTool::StoreSelection(CPersistentStore& store)
{
    FollowDrawing();
    // The layout is the count, then x, y and the selected flag for each anchor; RestoreSelection
    // reads them in the same order. An empty selection still writes its count of 0, so the store
    // stays readable although the result is false.
    store << static_cast<std::uint32_t>(m_anchors.size());
    for (auto const& [position, anchor] : m_anchors) {
        // Where the anchor is in the drawing: a snapshot taken as an edit
        // begins must give back the selection the undo returns to.
        const GR_Point2d p = OnGrid(anchor.GetEnds().empty() ? anchor.GetStoredPoint() : anchor.GetPoint());
        store << p.x << p.y << anchor.IsSelected();
    }
    return !m_anchors.empty();
}

bool DT_ContourEditingTool::RestoreSelection(CPersistentStore& store)
{
    FlushSelection(true, true, true, true);
    std::uint32_t count = 0;
    store >> count;
    SelectionItems items;
    // All items are read before the drawing is checked, so the store is left just past this record
    // even when nothing can be restored.
    for (std::uint32_t i = 0; i < count; ++i) {
        SelectionItem item;
        store >> item.position.x >> item.position.y >> item.selected;
        items.insert(item);
    }
    if (!CurrentVectorDrawing())
        return false;
    RestoreSelection(items);
    // True means that the store held anchors, not that each was found again on the drawing.
    return !items.empty();
}
