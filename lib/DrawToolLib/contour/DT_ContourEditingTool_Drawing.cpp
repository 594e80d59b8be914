// What the contour editor draws (selected components, anchors, handles, the
// edit preview, the pivot), its anchors' handle bookkeeping, and its cursors.

#include "DT_ContourEditingTool.h"

#include "CGraphicOps.h"
#include "DT_ContourWalk.h"
#include "DT_ToolContext.h"
#include "GR_AnchorData.h"
#include "GR_BezierPath2d.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_LineStyle.h"
#include "GR_PickingColorTransform.h"
#include "GR_VectorDrawingObj.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_Matrix.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"
#include "VU_Utils.h"

#include <functional>

namespace {

VS_RGBA const kBlue(64, 128, 255, 255);
VS_RGBA const kWhite(255, 255, 255, 255);
VS_RGBA const kHandleFill(255, 64, 64, 255);
VS_RGBA const kPivot(32, 200, 32, 255);

// A picking pass draws the controls at a larger size and wraps them in pick results, while
// previews and handle lines are left out.
bool Picking(CGraphicOps const& ops)
{
    return ops.m_pickingMode == CGraphicOps::kDrawingPicking;
}

VS_Vector ContourVertex(GR_Point2d const& p)
{
    return VS_Vector(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

// A hairline without a palette colour, as every preview of the editor.
void DrawHairline(CGraphicOps& ops, GR_BezierPath2d const& path)
{
    GR_LayerRenderer renderer;
    renderer.DrawBezierPath(ops, path, GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(-1), 1.0f),
                            1.0f);
}

// The first stroke of the component's walk: what orders components.
std::uint64_t FirstSerial(GR_Component const* component)
{
    // The outline is preferred and the first inner contour stands in for it. A missing component,
    // or one without a usable contour, gives 0; operator< then separates such entries by address.
    if (!component)
        return 0;
    GR_Contour const* contour = component->GetOutlineContour();
    if (!contour && !component->GetContours().empty())
        contour = component->GetContours().front();
    if (!contour || contour->GetStart().IsEmpty())
        return 0;
    return contour->GetStart().GetStroke()->GetSerial();
}

} // namespace

// ---- anchors

DT_ContourEditingTool::AnchorPointsCanvasObj::AnchorPointsCanvasObj(AnchorPointsCanvasObj const& other)
    : CCanvasObj(), m_ends(other.m_ends), m_selected(other.m_selected)
{
}

DT_ContourEditingTool::AnchorPointsCanvasObj&
DT_ContourEditingTool::AnchorPointsCanvasObj::operator=(AnchorPointsCanvasObj const& other)
{
    // Unlike the copy constructor, assignment carries the stored point over. AddSelectedComponent
    // depends on this when it moves kept anchors into a new table.
    m_ends = other.m_ends;
    m_selected = other.m_selected;
    m_stored = other.m_stored;
    return *this;
}

GR_Point2d DT_ContourEditingTool::AnchorPointsCanvasObj::GetPoint() const
{
    // All ends of an anchor share its joint, so the first one is enough.
    return m_ends.empty() ? GR_Point2d() : m_ends.begin()->first.GetJointPosition();
}

GR_Point2d DT_ContourEditingTool::AnchorPointsCanvasObj::GetControlPoint(GR_BezierAccess const& end)
{
    if (end.GetDegree() == 1)
        return end.GetOtherExtremity().GetJointPosition();
    return end.GetControlPoint();
}

std::pair<GR_Vector2d, GR_Point2d>
DT_ContourEditingTool::AnchorPointsCanvasObj::GetOrderedControlPoint(GR_BezierAccess const& end) const
{
    const GR_Point2d joint = end.GetJointPosition();
    GR_Vector2d direction = end.GetControlPoint() - joint;
    // A handle lying on its joint has no direction, so the far joint supplies one. With the joint
    // and its control point at (0, 0) and the far joint at (3, 0), the direction is (3, 0), and
    // the end can still be sorted by angle.
    if (direction.x == 0.0 && direction.y == 0.0)
        direction = end.GetOtherExtremity().GetJointPosition() - joint;
    return {direction, GetPoint()};
}

bool DT_ContourEditingTool::AnchorPointsCanvasObj::ControlPointOrdering::operator()(
    std::pair<GR_Vector2d, GR_Point2d> const& a, std::pair<GR_Vector2d, GR_Point2d> const& b) const
{
    // Only the directions are compared, so ends whose handles leave at the same angle share a
    // group whatever their length: (1, 0) and (2, 0) fall together.
    return GR_Vector2d::VectorLessSignedAngle()(a.first, b.first);
}

void DT_ContourEditingTool::AnchorPointsCanvasObj::GetControlPoints(DirectionGroups& groups)
{
    groups.clear();
    // The groups hold iterators into m_ends and must not be used after the ends they refer to are
    // erased. Ends are added in map order, so the front of a group is its first end in that order.
    for (auto it = m_ends.begin(); it != m_ends.end(); ++it)
        groups[GetOrderedControlPoint(it->first)].push_back(it);
}

void DT_ContourEditingTool::AnchorPointsCanvasObj::GetControlPoints(PositionGroups& groups)
{
    groups.clear();
    // Grouping is by exact equality of the live control points, not by the targets kept for a
    // running edit.
    for (auto it = m_ends.begin(); it != m_ends.end(); ++it)
        groups[it->first.GetControlPoint()].push_back(it);
}

void DT_ContourEditingTool::AnchorPointsCanvasObj::BuildListOfControlPointToDraw(
    std::vector<std::pair<int, GR_Point2d>>& list) const
{
    int index = 0;
    for (auto const& [end, state] : m_ends) {
        if (state.first)
            list.emplace_back(index, GetControlPoint(end));
        // Hidden ends are counted too, so the index gives the end's place in m_ends: with the
        // first of three ends hidden, the list holds 1 and 2.
        ++index;
    }
}

bool DT_ContourEditingTool::AnchorPointsCanvasObj::operator<(AnchorPointsCanvasObj const& other) const
{
    return GR_Point2d::PointLessXY()(GetPoint(), other.GetPoint());
}

void DT_ContourEditingTool::AnchorPointsCanvasObj::Draw(CGraphicOps& ops)
{
    // One end that is not a straight line is enough to draw the handles, and the loop stops there
    // because DrawControlPoints covers all ends at once. An anchor between straight segments shows
    // only its square, which is drawn afterwards and so lies on top.
    for (auto const& [end, state] : m_ends) {
        if (end.GetDegree() != 1) {
            DrawControlPoints(ops);
            break;
        }
    }
    const bool picking = Picking(ops);
    GR_PickingColorTransform* transform = picking ? ops.GetPickingTransform() : nullptr;
    GR_PickingColorTransform::Context context;
    if (transform)
        context = transform->BeginPickableObj(new GR_AnchorData<AnchorPointsCanvasObj>(*this));
    VU_Utils::DrawFixedSizeFilledSquare(ops, ContourVertex(GetPoint()), 0.0, kBlue,
                                        m_selected ? kWhite : kBlue, picking ? 6.0 : 5.0);
    if (transform)
        transform->EndPickableObj(context);
}

void DT_ContourEditingTool::AnchorPointsCanvasObj::DrawControlPoints(CGraphicOps& ops)
{
    DirectionGroups groups;
    GetControlPoints(groups);
    if (groups.empty())
        return;
    const bool picking = Picking(ops);
    if (!picking) {
        if (VS_CanvasObjBuilder* builder = ops.GetVisualBuilder()) {
            bool open = false;
            for (auto const& [key, ends] : groups) {
                auto const& state = ends.front()->second;
                // The first end speaks for its group. A handle that sits on the anchor itself
                // would give a line of no length and is passed over.
                if (!state.first || state.second == key.second)
                    continue;
                // The line list is opened at the first line that is really needed, so an anchor
                // without visible handles starts no object, and EndObject below is called only for
                // one that was begun.
                if (!open) {
                    builder->SetLineWidth(1.0f);
                    builder->BeginLineList();
                    builder->AddColor(kBlue);
                    open = true;
                }
                // Lines run from the stored point to the handle's target, the two values a preview
                // moves, so they follow the drag while the strokes are still unchanged.
                builder->AddVertice(ContourVertex(m_stored));
                builder->AddVertice(ContourVertex(state.second));
            }
            if (open)
                builder->EndObject();
        }
    }
    GR_PickingColorTransform* transform = picking ? ops.GetPickingTransform() : nullptr;
    const double size = picking ? 7.0 : 6.0;
    for (auto const& [key, ends] : groups) {
        auto const& state = ends.front()->second;
        if (!state.first)
            continue;
        GR_PickingColorTransform::Context context;
        if (transform)
            context = transform->BeginPickableObj(
                new GR_AnchorData<std::pair<GR_Point2d, GR_Point2d>>({GetPoint(), key.second}));
        VU_Utils::DrawFixedSizeFilledCircle(ops, ContourVertex(key.second), kBlue, kHandleFill, size);
        if (transform)
            transform->EndPickableObj(context);
        if (!picking && !(state.second == key.second))
            VU_Utils::DrawFixedSizeFilledCircle(ops, ContourVertex(state.second), kBlue, kHandleFill, size);
    }
}

// ---- selected components

bool DT_ContourEditingTool::SelectedComponentCanvasObj::operator<(
    SelectedComponentCanvasObj const& other) const
{
    // Layers compare by identity (any fixed order does); components of one
    // layer by their first stroke, which no other component holds.
    if (m_layer != other.m_layer)
        return std::less<GR_Layer*>()(m_layer, other.m_layer);
    const std::uint64_t mine = FirstSerial(m_component);
    const std::uint64_t theirs = FirstSerial(other.m_component);
    if (mine != theirs)
        return mine < theirs;
    // Equal serials, such as two zeros, are settled by address; otherwise the set would take two
    // different components for one and keep only the first.
    return std::less<GR_Component*>()(m_component, other.m_component);
}

void DT_ContourEditingTool::SelectedComponentCanvasObj::Draw(CGraphicOps& ops)
{
    if (!m_layer || !m_component)
        return;
    const bool picking = Picking(ops);
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    // The wider line gives a thin stroke a larger area to hit. The width goes back to 1 at the end
    // so that what is drawn next is not affected.
    if (builder)
        builder->SetLineWidth(picking ? 5.0f : 1.0f);
    GR_PickingColorTransform* transform = picking ? ops.GetPickingTransform() : nullptr;
    GR_PickingColorTransform::Context context;
    if (transform)
        context = transform->BeginPickableObj(
            new GR_AnchorData<std::pair<GR_Layer*, GR_Component*>>({m_layer, m_component}));
    GR_StrokeSet strokes;
    m_component->GetComponentStrokes(strokes);
    for (GR_VectorStroke* stroke : strokes)
        DrawHairline(ops, stroke->GetPath());
    if (transform)
        transform->EndPickableObj(context);
    if (builder)
        builder->SetLineWidth(1.0f);
}

// ---- the tool

void DT_ContourEditingTool::Draw(CGraphicOps& ops)
{
    // The table has to match the drawing before anything is drawn, since both anchors and
    // components read their strokes.
    FollowDrawing();
    if (m_componentDrag && !(m_current == m_start)) {
        // While components are dragged, only the model matrix is shifted and no stroke is touched.
        // The saved matrix must be set again afterwards, or whatever is drawn next would be
        // shifted too.
        const VS_Matrix model = ops.GetModelMatrix();
        const GR_Vector2d v = ComputeTranslation(ops, m_snappedCurrent);
        ops.SetModelMatrix(VS_Matrix::CreateTranslate(ContourVertex(GR_Point2d(v.x, v.y))) * model);
        DrawToolControls(ops);
        ops.SetModelMatrix(model);
    } else {
        DrawToolControls(ops);
    }
    // The reshaped segment is drawn outside the shifted matrix, and only when it has a degree to
    // draw.
    if (m_segmentDrag && m_grabbedStroke && m_reshaped.GetDegree() != 0) {
        GR_BezierPath2d path;
        path.Append(m_reshaped);
        DrawHairline(ops, path);
    }
}

void DT_ContourEditingTool::DrawToolControls(CGraphicOps& ops)
{
    const bool picking = Picking(ops);
    // When picking, the components of every layer are drawn, selected or not, so that one which is
    // not yet selected can be hit.
    if (picking) {
        if (GR_VectorDrawingObj* drawing = CurrentVectorDrawing()) {
            for (GR_LayerNode* node = drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode()) {
                GR_Layer* layer = node->GetLayer();
                if (!layer)
                    continue;
                layer->UpdateTopology();
                for (auto it = layer->GetComponentBegin(); it != layer->GetComponentEnd(); ++it) {
                    SelectedComponentCanvasObj pickable(layer, *it);
                    pickable.Draw(ops);
                }
            }
        }
    }
    // Elements of a set are const but Draw is not. The cast does no harm to the order, because
    // Draw changes neither the layer nor the component that the order depends on.
    for (SelectedComponentCanvasObj const& component : m_components)
        const_cast<SelectedComponentCanvasObj&>(component).Draw(ops);
    if (!picking && (m_handleRecord || m_anchorRecord)) {
        // The stored points and handles must be moved before the segments are rebuilt, or the
        // preview would show the state before the latest pointer move. The anchors are drawn after
        // the preview and stay visible above it.
        TransformSelectedAnchors();
        AnchorPointsCanvasObj::ChangedMap changed;
        BuildChangedBezier(m_anchors, EditTargets(), changed, m_handlePull);
        for (auto const& [end, rebuilt] : changed) {
            GR_BezierPath2d path;
            path.Append(rebuilt.second);
            DrawHairline(ops, path);
        }
    }
    for (auto& [position, anchor] : m_anchors)
        anchor.Draw(ops);
    // The pivot shows only while Shift is held, and never in a picking pass, so it cannot be
    // picked.
    if (!picking && PL_Keyboard::Flags(true).IsShiftPressed())
        VU_Utils::DrawFixedSizeFilledSquare(ops, ContourVertex(m_pivot), 0.0, kPivot, kPivot, 5.0);
}

RM_CursorManager::Cursor DT_ContourEditingTool::GetCursor(UT_Point const& point)
{
    // During a drag the cursor follows from the state alone, which avoids a search under the
    // pointer at each move.
    switch (m_dragState) {
    case kLassoSelection:
        return 48;
    case kRectangleSelection:
        return 35;
    case kDragging:
    case kPullingHandles:
        return 36;
    default:
        break;
    }
    FollowDrawing();
    const PL_Keyboard::Flags keys(true);
    // The caller owns the pick result, so it is held here for the length of the tests. With
    // nothing under the pointer it is null, each cast below gives null too, and the last line
    // decides.
    std::unique_ptr<GR_PickableObj> picked(PickGeometricalyAt(point));
    if (dynamic_cast<GR_AnchorData<GR_Point2d>*>(picked.get()))
        return keys.ContourEditorBreakHandle() ? 37 : 38;
    if (dynamic_cast<GR_AnchorData<std::pair<GR_Point2d, GR_Point2d>>*>(picked.get()))
        return keys.ContourEditorBreakHandle() ? 39 : 40;
    if (dynamic_cast<GR_AnchorData<std::pair<GR_Layer*, GR_Component*>>*>(picked.get())) {
        // The key for adding a point is tested first, so it wins when Command is held as well.
        if (keys.ContourEditorAddControlPoint())
            return 41;
        return keys.IsCommandPressed() ? 42 : 19;
    }
    // These are the same cursors as for the lasso and rectangle states above, so the cursor does
    // not change when such a drag begins on an empty spot.
    return keys.IsLassoKeyPressed() ? 48 : 35;
}
