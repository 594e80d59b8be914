/*
 * Moves, rotates, scales, skews and flips the selected levels in the canvas, driven by mouse
 * drags, arrow keys or a direct flip. A press runs picking, which calls back into the SetSelected
 * methods to settle the selection and the handle. Moves then turn the pointer into a matrix about
 * the pivot and pass it to an interactive command, which the release finalizes or abandons. A
 * press that hits nothing draggable arms a rubber band in view type 1. The mouse, key and drawing
 * code share the handle, world pivot and bounding box, so these must be kept in step with the
 * selection.
 */
#include "SP_CanvasTransformTool.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_CommonPegLevel.h"
#include "AS_EffectLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CDRect.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DC_InteractiveSelectCommands.h"
#include "DC_InteractiveTransformCommand.h"
#include "DT_CanvasView.h"
#include "GR_BezierPath2d.h"
#include "GR_PickingColorTransform.h"
#include "SPO_SettingsMgr.h"
#include "SP_CameraDrawingObj.h"
#include "SP_HandlePick.h"
#include "SP_PickableFramePointObj.h"
#include "SP_PickableHandle.h"
#include "SP_PickableObject.h"
#include "SP_PickableSplinePointObj.h"
#include "SP_PickedLevel.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SceneView.h"
#include "SP_ToolContext.h"
#include "SP_Utils.h"
#include "VL_View.h"
#include "VS_Canvas.h"
#include "VU_Utils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTransformRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Pointer travel, in device units, that separates a click from a rubber band. The comparison is
// strict: 2 across and 2 down is about 2.83 and stays a click, while 3 across and 1 down is about
// 3.16 and starts the band.
constexpr double kBandThreshold = 3.0;
// Both nudge steps are divided by the zoom factor in OnKeyDown, so a key press covers a similar
// distance on screen at different zooms.
constexpr double kNudgeStep = 5.0;
constexpr double kShiftNudgeStep = 50.0;
// Smallest scale magnitude a drag may produce. A factor of 0 would flatten the levels and leave a
// matrix without an inverse, which SetWorldPivot and the rubber band both need.
constexpr double kMinimumScale = 0.0001;
// Below this the press lies on the pivot's line for that axis.
constexpr double kDegenerateAxis = 1e-12;
constexpr double kHandlePixels = 8.0;
constexpr double kRotationArmPixels = 40.0;
constexpr double kRotationHitPixels = 32.0;
constexpr int kRotationHitOffset = 12;
// The skew band sizes are in the units of the bounding box, not in pixels, so on screen the bands
// grow and shrink with the zoom.
constexpr double kSkewBandHalfWidth = 15.0;
constexpr double kSkewBandInset = 20.0;
constexpr double kPivotSize = 5.0;
// How far behind a camera its pivot lies.
constexpr float kCameraPivotDepth = 4000.0f;
constexpr unsigned long kToolWhite = 0xFFFFFFul;
constexpr unsigned long kToolBlack = 0x000000ul;

AS_CellIteratorObservable& Position()
{
    return AS_GlobalCellIteratorObservable;
}

int ToolCurrentFrame()
{
    return Position().GetCurrentFrame();
}

AS_SPCompositionOrder* Order()
{
    return Position().GetSPCompositionOrder();
}

AS_COVisIdx VisibleIndexOf(AS_DopeSheetLevelObj const* level)
{
    AS_SPCompositionOrder* order = Order();
    return order && level ? order->GetVisIdxFromLevelId(Position().GetSelectionGroup(), level->GetLevelId())
                          : AS_COVisIdx();
}

int NodeOf(AS_DopeSheetLevelObj const* level)
{
    AS_SPCompositionOrder* order = Order();
    return order && level ? order->GetIdxFromLevelId(level->GetLevelId()) : -1;
}

bool IsDrawingLike(AS_DopeSheetLevelObj const* level)
{
    AS_DopeSheetLevelType const type = level->GetLevelType();
    return type == AS_VECTOR_LEVEL || type == AS_BITMAP_LEVEL || type == AS_MEDIA_LINK_LEVEL;
}

// Combines everything above the level in the hierarchy; a null level gives the identity. Callers
// multiply as own * parent, because a point goes through the left factor first.
VS_Matrix ParentMatrixOf(AS_DopeSheetLevelObj const* level, int frame)
{
    VS_Matrix m;
    m.IdentityMatrix();
    if (level)
        SP_Utils::GetParentMatrix(nullptr, frame, level->GetLevelId(), SP_Utils::kFullMatrix, m, -1);
    return m;
}

// The selected levels, in the order of the global position's walk.
template <class Fn> void ForEachSelected(Fn fn)
{
    // Walking a copy keeps the global position where it is, since the rest of the tool reads its
    // current level and frame from there. The callback returns false to stop early, and it is not
    // called at all for an empty selection.
    AS_CellIterator walk = static_cast<AS_CellIterator const&>(Position());
    if (!walk.GetSPCompositionOrder() || walk.IsEmptySelection() || !walk.FirstLevel())
        return;
    do {
        if (AS_DopeSheetLevelObj* level = walk.GetCurrentLevelPtr())
            if (!fn(level))
                return;
    } while (walk.NextLevel());
}

VS_Vector Minus(VS_Vector const& a, VS_Vector const& b)
{
    return VS_Vector(a.x - b.x, a.y - b.y, a.z - b.z);
}

VS_Vector Plus(VS_Vector const& a, VS_Vector const& b)
{
    return VS_Vector(a.x + b.x, a.y + b.y, a.z + b.z);
}

double Length(VS_Vector const& v)
{
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
}

// A zero vector comes back unchanged instead of being divided by its length, so callers don't
// receive NaN but may get a result that is not of unit length.
VS_Vector Normalised(VS_Vector const& v)
{
    double const l = Length(v);
    return l > 0.0 ? VS_Vector(float(v.x / l), float(v.y / l), float(v.z / l)) : v;
}

VS_Vector FromPoint(C3DPoint const& p)
{
    return VS_Vector(p.GetX(), p.GetY(), p.GetZ());
}

// Applies a transform while holding the pivot still: shift the pivot to the origin, transform,
// shift back. With the pivot at x 10 and a scale of 2, x 15 becomes 5, then 10, then 20, while x
// 10 stays at 10. Swapping the two translations would move the pivot.
VS_Matrix AboutPoint(VS_Vector const& pivot, VS_Matrix const& around)
{
    VS_Matrix m;
    m.IdentityMatrix();
    m.Translate(-pivot.x, -pivot.y, -pivot.z);
    m = m * around;
    m.Translate(pivot);
    return m;
}

// The handle's colours: the static tool draws them inverted.
void HandleColours(CGraphicOps& ops, bool staticTool, VS_RGBA& outline, VS_RGBA& fill)
{
    outline = ops.ApplyColor(staticTool ? kToolWhite : kToolBlack);
    fill = ops.ApplyColor(staticTool ? kToolBlack : kToolWhite);
}

} // namespace

SP_CanvasTransformTool::SP_CanvasTransformTool(bool staticMode) : m_static(staticMode)
{
    // The mode picks the command class once, here. Both kinds are used through m_command, so the
    // methods below use it without asking which mode is on.
    if (m_static)
        m_command = std::make_unique<DC_InteractiveStaticTransformCommand>();
    else
        m_command = std::make_unique<DC_InteractiveDynamicTransformCommand>();
    m_transform.IdentityMatrix();
}

SP_CanvasTransformTool::~SP_CanvasTransformTool() = default;

// Validity -----------------------------------------------------------------

bool SP_CanvasTransformTool::IsValidForSelection(AS_DopeSheetLevelObj* level, bool forAdding)
{
    if (!level || !Order())
        return false;
    // A level under a selected parent already moves with that parent, so it can't be selected
    // beside it. Effect selections are exempt from this test.
    bool const parentSelected = Position().HasSelectedParent(VisibleIndexOf(level)) &&
                                Position().GetSelectionType() != AS_CellIterator::kEffectBit;
    if (dynamic_cast<AS_PegLevelObj*>(level)) {
        if (parentSelected)
            return false;
        return !forAdding || ValidateForPeg(level);
    }
    if (dynamic_cast<AS_BaseLevelElement*>(level)) {
        if (parentSelected)
            return false;
        SPO_SettingsMgr* settings = GetSettingsMgr();
        if (!settings || !settings->IsPegOnlyMode())
            return !forAdding || ValidateForPeg(level);
        // In peg-only mode a drawing stands for the next peg above it. It is refused when there is
        // no such peg or when the drawing itself is locked, and conflicts with the selection are
        // checked on the peg, not on the drawing.
        AS_DopeSheetLevelObj* peg = Order()->GetNextPegParent(level->GetLevelId());
        if (!peg || level->IsScenePlanningLocked())
            return false;
        return !forAdding || ValidateForPeg(peg);
    }
    if (dynamic_cast<AS_CameraLevelObj*>(level))
        return m_static;
    return false;
}

// Tells whether a peg can join the current selection. It is refused if a selected level lies above
// or below it in the hierarchy, since the lower of the two would also inherit the upper one's
// change. The walk stops at the first conflict.
bool SP_CanvasTransformTool::ValidateForPeg(AS_DopeSheetLevelObj* peg)
{
    AS_SPCompositionOrder* order = Order();
    if (!peg || !order)
        return false;
    int const node = NodeOf(peg);
    auto* pegBase = dynamic_cast<AS_PegLevelObj*>(peg);
    bool valid = true;
    ForEachSelected([&](AS_DopeSheetLevelObj* level) {
        // A selected level that has no peg data is judged by its parent. If it has no parent
        // either, it can't conflict and the walk goes on.
        if (!dynamic_cast<AS_PegLevelBase*>(level))
            level = order->GetParent(level);
        if (!level)
            return true;
        int const other = NodeOf(level);
        if (other >= 0 && node >= 0 && (order->IsAncestorOf(other, node) || order->IsAncestorOf(node, other)))
            valid = false;
        auto* otherPeg = dynamic_cast<AS_PegLevelObj*>(level);
        // Two separate levels may refer to one common peg. Selecting both would aim two transforms
        // at the same shared peg, so the second is refused even when neither is an ancestor of the
        // other.
        if (pegBase && otherPeg && otherPeg != pegBase &&
            otherPeg->GetCommonPegLevel() == pegBase->GetCommonPegLevel())
            valid = false;
        return valid;
    });
    return valid;
}

// Checks the selection as a whole: no effects, each level acceptable by itself, and drawings not
// mixed with pegs or cameras. An empty selection passes, because the walk makes no call, so
// callers that need a level must test for emptiness themselves, as Draw does.
bool SP_CanvasTransformTool::ValidateExistingSelection()
{
    bool drawings = false;
    bool others = false;
    bool valid = true;
    ForEachSelected([&](AS_DopeSheetLevelObj* level) {
        if (level->GetLevelType() == AS_EFFECT_LEVEL || !IsValidForSelection(level, false))
            valid = false;
        (IsDrawingLike(level) ? drawings : others) = true;
        if (drawings && others)
            valid = false;
        return valid;
    });
    return valid;
}

bool SP_CanvasTransformTool::CanPerformThisTransformation(int handle)
{
    // This is a range test on the handle ids, so it depends on their order in the enum. Ids
    // outside the rotation to skew range are allowed in any case; those inside are refused for a
    // peg whose rotation follows its path.
    if (handle < kRotationHandle || handle > kSkewYHandle)
        return true;
    AS_PegLevelBase* peg = Position().GetCurrentPegLevelBasePtr();
    return !peg || !peg->IsRotationOrientedToPath();
}

// Finds the level whose pivot the tool uses. A level with peg data answers for itself, another
// cell level defers to its parent if that has peg data, and other levels such as cameras are
// returned as they are. The result can be null.
AS_DopeSheetLevelObj* SP_CanvasTransformTool::GetReferenceLevel()
{
    AS_DopeSheetLevelObj* current = Position().GetCurrentLevelPtr();
    if (!current || dynamic_cast<AS_PegLevelBase*>(current))
        return current;
    if (AS_IsCellLevelType(current->GetLevelType())) {
        AS_DopeSheetLevelObj* parent = Order() ? Order()->GetParent(current) : nullptr;
        return dynamic_cast<AS_PegLevelBase*>(parent) ? parent : nullptr;
    }
    return current;
}

// Pivot --------------------------------------------------------------------

void SP_CanvasTransformTool::InitPivotPoint(bool resetOffset)
{
    // The pivot is held as a base read from the level plus an offset made by the user. Passing
    // false rereads the base, for instance after a frame change, but keeps the user's offset.
    if (resetOffset)
        m_pivotOffset = VS_Vector();
    AS_DopeSheetLevelObj* reference = GetReferenceLevel();
    // The element test has to come before the peg test: an element is also an AS_PegLevelBase, so
    // in the other order this branch would not be reached.
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(reference))
        m_pivotBase = FromPoint(element->GetRotationPivot());
    else if (auto* peg = dynamic_cast<AS_PegLevelBase*>(reference))
        m_pivotBase = FromPoint(peg->GetPegPivotPointValueAt(ToolCurrentFrame(), false));
    else if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(reference))
        m_pivotBase = VS_Vector(float(camera->GetOffsetEW()), float(camera->GetOffsetNS()), 0.f);
    m_worldPivot = GetWorldPivot();
}

// Takes base plus offset from the level's space to world space. For peg data it uses the level's
// translation and the parents' matrix, leaving out its own rotation and scale, which turn about
// the pivot and so don't move it.
VS_Vector SP_CanvasTransformTool::GetWorldBasePivot()
{
    VS_Vector p = Plus(m_pivotBase, m_pivotOffset);
    AS_DopeSheetLevelObj* reference = GetReferenceLevel();
    int const frame = ToolCurrentFrame();
    if (auto* peg = dynamic_cast<AS_PegLevelBase*>(reference)) {
        VS_Matrix translation;
        translation.IdentityMatrix();
        peg->GetTranslationMatrix(translation, frame);
        p = (translation * ParentMatrixOf(reference, frame)).TransformVector(p);
    } else if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(reference)) {
        // Puts the pivot at a fixed distance from the camera along z: a front-back offset of 100
        // gives 100 - 4000 = -3900.
        p.z = float(camera->GetOffsetFB()) - kCameraPivotDepth;
    }
    return p;
}

// While a rotate, scale or skew drag runs, the pivot is frozen at the value stored on the press.
// The drag changes the very levels the pivot is computed from, so recomputing it would let it
// drift under the pointer. A plain move or a pivot drag does recompute it, so the pivot follows.
VS_Vector SP_CanvasTransformTool::GetWorldPivot()
{
    if (InInteractiveMode() && m_handle != kNoHandle && m_handle != kPivotHandle)
        return m_worldPivot;
    return GetWorldBasePivot();
}

// The inverse of GetWorldBasePivot: it changes only the offset, so that base plus offset lands on
// the given world point. Nothing happens for a level without peg data or when the matrix can't be
// inverted.
void SP_CanvasTransformTool::SetWorldPivot(VS_Vector const& point)
{
    AS_DopeSheetLevelObj* reference = GetReferenceLevel();
    auto* peg = dynamic_cast<AS_PegLevelBase*>(reference);
    if (!peg)
        return;
    int const frame = ToolCurrentFrame();
    VS_Matrix translation;
    translation.IdentityMatrix();
    peg->GetTranslationMatrix(translation, frame);
    VS_Matrix inverse;
    if (!inverse.MatrixInverse(translation * ParentMatrixOf(reference, frame)))
        return;
    m_pivotOffset = Minus(inverse.TransformVector(point), m_pivotBase);
}

// The mouse handlers mainly want the z of this result: they give it to the pointer so that
// unprojecting lands at the pivot's depth. Without graphics the vector stays at its default.
VS_Vector SP_CanvasTransformTool::GetDevicePivot(SP_ToolContext& context)
{
    VS_Vector device;
    if (CGraphicOps* ops = context.GetGrOps())
        ops->WorldToDevice(GetWorldPivot(), device);
    return device;
}

// Bounding box ---------------------------------------------------------------

void SP_CanvasTransformTool::CalcBoundingBox()
{
    // Builds one world-space box around the whole selection. Pegs have no drawing to measure, so
    // their child elements are added instead; the depth used to draw the widgets comes from the
    // first element measured.
    m_box = GR_Box2d();
    m_boxDepth = 0.0;
    AS_SPCompositionOrder* order = Order();
    if (!order)
        return;
    bool first = true;
    ForEachSelected([&](AS_DopeSheetLevelObj* level) {
        if (auto* element = dynamic_cast<AS_BaseLevelElement*>(level)) {
            AddToBoundingBox(*element, first);
            first = false;
        } else if (dynamic_cast<AS_PegLevelObj*>(level)) {
            bool firstChild = first;
            for (int n = 0;; ++n) {
                // Children are asked for by position until the order answers with a negative
                // index, which ends the loop.
                int const child = order->GetChildIndex(level->GetLevelId(), n, false);
                if (child < 0)
                    break;
                if (auto* element = dynamic_cast<AS_BaseLevelElement*>(order->GetLevelPtr(unsigned(child)))) {
                    AddToBoundingBox(*element, firstChild);
                    firstChild = false;
                }
            }
            first = false;
        }
        return true;
    });
}

// Grows the box by one element's drawing at the current frame. The first element sets the depth
// even if its drawing is empty; later empty ones are skipped.
void SP_CanvasTransformTool::AddToBoundingBox(AS_PegLevelBase& target, bool first)
{
    auto* element = dynamic_cast<AS_BaseLevelElement*>(&target);
    if (!element)
        return;
    int const frame = ToolCurrentFrame();
    GR_Box2d const box = element->GetBBox(frame);
    if (!first && box.IsEmpty())
        return;
    VS_Matrix own;
    own.IdentityMatrix();
    element->GetMatrix(own, frame);
    // Own matrix first, then the parents', so the element's box goes from its own space to world
    // space before it is merged with the others.
    VS_Matrix m = own * ParentMatrixOf(element, frame);
    double depth = 0.0;
    GR_Box2d const world = VU_Utils::TransformBox(box, m, depth, 0.0);
    if (first)
        m_boxDepth = depth;
    if (!world.IsEmpty())
        m_box.Add(world);
}

// Selection ------------------------------------------------------------------

void SP_CanvasTransformTool::SetSelectedLevel(AS_DopeSheetLevelObj* level)
{
    if (!level || !Order())
        return;
    AS_COVisIdx const index = VisibleIndexOf(level);
    // Picking reaches this method during a press, so it reads the Shift state recorded by
    // OnLButtonDown. Shift adds or removes the level; without Shift the level replaces the
    // selection, becomes current and brings its own pivot.
    if (!Position().IsLevelSelected(level->GetLevelId())) {
        if (IsValidForSelection(level, m_shiftAtPress)) {
            m_selectionChanged = true;
            if (m_shiftAtPress && !Position().IsEmptySelection()) {
                Position().AddToSelection(index);
            } else {
                Position().SetSelection(index);
                Position().SetCurrentPos(ToolCurrentFrame(), index);
                InitPivotPoint(true);
            }
        }
        // These presses count as hits and can start a drag: a child of a selected parent drags the
        // parent, and a camera in the static tool can be dragged at once. An ordinary level that
        // was just selected leaves m_hit clear, so the same press does not also move it.
        if ((!m_shiftAtPress && Position().HasSelectedParent(index)) ||
            (m_static && dynamic_cast<AS_CameraLevelObj*>(level)))
            m_hit = true;
    } else if (m_shiftAtPress) {
        Position().RemoveFromSelection(index);
        m_selectionChanged = true;
        // Removing a level can change which one is current, so the pivot is read again and the
        // user's offset is dropped.
        InitPivotPoint(true);
    } else {
        m_hit = true;
    }
    if (m_selectionChanged) {
        CalcBoundingBox();
        NotifyForNewSelection();
    }
}

// Passing kNoHandle clears the handle but leaves m_hit as it was, so a hit already found on a
// level in the same press is kept.
void SP_CanvasTransformTool::SetSelectedHandle(int handle)
{
    m_handle = handle;
    if (handle != kNoHandle)
        m_hit = true;
}

void SP_CanvasTransformTool::SetSelectedCamera(AS_CameraLevelObj* camera)
{
    if (!m_static)
        return;
    m_handle = kNoHandle;
    SetSelectedLevel(camera);
}

void SP_CanvasTransformTool::SetSelectedPeg(AS_DopeSheetLevelObj* level)
{
    SetSelectedLevel(level);
}

void SP_CanvasTransformTool::SetSelectedFramePoint(AS_DopeSheetLevelObj* level, int)
{
    SetSelectedLevel(level);
}

void SP_CanvasTransformTool::SetSelectedBaseLevelElement(AS_BaseLevelElement* element)
{
    SPO_SettingsMgr* settings = GetSettingsMgr();
    // Outside peg-only mode the element itself is selected. In peg-only mode the press is passed
    // on to the next peg above it.
    if (!element || !settings || !settings->IsPegOnlyMode()) {
        SetSelectedLevel(element);
        return;
    }
    if (AS_DopeSheetLevelObj* peg = Order() ? Order()->GetNextPegParent(element->GetLevelId()) : nullptr) {
        SetSelectedPeg(peg);
        return;
    }
    // An element with no peg above it counts as empty space in peg-only mode, so pressing it
    // clears the selection, and this happens even with Shift held.
    if (!Position().IsEmptySelection()) {
        Position().SetEmptySelection();
        m_selectionChanged = true;
        m_box = GR_Box2d();
        NotifyForNewSelection();
    }
}

void SP_CanvasTransformTool::SetSelectedEffectLevel(AS_EffectLevel* effect)
{
    // Effects can be selected in the static tool but not dragged: m_hit is not set here, and
    // ValidateExistingSelection rejects effect levels as well.
    if (!m_static || !effect)
        return;
    m_handle = kNoHandle;
    AS_COVisIdx const index = VisibleIndexOf(effect);
    Position().SetSelection(index);
    Position().SetCurrentPos(ToolCurrentFrame(), index);
    NotifyForNewSelection();
}

void SP_CanvasTransformTool::SetEmptySelection()
{
    m_emptyPress = true;
    // With Shift held the selection survives a press on empty space, so the rubber band that may
    // follow adds to it.
    if (m_shiftAtPress || Position().IsEmptySelection())
        return;
    Position().SetEmptySelection();
    m_selectionChanged = true;
    InitPivotPoint(true);
    m_box = GR_Box2d();
    NotifyForNewSelection();
}

// Life -------------------------------------------------------------------------

void SP_CanvasTransformTool::OnEnterTool()
{
    AS_DopeSheetLevelObj* current = Position().GetCurrentLevelPtr();
    // Coming back with m_override set keeps the pivot the user placed, as long as the current
    // level is still the same. Only a different level resets the offset.
    if (m_override) {
        m_override = false;
        if (current != m_rememberedLevel) {
            m_rememberedLevel = current;
            InitPivotPoint(true);
        }
        CalcBoundingBox();
        return;
    }
    m_rememberedLevel = current;
    m_rememberedPosition = Position().GetCurrentPos().index;
    m_rememberedFrame = ToolCurrentFrame();
    if (ValidateExistingSelection()) {
        InitPivotPoint(true);
        CalcBoundingBox();
    }
}

void SP_CanvasTransformTool::OnExitTool()
{
    m_override = false;
}

void SP_CanvasTransformTool::OnEnterOverride()
{
    m_override = true;
}

void SP_CanvasTransformTool::OnExitOverride()
{
    m_override = true;
}

void SP_CanvasTransformTool::Refresh(SP_ToolContext&, bool)
{
    // m_picking is set while this tool itself changes the selection or the levels. Without this
    // guard, a refresh caused by its own command would rewrite the pivot in the middle of the
    // work.
    if (m_picking || !ValidateExistingSelection())
        return;
    AS_DopeSheetLevelObj* current = Position().GetCurrentLevelPtr();
    int const position = Position().GetCurrentPos().index;
    int const frame = ToolCurrentFrame();
    // If level, position and frame are unchanged, the level's values may still have changed, so
    // the offset is recomputed to hold the pivot at the same world point. Otherwise the base is
    // read again, and the offset is dropped only when the level differs.
    if (current == m_rememberedLevel && position == m_rememberedPosition && frame == m_rememberedFrame) {
        SetWorldPivot(m_worldPivot);
    } else {
        InitPivotPoint(current != m_rememberedLevel);
        m_rememberedLevel = current;
        m_rememberedPosition = position;
        m_rememberedFrame = frame;
    }
    CalcBoundingBox();
}

// Three things count as a running interaction: a pivot drag, which has no command of its own and
// is known by its handle and m_hit, a camera command, and a transform command that reports itself
// active.
bool SP_CanvasTransformTool::InInteractiveMode()
{
    return (m_handle == kPivotHandle && m_hit) || m_cameraCommand ||
           (m_command && m_command->IsInInteractiveMode());
}

// Ends a running drag as if the button had been released at the last known point, so the change
// made so far is finalized, not thrown away.
void SP_CanvasTransformTool::ResetTool(SP_ToolContext& context)
{
    OnLButtonUp(context, m_lastFlags, m_lastPoint);
}

void SP_CanvasTransformTool::Redraw(SP_ToolContext& context)
{
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->InvalidateAllViews();
}

// Raises m_picking around the live update, so that Refresh ignores changes the command makes here.
void SP_CanvasTransformTool::ApplyPicking(SP_ToolContext& context, VS_Matrix& matrix, bool flipX, bool flipY,
                                          bool depth)
{
    m_picking = true;
    m_command->ApplyTransform(context, matrix, flipX, flipY, depth, false);
    m_picking = false;
}

// Mouse ------------------------------------------------------------------------

void SP_CanvasTransformTool::OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                           UT_Point const& point, float)
{
    CGraphicOps* ops = context.GetGrOps();
    m_viewType = context.GetViewType();
    m_pressPoint = point;
    VS_Vector const pivot = GetDevicePivot(context);
    // The pointer has no depth of its own, so it borrows the pivot's. Press and later moves are
    // unprojected at a matching depth, which makes their difference a movement in the pivot's
    // plane.
    m_devicePress = VS_Vector(float(point.x), float(point.y), pivot.z);
    if (ops)
        ops->DeviceToWorld(m_devicePress, m_worldPress);
    // The press state must be cleared before picking, because PerformPicking fills these members
    // through the SetSelected callbacks and the code after it reads what they left.
    m_handle = kNoHandle;
    m_selectionChanged = false;
    m_emptyPress = false;
    m_hit = false;
    m_shiftAtPress = flags.IsShiftPressed();
    m_movedSincePress = false;
    m_picking = true;
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->PerformPicking(context, this, point, true);
    m_picking = false;
    if (m_hit && ValidateExistingSelection()) {
        if (m_handle != kNoHandle) {
            m_optionAtPress = flags.IsAlternatePressed();
            if (m_handle == kPivotHandle) {
                // A pivot drag makes no command.
            } else if (m_static && Position().GetSelectionType() == AS_CellIterator::kCameraBit) {
                // A handle on a selected camera changes its field of view through a separate
                // command. Dragging the camera without a handle goes through m_command like other
                // levels.
                m_cameraCommand = std::make_unique<DC_InteractiveSelectCameraCommand>(GetSettingsMgr());
                m_cameraCommand->Initialize(context.GetAnimationSet(), Position().GetCurrentLevelPtr());
                m_cameraCommand->SetSelectedHandle(kFieldOfViewHandle);
                m_cameraCommand->SetDepthDrag(m_optionAtPress);
            } else {
                // Must come before Initialize: with a handle set and an interaction running,
                // GetWorldPivot returns m_worldPivot itself, which would still hold the value of
                // an earlier drag.
                m_worldPivot = GetWorldPivot();
                m_command->Initialize();
            }
        } else {
            m_worldPivot = GetWorldPivot();
            m_command->Initialize();
        }
        Redraw(context);
    } else {
        // Nothing can be dragged, so the press may become a rubber band, in view type 1 only. The
        // widgets stay hidden until the release shows them again.
        m_handle = kNoHandle;
        m_bandArmed = m_viewType == 1;
        m_bandDragging = false;
        m_widgetsShown = false;
    }
    m_lastPoint = point;
    m_lastFlags = flags;
}

void SP_CanvasTransformTool::OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                         UT_Point const* points, float const*, unsigned int count)
{
    if (!points || count == 0)
        return;
    // Moves arrive in batches and the last point wins, because the matrix is computed from the
    // press and not summed over the points between.
    UT_Point const p = points[count - 1];
    CGraphicOps* ops = context.GetGrOps();
    if (m_bandArmed && context.GetViewType() == 1) {
        double const dx = double(m_lastPoint.x) - m_pressPoint.x;
        double const dy = double(m_lastPoint.y) - m_pressPoint.y;
        if (std::hypot(dx, dy) > kBandThreshold)
            m_bandDragging = true;
        // Once m_bandDragging is set it stays set until the release, so bringing the pointer back
        // near the press doesn't turn the band into a click.
        if (m_bandDragging)
            Redraw(context);
        m_lastPoint = p;
        m_lastFlags = flags;
        return;
    }
    if (!InInteractiveMode() || !ops)
        return;
    // This also stays set once the pointer has left the press point. OnLButtonUp uses it to tell a
    // drag, which is finalized, from a click, which is abandoned.
    if (p.x != m_pressPoint.x || p.y != m_pressPoint.y)
        m_movedSincePress = true;
    VS_Vector const pivot = GetDevicePivot(context);
    VS_Vector device(float(p.x), float(p.y), pivot.z);
    // The constraint works in device space about the press point, before unprojecting, so the
    // direction is limited as seen on screen.
    if (m_translating && flags.IsShiftPressed())
        device = ConstraintLineAt15degrees(VS_Vector(float(m_pressPoint.x), float(m_pressPoint.y), pivot.z),
                                           device);
    VS_Vector world;
    ops->DeviceToWorld(device, world);
    m_worldCurrent = world;
    if (Position().GetSelectionType() == AS_CellIterator::kCameraBit && m_handle == kFieldOfViewHandle) {
        auto* camera = dynamic_cast<AS_CameraLevelObj*>(Position().GetCurrentLevelPtr());
        if (camera && m_cameraCommand && context.GetToolMode() != SP_ToolContext::kMotionPointMode) {
            int const frame = ToolCurrentFrame();
            // The field of view is read from the handle's screen position in the camera's own
            // frame, so the camera's parent matrix is put in place for the call and the previous
            // model matrix is restored after it.
            VS_Matrix const saved = ops->GetModelMatrix();
            VS_Matrix parent;
            parent.IdentityMatrix();
            SP_Utils::GetParentMatrix(nullptr, frame, camera->GetLevelId(), SP_Utils::kTranslationRotation,
                                      parent, -1);
            ops->SetModelMatrix(parent);
            CDopeSheetObj* scene = Position().GetDopeSheet();
            SP_CameraDrawingObj drawing(
                camera, scene ? dynamic_cast<AS_CameraLevelObj*>(scene->GetCurrentCamera()) : nullptr);
            UT_Point at = p;
            double const angle = drawing.FOVFromHandleScreenPos(ops, camera->GetFOVValueAt(frame), &at);
            ops->SetModelMatrix(saved);
            m_cameraCommand->ChangeFOV(angle);
        }
    } else if (m_handle == kPivotHandle) {
        // Moves only the offset held by the tool; the levels are not touched until the release
        // calls FinalizePivotMove.
        SetWorldPivot(world);
    } else {
        CDopeSheetObj* scene = Position().GetDopeSheet();
        bool const currentCamera = m_static && context.GetViewType() == 1 && scene &&
                                   Position().GetSelectionType() == AS_CellIterator::kCameraBit &&
                                   scene->GetCurrentCamera() == Position().GetCurrentLevelPtr();
        // The current camera moves the view: each move hands over only the
        // step since the previous one.
        if (currentCamera)
            ops->DeviceToWorld(m_devicePress, m_worldPress);
        bool flipX = false;
        bool flipY = false;
        CalculateCurrentTransform(m_transform, world, flipX, flipY);
        // The press point may catch up only after the matrix is built, or the step would be zero.
        // Pointer x going 100, 110, 125 yields steps of 10 and then 15, not 10 and then 25.
        if (currentCamera)
            m_devicePress = device;
        ApplyPicking(context, m_transform, flipX, flipY, context.GetViewType() != 1);
    }
    // Rotation and skew keep the box from the start of the drag, and DrawWidgets turns it through
    // m_transform. Recomputing it would give an upright box around the turned drawing, and the
    // handles would slide away from the pointer.
    if (m_handle != kRotationHandle && m_handle != kSkewXHandle && m_handle != kSkewYHandle)
        CalcBoundingBox();
    Redraw(context);
    m_lastPoint = p;
    m_lastFlags = flags;
}

void SP_CanvasTransformTool::OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                         UT_Point const& point)
{
    // The kinds of press are told apart by state left by OnLButtonDown and OnMouseMove, and the
    // order of the tests matters: a pivot drag and a camera drag both count as interactive but
    // don't finalize a transform in m_command.
    if (m_bandArmed) {
        if (m_bandDragging)
            RubberBandSelection(context, m_pressPoint, point);
        m_bandArmed = false;
        m_bandDragging = false;
        m_widgetsShown = true;
        CalcBoundingBox();
    } else if (!InInteractiveMode()) {
        m_hit = false;
        return;
    } else if (m_handle == kPivotHandle) {
        // The offset was already updated by the moves, so the command is only asked to record the
        // pivot's new place.
        m_command->FinalizePivotMove(context);
        m_handle = kNoHandle;
        CalcBoundingBox();
    } else if (m_cameraCommand) {
        m_cameraCommand->Finalize(context);
        m_cameraCommand.reset();
        m_handle = kNoHandle;
        m_hit = false;
        return;
    } else if (!m_movedSincePress) {
        // A click on the selection: nothing moved, nothing to record.
        m_command->Abandon();
        EndTransform();
    } else {
        CGraphicOps* ops = context.GetGrOps();
        VS_Vector const pivot = GetDevicePivot(context);
        // Starts from the last unprojected point, which stands in for the release point when there
        // are no graphics to unproject with.
        VS_Vector world = m_worldCurrent;
        if (ops)
            ops->DeviceToWorld(VS_Vector(float(point.x), float(point.y), pivot.z), world);
        bool flipX = false;
        bool flipY = false;
        VS_Matrix matrix;
        CalculateCurrentTransform(matrix, world, flipX, flipY);
        m_picking = true;
        m_command->Finalize(context, matrix, flipX, flipY, false);
        m_picking = false;
        // Finalizing changes the matrices the pivot is computed from, so the offset is rewritten
        // to hold the pivot at its world point. This has to precede EndTransform, which clears
        // m_handle. After a plain move the pivot is left to travel with the level.
        if (m_handle != kNoHandle)
            SetWorldPivot(m_worldPivot);
        EndTransform();
    }
    m_lastFlags = flags;
    Redraw(context);
    m_hit = false;
}

// Brings the tool back to rest after a drag, nudge or flip. The matrix must return to identity
// because OnKeyUp tests for that and a handle drag draws its widgets through it; the box is
// measured again from the new state.
void SP_CanvasTransformTool::EndTransform()
{
    m_handle = kNoHandle;
    m_transform.IdentityMatrix();
    CalcBoundingBox();
    m_angle = 0.0;
    m_translating = false;
}

// Transforms -------------------------------------------------------------------

void SP_CanvasTransformTool::CalculateCurrentTransform(VS_Matrix& matrix, VS_Vector const& point, bool& flipX,
                                                       bool& flipY)
{
    // The matrix is rebuilt from identity on each call, from the press to the given point, so
    // rounding errors don't pile up over a long drag. Handles without a case, such as the pivot,
    // leave it at identity.
    flipX = flipY = false;
    matrix.IdentityMatrix();
    switch (m_handle) {
    case kNoHandle:
        Translation(matrix, point);
        break;
    case kRotationHandle:
        RotationHandle(matrix, point);
        break;
    case kScaleNSHandle:
    case kScaleEWHandle:
    case kCornerHandle:
    case kOtherCornerHandle:
        ScalingHandle(matrix, point, flipX, flipY);
        break;
    case kSkewXHandle:
    case kSkewYHandle:
        SkewingHandle(matrix, point);
        break;
    default:
        break;
    }
}

// Moves by the world distance from press to pointer. It also marks the drag as a translation,
// which turns on the Shift constraint in OnMouseMove and its guide line in DrawWidgets.
void SP_CanvasTransformTool::Translation(VS_Matrix& matrix, VS_Vector const& point)
{
    matrix.IdentityMatrix();
    matrix.Translate(Minus(point, m_worldPress));
    m_translating = true;
}

void SP_CanvasTransformTool::RotationHandle(VS_Matrix& matrix, VS_Vector const& point)
{
    VS_Vector const pivot = m_worldPivot;
    VS_Vector const v = Minus(point, pivot);
    VS_Vector const w = Minus(m_worldPress, pivot);
    double angle = 0.0;
    // With the pointer on the pivot there is no direction to measure, so the angle stays 0.
    if (Length(v) > 1e-15) {
        VS_Vector const a = Normalised(v);
        VS_Vector const b = Normalised(w);
        // The signed angle comes from the cross and dot products and runs from the pointer to the
        // press, not the other way. A press at (1, 0) and a pointer at (0, 1) about the origin
        // give atan2(-1, 0), which is -90 degrees. DrawHandle negates the stored angle for that
        // reason.
        angle = std::atan2(double(a.x) * b.y - double(a.y) * b.x, double(a.x) * b.x + double(a.y) * b.y);
        // Shift snaps to the multiple of 15 degrees at or below the angle, since floor rounds
        // towards minus infinity: 44 becomes 30, and -1 becomes -15.
        if (PL_Keyboard::Flags(true).IsShiftPressed())
            angle = std::floor(angle / kTransformRadiansPerDegree / 15.0) * 15.0 * kTransformRadiansPerDegree;
    }
    VS_Matrix turn;
    turn.IdentityMatrix();
    turn.RotateZ(float(angle));
    matrix = AboutPoint(pivot, turn);
    m_angle = angle / kTransformRadiansPerDegree;
}

// The factor on an axis is the pointer's distance from the pivot over the press's distance. With
// the pivot at x 10 and a press at x 30, a pointer at 50 gives 40 / 20 = 2, and a pointer at 0
// gives -10 / 20 = -0.5, which mirrors the levels.
void SP_CanvasTransformTool::ScalingHandle(VS_Matrix& matrix, VS_Vector const& point, bool& flipX,
                                           bool& flipY)
{
    VS_Vector const pivot = m_worldPivot;
    VS_Vector const v = Minus(point, pivot);
    VS_Vector const w = Minus(m_worldPress, pivot);
    double x = 1.0;
    double y = 1.0;
    if (Length(v) > 1e-15) {
        // A press on the pivot's line of an axis leaves that axis alone.
        double sx = std::fabs(w.x) < kDegenerateAxis ? 1.0 : double(v.x) / w.x;
        double sy = std::fabs(w.y) < kDegenerateAxis ? 1.0 : double(v.y) / w.y;
        // Near the pivot's line the factor is held at the positive minimum, so it doesn't reach
        // zero while the pointer crosses to the mirrored side.
        if (std::fabs(sx) < kMinimumScale)
            sx = kMinimumScale;
        if (std::fabs(sy) < kMinimumScale)
            sy = kMinimumScale;
        if (m_handle == kScaleNSHandle) {
            y = sy;
        } else if (m_handle == kScaleEWHandle) {
            x = sx;
        } else {
            x = sx;
            y = sy;
            // Shift on a corner makes both factors equally large but keeps each sign, so a
            // mirrored axis stays mirrored: -0.5 and 2 become -2 and 2.
            if (PL_Keyboard::Flags(true).IsShiftPressed()) {
                double const larger = std::max(std::fabs(sx), std::fabs(sy));
                x = std::copysign(larger, sx);
                y = std::copysign(larger, sy);
            }
        }
    }
    VS_Matrix scale;
    scale.IdentityMatrix();
    scale.Scale(float(x), float(y), 1.f);
    matrix = AboutPoint(pivot, scale);
    // Mirroring is reported separately as well as being in the matrix, and the command receives
    // both.
    flipX = x < 0.0;
    flipY = y < 0.0;
}

// Slants the levels along one axis while the pivot's line on the other axis stays put. With the
// pivot at (0, 0), an X press at (5, 10) and a pointer at (15, 12), the vector from the anchor is
// (10, 10): the angle is 45 degrees and the ratio 14.14 / 10, about 1.414.
void SP_CanvasTransformTool::SkewingHandle(VS_Matrix& matrix, VS_Vector const& point)
{
    VS_Vector const pivot = m_worldPivot;
    VS_Vector const press = m_worldPress;
    bool const alongX = m_handle == kSkewXHandle;
    VS_Vector const anchor =
        alongX ? VS_Vector(press.x, pivot.y, pivot.z) : VS_Vector(pivot.x, press.y, pivot.z);
    VS_Vector p = point;
    // Pointer movement across the edge is dropped, so only travel along it counts. In the example
    // the pointer's y of 12 becomes 10.
    if (alongX)
        p.y = press.y;
    else
        p.x = press.x;
    VS_Vector v = Minus(p, anchor);
    // For a press on the negative side of the pivot the vector is reversed, so that acos measures
    // a small angle from the positive axis and not one near 180 degrees.
    if ((alongX && pivot.y > press.y) || (!alongX && pivot.x > press.x))
        v = VS_Vector(-v.x, -v.y, -v.z);
    double angle = 0.0;
    double const length = Length(v);
    if (length > 1e-15) {
        VS_Vector const n = Normalised(v);
        if (alongX) {
            // Rounding can push a unit component slightly past 1, and acos would then return NaN;
            // the clamp prevents this. As acos gives no sign, it is taken from the other
            // component.
            angle = std::acos(std::clamp(double(n.y), -1.0, 1.0));
            if (v.x < 0.f)
                angle = -angle;
        } else {
            angle = std::acos(std::clamp(double(n.x), -1.0, 1.0));
            if (v.y < 0.f)
                angle = -angle;
        }
    }
    // The ratio is the length of the slanted line over the straight one, which equals 1 /
    // cos(angle). A press on the pivot's own line has no straight length, so the ratio stays 1.
    double const reference = Length(Minus(press, anchor));
    double const ratio = reference > 0.0 ? length / reference : 1.0;
    VS_Matrix skew;
    skew.IdentityMatrix();
    if (alongX) {
        skew.Scale(1.f, float(ratio), 1.f);
        skew.SkewX(float(angle));
    } else {
        skew.Scale(float(ratio), 1.f, 1.f);
        skew.SkewY(float(angle));
    }
    matrix = AboutPoint(pivot, skew);
}

// Rubber band --------------------------------------------------------------------

void SP_CanvasTransformTool::RubberBandSelection(SP_ToolContext& context, UT_Point const& p0,
                                                 UT_Point const& p1)
{
    AS_SPCompositionOrder* order = Order();
    CGraphicOps* ops = context.GetGrOps();
    if (!order || !ops)
        return;
    // Selects the elements that touch the rectangle. The band is carried into each element's own
    // space and compared with its drawing there, so a rotated or skewed element is tested against
    // its shape and not against an upright box.
    int const frame = ToolCurrentFrame();
    double const left = std::min(p0.x, p1.x);
    double const right = std::max(p0.x, p1.x);
    double const top = std::min(p0.y, p1.y);
    double const bottom = std::max(p0.y, p1.y);
    GR_Point2d const corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    bool adding = m_shiftAtPress;
    bool added = false;
    SPO_SettingsMgr* settings = GetSettingsMgr();
    bool const pegOnly = settings && settings->IsPegOnlyMode();
    VS_Matrix const savedModel = ops->GetModelMatrix();
    for (int node = 0; node < order->GetSize(); ++node) {
        auto* element = dynamic_cast<AS_BaseLevelElement*>(order->GetLevelPtr(unsigned(node)));
        // Elements that are hidden, locked or already selected are passed over, so a band drawn
        // with Shift adds levels but doesn't remove them.
        if (!element || !order->IsSceneVisible(node) || element->IsScenePlanningLocked() ||
            Position().IsLevelSelected(element->GetLevelId()))
            continue;
        VS_Matrix own;
        own.IdentityMatrix();
        element->GetMatrix(own, frame);
        VS_Matrix const model = own * ParentMatrixOf(element, frame);
        VS_Matrix inverse;
        // Used only as a test: if the combined matrix has no inverse, the band's corners have no
        // place in the element's space, and the element is skipped.
        if (!inverse.MatrixInverse(model * ops->GetMatrix()))
            continue;
        // DeviceToModel works through the current model matrix, so the element's matrix must be
        // set before the corners are converted. The saved matrix goes back after the loop.
        ops->SetModelMatrix(model);
        std::vector<GR_BezierPath2d::Point> points;
        for (GR_Point2d const& corner : corners) {
            GR_Point2d inElement;
            ops->DeviceToModel(corner, inElement);
            points.emplace_back(inElement);
        }
        // Repeating the first corner closes the outline.
        points.push_back(points.front());
        GR_BezierPath2d path;
        path.AssignUniform(points, 1);
        AS_DopeSheetLevelObj* candidate = element;
        // In peg-only mode the drawing is still what the band is tested against, but its peg is
        // what gets selected.
        if (pegOnly)
            candidate = order->GetNextPegParent(element->GetLevelId());
        if (!candidate || !element->IsIntersecting(frame, path) || !IsValidForSelection(candidate, adding))
            continue;
        bool const wasEmpty = Position().IsEmptySelection();
        AS_COVisIdx const index = VisibleIndexOf(candidate);
        Position().AddToSelection(index);
        // The first level put into an empty selection becomes the current one and supplies the
        // pivot; later ones just join.
        if (wasEmpty) {
            Position().SetCurrentPos(frame, index);
            InitPivotPoint(true);
        }
        // From the first accepted level on, the others are checked as additions, so ValidateForPeg
        // compares them with what this same band has already picked.
        adding = true;
        added = true;
    }
    ops->SetModelMatrix(savedModel);
    if (added) {
        CalcBoundingBox();
        NotifyForNewSelection();
    }
}

// Keys -------------------------------------------------------------------------

VS_Vector SP_CanvasTransformTool::CalculateOffset(int viewType, PL_Keyboard::Key key, bool option,
                                                  double step)
{
    // Turns an arrow key into a world step that suits the view. With a step of 5, Right gives x +5
    // in view types 1 and 3 but z -5 in type 2; Up gives y +5 in types 1 and 2 but z -5 in type 3.
    // The option flag makes the vertical keys move along z in type 1. Other view types give a zero
    // step.
    float const s = float(step);
    bool const up = key.upArrowKey();
    bool const down = key.downArrowKey();
    bool const right = key.rightArrowKey();
    bool const left = key.leftArrowKey();
    VS_Vector offset;
    float const horizontal = right ? s : left ? -s : 0.f;
    float const vertical = up ? s : down ? -s : 0.f;
    switch (viewType) {
    case 1:
        offset.x = horizontal;
        if (option)
            offset.z = -vertical;
        else
            offset.y = vertical;
        break;
    case 2:
        offset.y = vertical;
        offset.z = -horizontal;
        break;
    case 3:
        offset.x = horizontal;
        offset.z = -vertical;
        break;
    default:
        break;
    }
    return offset;
}

bool SP_CanvasTransformTool::OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool)
{
    // Modifier keys move nothing, but the widgets depend on them: Alt swaps scale handles for skew
    // handles, and Shift controls the translation line.
    if (key.modifierKey()) {
        Redraw(context);
        return true;
    }
    if (!key.upArrowKey() && !key.downArrowKey() && !key.leftArrowKey() && !key.rightArrowKey())
        return false;
    // The step depends on the zoom and type of the focused view, so without such a view the key is
    // left unhandled and no command is started.
    SP_ScenePlanningToolManager* manager = context.GetToolManager();
    SP_SceneView* view = manager ? manager->GetViewWithFocus() : nullptr;
    DT_CanvasView* canvas = view ? view->GetCanvasView() : nullptr;
    VL_View* geometry = canvas ? dynamic_cast<VL_View*>(canvas->GetViewParameters()) : nullptr;
    if (!geometry)
        return false;
    // The first arrow press opens the command and later ones, including key repeat, add to
    // m_transform. The whole run is finalized once, in OnKeyUp.
    if (!m_nudging) {
        m_nudging = true;
        m_command->Initialize();
        m_transform.IdentityMatrix();
        Redraw(context);
    }
    PL_Keyboard::Flags const flags(true);
    double const zoom = geometry->GetCurrentZoomFactor();
    // At a zoom of 2 a plain step is 5 / 2 = 2.5 and a Shift step 50 / 2 = 25. A zoom of zero or
    // less counts as 1, which avoids dividing by zero.
    double const step = (flags.IsShiftPressed() ? kShiftNudgeStep : kNudgeStep) / (zoom > 0.0 ? zoom : 1.0);
    VS_Vector const offset = CalculateOffset(geometry->GetViewType(), key, flags.IsAlternatePressed(), step);
    m_transform.Translate(offset);
    ApplyPicking(context, m_transform, false, false, true);
    Redraw(context);
    return true;
}

bool SP_CanvasTransformTool::OnKeyUp(SP_ToolContext& context, PL_Keyboard::Key key)
{
    if (key.modifierKey())
        Redraw(context);
    // Releasing any key ends a running nudge, a modifier included; an arrow that is still down
    // then opens a new command on its next key event.
    if (!m_nudging)
        return false;
    // Held through Abandon or Finalize, so that a refresh caused by them doesn't touch the pivot.
    m_picking = true;
    // Keys that moved nothing (their directions cancelled, or none has a
    // direction in this view) make no step.
    if (m_transform == VS_Matrix::CreateIdentity())
        m_command->Abandon();
    else
        m_command->Finalize(context, m_transform, false, false, true);
    m_picking = false;
    EndTransform();
    m_nudging = false;
    Redraw(context);
    return true;
}

// Mirrors about the pivot by a scale of -1 on the chosen axes: with the pivot at x 10, a point at
// 14 goes to 6. The command goes through its whole cycle at once, in the same order as a drag:
// initialize, apply, finalize.
void SP_CanvasTransformTool::FlipSelection(SP_ToolContext& context, bool horizontal, bool vertical)
{
    VS_Matrix mirror;
    mirror.IdentityMatrix();
    mirror.Scale(horizontal ? -1.f : 1.f, vertical ? -1.f : 1.f, 1.f);
    VS_Matrix matrix = AboutPoint(GetWorldPivot(), mirror);
    m_picking = true;
    m_command->Initialize();
    m_command->ApplyTransform(context, matrix, horizontal, vertical, true, false);
    m_command->Finalize(context, matrix, horizontal, vertical, false);
    m_picking = false;
    EndTransform();
    Redraw(context);
}

// Cursors -----------------------------------------------------------------------

SP_CanvasTool::Cursor SP_CanvasTransformTool::HandleCursor(int handle) const
{
    // Cursor for a handle that is in use or under the pointer. kNoHandle stands for moving the
    // whole selection, which is why it gives a drag cursor, except during a nudge, where the mouse
    // isn't dragging anything.
    switch (handle) {
    case kNoHandle:
        return m_nudging ? kArrowCursor : kDragCursor;
    case kFieldOfViewHandle:
        return m_static ? kHorizontalResizeCursor : kArrowCursor;
    case kPivotHandle:
        return kDragCursor;
    case kRotationHandle:
        return kRotateCursor;
    case kScaleNSHandle:
    case kSkewYHandle:
        return kResize90Cursor;
    case kScaleEWHandle:
    case kSkewXHandle:
        return kResize0Cursor;
    case kCornerHandle:
        return kResize45Cursor;
    case kOtherCornerHandle:
        return kResizeMinus45Cursor;
    default:
        return kArrowCursor;
    }
}

SP_CanvasTool::Cursor SP_CanvasTransformTool::GetInteractiveCursor(SP_ToolContext&, UT_Point const&)
{
    if (!InInteractiveMode())
        return kArrowCursor;
    return HandleCursor(m_handle);
}

SP_CanvasTool::Cursor SP_CanvasTransformTool::GetHandleHoverCursor(int handle)
{
    // Hovering over no handle must be caught here, because HandleCursor would read kNoHandle as a
    // move in progress.
    if (handle == kNoHandle)
        return kArrowCursor;
    return HandleCursor(handle);
}

SP_CanvasTool::Cursor SP_CanvasTransformTool::GetCursor(SP_ToolContext& context, SP_PickableObject* picked)
{
    // Remembers the view type for the drawing code, which falls back on it when the graphics
    // report none.
    m_viewType = context.GetViewType();
    if (!picked)
        return kArrowCursor;
    if (dynamic_cast<SP_PickableHandle*>(picked))
        return picked->GetHoverCursor(this);
    AS_DopeSheetLevelObj* level = SP_PickedLevel(picked);
    if (!level)
        return picked->GetHoverCursor(this);
    bool const shift = PL_Keyboard::Flags(true).IsShiftPressed();
    // A selected level shows the drag cursor only while it is acceptable and no rubber band is
    // armed.
    if (Position().IsLevelSelected(level->GetLevelId()))
        return IsValidForSelection(level, shift) && !m_bandArmed ? picked->GetHoverCursor(this)
                                                                 : kArrowCursor;
    // A child of a selected parent gets the hover cursor although it can't be selected itself,
    // because a press on it without Shift drags the parent, as SetSelectedLevel decides.
    if (Position().HasSelectedParent(VisibleIndexOf(level)) && !m_bandArmed)
        return picked->GetHoverCursor(this);
    return IsValidForSelection(level, shift) ? kSelectCursor : kArrowCursor;
}

// Widgets ------------------------------------------------------------------------

void SP_CanvasTransformTool::Draw(CGraphicOps& ops)
{
    int const viewType = ops.CurrentViewType() ? ops.CurrentViewType() : m_viewType;
    if (!Position().IsEmptySelection() && !m_box.IsEmpty() && m_widgetsShown && ValidateExistingSelection()) {
        // During a drag the handle set follows the option state recorded at the press, so pressing
        // or releasing Alt halfway doesn't swap the handles. At rest it follows the key as it is
        // now.
        bool const skewMode =
            InInteractiveMode() ? m_optionAtPress : PL_Keyboard::Flags(true).IsAlternatePressed();
        DrawWidgets(ops, skewMode);
    }
    if (m_bandArmed && viewType == 1)
        DrawRubberBand(ops);
}

void SP_CanvasTransformTool::DrawRubberBand(CGraphicOps& ops)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (!canvas)
        return;
    m_command->SetDefaultColor(ops.GetVisualBuilder(), ops);
    VS_Matrix const saved = ops.GetModelMatrix();
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    VS_Vector origin;
    // The band's corners need a depth to be unprojected, and the world origin's device depth
    // serves for both, so the rectangle lies in one plane.
    ops.WorldToDevice(VS_Vector(), origin);
    VS_Vector a;
    VS_Vector b;
    ops.DeviceToWorld(VS_Vector(float(m_pressPoint.x), float(m_pressPoint.y), origin.z), a);
    ops.DeviceToWorld(VS_Vector(float(m_lastPoint.x), float(m_lastPoint.y), origin.z), b);
    CDRect const band(a.x, a.y, b.x, b.y);
    VS_RGBA const none(0);
    // White goes down first and black on top, so the outline shows against dark and light drawings
    // alike.
    VU_Utils::DrawRectangle(ops, canvas, band, false, none, true, ops.ApplyColor(kToolWhite), 3);
    VU_Utils::DrawRectangle(ops, canvas, band, false, none, true, ops.ApplyColor(kToolBlack), 1);
    ops.SetModelMatrix(saved);
}

void SP_CanvasTransformTool::DrawWidgets(CGraphicOps& ops, bool skewMode)
{
    int const viewType = ops.CurrentViewType() ? ops.CurrentViewType() : m_viewType;
    m_command->SetDefaultColor(ops.GetVisualBuilder(), ops);
    VS_Matrix const saved = ops.GetModelMatrix();
    VS_Matrix widget;
    widget.IdentityMatrix();
    // For these handles the box was not recomputed during the drag, so it is drawn through the
    // live matrix. For moves and scales the box already holds the new state, and applying the
    // matrix too would count the change twice.
    if (m_handle == kRotationHandle || m_handle == kSkewXHandle || m_handle == kSkewYHandle)
        widget = m_transform;
    widget.Translate(0.f, 0.f, float(m_boxDepth));
    ops.SetModelMatrix(widget);
    // The box and its handles are drawn in view type 1 only, and only when the selection's depth
    // doesn't exceed the eye depth.
    if (viewType == 1 && m_boxDepth <= GetEyeDepth()) {
        // Top takes the larger y and bottom the smaller, since world y grows upwards; the handle
        // code below relies on this.
        CDRect box(m_box.GetMin().x, m_box.GetMax().y, m_box.GetMax().x, m_box.GetMin().y);
        if (VS_Canvas* canvas = ops.GetVisualCanvas())
            VU_Utils::DrawRectangle(ops, canvas, box, false, VS_RGBA(0), true, ops.ApplyColor(kToolBlack), 1);
        // Called in both modes: outside skew mode it shows no squares but still lays out the hit
        // bands during picking.
        if (CanPerformThisTransformation(kSkewXHandle))
            DrawSkewHandles(ops, box, skewMode);
        if (!skewMode) {
            if (CanPerformThisTransformation(kRotationHandle))
                DrawRotationHandle(ops, box);
            if (CanPerformThisTransformation(kScaleEWHandle))
                DrawScaleHandles(ops, box);
        }
    }
    // The pivot and the guide line are in world coordinates already, so the widget matrix has to
    // be taken off before they are drawn.
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    if (m_translating && m_lastFlags.IsShiftPressed() && PL_Keyboard::Flags(true).IsShiftPressed())
        DrawTranslationLine(ops, m_worldPress, m_worldCurrent);
    if (viewType == 1) {
        VS_Vector pivot = GetWorldPivot();
        DrawPivotPoint(ops, pivot);
    }
    ops.SetModelMatrix(saved);
}

void SP_CanvasTransformTool::DrawHandle(CGraphicOps& ops, VS_Vector const& position, int id, double angle,
                                        double size)
{
    // The pick object is scoped, so the shape must be drawn while it is alive to be tied to this
    // handle's id.
    SP_HandlePick pick(ops, id);
    if (pick.Picking())
        m_command->SetDefaultColor(ops.GetVisualBuilder(), ops);
    VS_RGBA outline;
    VS_RGBA fill;
    HandleColours(ops, m_static, outline, fill);
    VU_Utils::DrawFixedSizeFilledSquare(ops, position, -angle, outline, fill, size);
}

void SP_CanvasTransformTool::DrawScaleHandles(CGraphicOps& ops, CDRect& box)
{
    double const midX = (box.left + box.right) / 2.0;
    double const midY = (box.top + box.bottom) / 2.0;
    auto at = [](double x, double y) { return VS_Vector(float(x), float(y), 0.f); };
    DrawHandle(ops, at(box.left, midY), kScaleEWHandle, m_angle, kHandlePixels);
    DrawHandle(ops, at(box.right, midY), kScaleEWHandle, m_angle, kHandlePixels);
    DrawHandle(ops, at(midX, box.top), kScaleNSHandle, m_angle, kHandlePixels);
    DrawHandle(ops, at(midX, box.bottom), kScaleNSHandle, m_angle, kHandlePixels);
    // Corners on the same diagonal share an id, and this is how HandleCursor can pick a resize
    // cursor that points along that diagonal.
    DrawHandle(ops, at(box.left, box.top), kOtherCornerHandle, m_angle, kHandlePixels);
    DrawHandle(ops, at(box.left, box.bottom), kCornerHandle, m_angle, kHandlePixels);
    DrawHandle(ops, at(box.right, box.top), kCornerHandle, m_angle, kHandlePixels);
    DrawHandle(ops, at(box.right, box.bottom), kOtherCornerHandle, m_angle, kHandlePixels);
}

void SP_CanvasTransformTool::DrawSkewHandles(CGraphicOps& ops, CDRect& box, bool skewMode)
{
    double const midX = (box.left + box.right) / 2.0;
    double const midY = (box.top + box.bottom) / 2.0;
    if (skewMode) {
        auto at = [](double x, double y) { return VS_Vector(float(x), float(y), 0.f); };
        DrawHandle(ops, at(midX, box.top), kSkewXHandle, m_angle, kHandlePixels);
        DrawHandle(ops, at(midX, box.bottom), kSkewXHandle, m_angle, kHandlePixels);
        DrawHandle(ops, at(box.left, midY), kSkewYHandle, m_angle, kHandlePixels);
        DrawHandle(ops, at(box.right, midY), kSkewYHandle, m_angle, kHandlePixels);
    }
    // The bands below are hit areas and not part of the picture, so ordinary drawing stops here.
    if (!ops.GetPickingTransform())
        return;
    // For a box from x 0 to 200 the half width is 100, so the bands on the top and bottom edges
    // run from 20 to 80 and from 120 to 180. The insets leave room around the corners and the
    // midpoint for the other handles.
    double const halfWidth = std::max(0.0, std::trunc(std::fabs(box.right - box.left) * 0.5));
    double const halfHeight = std::max(0.0, std::trunc(std::fabs(box.top - box.bottom) * 0.5));
    double const w = kSkewBandHalfWidth;
    double const inset = kSkewBandInset;
    // Two bands on each edge, between its corners and its midpoint.
    for (double y : {box.top, box.bottom}) {
        CDRect first(box.left + inset, y + w, box.left + halfWidth - inset, y - w);
        CDRect second(box.left + halfWidth + inset, y + w, box.right - inset, y - w);
        DrawSideSkewHandle(ops, first, kSkewXHandle);
        DrawSideSkewHandle(ops, second, kSkewXHandle);
    }
    for (double x : {box.left, box.right}) {
        CDRect first(x - w, box.bottom + inset, x + w, box.bottom + halfHeight - inset);
        CDRect second(x - w, box.bottom + halfHeight + inset, x + w, box.top - inset);
        DrawSideSkewHandle(ops, first, kSkewYHandle);
        DrawSideSkewHandle(ops, second, kSkewYHandle);
    }
}

void SP_CanvasTransformTool::DrawSideSkewHandle(CGraphicOps& ops, CDRect& band, int id)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    if (!canvas)
        return;
    SP_HandlePick pick(ops, id);
    m_command->SetDefaultColor(ops.GetVisualBuilder(), ops);
    VS_RGBA const colour = ops.ApplyColor(kToolBlack);
    VU_Utils::DrawRectangle(ops, canvas, band, true, colour, true, colour, 1);
}

void SP_CanvasTransformTool::DrawRotationHandle(CGraphicOps& ops, CDRect& box)
{
    VS_Canvas* canvas = ops.GetVisualCanvas();
    VS_Matrix const& model = ops.GetModelMatrix();
    double const midY = (box.top + box.bottom) / 2.0;
    // Sends two points through the model matrix to learn which way the box's right side faces on
    // the way to world space. Only the direction is kept; the distance of 20 has no effect on the
    // arm's length.
    VS_Vector const a = model.TransformVector(VS_Vector(float(box.right), float(midY), 0.f));
    VS_Vector const b = model.TransformVector(VS_Vector(float(box.right + 20.0), float(midY), 0.f));
    VS_Vector const direction = Normalised(Minus(b, a));
    // World positions: the arm is drawn without the model matrix.
    VS_Matrix const saved = model;
    // The copy in saved must be taken before this call: model is a reference to the matrix held by
    // the graphics, and the hit squares below still need the old value.
    ops.SetModelMatrix(VS_Matrix::CreateIdentity());
    // Converts a pixel count to a world length at the starting point's depth and steps that far
    // along the unit vector, so the arm keeps its screen size at different zooms. The z is left
    // unchanged.
    auto along = [&](VS_Vector const& from, VS_Vector const& unit, double pixels) {
        VS_Vector step;
        VU_Utils::ScreenSizeToWorld(ops, from, int(std::lround(pixels)), 0, step);
        double const length = Length(step);
        return VS_Vector(from.x + float(unit.x * length), from.y + float(unit.y * length), from.z);
    };
    VS_Vector const handle = along(a, direction, kRotationArmPixels);
    if (canvas)
        VU_Utils::DrawLine(ops, canvas, a, handle, kToolBlack);
    if (ops.GetPickingTransform()) {
        // Hit squares just outside each corner, along its diagonal.
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                double const cx = sx < 0 ? box.left : box.right;
                double const cy = sy < 0 ? box.bottom : box.top;
                VS_Vector const corner = saved.TransformVector(VS_Vector(float(cx), float(cy), 0.f));
                VS_Vector const outward = saved.TransformVector(
                    VS_Vector(float(cx + sx * kRotationHitOffset), float(cy + sy * kRotationHitOffset), 0.f));
                // The distance is 12 times the square root of 2, about 16.97 and rounded to 17
                // pixels. For an unrotated box that puts the square's centre about 12 pixels out
                // from the corner on both axes.
                VS_Vector const hit =
                    along(corner, Normalised(Minus(outward, corner)), kRotationHitOffset * std::sqrt(2.0));
                DrawHandle(ops, hit, kRotationHandle, m_angle, kRotationHitPixels);
            }
        }
    }
    {
        // The block limits the pick object to the circle, so it is released before the model
        // matrix is restored.
        SP_HandlePick pick(ops, kRotationHandle);
        if (pick.Picking())
            m_command->SetDefaultColor(ops.GetVisualBuilder(), ops);
        VU_Utils::DrawFixedSizeFilledCircle(ops, handle, ops.ApplyColor(kToolBlack),
                                            ops.ApplyColor(kToolWhite), kHandlePixels);
    }
    ops.SetModelMatrix(saved);
}

void SP_CanvasTransformTool::DrawPivotPoint(CGraphicOps& ops, VS_Vector& position)
{
    SP_HandlePick pick(ops, kPivotHandle);
    if (pick.Picking())
        m_command->SetDefaultColor(ops.GetVisualBuilder(), ops);
    SP_Utils::DrawPivotPoint(ops, position, ops.ApplyColor(kPivotColour), kPivotSize, pick.Picking());
}
