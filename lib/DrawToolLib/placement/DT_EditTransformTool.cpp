/*
 * Lets the user choose a zone filled with a texture or gradient and move, turn, scale or skew the
 * placement of that fill by handles. A press picks a handle or a zone, moves preview the change in
 * m_dragCopy, and the release commits it as a new colour on the zone. Because edits and undo can
 * rebuild the contours behind m_zone, most entry points first call FollowDrawing, which compares
 * the drawing's modification stamp and finds the zone again by a positional key. Copy, paste and
 * the undo records use the same zone and key.
 */
#include "DT_EditTransformTool.h"

#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CGraphicOps.h"
#include "CM_BaseColorObj.h"
#include "CM_Color.h"
#include "CM_StylizedColor.h"
#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"
#include "DT_DrawingSelection.h"
#include "DT_LinearGradientManipulator.h"
#include "DT_RadialGradientManipulator.h"
#include "DT_TextureManipulator.h"
#include "DT_ToolContext.h"
#include "DT_ToolServices.h"
#include "DT_UndoRedo.h"
#include "DT_VectorToolContext.h"
#include "GR_AnchorData.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_SolidContourData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_LoadString.h"

#include <cmath>
#include <exception>

namespace {

char const* const kTextureFormat = "Celvane Texture Mapping 3.5";
// SerializeToStore writes this tag first and AddFromStore refuses data that starts with anything
// else.
char const* const kPlacementTag = "xrv/texturematrix";

// Cursors of the handles.
constexpr RM_CursorManager::Cursor kTransformSelectCursor = 2;
constexpr RM_CursorManager::Cursor kTransformMoveCursor = 3;
constexpr RM_CursorManager::Cursor kTransformRotateCursor = 5;
constexpr RM_CursorManager::Cursor kSkewCursor = 29;

// The manipulator of a fill's kind: textures, linear and radial gradients.
std::unique_ptr<DT_TransformManipulator> MakeManipulator(CM_BaseColorObj const* colour,
                                                         GR_Matrix2x3 const& matrix)
{
    if (!colour)
        return nullptr;
    if (colour->GetKindOfColor() == CM_BaseColorObj::kTexture)
        return std::make_unique<DT_TextureManipulator>(matrix);
    auto const* plain = dynamic_cast<CM_Color const*>(colour);
    // Plain solid colours have no placement to edit. They end up with a null manipulator, which
    // SelectContour takes as nothing to choose.
    if (colour->GetKindOfColor() != CM_BaseColorObj::kColor || !plain)
        return nullptr;
    switch (plain->GetColorType()) {
    case CM_Color::kLinearGradient:
        return std::make_unique<DT_LinearGradientManipulator>(matrix);
    case CM_Color::kCircularGradient:
        return std::make_unique<DT_RadialGradientManipulator>(matrix);
    default:
        return nullptr;
    }
}

// A placement that can be drawn and inverted.
bool IsUsablePlacement(GR_Matrix2x3 const& m)
{
    for (double v : {m.m00, m.m01, m.m10, m.m11, m.tx, m.ty})
        if (!std::isfinite(v))
            return false;
    GR_Matrix2x3 inverse;
    // Finite entries are not enough: diagonal values of 1e200 are finite, yet their product
    // overflows to infinity. The inverse is checked as well, since a tiny determinant can make its
    // entries overflow.
    if (!std::isfinite(m.Determinant()) || !inverse.MatrixInverse(m))
        return false;
    for (double v : {inverse.m00, inverse.m01, inverse.m10, inverse.m11, inverse.tx, inverse.ty})
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

DT_EditTransformTool::DT_EditTransformTool(DT_ToolContext& context)
    : CDrawTool(context), m_selection(std::make_unique<DT_DrawingSelection>())
{
}

DT_EditTransformTool::~DT_EditTransformTool() = default;

UT_String DT_EditTransformTool::GetTextureClipboardFormat()
{
    return UT_String(kTextureFormat);
}

std::vector<UT_String> const& DT_EditTransformTool::GetSupportedClipboardNames() const
{
    static std::vector<UT_String> const names{UT_String(kPlacementTag)};
    return names;
}

UT_String DT_EditTransformTool::GetCopyClipboardName() const
{
    return UT_String(kPlacementTag);
}

bool DT_EditTransformTool::IsSupportingFeature(Feature feature) const
{
    // True when the feature has no bits besides paste and own selection, so a value combining one
    // of these with another feature is refused.
    return (static_cast<unsigned>(feature) & ~static_cast<unsigned>(kPaste | kOwnSelection)) == 0;
}

void DT_EditTransformTool::InvalidateCanvas()
{
    if (CCanvas* canvas = GetCurrentToolContext().GetCanvas())
        canvas->Invalidate();
}

// ---- the chosen zone

void DT_EditTransformTool::ForgetZone()
{
    // Leaves m_selection alone, so the outline of the chosen object can stay drawn; ResetTool
    // clears that too.
    m_zone = nullptr;
    m_zoneKey.reset();
    m_manipulator.reset();
    m_dragCopy.reset();
}

void DT_EditTransformTool::ResetTool()
{
    ForgetZone();
    m_dragging = 0;
    m_selection->Clear();
}

void DT_EditTransformTool::RememberDrawing()
{
    // The pointer and stamp are what FollowDrawing compares against, so they must be taken anew
    // whenever the chosen zone is set or dropped on purpose.
    m_followed = CurrentVectorDrawing();
    m_followedStamp = m_followed ? m_followed->GetModificationStamp().GetValue() : 0;
}

std::optional<DT_EditTransformTool::ZoneKey> DT_EditTransformTool::KeyOf(GR_Contour const& zone)
{
    // The key names the zone by the position of its layer, the index of its start stroke in that
    // layer and the end of the stroke it starts from. Unlike the contour pointer, it can still be
    // looked up after the contours are rebuilt.
    GR_StrokeAccess const& start = zone.GetStart();
    GR_VectorStroke* stroke = start.GetStroke();
    GR_Layer* layer = stroke ? stroke->GetLayer() : nullptr;
    if (!layer || !layer->GetLayerNode())
        return std::nullopt;
    std::size_t index = 0;
    for (GR_VectorStroke* each : layer->GetStrokes()) {
        if (each == stroke)
            return ZoneKey{UT_NodePosition(layer->GetLayerNode()), index, start.GetExtremity()};
        ++index;
    }
    return std::nullopt;
}

GR_Contour* DT_EditTransformTool::FindZone(ZoneKey const& key, GR_Layer*& layer) const
{
    // The layer stays null unless a zone is returned, so callers get either both or neither.
    layer = nullptr;
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    auto* node = drawing ? dynamic_cast<GR_LayerNode*>(drawing->GetNodeAt(key.layer)) : nullptr;
    if (!node || !node->GetLayer())
        return nullptr;
    std::size_t index = 0;
    for (GR_VectorStroke* stroke : node->GetLayer()->GetStrokes()) {
        if (index++ != key.stroke)
            continue;
        // The contours are brought up to date with the strokes before one is looked up.
        node->GetLayer()->UpdateTopology();
        GR_Contour* zone = node->GetLayer()->FindContour(GR_StrokeAccess(stroke, key.end));
        // An edit may have turned the place the key names into an outline or an unfilled zone, and
        // neither has a placement to edit.
        if (!zone || zone->IsOutlineContour() || !zone->GetInsideColor())
            return nullptr;
        layer = node->GetLayer();
        return zone;
    }
    return nullptr;
}

void DT_EditTransformTool::FollowDrawing(bool force)
{
    GR_VectorDrawingObj* drawing = CurrentVectorDrawing();
    std::uint64_t const stamp = drawing ? drawing->GetModificationStamp().GetValue() : 0;
    if (!force && drawing == m_followed && stamp == m_followedStamp)
        return;
    bool const sameDrawing = drawing == m_followed;
    // Copied before ResetTool, which clears m_zoneKey.
    std::optional<ZoneKey> const key = m_zone ? m_zoneKey : std::nullopt;
    // What the old state pointed at may be gone: only the key is read.
    ResetTool();
    RememberDrawing();
    // A key holds positions only, so in another drawing it could name an unrelated zone.
    if (!sameDrawing || !key)
        return;
    GR_Layer* layer = nullptr;
    if (GR_Contour* zone = FindZone(*key, layer)) {
        GR_SolidContourData picked(zone, layer);
        m_selection->AddToSelection(GetDrawingAccess(), &picked);
        SelectContour(zone);
    }
}

void DT_EditTransformTool::SelectContour(GR_Contour* zone)
{
    ForgetZone();
    CGraphicOps* ops = GetCurrentGrOps();
    UT_SharedPtr<GR_Color> const inside = zone ? zone->GetInsideColor() : UT_SharedPtr<GR_Color>();
    if (!inside || !ops)
        return;
    CM_BaseColorObj const* colour = ops->GetColor(inside->GetColorID()).m_color;
    // Two manipulators start from the same matrix: m_manipulator keeps the placement stored in the
    // drawing, and m_dragCopy takes the changes. Their difference is what
    // ModifySelectionPermenantly commits.
    m_manipulator = MakeManipulator(colour, inside->GetMatrix());
    m_dragCopy = MakeManipulator(colour, inside->GetMatrix());
    if (!m_manipulator || !m_dragCopy) {
        ForgetZone();
        return;
    }
    m_zone = zone;
    // Key and stamp are stored together with the pointer, so m_zone counts as valid only while the
    // drawing keeps this stamp.
    m_zoneKey = KeyOf(*zone);
    RememberDrawing();
}

void DT_EditTransformTool::ModifySelectionPermenantly()
{
    // If the drawing changed since the drag began, this rebuilds both manipulators from the zone's
    // current fill. Their matrices are then equal and the test below drops the outdated change.
    FollowDrawing();
    if (!m_manipulator || !m_dragCopy || !m_zone || m_dragCopy->GetMatrix() == m_manipulator->GetMatrix())
        return;
    UT_SharedPtr<GR_Color> const inside = m_zone->GetInsideColor();
    if (!inside)
        return;
    // Only the matrix differs; the colour id is kept, so the zone still refers to the same texture
    // or gradient.
    UT_SharedPtr<GR_Color> colour = GR_Color::CreateWith(inside->GetColorID(), m_dragCopy->GetMatrix());
    DT_ToolServices& manager = GetCurrentToolContext().GetManager();
    GR_DrawingAccess& access = GetDrawingAccess();
    manager.GetUndoRedo(access).BeginUndo(
        UT_LoadString(UT_String("IDS_DT_EDIT_TRANSFORM_TOOL"), "DT_Strings"));
    access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    access.SetContourAndChildrenColor(m_zone, colour);
    access.EndOperations(true);
    manager.GetUndoRedo(access).EndUndo();
    // The edit may have rebuilt the zone: find it again, its new placement shown.
    FollowDrawing(true);
}

// ---- picking

GR_ManipulableObj* DT_EditTransformTool::GetFrontMostObject(UT_Point const& point)
{
    DT_ToolContext& context = GetCurrentToolContext();
    if (!m_picking.Begin(context))
        return nullptr;
    // Created only after Begin succeeded, so that each started pass, and no other, is ended and
    // terminated.
    DT_Picking::Pass pass(m_picking, context);
    m_picking.Draw(context);
    // Drawn after the drawing, so a handle lying over a zone is the one picked.
    if (m_manipulator)
        m_manipulator->Draw(m_picking.GetGrOps());
    pass.End();
    return m_picking.PickAt(point);
}

// ---- input

void DT_EditTransformTool::OnLButtonDown(PL_Keyboard::Flags, UT_Point const& point, float)
{
    FollowDrawing();
    m_dragging = 0;
    GR_ManipulableObj* object = GetFrontMostObject(point);
    auto* handle = dynamic_cast<GR_AnchorData<DT_TransformManipulator::Pickable>*>(object);
    if (handle && m_manipulator && m_dragCopy) {
        m_grabbed = handle->GetValue();
        // The press point is the fixed reference from which FollowPointer measures the drag.
        SetAnchor(point);
        m_dragging = 1;
    } else if (object && DT_DrawingSelection::IsSelectable(object)) {
        // The old choice goes first, so picking another kind of selectable object, such as a line,
        // simply leaves no zone chosen.
        ResetTool();
        if (auto* zone = dynamic_cast<GR_SolidContourData*>(object)) {
            m_selection->AddToSelection(GetDrawingAccess(), object);
            SelectContour(zone->GetContour());
        }
        RememberDrawing();
    } else {
        // The outline stays drawn until the next reset.
        ForgetZone();
    }
    // Comes after the last use of the picked object, since flushing discards the canvas it was
    // picked from.
    m_picking.Flush();
    if (GetCurrentToolContext().GetCanvas())
        GetCanvas().BeginOverlay();
}

void DT_EditTransformTool::FollowPointer(UT_Point const& point)
{
    CGraphicOps* ops = GetCurrentGrOps();
    if (!ops)
        return;
    GR_Point2d from;
    GR_Point2d to;
    ops->DeviceToModel(GetAnchor(), from);
    ops->DeviceToModel(point, to);
    // The new matrix is computed from m_manipulator, which stays unchanged during the drag, so
    // rounding does not build up from move to move. With the anchor at x 100, moves to 103 and
    // then 105 apply 3 and then 5 pixels to the original placement.
    m_dragCopy->SetMatrix(m_manipulator->MoveManipulator(m_grabbed, from, to));
}

void DT_EditTransformTool::OnMouseMove(PL_Keyboard::Flags, UT_Point const* points, float const*,
                                       unsigned count)
{
    if (!m_dragging || !m_manipulator || !m_dragCopy || count == 0)
        return;
    // The placement depends only on the latest position, so the earlier points of the batch can be
    // skipped.
    UT_Point const& point = points[count - 1];
    if (!TestDelta(point))
        return;
    FollowPointer(point);
    CGraphicOps* ops = GetCurrentGrOps();
    if (ops && GetCurrentToolContext().GetCanvas()) {
        CCanvasObjAdapter<DT_TransformManipulator> preview(m_dragCopy.get());
        GetCanvas().DrawOverlay(*ops, *ops, preview, false);
    }
}

void DT_EditTransformTool::OnLButtonUp(PL_Keyboard::Flags, UT_Point const& point)
{
    if (GetCurrentToolContext().GetCanvas())
        GetCanvas().EndOverlay();
    if (m_dragging && m_manipulator && m_dragCopy && TestDelta(point)) {
        // The release point may differ from the last move, so the copy is updated once more before
        // the commit.
        FollowPointer(point);
        ModifySelectionPermenantly();
        // The commit may have dropped or rebuilt both manipulators, hence the second test.
        // Afterwards they agree, and the next drag starts from the placement shown.
        if (m_manipulator && m_dragCopy)
            m_manipulator->SetMatrix(m_dragCopy->GetMatrix());
    }
    m_dragging = 0;
    InvalidateCanvas();
}

bool DT_EditTransformTool::OnKeyDown(PL_Keyboard::Key key, bool)
{
    if (!key.escapeKey())
        return false;
    // This also clears m_dragging, so an escape during a drag abandons it and the release that
    // follows commits nothing.
    ResetTool();
    InvalidateCanvas();
    return true;
}

void DT_EditTransformTool::Draw(CGraphicOps& ops)
{
    // Has to come first, as the selection and the manipulator may refer to contours that an edit
    // or undo has replaced.
    FollowDrawing();
    if (!m_selection->IsEmpty())
        m_selection->Draw(ops);
    if (m_manipulator)
        m_manipulator->Draw(ops);
}

RM_CursorManager::Cursor DT_EditTransformTool::GetCursor(UT_Point const& point)
{
    // FollowDrawing may reset the tool and with it m_dragging, so a mere cursor query must not
    // call it in the middle of a drag.
    if (!m_dragging)
        FollowDrawing();
    CGraphicOps* ops = GetCurrentGrOps();
    if (!m_manipulator || !ops)
        return kTransformSelectCursor;
    // During a drag the grabbed handle decides, even when the pointer has slipped off it.
    DT_TransformManipulator::Id const id =
        m_dragging ? m_grabbed.GetId() : m_manipulator->IsOverManipulator(point, *ops);
    switch (id) {
    case DT_TransformManipulator::kMove:
        return kTransformMoveCursor;
    case DT_TransformManipulator::kRotate:
        return kTransformRotateCursor;
    case DT_TransformManipulator::kXAxis:
    case DT_TransformManipulator::kYAxis:
    case DT_TransformManipulator::kCorner:
        // The angle comes from the dragged copy, so the arrow turns with the handle as the preview
        // changes.
        return RM_CursorManager::GetClosestDirectionnalCursor(
            m_dragCopy ? m_dragCopy->GetAngleInDegreeForManipulator(id, *ops) : 0.0);
    case DT_TransformManipulator::kTopMiddle:
    case DT_TransformManipulator::kRightMiddle:
        return kSkewCursor;
    default:
        return kTransformSelectCursor;
    }
}

// ---- clipboard

void DT_EditTransformTool::SerializeToStore(CPersistentStore& store)
{
    FollowDrawing();
    store << GetCopyClipboardName();
    // The flag tells whether six matrix values follow. With no zone chosen the store holds just
    // the tag and 0, which AddFromStore refuses.
    store << static_cast<std::int32_t>(m_manipulator ? 1 : 0);
    if (!m_manipulator)
        return;
    GR_Matrix2x3 const& m = m_manipulator->GetMatrix();
    store << m.m00 << m.m01 << m.m10 << m.m11 << m.tx << m.ty;
}

bool DT_EditTransformTool::AddFromStore(CPersistentStore& store)
{
    // Done before the copy is changed: a later rebuild of the manipulators would overwrite the
    // pasted matrix.
    FollowDrawing();
    if (!m_dragCopy || !m_manipulator || !m_zone)
        return false;
    GR_Matrix2x3 m;
    try {
        UT_String tag;
        std::int32_t present = 0;
        store >> tag;
        if (tag != GetCopyClipboardName())
            return false;
        store >> present;
        if (present != 1)
            return false;
        // The values go into a local matrix in the order SerializeToStore wrote them, so a store
        // that ends early changes nothing in the tool.
        store >> m.m00 >> m.m01 >> m.m10 >> m.m11 >> m.tx >> m.ty;
    } catch (std::exception const&) {
        return false;
    }
    // The bytes come from anyone: a placement must be drawable and invertible.
    if (!IsUsablePlacement(m))
        return false;
    m_dragCopy->SetMatrix(m);
    // Pasting the placement the zone already has makes no undo step, as the matrices are equal,
    // but still counts as a success.
    ModifySelectionPermenantly();
    if (m_manipulator)
        m_manipulator->SetMatrix(m);
    InvalidateCanvas();
    return true;
}

// ---- undo records

bool DT_EditTransformTool::StoreSelection(CPersistentStore& store)
{
    FollowDrawing();
    store << static_cast<bool>(m_zoneKey && m_zone);
    // The order and widths must match what RestoreSelection reads. The flag is false as well when
    // a zone is chosen but no key could be made for it, and nothing follows it then.
    if (m_zoneKey && m_zone)
        store << m_zoneKey->layer << static_cast<std::uint32_t>(m_zoneKey->stroke)
              << static_cast<std::uint32_t>(m_zoneKey->end);
    return true;
}

bool DT_EditTransformTool::RestoreSelection(CPersistentStore& store)
{
    ResetTool();
    // Keeps the next FollowDrawing from seeing a change and resetting again when no zone is
    // restored below.
    RememberDrawing();
    bool chosen = false;
    store >> chosen;
    if (!chosen)
        return true;
    ZoneKey key;
    std::uint32_t stroke = 0;
    std::uint32_t end = 0;
    store >> key.layer >> stroke >> end;
    key.stroke = stroke;
    // A value other than Tail is read as Head, so the key holds one of the two valid ends whatever
    // the record contains.
    key.end = end == GR_StrokeAccess::Tail ? GR_StrokeAccess::Tail : GR_StrokeAccess::Head;
    GR_Layer* layer = nullptr;
    // The record has been read in full by now. If its zone no longer exists, nothing is chosen and
    // the restore still succeeds.
    if (GR_Contour* zone = FindZone(key, layer)) {
        GR_SolidContourData picked(zone, layer);
        m_selection->AddToSelection(GetDrawingAccess(), &picked);
        SelectContour(zone);
    }
    return true;
}
