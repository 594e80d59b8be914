/*
 * Carries out interactive drags of pegs, elements, cameras and motion-path points, and turns each
 * finished drag into one undo step. Initialize records the start state, the Change methods write
 * every accepted move straight into the model and announce it, and Finalize puts the start state
 * back and runs a command that makes the whole change at once. The two motion-path classes
 * reinstall a kept copy of the path before each move, so moves do not add up. They also hold the
 * commands that reverse the peg's extension at the press, which either join the undo step or are
 * run when nothing is recorded.
 */
#include "DC_InteractiveSelectCommands.h"
#include "DC_Command.h"
#include "DC_InteractiveHelpers.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetUpdateData.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_AddSplinePointCommand.h"
#include "DC_SceneCommandTarget.h"
#include "DC_UpdateCameraCommand.h"
#include "DC_UpdateElementCommand.h"
#include "DC_UpdatePegCommand.h"
#include "DC_UpdateSplinePointCommand.h"
#include "GR_Box2d.h"
#include "PR_Preferences.h"
#include "SP_ToolContext.h"
#include "SP_Utils.h"
#include "UT_ComplexCommand.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>

namespace {

using namespace DC_Interactive;

// The frame is absolute. Code that works on a path or FOV function subtracts the level's start
// frame first: at frame 14, a level starting at 10 is asked for its frame 4.
int SelectFrame()
{
    return AS_GlobalCellIteratorObservable.GetCurrentFrame();
}

// The offsets are narrowed to float here, so a start position kept as a point has float precision.
C3DPoint OffsetsOf(AS_PegLevelBase const& peg)
{
    return C3DPoint(float(peg.GetOffsetEW()), float(peg.GetOffsetNS()), float(peg.GetOffsetFB()));
}

C3DPoint OffsetsOf(AS_CameraLevelObj const& camera)
{
    return C3DPoint(float(camera.GetOffsetEW()), float(camera.GetOffsetNS()), float(camera.GetOffsetFB()));
}

void SetOffsets(AS_PegLevelBase& peg, double x, double y, double z)
{
    peg.SetOffsetEW(x);
    peg.SetOffsetNS(y);
    peg.SetOffsetFB(z);
}

void SetOffsets(AS_CameraLevelObj& camera, double x, double y, double z)
{
    camera.SetOffsetEW(x);
    camera.SetOffsetNS(y);
    camera.SetOffsetFB(z);
}

// A number with no point behind it gives a default-constructed point instead of a null
// dereference.
C3DPoint PointOf(C3DFunction const& path, int number)
{
    C3DFunctionPoint const* p = path.GetFunctionPoint(short(number));
    return p ? C3DPoint(p->GetX(), p->GetY(), p->GetZ()) : C3DPoint();
}

// Installs a fresh copy of the kept path as the peg's motion path.
void InstallCopy(AS_PegLevelBase& peg, C3DFunction& kept)
{
    // The old path is fetched before the setter replaces it and deleted afterwards. The peg gets a
    // duplicate, so the kept path survives for the next restore. Each call therefore invalidates
    // every pointer to the peg's former path or its points; callers must fetch the path again.
    C3DFunction* old = peg.GetPegMotionPath();
    peg.SetPegMotionPath(kept.Duplicate(true));
    delete old;
}

// Executes the point command, files its reverse with the collected ones
// under its label; false when the command changed nothing.
bool RecordPointCommand(UT_UndoRedoManager* undo, std::unique_ptr<UT_ComplexCommand>& collected,
                        UT_Command& command, UT_String const& label)
{
    // Execute hands back the command that undoes it, and null means there is nothing to undo. In
    // that case the collected commands stay with the caller, which can still run them to take the
    // extension back.
    UT_Command* reverse = command.Execute();
    if (!reverse)
        return false;
    // The point's reverse joins the reverse of the peg's extension, so a single undo takes back
    // both.
    collected->AddCommand(reverse);
    // Ownership passes to the undo manager and leaves the caller's pointer null. Without a manager
    // the caller keeps the collection and frees it; the true result stops it from being run as a
    // discard.
    if (undo)
        undo->AddUndo(collected.release(), label);
    return true;
}

// Callers put the start state back before this, so the command sees the model as it was at the
// press and its reverse leads there, not to the last mouse move.
void ExecuteOn(UT_UndoRedoManager* undo, UT_Command& command, UT_String const& label)
{
    if (undo)
        DC_ExecuteAndAddUndo(command, *undo, label);
}

} // namespace

// Peg ----------------------------------------------------------------------

DC_InteractiveSelectPegCommand::DC_InteractiveSelectPegCommand(SPO_SettingsMgr* settings, bool ghostOffset,
                                                               AS_BaseLevelElement* element)
    : DC_InteractiveSelectCommand(settings), m_element(element), m_ghostOffset(ghostOffset)
{
}

// With an element the drag concerns its ghost point or its offset; without one it concerns the
// peg's own offsets. The start position is chosen to match.
void DC_InteractiveSelectPegCommand::Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level)
{
    m_project = project;
    m_level = level;
    m_peg = dynamic_cast<AS_PegLevelBase*>(level);
    m_changed = false;
    if (m_element) {
        m_ghostAtStart = m_element->GetThirdPoint();
        VS_Matrix m;
        m_element->GetMatrix(m, SelectFrame());
        // The third point is stored in the element's own frame, so it is taken through the
        // element's matrix at the current frame to be comparable with drag positions.
        m_startPosition = ToPoint(m.TransformVector(ToVector(m_ghostAtStart)));
        // The distance from the ghost to the element's offset is kept so that the offset can
        // follow the ghost. With an offset of 3 and a ghost at 5 the delta is -2; dragging the
        // ghost to 7 then sets the offset to 5.
        m_ghostDelta = C3DPoint(float(m_element->GetOffsetEW() - m_startPosition.GetX()),
                                float(m_element->GetOffsetNS() - m_startPosition.GetY()),
                                float(m_element->GetOffsetFB() - m_startPosition.GetZ()));
    } else if (m_peg) {
        m_startPosition = OffsetsOf(*m_peg);
    }
    DC_InteractiveSelectCommand::Initialize(project, level);
}

// One of three things moves: the element's offset (element with m_ghostOffset), its ghost point
// (element alone) or the peg's offsets (no element). Finalize splits the cases by the same tests,
// so the two must be changed together.
void DC_InteractiveSelectPegCommand::ChangePosition(C3DPoint const& p)
{
    if (!m_peg)
        return;
    if (m_element && m_ghostOffset) {
        // Only the EW and NS offsets follow the drag; the depth stays as it is.
        m_element->SetElementOffsetEW(double(p.GetX()) + m_ghostDelta.GetX());
        m_element->SetElementOffsetNS(double(p.GetY()) + m_ghostDelta.GetY());
    } else if (m_element) {
        int const frame = SelectFrame();
        VS_Matrix m;
        m_element->GetMatrix(m, frame);
        // The box is computed with the same matrix as the ghost, so the clamp below compares
        // values in one coordinate frame.
        GR_Box2d const box = m_element->GetTransformedBBox(frame, m);
        double x = p.GetX();
        double y = p.GetY();
        // An empty box is skipped because std::clamp requires the lower bound not to exceed the
        // upper one. With a box from -2 to 4 in x, a drag to 6 puts the ghost at 4.
        if (!box.IsEmpty()) {
            x = std::clamp(x, box.GetMin().x, box.GetMax().x);
            y = std::clamp(y, box.GetMin().y, box.GetMax().y);
        }
        VS_Matrix inverse;
        // The clamped position has to go back into the element's own frame before it is stored. A
        // matrix that cannot be inverted is replaced by the identity, and the position is then
        // stored as it stands.
        if (!inverse.MatrixInverse(m))
            inverse.IdentityMatrix();
        VS_Vector const local =
            inverse.TransformVector(VS_Vector(float(x), float(y), float(m_element->GetOffsetFB())));
        // The depth given to the inverse is the element's FB offset, so the z of the drag position
        // plays no part in this case.
        m_element->SetThirdPoint(ToPoint(local));
    } else {
        SetOffsets(*m_peg, p.GetX(), p.GetY(), p.GetZ());
    }
    DC_SceneCommandTarget::Announce(m_project, m_level, AS_DopeSheetUpdateData::ePegMotionChanged);
    // Finalize records only when this is set, so a press and release without a move leaves no undo
    // step.
    m_changed = true;
}

// In each case the dragged values are copied into the command's data before the start values are
// written back; the other order would record the start state as the result.
void DC_InteractiveSelectPegCommand::Finalize(SP_ToolContext& context)
{
    if (m_changed && m_peg) {
        UT_UndoRedoManager* undo = UndoOf(context, m_project);
        if (m_element && m_ghostOffset) {
            DC_UpdateElementCommand::stElementData_t data;
            data.point.x = m_element->GetOffsetEW();
            data.point.y = m_element->GetOffsetNS();
            data.point.z = m_element->GetOffsetFB();
            // Start plus delta gives back the offset from the press: with a start of 5 and a delta
            // of -2 it is 3 again.
            m_element->SetElementOffsetEW(double(m_startPosition.GetX()) + m_ghostDelta.GetX());
            m_element->SetElementOffsetNS(double(m_startPosition.GetY()) + m_ghostDelta.GetY());
            DC_UpdateElementCommand command(m_project, m_element->GetLevelId(),
                                            DC_UpdateElementCommand::eElementOffset, data,
                                            SceneOf(m_project));
            ExecuteOn(undo, command, command.GetLabel());
        } else if (m_element) {
            C3DPoint const ghost = m_element->GetThirdPoint();
            DC_UpdateElementCommand::stElementData_t data;
            data.point.x = ghost.GetX();
            data.point.y = ghost.GetY();
            data.point.z = ghost.GetZ();
            // The ghost is stored in the element's own frame both here and in the command's data,
            // so no matrix is needed at the release.
            m_element->SetThirdPoint(m_ghostAtStart);
            DC_UpdateElementCommand command(m_project, m_element->GetLevelId(),
                                            DC_UpdateElementCommand::eElementPegGhost, data,
                                            SceneOf(m_project));
            ExecuteOn(undo, command, command.GetLabel());
        } else {
            DC_UpdatePegCommand::stPegData_t data;
            data.offset.x = m_peg->GetOffsetEW();
            data.offset.y = m_peg->GetOffsetNS();
            data.offset.z = m_peg->GetOffsetFB();
            SetOffsets(*m_peg, m_startPosition.GetX(), m_startPosition.GetY(), m_startPosition.GetZ());
            DC_UpdatePegCommand command(m_project, m_level->GetLevelId(), DC_UpdatePegCommand::ePegOffset,
                                        data, SceneOf(m_project));
            ExecuteOn(undo, command, command.GetLabel());
        }
    }
    m_changed = false;
    // The base class is finished in every case, also when nothing was dragged.
    DC_InteractiveSelectCommand::Finalize(context);
}

// Element ------------------------------------------------------------------

void DC_InteractiveSelectElementCommand::Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level)
{
    m_project = project;
    m_element = dynamic_cast<AS_BaseLevelElement*>(level);
    // A level of another type leaves m_element null, and the later calls then change nothing and
    // only reach the base class.
    if (m_element) {
        m_startPosition = OffsetsOf(*m_element);
        m_ghostAtStart = m_element->GetThirdPoint();
    }
    m_changed = false;
    DC_InteractiveSelectCommand::Initialize(project, level);
}

// Unlike the ghost drags of the peg command, all three offsets follow the position, depth
// included.
void DC_InteractiveSelectElementCommand::ChangePosition(C3DPoint const& p)
{
    if (!m_element)
        return;
    m_element->SetElementOffsetEW(p.GetX());
    m_element->SetElementOffsetNS(p.GetY());
    m_element->SetElementOffsetFB(p.GetZ());
    DC_SceneCommandTarget::Announce(m_project, m_element, AS_DopeSheetUpdateData::eElementPlacementChanged);
    m_changed = true;
}

void DC_InteractiveSelectElementCommand::Finalize(SP_ToolContext& context)
{
    if (m_changed && m_element) {
        DC_UpdateElementCommand::stElementData_t offsets;
        offsets.point.x = m_element->GetOffsetEW();
        offsets.point.y = m_element->GetOffsetNS();
        offsets.point.z = m_element->GetOffsetFB();
        // The ghost point is recorded along with the offsets although the drag does not set it
        // directly, so the step ends with the ghost as it stands at the release.
        C3DPoint const ghostNow = m_element->GetThirdPoint();
        DC_UpdateElementCommand::stElementData_t ghost;
        ghost.point.x = ghostNow.GetX();
        ghost.point.y = ghostNow.GetY();
        ghost.point.z = ghostNow.GetZ();
        // Offsets and ghost both go back to the press state before either command runs, so that
        // both reverses start from there.
        SetOffsets(*m_element, m_startPosition.GetX(), m_startPosition.GetY(), m_startPosition.GetZ());
        m_element->SetThirdPoint(m_ghostAtStart);
        AS_DopeSheetId const scene = SceneOf(m_project);
        auto* move = new DC_UpdateElementCommand(m_project, m_element->GetLevelId(),
                                                 DC_UpdateElementCommand::eElementOffset, offsets, scene);
        // The label comes from the move, because the step should carry the name of the move and
        // not that of the combining command.
        UT_String const label = move->GetLabel();
        // Both updates run as one command, so one undo restores the offsets and the ghost
        // together.
        UT_ComplexCommand both;
        both.AddCommand(move);
        both.AddCommand(new DC_UpdateElementCommand(m_project, m_element->GetLevelId(),
                                                    DC_UpdateElementCommand::eElementPegGhost, ghost, scene));
        ExecuteOn(UndoOf(context, m_project), both, label);
        m_changed = false;
    }
    DC_InteractiveSelectCommand::Finalize(context);
}

// Camera -------------------------------------------------------------------

DC_InteractiveSelectCameraCommand::DC_InteractiveSelectCameraCommand(SPO_SettingsMgr* settings)
    : DC_InteractiveSelectCommand(settings)
{
}

// Defined here, where the full type of the kept FOV function is known, so that the smart pointer
// can delete it.
DC_InteractiveSelectCameraCommand::~DC_InteractiveSelectCameraCommand() = default;

// Records the state for both kinds of camera drag, position and field of view, since which one it
// will be may only be known later.
void DC_InteractiveSelectCameraCommand::Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level)
{
    m_project = project;
    m_camera = dynamic_cast<AS_CameraLevelObj*>(level);
    if (m_camera) {
        m_startPosition = OffsetsOf(*m_camera);
        m_startFB = m_camera->GetOffsetFB();
        CFunctionBase* fov = m_camera->GetFOVFunction();
        // A duplicate is needed because ChangeFOV edits the camera's own function in place. A
        // camera without a function leaves the copy null.
        m_fovAtStart.reset(fov ? fov->Duplicate(true) : nullptr);
        m_staticAngleAtStart = m_camera->GetStaticAngle();
    }
    m_changed = false;
    DC_InteractiveSelectCommand::Initialize(project, level);
}

// Handle 0 stands for the field of view and makes Finalize record an FOV change instead of an
// offset. Other handles leave the flag as it is.
void DC_InteractiveSelectCameraCommand::SetSelectedHandle(int handle)
{
    if (handle == 0)
        m_fovDrag = true;
}

void DC_InteractiveSelectCameraCommand::ChangePosition(C3DPoint const& p)
{
    if (!m_camera)
        return;
    SetOffsets(*m_camera, p.GetX(), p.GetY(), p.GetZ());
    DC_SceneCommandTarget::Announce(m_project, m_camera, AS_DopeSheetUpdateData::eCameraChanged);
    m_changed = true;
}

// A static field of view takes the clipped angle directly. An animated one gets the angle as a key
// at the current frame, which is moved if it exists and added if not.
void DC_InteractiveSelectCameraCommand::ChangeFOV(double angle)
{
    m_fovDrag = true;
    if (!m_camera)
        return;
    if (m_camera->IsStaticFOV()) {
        m_camera->SetStaticAngle(m_camera->ClipFOV(angle));
    } else if (CFunctionBase* fov = m_camera->GetFOVFunction()) {
        // Keys are numbered from the camera's first frame: with a start at 10 and the current
        // frame at 14, the key is looked up at 4.
        int const r = SelectFrame() - m_camera->GetStartFrame();
        short const key = fov->GetKeyPointNumber(r);
        if (key >= 0) {
            double value = angle;
            double frame = 0.0;
            fov->MovePoint(key, value, frame);
        } else {
            PR_Preferences const& prefs = PR_Preferences::GetInstance();
            // This happens on the first move at a frame without a key; later moves find the key
            // just added and move it.
            fov->AddPoint(prefs.m_useLinearSpline, prefs.m_createConstantKeyFrame, r, angle, true);
        }
    }
    DC_SceneCommandTarget::Announce(m_project, m_camera, AS_DopeSheetUpdateData::eCameraFOVChanged);
    m_changed = true;
}

void DC_InteractiveSelectCameraCommand::Finalize(SP_ToolContext& context)
{
    if (m_changed && m_camera) {
        DC_UpdateCameraCommand::stCAMERA_DATA_t data;
        DC_UpdateCameraCommand::enCameraDataType kind = DC_UpdateCameraCommand::eCameraOffset;
        // The m_fovDrag flag decides which single kind of change is recorded, offset or field of
        // view.
        if (!m_fovDrag) {
            data.offset.x = m_camera->GetOffsetEW();
            data.offset.y = m_camera->GetOffsetNS();
            data.offset.z = m_camera->GetOffsetFB();
            // The depth comes from m_startFB, read directly from the camera, and not from the
            // float start position.
            SetOffsets(*m_camera, m_startPosition.GetX(), m_startPosition.GetY(), m_startFB);
        } else {
            // The camera keeps its function object: the command carries the
            // dragged points and the start's go back into the camera's own.
            kind = DC_UpdateCameraCommand::eCameraFOV;
            data.flag1 = m_camera->IsStaticFOV();
            data.value = m_camera->GetStaticAngle();
            CFunctionBase* fov = m_camera->GetFOVFunction();
            // The dragged function is duplicated before the start's points are copied over the
            // camera's own; handing over the camera's pointer would lose the drag.
            data.function = fov ? fov->Duplicate(true) : nullptr;
            if (fov && m_fovAtStart)
                fov->MakeCopy(m_fovAtStart.get(), true);
            m_camera->SetStaticAngle(m_camera->ClipFOV(m_staticAngleAtStart));
        }
        DC_UpdateCameraCommand command(m_project, m_camera->GetLevelId(), kind, data, SceneOf(m_project));
        ExecuteOn(UndoOf(context, m_project), command, command.GetLabel());
        m_changed = false;
    }
    DC_InteractiveSelectCommand::Finalize(context);
}

// Motion-path point --------------------------------------------------------

DC_InteractiveSelectSplinePointCommand::DC_InteractiveSelectSplinePointCommand(SPO_SettingsMgr* settings,
                                                                               C3DFunctionPoint* point)
    : DC_InteractiveSelectCommand(settings), m_pointNumber(point ? point->GetPointNumber() : -1)
{
}

// After a normal Finalize the collection is already gone and this does nothing.
DC_InteractiveSelectSplinePointCommand::~DC_InteractiveSelectSplinePointCommand()
{
    // A drag abandoned unfinished takes its extension back.
    DiscardCollected();
}

// Finds the dragged point, extends the peg where needed and keeps a copy of its path. Without a
// peg or a path no copy is made, and ChangePosition then returns at once.
void DC_InteractiveSelectSplinePointCommand::Initialize(CAnimationSetObj* project,
                                                        AS_DopeSheetLevelObj* level)
{
    m_project = project;
    m_level = level;
    m_peg = dynamic_cast<AS_PegLevelBase*>(level);
    m_changed = m_newKey = m_keyMade = false;
    // A collection left from an earlier drag is run against the peg it was made for before a new
    // one is begun.
    DiscardCollected();
    m_pathAtStart.reset();
    if (m_peg && m_peg->GetPegMotionPath()) {
        int const r = SelectFrame() - m_peg->GetStartFrame();
        C3DFunction* path = m_peg->GetPegMotionPath();
        // With no point given, a key at the current frame is used if the frame lies on the peg. A
        // start of 10 and a duration of 20 accept frames 10 to 29, that is 0 to 19 here.
        if (m_pointNumber < 0 && r >= 0 && r < m_peg->GetPegDuration())
            m_pointNumber = path->GetKeyPointNumber(r);
        if (m_pointNumber >= 0) {
            m_startPosition = PointOf(*path, m_pointNumber);
        } else {
            // Without a key the drag starts from the path's value at this frame, so that the
            // position does not jump on the first move.
            m_startPosition = m_peg->GetPegMotionPathValueAt(SelectFrame());
            m_newKey = true;
        }
        m_currentPosition = m_startPosition;
        m_collected = std::make_unique<UT_ComplexCommand>();
        m_collected->AddCommand(DC_UpdatePegCommand::fixPegStartNDuration(m_peg, r, project));
        // The copy is taken after the peg has been extended, so restoring it during the drag keeps
        // what the extension did to the path.
        m_pathAtStart.reset(m_peg->GetPegMotionPath()->Duplicate(true));
    }
    DC_InteractiveSelectCommand::Initialize(project, level);
}

// Returns the number of the key at the current frame and adds one with the path's present value if
// there is none; -1 means the peg has no path.
short DC_InteractiveSelectSplinePointCommand::GetKeyFrame()
{
    C3DFunction* path = m_peg ? m_peg->GetPegMotionPath() : nullptr;
    if (!path)
        return -1;
    int const r = SelectFrame() - m_peg->GetStartFrame();
    short index = path->GetKeyPointNumber(r);
    if (index >= 0)
        return index;
    // Tells Finalize to record an added point instead of a moved one.
    m_keyMade = true;
    C3DPoint const value = path->ValueAt(r);
    path->AddPoint(PR_Preferences::GetInstance().m_createConstantKeyFrame, value, r, index, true, false, 0.0);
    // The number is looked up again after the insertion, so the result is the position the new key
    // really has in the path.
    return path->GetKeyPointNumber(r);
}

void DC_InteractiveSelectSplinePointCommand::RestorePathCopy()
{
    if (m_peg && m_pathAtStart)
        InstallCopy(*m_peg, *m_pathAtStart);
}

void DC_InteractiveSelectSplinePointCommand::ChangePosition(C3DPoint const& p)
{
    if (!m_peg || !m_pathAtStart)
        return;
    // Every move starts from the path of the press. This also removes a key added by the previous
    // move, so GetKeyFrame adds it afresh and there is never more than one.
    RestorePathCopy();
    short const point = m_pointNumber >= 0 ? short(m_pointNumber) : GetKeyFrame();
    if (point < 0)
        return;
    // Fetched only after the restore, which deletes the path that was installed before.
    C3DFunction* path = m_peg->GetPegMotionPath();
    // Moving the last point itself must not trigger the snap, which would change the very point
    // being dragged. In a path of four points that is number 3.
    bool const last = point == short(path->GetPointList().size()) - 1;
    // Asked before the point moves, while the path still has its start shape; the snap itself
    // follows the move.
    bool const snap = !last && m_peg->ShouldSnapLastFrame(SP_MOTION_PATH);
    m_currentPosition = p;
    double frame = 0.0;
    path->MovePoint(point, p, frame);
    if (snap)
        m_peg->SnapLastFrame(SP_MOTION_PATH);
    DC_UpdatePegCommand::makePegDirty(m_peg);
    DC_SceneCommandTarget::Announce(m_project, m_level, AS_DopeSheetUpdateData::ePegMotionChanged);
    m_changed = true;
}

void DC_InteractiveSelectSplinePointCommand::DiscardCollected()
{
    if (!m_collected)
        return;
    // The member is emptied first, so a second call finds nothing to run. Running the collection
    // takes the extension back, and the reverse it returns is deleted because no undo step will
    // use it.
    std::unique_ptr<UT_ComplexCommand> collected = std::move(m_collected);
    if (!collected->IsEmpty())
        delete collected->Execute();
}

void DC_InteractiveSelectSplinePointCommand::Finalize(SP_ToolContext& context)
{
    // The path goes back to its press state, without any added key, so that the command below
    // makes the change itself and can reverse it.
    RestorePathCopy();
    if (m_peg && m_pathAtStart)
        DC_UpdatePegCommand::makePegDirty(m_peg);
    bool recorded = false;
    // A point dragged away and returned to its exact start counts as unchanged and leaves no step.
    if (m_peg && m_collected && m_changed && !(m_currentPosition == m_startPosition)) {
        UT_UndoRedoManager* undo = UndoOf(context, m_project);
        PR_Preferences const& prefs = PR_Preferences::GetInstance();
        if (m_keyMade) {
            DC_AddSplinePointCommand add(m_project, m_level->GetLevelId(), m_currentPosition, SelectFrame(),
                                         true, SceneOf(m_project), prefs.m_createConstantKeyFrame,
                                         prefs.m_useLinearSpline, false);
            recorded = RecordPointCommand(undo, m_collected, add, add.GetLabel());
        } else if (m_pointNumber >= 0) {
            if (C3DFunctionPoint* point = m_peg->GetPegMotionPath()->GetFunctionPoint(short(m_pointNumber))) {
                DC_UpdateSplinePointCommand::splinePointData_t data;
                data.pointIndex = m_pointNumber;
                data.position = m_currentPosition;
                // Points store frames relative to the peg, while the command gets the absolute
                // one: point frame 6 on a peg starting at 10 gives 16.
                data.frame = point->GetFrame() + m_peg->GetStartFrame();
                DC_UpdateSplinePointCommand move(m_project, m_level->GetLevelId(),
                                                 DC_UpdateSplinePointCommand::eSplinePointPosition, false,
                                                 data, SceneOf(m_project));
                recorded = RecordPointCommand(undo, m_collected, move, move.GetLabel());
            }
        }
    }
    // A drag that changed nothing leaves no step: the extension made at
    // the press is taken back and the collected commands freed.
    if (!recorded)
        DiscardCollected();
    m_collected.reset();
    m_changed = m_newKey = m_keyMade = false;
    m_pathAtStart.reset();
    DC_InteractiveSelectCommand::Finalize(context);
}

// Motion-path point through a child ----------------------------------------

DC_InteractiveSelectSplinePointByChildCommand::DC_InteractiveSelectSplinePointByChildCommand(
    SPO_SettingsMgr* settings)
    : DC_InteractiveSelectCommand(settings), m_frame(SelectFrame())
{
}

// A drag that never reached Finalize still holds its collection; running it takes the peg's
// extension back.
DC_InteractiveSelectSplinePointByChildCommand::~DC_InteractiveSelectSplinePointByChildCommand()
{
    if (m_collected && !m_collected->IsEmpty())
        delete m_collected->Execute();
}

// The camera is preferred; with neither a camera nor an element the result is null, which
// ChangePosition checks before using the level's id.
AS_DopeSheetLevelObj* DC_InteractiveSelectSplinePointByChildCommand::ChildLevel() const
{
    if (m_camera)
        return m_camera;
    return m_element;
}

// The level is the child under the mouse, while the path belongs to the current peg. The frame was
// fixed in the constructor, so the drag stays on it even if the current frame changes.
void DC_InteractiveSelectSplinePointByChildCommand::Initialize(CAnimationSetObj* project,
                                                               AS_DopeSheetLevelObj* level)
{
    m_project = project;
    m_camera = dynamic_cast<AS_CameraLevelObj*>(level);
    m_element = dynamic_cast<AS_BaseLevelElement*>(level);
    m_peg = AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr();
    m_changed = m_newKey = false;
    m_keyIndex = -1;
    if (m_peg && m_peg->GetPegMotionPath()) {
        m_collected = std::make_unique<UT_ComplexCommand>();
        m_collected->AddCommand(
            DC_UpdatePegCommand::fixPegStartNDuration(m_peg, m_frame - m_peg->GetStartFrame(), project));
        m_pathAtStart.reset(m_peg->GetPegMotionPath()->Duplicate(true));
        // The range is read after the peg has been extended, so a frame that the extension brought
        // in counts. Outside the range neither a key number nor m_newKey is set, and Finalize then
        // records nothing.
        int const r = m_frame - m_peg->FirstPegFrame();
        if (r >= 0 && r < m_peg->PegRange()) {
            m_pointPosition = m_peg->GetPegMotionPathValueAt(m_frame);
            m_keyIndex = m_peg->GetPegMotionPath()->GetKeyPointNumber(r);
            m_newKey = m_keyIndex < 0;
        }
    } else {
        // A peg without a motion path is dropped, so the later methods need only test the pointer.
        m_peg = nullptr;
    }
    if (m_camera)
        m_startPosition = OffsetsOf(*m_camera);
    else if (m_element && static_cast<AS_PegLevelBase*>(m_element) != m_peg)
        m_startPosition = OffsetsOf(*m_element);
    m_newPosition = m_pointPosition;
    m_changed = false;
    DC_InteractiveSelectCommand::Initialize(project, level);
}

void DC_InteractiveSelectSplinePointByChildCommand::RestorePathCopy()
{
    if (m_peg && m_pathAtStart)
        InstallCopy(*m_peg, *m_pathAtStart);
}

// Turns the child's movement into a movement of the peg's path point, starting each time from the
// path and positions of the press.
void DC_InteractiveSelectSplinePointByChildCommand::ChangePosition(C3DPoint const& p)
{
    if (!m_peg || !m_pathAtStart)
        return;
    RestorePathCopy();
    AS_DopeSheetLevelObj* child = ChildLevel();
    VS_Matrix m;
    m.IdentityMatrix();
    // The matrix covers the parents between the child and the peg. Without a child it stays the
    // identity and the movement is used unchanged.
    if (child)
        SP_Utils::GetParentMatrix(nullptr, m_frame, child->GetLevelId(), SP_Utils::kWithoutOrientRotation, m,
                                  m_peg->GetLevelId());
    // Only the difference from the start is transformed, as a direction, so that the matrix's
    // translation has no effect on it.
    VS_Vector const d = m.TransformFloatingVector(VS_Vector(p.GetX() - m_startPosition.GetX(),
                                                            p.GetY() - m_startPosition.GetY(),
                                                            p.GetZ() - m_startPosition.GetZ()));
    // With an identity matrix, a path point at 2 and a child dragged from 5 to 6, the point goes
    // to 3.
    m_newPosition =
        C3DPoint(m_pointPosition.GetX() + d.x, m_pointPosition.GetY() + d.y, m_pointPosition.GetZ() + d.z);
    C3DFunction* path = m_peg->GetPegMotionPath();
    int const r = m_frame - m_peg->GetStartFrame();
    // A key number of -1 is never the last point. The test is made before MakeKeyPoint, which may
    // add a point and change the count.
    bool const last = m_keyIndex >= 0 && m_keyIndex == short(path->GetPointList().size()) - 1;
    bool const snap = !last && m_peg->ShouldSnapLastFrame(SP_MOTION_PATH);
    short index = -1;
    // One call serves both cases, an existing key at this frame and a new one; Finalize tells them
    // apart by m_newKey and m_keyIndex.
    path->MakeKeyPoint(m_newPosition, r, index, true, false, 0.0);
    if (snap)
        m_peg->SnapLastFrame(SP_MOTION_PATH);
    DC_UpdatePegCommand::makePegDirty(m_peg);
    DC_SceneCommandTarget::Announce(m_project, child, AS_DopeSheetUpdateData::ePegMotionChanged);
    m_changed = true;
}

// The new position is held in a member, so the path can be restored first and the change then made
// by the command alone.
void DC_InteractiveSelectSplinePointByChildCommand::Finalize(SP_ToolContext& context)
{
    if (m_peg && m_pathAtStart) {
        RestorePathCopy();
        DC_UpdatePegCommand::makePegDirty(m_peg);
        bool recorded = false;
        UT_UndoRedoManager* undo = UndoOf(context, m_project);
        if (m_collected && m_changed && !(m_newPosition == m_pointPosition)) {
            PR_Preferences const& prefs = PR_Preferences::GetInstance();
            if (m_newKey) {
                DC_AddSplinePointCommand add(m_project, m_peg->GetLevelId(), m_newPosition, m_frame, true,
                                             SceneOf(m_project), prefs.m_createConstantKeyFrame,
                                             prefs.m_useLinearSpline, false);
                recorded = RecordPointCommand(undo, m_collected, add, add.GetLabel());
            } else if (m_keyIndex >= 0) {
                DC_UpdateSplinePointCommand::splinePointData_t data;
                data.pointIndex = m_keyIndex;
                data.position = m_newPosition;
                // The frame is already absolute here, so no start frame is added.
                data.frame = m_frame;
                DC_UpdateSplinePointCommand move(m_project, m_peg->GetLevelId(),
                                                 DC_UpdateSplinePointCommand::eSplinePointPosition, false,
                                                 data, SceneOf(m_project));
                recorded = RecordPointCommand(undo, m_collected, move, move.GetLabel());
            }
        }
        // Nothing recorded: the peg's extension is taken back.
        if (!recorded && m_collected && !m_collected->IsEmpty())
            delete m_collected->Execute();
        // After a recorded step with an undo manager the pointer is already null; otherwise the
        // collection is freed here, which also keeps the destructor from running it again.
        m_collected.reset();
    }
    m_pathAtStart.reset();
    m_changed = false;
    DC_InteractiveSelectCommand::Finalize(context);
}
