/*
 * Edits the motion path of a peg with the mouse and keyboard: picks, drags, adds, deletes and
 * pastes its points, or drags a child of the peg so that the path follows it. A press first runs
 * picking, whose result reaches the tool through the SetSelected methods, and the press handler
 * then branches on the fields and global selection they leave behind. Drags of a path point go to
 * an inner select tool, while drags of a child go to a command that lives from press to release. A
 * press on the bare path is matched against the discretized curve in device space and can insert a
 * point. The global selection is shared by all of this, so it has to be current before the tool's
 * own level and handle are read from it.
 */
#include "SP_CanvasControlPointTool.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_PegLevelBase.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "C3DFunctionPoint.h"
#include "CAnimationSetObj.h"
#include "CDiscretized3DCurve.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DC_AddSplinePointCommand.h"
#include "DC_DeleteSplinePointCommand.h"
#include "DC_InteractiveSelectCommands.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "SP_CanvasSelectTool.h"
#include "SP_PickableObject.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_ToolContext.h"
#include "SP_Utils.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using MotionIterator = AS_CellIterator;

AS_CellIteratorObservable& MotionGlobal()
{
    return AS_GlobalCellIteratorObservable;
}

// The eye of the top and side views: far up, far to the east-west side.
constexpr float kMotionFarEye = 9999999.0f;

// The undo manager of the context wins; the project's is the fallback. The result may be null, and
// callers then delete the reverse command themselves.
UT_UndoRedoManager* MotionUndoOf(SP_ToolContext& context)
{
    if (context.GetUndoRedoManager())
        return context.GetUndoRedoManager();
    return context.GetAnimationSet() ? context.GetAnimationSet()->GetUndoRedoManager() : nullptr;
}

// Without a project or a current scene this yields a default-constructed id instead of failing.
AS_DopeSheetId MotionSceneOf(CAnimationSetObj* project)
{
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

// The camera the camera view looks through.
AS_CameraLevelObj* MotionViewCamera()
{
    CDopeSheetObj* scene = MotionGlobal().GetDopeSheet();
    return scene ? dynamic_cast<AS_CameraLevelObj*>(scene->GetCurrentCamera()) : nullptr;
}

// Walks up the peg parents starting above the level, so a level is not its own ancestor. With peg
// A over peg B over a drawing, both A and B count for the drawing. Null arguments or a missing
// composition order give false.
bool MotionIsAncestor(AS_DopeSheetLevelObj* ancestor, AS_DopeSheetLevelObj* level)
{
    AS_SPCompositionOrder* order = MotionGlobal().GetSPCompositionOrder();
    if (!order || !ancestor || !level)
        return false;
    for (AS_DopeSheetLevelObj* p = order->GetNextPegParent(level->GetLevelId()); p;
         p = order->GetNextPegParent(p->GetLevelId()))
        if (p == ancestor)
            return true;
    return false;
}

// Gives the nearest peg above the level, or null when there is none or nothing can be looked up.
AS_DopeSheetLevelObj* MotionPegParentOf(AS_DopeSheetLevelObj* level)
{
    AS_SPCompositionOrder* order = MotionGlobal().GetSPCompositionOrder();
    return order && level ? order->GetNextPegParent(level->GetLevelId()) : nullptr;
}

// Tells the observers that the peg motion of this level changed. A project without a notification
// proxy is passed over silently.
void MotionAnnounceChange(CAnimationSetObj* project, AS_DopeSheetLevelObj* level)
{
    if (!project || !project->GetDopeSheetNotifProxy())
        return;
    AS_DopeSheetUpdateData data;
    data.subject = AS_DopeSheetUpdateData::eScenePlanningSubject;
    data.kind = AS_DopeSheetUpdateData::ePegMotionChanged;
    data.level = level;
    project->GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, data);
}

} // namespace

SP_CanvasControlPointTool::SP_CanvasControlPointTool() : m_selectTool(std::make_unique<SP_CanvasSelectTool>())
{
    m_pathMatrix.IdentityMatrix();
    m_pathToDevice.IdentityMatrix();
}

SP_CanvasControlPointTool::~SP_CanvasControlPointTool() = default;

// The inner select tool does much of the work, so it has to receive the same settings as this
// tool.
void SP_CanvasControlPointTool::SetSettingsMgr(SPO_SettingsMgr* settings)
{
    SP_CanvasTool::SetSettingsMgr(settings);
    m_selectTool->SetSettingsMgr(settings);
}

// Null when no level is held or when the held level is not a peg kind; callers test for this
// before touching a path.
AS_PegLevelBase* SP_CanvasControlPointTool::EditedPeg() const
{
    return dynamic_cast<AS_PegLevelBase*>(m_level);
}

// Runs a call on the inner select tool with the context switched to motion point mode, then puts
// the caller's mode back. A call that returns a value has to hand it out through a captured
// variable, as the key handler does.
template <class Call> void SP_CanvasControlPointTool::Delegate(SP_ToolContext& context, Call call)
{
    int const mode = context.GetToolMode();
    context.SetToolMode(SP_ToolContext::kMotionPointMode);
    call(*m_selectTool);
    context.SetToolMode(mode);
}

// Selection --------------------------------------------------------------

void SP_CanvasControlPointTool::SetSelectedHandle(int handle)
{
    // The level comes from the global selection, not from a parameter, so the global selection
    // must be changed before this method is called.
    m_level = MotionGlobal().GetCurrentLevelPtr();
    m_handle = handle;
    m_selectTool->SetSelectedHandle(handle);
}

// Sets the level directly and leaves the handle alone; during a press the handle has already been
// reset to -1.
void SP_CanvasControlPointTool::SetSelectedPeg(AS_DopeSheetLevelObj* level)
{
    m_level = level;
    MotionGlobal().SetSelection(level);
    NotifyForNewSelection();
}

void SP_CanvasControlPointTool::SetSelectedSplinePoint(AS_DopeSheetLevelObj* level, int index)
{
    // Selecting first matters: the next call reads the current level back from the global
    // selection.
    MotionGlobal().SelectSplinePoint(level, index);
    SetSelectedHandle(index);
}

// Turns a picked frame point into the best selection for it. A point at another frame selects the
// whole peg; the current frame selects the key point lying there, or else the frame point itself.
void SP_CanvasControlPointTool::SetSelectedFramePoint(AS_DopeSheetLevelObj* level, int frame)
{
    auto* peg = dynamic_cast<AS_PegLevelBase*>(level);
    if (frame != MotionIterator::CURRENT_FRAME || !peg) {
        SetSelectedPeg(level);
        return;
    }
    C3DFunction* path = peg->GetPegMotionPath();
    // Path frames count from the peg's start: at current frame 12 on a peg starting at frame 1,
    // the key is looked up at 11. A negative number means no key is there.
    short const key =
        path ? path->GetKeyPointNumber(MotionGlobal().GetCurrentFrame() - peg->GetStartFrame()) : short(-1);
    if (key >= 0) {
        SetSelectedSplinePoint(level, key);
        return;
    }
    MotionGlobal().SelectFramePoint(level, MotionIterator::CURRENT_FRAME);
    // A frame point has no index on the path, so the handle is -1.
    SetSelectedHandle(-1);
}

// A camera has its motion edited through its peg parent. The parent becomes the selection and the
// camera the child to drag; a camera with no peg parent counts as a press on nothing.
void SP_CanvasControlPointTool::SetSelectedCamera(AS_CameraLevelObj* camera)
{
    if (AS_DopeSheetLevelObj* parent = MotionPegParentOf(camera)) {
        SetSelectedPeg(parent);
        // Set after the peg is selected. The press handler drops it again if this is the camera
        // being looked through.
        m_child = camera;
        return;
    }
    SetEmptySelection();
}

void SP_CanvasControlPointTool::SetSelectedBaseLevelElement(AS_BaseLevelElement* element)
{
    AS_DopeSheetLevelObj* current = MotionGlobal().GetCurrentLevelPtr();
    // When a pure peg is selected and the clicked drawing hangs somewhere below it, the peg stays
    // selected and the drawing only becomes the child to drag. Picking the drawing normally would
    // lose the peg whose path is being edited.
    if (!MotionGlobal().IsEmptySelection() && dynamic_cast<AS_PegLevelBase*>(current) &&
        !dynamic_cast<AS_BaseLevelElement*>(current) && MotionIsAncestor(current, element)) {
        m_child = element;
        return;
    }
    SP_CanvasTool::SetSelectedBaseLevelElement(element);
    m_level = MotionGlobal().GetCurrentLevelPtr();
    // The base class may leave nothing selected, and then there is no child to drag either.
    if (!MotionGlobal().IsEmptySelection())
        m_child = element;
}

void SP_CanvasControlPointTool::SetEmptySelection()
{
    // Lets the press handler tell a press on nothing from one that selected something, so it can
    // stop right after picking.
    m_emptyPress = true;
    MotionGlobal().SetEmptySelection();
    NotifyForNewSelection();
}

// Finding a point on the path ----------------------------------------------

void SP_CanvasControlPointTool::SetMatrices(SP_ToolContext& context)
{
    // Identity is the fallback, so both matrices are usable when no peg is being edited.
    m_pathMatrix.IdentityMatrix();
    m_pathToDevice.IdentityMatrix();
    AS_PegLevelBase* peg = EditedPeg();
    if (!peg)
        return;
    int const frame = MotionGlobal().GetCurrentFrame();
    VS_Matrix translation;
    translation.IdentityMatrix();
    translation.TranslateMatrix(float(peg->GetOffsetEW()), float(peg->GetOffsetNS()),
                                float(peg->GetOffsetFB()));
    VS_Matrix parent;
    parent.IdentityMatrix();
    SP_Utils::GetParentMatrix(nullptr, frame, m_level->GetLevelId(), SP_Utils::kFullMatrix, parent,
                              DopeSheetLevelId(-1));
    // The left factor applies first: a path point is moved by the peg's offset, then carried
    // through the parents into the scene. The device matrix adds the view's own matrix as a last
    // step, or stays equal to the scene matrix when there are no graphic operations.
    m_pathMatrix = translation * parent;
    m_pathToDevice = m_pathMatrix;
    if (CGraphicOps* ops = context.GetGrOps())
        m_pathToDevice = m_pathMatrix * ops->GetMatrix();
}

// Gives the path depth beyond which points lie behind the camera, for the camera view alone. With
// the camera at 12 and the peg at 5 the limit is 7, and path points with a larger Z are hidden.
// Other views have no limit and return false.
bool SP_CanvasControlPointTool::DepthLimit(float& limit) const
{
    AS_PegLevelBase* peg = EditedPeg();
    AS_CameraLevelObj* camera = MotionViewCamera();
    if (m_viewType != 1 || !camera || !peg)
        return false;
    limit = float(camera->GetOffsetFB() - peg->GetOffsetFB());
    return true;
}

// Collects a candidate from each curve segment near the mouse, in path coordinates and with its
// time. There can be several where the path crosses itself or overlaps in the view; ChoosePoint
// settles which one counts. It relies on SetMatrices having been called for the current peg and
// view.
std::vector<SP_CanvasControlPointTool::stSelection_t>
SP_CanvasControlPointTool::FindPoints(UT_Point const& point) const
{
    std::vector<stSelection_t> found;
    AS_PegLevelBase* peg = EditedPeg();
    C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
    if (!path)
        return found;
    path->DiscretizeCurve(false);
    CDiscretized3DCurve const& curve = path->GetDiscretizedCurve();
    double const left = point.x - kHitPixels, right = point.x + kHitPixels;
    double const top = point.y - kHitPixels, bottom = point.y + kHitPixels;
    float limit = 0.0f;
    bool const limited = DepthLimit(limit);
    int const count = curve.GetCurvePointCount();
    C3DCurvePoint previous;
    // An empty curve has no first point to read. With zero or one point the loop does not run and
    // the result is empty.
    if (count > 0)
        curve.GetCurvePoint(0, previous);
    for (int i = 1; i < count; ++i) {
        C3DCurvePoint next;
        curve.GetCurvePoint(i, next);
        C3DCurvePoint a = previous, b = next;
        // The unclipped end is kept for the next segment. Clipping below changes only the copies,
        // so it can't shift where the next segment starts.
        previous = next;
        if (limited) {
            bool const aBehind = a.position.GetZ() > limit;
            bool const bBehind = b.position.GetZ() > limit;
            // The whole segment is behind the camera.
            if (aBehind && bBehind)
                continue;
            // One end is behind the camera, so that end is pulled forward to the limit and its
            // time is scaled along with it. From Z -10 at time 1 to Z 10 at time 3 with a limit of
            // 0, t is 10 / 20 = 0.5, and the end becomes Z 0 at time 2.
            if (aBehind || bBehind) {
                C3DCurvePoint& far = aBehind ? a : b;
                C3DCurvePoint const& near = aBehind ? b : a;
                double const dz = double(far.position.GetZ()) - near.position.GetZ();
                double const t = dz == 0.0 ? 0.0 : (double(limit) - near.position.GetZ()) / dz;
                C3DPoint moved;
                moved.Interpolate(&near.position, &far.position, t);
                far.position = moved;
                far.time = near.time + t * (far.time - near.time);
            }
        }
        VS_Vector const pa = m_pathToDevice.TransformVector(
            VS_Vector(a.position.GetX(), a.position.GetY(), a.position.GetZ()));
        VS_Vector const pb = m_pathToDevice.TransformVector(
            VS_Vector(b.position.GetX(), b.position.GetY(), b.position.GetZ()));
        // Drops segments whose device box, grown by one pixel, misses the square around the mouse.
        // With the square ending at x 50, a segment starting at 50.5 is kept (49.5 is not past 50)
        // and one starting at 52 is dropped. The one pixel also gives exactly horizontal or
        // vertical segments some thickness.
        if (std::min(pa.x, pb.x) - 1.0 > right || std::max(pa.x, pb.x) + 1.0 < left ||
            std::min(pa.y, pb.y) - 1.0 > bottom || std::max(pa.y, pb.y) + 1.0 < top)
            continue;
        double const dx = double(pb.x) - pa.x, dy = double(pb.y) - pa.y;
        double const length = std::hypot(dx, dy);
        // A segment seen end-on shrinks to one device point, and the division below would fail on
        // it.
        if (length == 0.0)
            continue;
        double const t =
            std::abs(((double(point.x) - pa.x) * dx + (double(point.y) - pa.y) * dy) / length) / length;
        if (t <= 0.0 || t > 1.0)
            continue;
        stSelection_t candidate;
        // Position and time use the same fraction: t of 0.25 between times 8 and 12 gives
        // parameter 9.
        candidate.point.Interpolate(&a.position, &b.position, t);
        candidate.parameter = a.time + t * (b.time - a.time);
        found.push_back(candidate);
    }
    return found;
}

// Fills in where the view looks from and which way. For an unknown view type nothing is written,
// and in the camera view without a camera the eye is left as it was, so callers must pass in
// initialized vectors.
void SP_CanvasControlPointTool::CameraParameters(VS_Vector& eye, VS_Vector& direction) const
{
    switch (m_viewType) {
    case 3:
        eye = VS_Vector(0.f, kMotionFarEye, 0.f);
        direction = VS_Vector(0.f, -1.f, 0.f);
        break;
    case 2:
        eye = VS_Vector(kMotionFarEye, 0.f, 0.f);
        direction = VS_Vector(-1.f, 0.f, 0.f);
        break;
    case 1:
        if (AS_CameraLevelObj* camera = MotionViewCamera())
            eye = VS_Vector(float(camera->GetOffsetEW()), float(camera->GetOffsetNS()),
                            float(camera->GetOffsetFB()));
        direction = VS_Vector(0.f, 0.f, -1.f);
        break;
    default:
        break;
    }
}

// Picks the candidate nearest to the eye, measured in scene space. Returns false and leaves the
// output untouched when the list is empty or everything lies behind the eye.
bool SP_CanvasControlPointTool::ChoosePoint(std::vector<stSelection_t> const& candidates,
                                            stSelection_t& chosen) const
{
    VS_Vector eye(0.f, 0.f, 0.f), direction(0.f, 0.f, -1.f);
    CameraParameters(eye, direction);
    double best = std::numeric_limits<double>::infinity();
    bool any = false;
    for (stSelection_t const& c : candidates) {
        VS_Vector const w =
            m_pathMatrix.TransformVector(VS_Vector(c.point.GetX(), c.point.GetY(), c.point.GetZ()));
        double const ex = double(w.x) - eye.x, ey = double(w.y) - eye.y, ez = double(w.z) - eye.z;
        // A negative dot product with the view direction means the point is behind the eye.
        // Looking down -Z from Z 12, a point at Z 15 gives 3 * -1 = -3 and is skipped, while one
        // at Z 5 gives 7 and stays.
        if (ex * direction.x + ey * direction.y + ez * direction.z < 0.0)
            continue;
        // The squared distance is enough for comparing. On a tie the earlier candidate stays,
        // because the test is strict.
        double const distance = ex * ex + ey * ey + ez * ez;
        if (distance < best) {
            best = distance;
            chosen = c;
            any = true;
        }
    }
    return any;
}

bool SP_CanvasControlPointTool::FindInDiscretizedCurve(UT_Point const& point, C3DPoint& pathPoint,
                                                       double& parameter)
{
    stSelection_t chosen;
    if (!ChoosePoint(FindPoints(point), chosen))
        return false;
    pathPoint = chosen.point;
    parameter = chosen.parameter;
    return true;
}

// Mouse and keys -----------------------------------------------------------

void SP_CanvasControlPointTool::OnLButtonDown(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                              UT_Point const& point, float pressure)
{
    // Everything the previous press left has to be cleared before picking, because the callbacks
    // from picking fill these same fields.
    SetSelectedHandle(-1);
    m_child = nullptr;
    m_childCommand.reset();
    m_emptyPress = false;
    m_viewType = context.GetViewType();
    if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
        manager->PerformPicking(context, this, point, true);
    // Dragging the camera one looks through would move the view itself, so the press goes on as an
    // edit of its peg.
    if (m_child && m_child == MotionViewCamera())
        m_child = nullptr;
    m_lastPoint = point;
    m_lastFlags = flags;
    if (m_emptyPress)
        return;
    if (m_child) {
        // The edited peg stays selected; its path point follows the child.
        m_childCommand = std::make_unique<DC_InteractiveSelectSplinePointByChildCommand>(GetSettingsMgr());
        int const mode = context.GetToolMode();
        context.SetToolMode(SP_ToolContext::kMotionPointMode);
        m_childCommand->SetSelectedHandle(m_handle);
        // The command is given its handle before it is initialized with the child, and both happen
        // in motion point mode.
        m_childCommand->Initialize(context.GetAnimationSet(), m_child);
        context.SetToolMode(mode);
        // Depth dragging is decided once, at the press; pressing or releasing Alt later does not
        // change the kind of drag.
        m_childCommand->SetDepthDrag(flags.IsAlternatePressed());
        m_pressPoint = point;
        return;
    }
    AS_PegLevelBase* peg = EditedPeg();
    // The selected level has no path to edit, so the select tool handles the press alone.
    if (!peg) {
        Delegate(context,
                 [&](SP_CanvasSelectTool& tool) { tool.OnLButtonDown(context, flags, point, pressure); });
        return;
    }
    m_view = context.GetViewParameters();
    // Needed before the path search below, which works with these matrices.
    SetMatrices(context);
    // The marker of the current frame is dragged by the select tool; no point is inserted here.
    if (MotionGlobal().GetSelectionType() == MotionIterator::kFramePointBit &&
        MotionGlobal().GetSelectedFramePoint() == MotionIterator::CURRENT_FRAME) {
        Delegate(context,
                 [&](SP_CanvasSelectTool& tool) { tool.OnLButtonDown(context, flags, point, pressure); });
        return;
    }
    C3DFunction* path = peg->GetPegMotionPath();
    C3DFunctionPoint* selected = MotionGlobal().GetSelectionType() == MotionIterator::kSplinePointBit
                                     ? MotionGlobal().GetSelectedSplinePoint()
                                     : nullptr;
    // No path point was hit, so this may be a press on the bare path. Alt inserts a point locked
    // to a whole frame, Shift one at the exact spot and not locked, and without either key nothing
    // is added.
    if (!selected) {
        C3DPoint onPath;
        double parameter = 0.0;
        if (!path || !FindInDiscretizedCurve(point, onPath, parameter))
            return;
        short added = -1;
        if (flags.IsAlternatePressed()) {
            // Rounds to the nearest whole frame, and if a key is already there tries the neighbour
            // on the side of the click. A click at 7.3 rounds to 7 and moves on to 8 if 7 is
            // taken; a click at 6.8 also rounds to 7 but moves to 6. If that one is taken too, it
            // beeps and adds nothing.
            double t = std::floor(0.5 + parameter);
            if (path->GetKeyPointNumber(t) >= 0) {
                t = parameter >= t ? t + 1.0 : t - 1.0;
                if (path->GetKeyPointNumber(t) >= 0) {
                    QApplication::beep();
                    return;
                }
            }
            // The parameter counts from the peg's start while the command takes a scene frame,
            // hence the added start frame.
            added = AddControlPoint(context, onPath, peg->GetStartFrame() + t, true);
        } else if (flags.IsShiftPressed()) {
            added = AddControlPoint(context, onPath, peg->GetStartFrame() + parameter, false);
        } else {
            return;
        }
        if (added >= 0) {
            MotionGlobal().SelectSplinePoint(m_level, added);
            NotifyForNewSelection();
        }
        return;
    }
    // Shift on a point locked in time also brings the current frame to it. For a peg starting at 5
    // and a point at path frame 10, that is frame 15. The drag itself still starts below.
    if (flags.IsShiftPressed() && selected->GetLockedInTime()) {
        MotionGlobal().SetCurrentFrame(peg->GetStartFrame() + int(selected->GetFrame()));
        NotifyForNewSelection();
    }
    Delegate(context,
             [&](SP_CanvasSelectTool& tool) { tool.OnLButtonDown(context, flags, point, pressure); });
}

void SP_CanvasControlPointTool::OnMouseMove(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                            UT_Point const* points, float const* pressures,
                                            unsigned int count)
{
    if (!points || count == 0)
        return;
    if (m_child && m_childCommand) {
        // A move can deliver several points at once. The child's position is worked out from the
        // press, not step by step, so the last point is enough.
        m_childCommand->ChangePosition(ChildDragPosition(context, points[count - 1], flags));
        if (SP_ScenePlanningToolManager* manager = context.GetToolManager())
            manager->InvalidateAllViews();
    } else {
        Delegate(context, [&](SP_CanvasSelectTool& tool) {
            tool.OnMouseMove(context, flags, points, pressures, count);
        });
    }
    // Remembered so that ResetTool can finish the drag as if the button had been released here.
    m_lastPoint = points[count - 1];
    m_lastFlags = flags;
}

void SP_CanvasControlPointTool::OnLButtonUp(SP_ToolContext& context, PL_Keyboard::Flags flags,
                                            UT_Point const& point)
{
    m_moved = false;
    // Ending a child drag does not involve the select tool, which was never told about the press.
    if (m_childCommand) {
        m_childCommand->Finalize(context);
        m_childCommand.reset();
        return;
    }
    Delegate(context, [&](SP_CanvasSelectTool& tool) { tool.OnLButtonUp(context, flags, point); });
    auto* peg = MotionGlobal().GetCurrentPegLevelBasePtr();
    AS_DopeSheetLevelObj* level = MotionGlobal().GetCurrentLevelPtr();
    // A frame point selection is not kept after the release: it becomes the key point at the
    // current frame if the path has one there, otherwise the whole peg. The key is looked up after
    // the select tool has finished, so a key made by the drag is found as well.
    if (MotionGlobal().GetSelectionType() == MotionIterator::kFramePointBit && peg && level) {
        C3DFunction* path = peg->GetPegMotionPath();
        short const key =
            path ? path->GetKeyPointNumber(MotionGlobal().GetCurrentFrame() - peg->GetStartFrame())
                 : short(-1);
        if (key >= 0)
            MotionGlobal().SelectSplinePoint(level, key);
        else
            MotionGlobal().SetSelection(level);
        NotifyForNewSelection();
    }
}

bool SP_CanvasControlPointTool::OnKeyDown(SP_ToolContext& context, PL_Keyboard::Key key, bool repeat)
{
    if (MotionGlobal().GetSelectionType() != MotionIterator::kSplinePointBit)
        return false;
    if (key.deleteKey()) {
        DeleteControlPoint(context, false);
        // The key counts as used even when the point is an end of the path and is not deleted.
        return true;
    }
    bool used = false;
    Delegate(context, [&](SP_CanvasSelectTool& tool) { used = tool.OnKeyDown(context, key, repeat); });
    return used;
}

// Works out where the child goes for a mouse position: along the depth axis in a depth drag,
// otherwise across the view. The result is in the space of the child's own offset, so scene
// movement is taken back through the inverse of the parents' matrix.
C3DPoint SP_CanvasControlPointTool::ChildDragPosition(SP_ToolContext& context, UT_Point const& point,
                                                      PL_Keyboard::Flags flags)
{
    C3DPoint const p0 = m_childCommand->GetStartPosition();
    int const frame = MotionGlobal().GetCurrentFrame();
    VS_Matrix parent;
    parent.IdentityMatrix();
    SP_Utils::GetParentMatrix(nullptr, frame, m_child->GetLevelId(), SP_Utils::kWithoutOrientRotation, parent,
                              DopeSheetLevelId(-1));
    VS_Matrix inverse;
    // A parent scaled to zero has no inverse; the movement is then used as it stands.
    if (!inverse.MatrixInverse(parent))
        inverse.IdentityMatrix();
    if (m_childCommand->GetDepthDrag() && m_childCommand->CanMoveFB() && context.GetViewType() == 1) {
        // Down the view moves toward the front, 30 units a pixel before the
        // parents' scaling.
        VS_Vector const d =
            inverse.TransformFloatingVector(VS_Vector(0.f, 0.f, float(point.y - m_pressPoint.y)));
        return C3DPoint(p0.GetX(), p0.GetY(), p0.GetZ() + 30.0f * d.z);
    }
    // Set for drags across the view only, so a depth drag never shows the translation line.
    m_moved = true;
    CGraphicOps* ops = context.GetGrOps();
    if (!ops)
        return p0;
    C3DPoint s = p0;
    // When a drawing itself is the selected level, its path value at this frame is added to its
    // offset to find where it really stands in the scene.
    if (auto* element = dynamic_cast<AS_BaseLevelElement*>(MotionGlobal().GetCurrentLevelPtr())) {
        C3DPoint const path = element->GetPegMotionPathValueAt(frame);
        s = C3DPoint(s.GetX() + path.GetX(), s.GetY() + path.GetY(), s.GetZ() + path.GetZ());
    }
    VS_Vector const w = parent.TransformVector(VS_Vector(s.GetX(), s.GetY(), s.GetZ()));
    return DragOnViewAxes(*ops, inverse, w, m_pressPoint, point, flags.IsShiftPressed(),
                          context.GetViewType(), p0, m_worldPress, m_worldCurrent);
}

void SP_CanvasControlPointTool::Draw(CGraphicOps& ops)
{
    // Shift is read live here, since drawing gets no mouse flags. The line ends are already scene
    // positions, so the model matrix is set to identity for the line and restored afterwards.
    if (m_childCommand && m_moved && PL_Keyboard::Flags(true).IsShiftPressed()) {
        VS_Matrix const saved = ops.GetModelMatrix();
        VS_Matrix identity;
        identity.IdentityMatrix();
        ops.SetModelMatrix(identity);
        DrawTranslationLine(ops, m_worldPress, m_worldCurrent);
        ops.SetModelMatrix(saved);
        return;
    }
    m_selectTool->Draw(ops);
}

bool SP_CanvasControlPointTool::InInteractiveMode()
{
    return m_childCommand != nullptr || m_selectTool->InInteractiveMode();
}

// Runs the normal release at the last known mouse position, so a running drag is ended rather than
// abandoned.
void SP_CanvasControlPointTool::ResetTool(SP_ToolContext& context)
{
    OnLButtonUp(context, m_lastFlags, m_lastPoint);
}

// Adding and deleting points ---------------------------------------------------

short SP_CanvasControlPointTool::AddControlPoint(SP_ToolContext& context, C3DPoint& point, double frame,
                                                 bool lockedInTime)
{
    CAnimationSetObj* project = context.GetAnimationSet();
    if (!m_level || !project)
        return -1;
    PR_Preferences const& prefs = PR_Preferences::GetInstance();
    DC_AddSplinePointCommand command(project, m_level->GetLevelId(), point, frame, lockedInTime,
                                     MotionSceneOf(project), prefs.m_createConstantKeyFrame,
                                     prefs.m_useLinearSpline, false);
    UT_Command* reverse = command.Execute();
    if (!reverse)
        return -1;
    // The undo manager takes over the reverse command; with no manager it has to be deleted here.
    if (UT_UndoRedoManager* undo = MotionUndoOf(context))
        undo->AddUndo(reverse, command.GetLabel());
    else
        delete reverse;
    short const index = command.GetIndex();
    if (index >= 0)
        MotionGlobal().SelectSplinePoint(m_level, index);
    return index;
}

void SP_CanvasControlPointTool::DeleteControlPoint(SP_ToolContext& context, bool cut)
{
    CAnimationSetObj* project = context.GetAnimationSet();
    AS_DopeSheetLevelObj* level = MotionGlobal().GetCurrentLevelPtr();
    auto* peg = dynamic_cast<AS_PegLevelBase*>(level);
    C3DFunction* path = peg ? peg->GetPegMotionPath() : nullptr;
    if (!project || !path || MotionGlobal().GetSelectionType() != MotionIterator::kSplinePointBit)
        return;
    int const index = MotionGlobal().GetSelectedSplinePointIndex();
    int const count = int(path->GetPointList().size());
    // The first and last points can't be deleted. Of 5 points, indexes 1 to 3 can go; of 2 points,
    // none.
    if (index < 1 || index >= count - 1)
        return;
    m_level = level;
    DC_DeleteSplinePointCommand command(project, level->GetLevelId(), short(index), MotionSceneOf(project),
                                        false);
    // The selection is cleared before the command runs, so it does not refer to the point while
    // that is being removed.
    MotionGlobal().SetEmptySelection();
    UT_Command* reverse = command.Execute();
    UT_String const label =
        cut ? UT_LoadString(UT_String("IDS_SPT_CUT_POINT"), "SPT_Strings") : command.GetLabel();
    if (UT_UndoRedoManager* undo = MotionUndoOf(context); undo && reverse)
        undo->AddUndo(reverse, label);
    else
        delete reverse;
    // The same index now names the point that followed. After deleting index 2 of 5, the old point
    // 3 is selected; since the last point can't be deleted, there is always one to take its place.
    MotionGlobal().SelectSplinePoint(level, index);
    NotifyForNewSelection();
}

// Pasting ------------------------------------------------------------------

void SP_CanvasControlPointTool::GetPasteSpecs(SP_SplinePointPasteSpec& spec)
{
    spec.Clear();
    spec.shouldPasteMotionX = spec.shouldPasteMotionY = spec.shouldPasteMotionZ = true;
}

bool SP_CanvasControlPointTool::CanPerformPastePoint()
{
    return MotionGlobal().GetSelectionType() == MotionIterator::kSplinePointBit &&
           MotionGlobal().GetCurrentPegLevelBasePtr() != nullptr;
}

// Pastes copied values onto the selected path point. The plain form pastes the position only and
// overwrites the motion flags in the caller's spec; the special form follows the spec as given.
bool SP_CanvasControlPointTool::PerformPastePoint(SP_ToolContext& context, SP_SplinePointClipboardInfo info,
                                                  bool special, SP_SplinePointPasteSpec& spec)
{
    AS_PegLevelBase* peg = MotionGlobal().GetCurrentPegLevelBasePtr();
    C3DFunctionPoint* point = MotionGlobal().GetSelectionType() == MotionIterator::kSplinePointBit
                                  ? MotionGlobal().GetSelectedSplinePoint()
                                  : nullptr;
    SP_ScenePlanningToolManager* manager = context.GetToolManager();
    if (!peg || !point || !manager)
        return false;
    C3DPoint const motion(info.motionX, info.motionY, info.motionZ);
    if (!special) {
        spec.shouldPasteMotionX = spec.shouldPasteMotionY = spec.shouldPasteMotionZ = true;
        manager->PastePointMotion(nullptr, motion, spec, peg, point);
    } else {
        // The parts are gathered in one complex command so that a single undo takes the whole
        // paste back. If the spec leaves nothing to paste, it returns false without notifying
        // anyone.
        UT_ComplexCommand complex;
        manager->PastePointMotion(&complex, motion, spec, peg, point);
        manager->PastePointMotionProperties(&complex, info, spec, peg, point);
        manager->PastePointPivot(&complex, C3DPoint(info.pivotX, info.pivotY, info.pivotZ), spec, peg, point);
        manager->PastePointRotation(&complex, info.rotation, spec, peg, point);
        manager->PastePointScale(&complex, info.scaleEW, info.scaleNS, spec, peg, point);
        if (complex.IsEmpty())
            return false;
        UT_Command* reverse = complex.Execute();
        UT_UndoRedoManager* undo = MotionUndoOf(context);
        if (undo && reverse)
            undo->AddUndo(reverse, UT_LoadString(UT_String("IDS_SPT_PASTE_SPECIAL_COMMAND"), "SPT_Strings"));
        else
            delete reverse;
    }
    MotionAnnounceChange(context.GetAnimationSet(), MotionGlobal().GetCurrentLevelPtr());
    return true;
}

// Override and exit ----------------------------------------------------------

void SP_CanvasControlPointTool::OnEnterOverride()
{
    AS_PegLevelBase* peg = MotionGlobal().GetCurrentPegLevelBasePtr();
    AS_DopeSheetLevelObj* level = MotionGlobal().GetCurrentLevelPtr();
    if (!peg || !level)
        return;
    m_overrideLevel = level->GetLevelId().GetValue();
    m_overridePoint = MotionGlobal().GetSelectionType() == MotionIterator::kSplinePointBit
                          ? MotionGlobal().GetSelectedSplinePointIndex()
                          : -1;
    m_overrideActive = true;
}

void SP_CanvasControlPointTool::OnExitOverride()
{
    // A peg selected in the meantime takes precedence over the remembered one.
    if (!m_overrideActive || MotionGlobal().GetCurrentPegLevelBasePtr())
        return;
    CDopeSheetObj* scene = MotionGlobal().GetDopeSheet();
    AS_DopeSheetLevelObj* level = scene ? scene->GetLevelPtr(DopeSheetLevelId(m_overrideLevel)) : nullptr;
    if (dynamic_cast<AS_PegLevelBase*>(level)) {
        if (m_overridePoint >= 0)
            MotionGlobal().SelectSplinePoint(level, m_overridePoint);
        else
            MotionGlobal().SetSelection(level);
    } else {
        // The remembered level no longer exists or is not a peg.
        MotionGlobal().SetEmptySelection();
    }
    m_overrideActive = false;
    NotifyForNewSelection();
}

// A selected path point makes sense within this tool, so on leaving the selection widens to its
// whole level.
void SP_CanvasControlPointTool::OnExitTool()
{
    if (MotionGlobal().GetSelectionType() != MotionIterator::kSplinePointBit)
        return;
    if (AS_DopeSheetLevelObj* level = MotionGlobal().GetCurrentLevelPtr())
        MotionGlobal().SetSelection(level);
    NotifyForNewSelection();
}

// Cursors --------------------------------------------------------------------

SP_CanvasTool::Cursor SP_CanvasControlPointTool::GetInteractiveCursor(SP_ToolContext&, UT_Point const&)
{
    return m_cursor;
}

SP_CanvasTool::Cursor SP_CanvasControlPointTool::GetCursor(SP_ToolContext& context, SP_PickableObject* picked)
{
    // Stored before the picked object is asked, because the hover methods below get no context and
    // read the view type from here.
    m_cursorViewType = context.GetViewType();
    m_cursor = picked ? picked->GetHoverCursor(this) : kArrowCursor;
    return m_cursor;
}

SP_CanvasTool::Cursor SP_CanvasControlPointTool::GetCameraHoverCursor()
{
    return PL_Keyboard::Flags(true).IsAlternatePressed() && m_cursorViewType == 1 ? kVerticalResizeCursor
                                                                                  : kDragCursor;
}

SP_CanvasTool::Cursor SP_CanvasControlPointTool::GetDrawingHoverCursor(AS_BaseLevelElement* element)
{
    AS_SPCompositionOrder* order = MotionGlobal().GetSPCompositionOrder();
    // In peg-only mode a drawing without a peg parent can't be moved, and the plain arrow shows
    // that.
    bool const pegOnly = GetSettingsMgr() && GetSettingsMgr()->IsPegOnlyMode();
    if (element && order && !order->GetNextPegParent(element->GetLevelId()) && pegOnly)
        return kArrowCursor;
    // Keeps the depth cursor for the whole drag, even after Alt is released, in line with the
    // choice made at the press.
    if (m_childCommand && m_childCommand->GetDepthDrag())
        return kVerticalResizeCursor;
    return PL_Keyboard::Flags(true).IsAlternatePressed() && m_cursorViewType == 1 ? kVerticalResizeCursor
                                                                                  : kDragCursor;
}

SP_CanvasTool::Cursor SP_CanvasControlPointTool::GetPegHoverCursor(bool)
{
    // Alt is tested before Shift, the same order as in the press handler, so the cursor matches
    // the kind of point a click would add when both are held.
    PL_Keyboard::Flags const now(true);
    if (now.IsAlternatePressed())
        return kAddKeyPointCursor;
    if (now.IsShiftPressed())
        return kAddControlPointCursor;
    return kArrowCursor;
}

SP_CanvasTool::Cursor SP_CanvasControlPointTool::GetSplinePointHoverCursor(int)
{
    return PL_Keyboard::Flags(true).IsAlternatePressed() && m_cursorViewType == 1 ? kVerticalResizeCursor
                                                                                  : kDragCursor;
}

SP_CanvasTool::Cursor SP_CanvasControlPointTool::GetFramePointHoverCursor(int frame)
{
    // The point at the current frame can be dragged like a key point; the other frame points
    // behave like the bare path.
    return frame == MotionIterator::CURRENT_FRAME ? GetSplinePointHoverCursor(-1) : GetPegHoverCursor(false);
}
