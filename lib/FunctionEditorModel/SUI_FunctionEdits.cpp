/*
 * Turns edits made on the live curve of a level into undoable commands, by comparing and swapping
 * that curve with a duplicate taken beforehand. BackupFunction must have run before an edit; the
 * edit then changes the live function, and ApplyChanges puts the duplicate back into the level,
 * hands the edited function to a command, runs it and takes a new duplicate. Key, reshape, handle
 * and typed-value edits mostly end in ApplyChanges, while adding or deleting keys on a peg gets
 * its command straight from SP_Keyframe. The selection is asked of the view when needed, and the
 * kind shown by the model decides which function and which backup slot are used.
 */
#include "SUI_FunctionEdits.h"

#include "AS_CameraLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "C3DFunctionAdapter.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionBox.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DC_Command.h"
#include "DC_UpdateCameraCommand.h"
#include "DC_UpdatePegCommand.h"
#include "SP_Keyframe.h"
#include "SUI_FunctionEditorModel.h"
#include "SUI_FunctionEditorView.h"
#include "UT_ComplexCommand.h"
#include "UT_UndoRedoManager.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {
// The reshape kind of the function for an ease preset (1 to 7).
short SUI_ReshapeKindOfPreset(int preset)
{
    // Indexed directly by preset, so the argument has to be 0 to 7; Reshape checks that range and
    // handles preset 0 itself. The order is not the identity: preset 4 gives kind 5 and preset 7
    // gives kind 3.
    static constexpr short kKinds[] = {0, 1, 2, 0, 5, 6, 4, 3};
    return kKinds[preset];
}

// Sets the flag for the lifetime of the guard.
class SUI_IgnoreGuard
{
public:
    // The old value is kept rather than assumed false, so a guard inside another one leaves the
    // flag set until the outer guard ends.
    explicit SUI_IgnoreGuard(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~SUI_IgnoreGuard() { m_flag = m_old; }
    SUI_IgnoreGuard(const SUI_IgnoreGuard&) = delete;
    SUI_IgnoreGuard& operator=(const SUI_IgnoreGuard&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// A function as a file holds it: equal bytes, equal function.
std::vector<unsigned char> StoredBytes(const CPersistentObjBase& function)
{
    DB_MemFile memory;
    CPersistentStore store(&memory, false);
    function.Store(store);
    // The bytes are copied out because the memory file is destroyed when this function returns.
    return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

SUI_CurveSelection NoSelection()
{
    return SUI_CurveSelection();
}
} // namespace

SUI_FunctionEdits::~SUI_FunctionEdits()
{
    // Backups not handed to a command still belong to this object and go with it.
    DestroyBackups();
}

void SUI_FunctionEdits::DestroyBackups()
{
    delete m_backup1D;
    // Cleared after the delete so that a second call, or a later BackupFunction, finds nothing to
    // free twice.
    m_backup1D = nullptr;
    delete m_backup3D;
    m_backup3D = nullptr;
}

void SUI_FunctionEdits::BackupFunction(bool release)
{
    // The kind shown picks the slot: the two paths use the 3D backup, the other kinds the 1D one.
    // Only that slot is emptied before the new duplicate is made.
    const enSPFunctionType kind = m_model.GetCurrentCurve();
    const bool threeD = kind == SP_MOTION_PATH || kind == SP_PIVOT_PATH;
    // A backup handed to a command was cleared then; one still held is the
    // editor's (a re-initialisation during the commit may have taken it).
    if (release || (threeD ? m_backup3D != nullptr : m_backup1D != nullptr)) {
        if (threeD) {
            delete m_backup3D;
            m_backup3D = nullptr;
        } else {
            delete m_backup1D;
            m_backup1D = nullptr;
        }
    }
    // Edited3D gives null for a kind that is not a path, so the 1D function is tried next. With
    // neither, as for an empty level, no backup is made and the slot stays null.
    if (C3DFunction* path = Edited3D())
        m_backup3D = path->Duplicate(true);
    else if (CFunctionBase* function = Edited1D())
        m_backup1D = function->Duplicate(true);
}

CFunctionBase* SUI_FunctionEdits::Edited1D() const
{
    // Looks up the function held by the level itself, not the adapter the window works through,
    // since commands and backups deal with the level's own object. Null means there is nothing of
    // this sort to edit.
    AS_DopeSheetLevelObj* level = m_model.GetSpec().level;
    if (!level)
        return nullptr;
    const enSPFunctionType kind = m_model.GetCurrentCurve();
    // The field of view is settled before the peg is asked for, because it comes from a camera
    // level and not from a peg.
    if (kind == SP_FIELD_OF_VIEW) {
        auto* camera = dynamic_cast<AS_CameraLevelObj*>(level);
        return camera ? camera->GetFOVFunction() : nullptr;
    }
    AS_PegLevelBase* peg = m_model.Peg();
    if (!peg)
        return nullptr;
    switch (kind) {
    case SP_VELOCITY:
        return peg->GetPegVelocity();
    case SP_ROTATION:
        return peg->GetPegRotationAngle();
    case SP_SKEW:
        return peg->GetPegSkewingAngle();
    case SP_SCALE_EW:
        return peg->GetPegScaleEW();
    case SP_SCALE_NS:
        return peg->GetPegScaleNS();
    default:
        // Both paths and the empty kind end here; the paths are served by Edited3D.
        return nullptr;
    }
}

C3DFunction* SUI_FunctionEdits::Edited3D() const
{
    // The level is tested first, so the peg is asked for only when a level is shown.
    AS_PegLevelBase* peg = m_model.GetSpec().level ? m_model.Peg() : nullptr;
    if (!peg)
        return nullptr;
    if (m_model.GetCurrentCurve() == SP_MOTION_PATH)
        return peg->GetPegMotionPath();
    if (m_model.GetCurrentCurve() == SP_PIVOT_PATH)
        return peg->GetPegPivotPoint();
    return nullptr;
}

bool SUI_FunctionEdits::IsEditUnchanged() const
{
    // Compares what would be stored, not pointers. Without a backup the answer is false, so a
    // missing backup counts as a change and the later steps decide what to do about it.
    if (const C3DFunction* path = Edited3D())
        return m_backup3D && StoredBytes(*path) == StoredBytes(*m_backup3D);
    const CFunctionBase* function = Edited1D();
    return function && m_backup1D && StoredBytes(*function) == StoredBytes(*m_backup1D);
}

// Takes ownership of the command in every case: the undo manager receives it, or it is deleted
// when there is no project or no manager. Callers must not use the pointer afterwards, and may
// pass null when there was nothing to undo.
void SUI_FunctionEdits::AddUndo(UT_Command* command, UT_String const& label)
{
    if (!command)
        return;
    CAnimationSetObj* project = m_model.GetProject();
    if (project && project->GetUndoRedoManager())
        project->GetUndoRedoManager()->AddUndo(command, label);
    else
        delete command;
}

// The commit step after an edit of the live function. `atSelection` tells a peg edit to look at
// the selected key when deciding whether the last key was edited; false treats the edit as one at
// the last frame.
void SUI_FunctionEdits::ApplyChanges(bool atSelection)
{
    SUI_FunctionEditorView* view = m_model.GetView();
    // A click on a key or a handle that moved nothing is no step.
    if (IsEditUnchanged()) {
        // The curve is still redrawn here, as the view may show traces of the click; the existing
        // backup stays valid because the function equals it.
        if (view)
            view->RefreshCurve();
        return;
    }
    switch (m_model.GetCurrentCurve()) {
    case SP_NO_FUNCTION:
        break;
    case SP_FIELD_OF_VIEW:
        if (!dynamic_cast<AS_CameraLevelObj*>(m_model.GetSpec().level))
            return;
        ApplyCameraChanges();
        break;
    default:
        if (!m_model.Peg())
            return;
        ApplyPegChanges(atSelection);
        break;
    }
    // The old backup was given away during the commit, so the next edit needs a fresh one, taken
    // from the state the command has just installed.
    BackupFunction(false);
    m_model.UpdateFunctionObservers();
    if (view)
        view->RefreshCurve();
}

// Works in a fixed order: swap edited function and backup, run the command, add the start and
// duration fix, record one undo step, then restore the selection. The swap comes first so that the
// command finds the level as it was before the edit and can build its reverse from that.
void SUI_FunctionEdits::ApplyPegChanges(bool atSelection)
{
    AS_PegLevelBase* peg = m_model.Peg();
    CAnimationSetObj* project = m_model.GetProject();
    if (!project || !project->GetCurrentDopeSheet())
        return;
    const enSPFunctionType shown = m_model.GetCurrentCurve();
    const bool threeD = shown == SP_MOTION_PATH || shown == SP_PIVOT_PATH;
    // With no backup there is nothing to put back into the level, so it returns before touching
    // it.
    if ((threeD && !m_backup3D) || (!threeD && !m_backup1D))
        return;
    DC_UpdatePegCommand::stPegData_t record;
    DC_UpdatePegCommand::enPegDataType kind = DC_UpdatePegCommand::ePegRotation;
    // The level gets its state from before the edit back; the edited
    // function takes the backup's place until the command installs it.
    switch (shown) {
    case SP_VELOCITY:
        // In each case the edited pointer is read before the setter runs; afterwards the getter
        // would give the backup instead.
        record.function = peg->GetPegVelocity();
        peg->SetPegVelocity(m_backup1D);
        kind = DC_UpdatePegCommand::ePegVelocity;
        break;
    case SP_ROTATION:
        record.function = peg->GetPegRotationAngle();
        peg->SetPegRotationAngle(m_backup1D);
        kind = DC_UpdatePegCommand::ePegRotation;
        break;
    case SP_SKEW:
        record.function = peg->GetPegSkewingAngle();
        peg->SetPegSkewingAngle(m_backup1D);
        kind = DC_UpdatePegCommand::ePegSkew;
        break;
    case SP_SCALE_EW:
        record.function = peg->GetPegScaleEW();
        peg->SetPegScaleEW(m_backup1D);
        // Only the east-west scale passes on the peg's proportional scaling flag with its
        // function.
        record.flag1 = peg->GetProportionalScaling();
        kind = DC_UpdatePegCommand::ePegScaleEW;
        break;
    case SP_SCALE_NS:
        record.function = peg->GetPegScaleNS();
        peg->SetPegScaleNS(m_backup1D);
        kind = DC_UpdatePegCommand::ePegScaleNS;
        break;
    case SP_PIVOT_PATH:
        record.function3D = peg->GetPegPivotPoint();
        peg->SetPegPivotPoint(m_backup3D);
        kind = DC_UpdatePegCommand::ePegPivotPath;
        break;
    case SP_MOTION_PATH:
        record.function3D = peg->GetPegMotionPath();
        peg->SetPegMotionPath(m_backup3D);
        kind = DC_UpdatePegCommand::ePegMotionPath;
        break;
    default:
        return;
    }
    // The edited function now belongs to the command.
    if (threeD)
        m_backup3D = nullptr;
    else
        m_backup1D = nullptr;

    // The selection is copied before the command runs, so the later steps use the one that belongs
    // to the edit, even if the window changes its own meanwhile. Without a view it is an empty
    // selection: point -1, frames 0.
    SUI_FunctionEditorView* view = m_model.GetView();
    const SUI_CurveSelection selection = view ? view->GetCurveSelection() : NoSelection();
    if (!atSelection) {
        record.editAtLastFrame = true;
    } else {
        CFunctionBase* adapter = m_model.GetSpec().adapter;
        const auto& keys = adapter ? adapter->GetPointList() : CFunctionBase::PointList();
        // With four keys, selected point 3 is the last one and gives true, point 1 gives false.
        // The test for an empty list matters because no selection is -1, which would equal 0 - 1.
        record.editAtLastFrame = !keys.empty() && selection.point == int(keys.size()) - 1;
    }

    // Gathers the reverse of the edit and the reverse of the duration fix, so that one undo takes
    // back both.
    auto complex = std::make_unique<UT_ComplexCommand>();
    UT_String label;
    {
        DC_UpdatePegCommand command(project, m_model.GetSpec().level->GetLevelId(), kind, record,
                                    project->GetCurrentDopeSheet()->GetDopeSheetId());
        label = command.GetLabel();
        UT_Command* reverse = nullptr;
        {
            // The flag is up only while the command runs, so its notifications are seen as the
            // editor's own and later ones are handled normally again.
            SUI_IgnoreGuard ignore(m_model.IgnoreNotificationsFlag());
            reverse = command.Execute();
        }
        if (reverse)
            complex->AddCommand(reverse);
    }
    {
        // A second guard, because this call may change the peg and notify as well. The frame
        // passed is relative to the function's start.
        SUI_IgnoreGuard ignore(m_model.IgnoreNotificationsFlag());
        if (UT_Command* fix =
                DC_UpdatePegCommand::fixPegStartNDuration(peg, selection.relativeFrame, project))
            complex->AddCommand(fix);
    }
    // Ownership leaves the unique_ptr only when there is something to undo; an empty complex
    // command is destroyed at the end of the method.
    if (!complex->IsEmpty())
        AddUndo(complex.release(), label);

    // Applies to paths only. When no key was selected, or the selected one is locked in time, the
    // level is initialised again and the same absolute frame selected. The initialisation has to
    // come first, since it sets up the view anew, and `path` must not be used after it because the
    // adapter may have been replaced.
    if (auto* path = dynamic_cast<C3DFunctionAdapter*>(m_model.GetWorkingAdapter())) {
        const int n = selection.point;
        if (n < 0 || path->GetLockedInTime(short(n))) {
            const int frame = selection.absoluteFrame;
            m_model.InitForLevel(m_model.GetSpec().level);
            if (view)
                view->SelectOnCurve(frame, 0, false);
        }
    }
    if (C3DFunction* motion = peg->GetPegMotionPath())
        motion->MakeDirty();
}

// Relies on ApplyChanges having checked that the level is a camera; the cast is not tested again.
// A change that keeps first and last key on their frames is a field of view command, while one
// that moves either end becomes a duration command.
void SUI_FunctionEdits::ApplyCameraChanges()
{
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_model.GetSpec().level);
    CAnimationSetObj* project = m_model.GetProject();
    CFunctionBase* edited = camera->GetFOVFunction();
    if (!edited || !m_backup1D || !project || !project->GetCurrentDopeSheet())
        return;
    const auto& keys = edited->GetPointList();
    const auto& backupKeys = m_backup1D->GetPointList();
    // Frames are relative to the camera's start, so an unmoved first key is at 0. Keys going from
    // 0, 10, 25 to 0, 10, 20 are a duration change; a first key moved to 3 is a first frame
    // change, and then the duration test is skipped. Both are worked out before the swap below.
    const bool firstFrameChange = keys.empty() || keys.front()->GetFrame() != 0;
    const bool durationChange =
        !firstFrameChange && !backupKeys.empty() && keys.back()->GetFrame() != backupKeys.back()->GetFrame();
    // The camera holds the state from before the edit again.
    m_backup1D =
        camera->GetFOVFunctionBox().SetFunction(std::unique_ptr<CFunctionBase>(m_backup1D)).release();
    // The function box handed back what it held, which is the edited function. The member is
    // cleared so that it is not freed or compared as a backup.
    edited = m_backup1D;
    m_backup1D = nullptr;
    const AS_DopeSheetId scene = project->GetCurrentDopeSheet()->GetDopeSheetId();
    UT_UndoRedoManager* undo = project->GetUndoRedoManager();
    if (!firstFrameChange && !durationChange) {
        DC_UpdateCameraCommand::stCAMERA_DATA_t record;
        record.value = camera->GetStaticAngle();
        record.flag1 = camera->IsStaticFOV();
        record.function = edited;
        DC_UpdateCameraCommand command(project, camera->GetLevelId(), DC_UpdateCameraCommand::eCameraFOV,
                                       record, scene);
        // Without an undo manager the command still has to run for the edit to take effect; the
        // reverse it returns has no taker and is deleted.
        if (undo)
            DC_ExecuteAndAddUndo(command, *undo, command.GetLabel());
        else
            delete command.Execute();
        return;
    }
    // This command is built only to ask for its label and is never executed, so a null project and
    // an empty level id will do. The duration change thus appears in the undo list under the field
    // of view's label.
    const UT_String label =
        DC_UpdateCameraCommand(nullptr, DopeSheetLevelId(), DC_UpdateCameraCommand::eCameraFOV, {}, scene)
            .GetLabel();
    const auto& editedKeys = edited->GetPointList();
    // Keys from frame 3 to 20 give f = 3 and d = 20 - 3 + 1 = 18, both ends counted. If the
    // camera's first frame is 1, the new first frame is 4. An empty list gives 0 for both.
    const int f = editedKeys.empty() ? 0 : int(editedKeys.front()->GetFrame());
    const int d = editedKeys.empty() ? 0 : int(editedKeys.back()->GetFrame() - f + 1);
    DC_UpdateCameraCommand::stCAMERA_DATA_t record;
    record.firstFrame = int(camera->FirstFrame()) + f;
    record.duration = d;
    record.flag1 = false;
    record.flag2 = firstFrameChange;
    DC_UpdateCameraCommand command(project, camera->GetLevelId(), DC_UpdateCameraCommand::eCameraDuration,
                                   record, scene);
    if (undo)
        DC_ExecuteAndAddUndo(command, *undo, label);
    else
        delete command.Execute();
    // The duration command received frame numbers only, so the edited function is still owned here
    // and is freed once f and d have been taken from it.
    delete edited;
}

void SUI_FunctionEdits::Undo()
{
    CAnimationSetObj* project = m_model.GetProject();
    if (project && project->GetUndoRedoManager())
        project->GetUndoRedoManager()->Undo();
    if (SUI_FunctionEditorView* view = m_model.GetView())
        view->RefreshCurve();
    // Undo may have altered or replaced the function shown. The old backup would no longer match
    // it, and the next click would look like an edit, so a new one is forced.
    BackupFunction(true);
}

void SUI_FunctionEdits::Redo()
{
    CAnimationSetObj* project = m_model.GetProject();
    if (project && project->GetUndoRedoManager())
        project->GetUndoRedoManager()->Redo();
    if (SUI_FunctionEditorView* view = m_model.GetView())
        view->RefreshCurve();
    // As after an undo, the backup must follow the function that is now in the level.
    BackupFunction(true);
}

// Drags on the canvas -----------------------------------------------------

void SUI_FunctionEdits::SelectionWillMove(bool moving)
{
    // Reset before the early returns, so that a drag which does not qualify cannot inherit the
    // answer of the previous one.
    m_snapLastFrame = false;
    AS_PegLevelBase* peg = m_model.Peg();
    CFunctionBase* adapter = m_model.GetSpec().adapter;
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!moving || !peg || !adapter || !view)
        return;
    const auto& keys = adapter->GetPointList();
    // The last key is left out: with five keys, dragging point 2 asks the peg whether the last
    // frame should snap, while dragging point 4 leaves the flag false.
    if (!keys.empty() && view->GetCurveSelection().point != int(keys.size()) - 1)
        m_snapLastFrame = peg->ShouldSnapLastFrame(m_model.GetCurrentCurve());
}

void SUI_FunctionEdits::SelectionHasMoved(bool moved)
{
    if (!moved)
        return;
    // The snap waits until the drag has ended and uses the decision made at its start.
    if (AS_PegLevelBase* peg = m_model.Peg(); peg && m_snapLastFrame)
        peg->SnapLastFrame(m_model.GetCurrentCurve());
    if (SUI_FunctionEditorView* view = m_model.GetView())
        view->RefreshControls();
}

// Keys -------------------------------------------------------------------

SUI_FunctionEdits::KindSwitches SUI_FunctionEdits::SwitchesOfKind() const
{
    KindSwitches s;
    switch (m_model.GetCurrentCurve()) {
    case SP_MOTION_PATH:
        s.motion = true;
        break;
    case SP_ROTATION:
        s.rotation = true;
        break;
    // Both scale directions share one switch, as SP_Keyframe takes a single scale argument.
    case SP_SCALE_NS:
    case SP_SCALE_EW:
        s.scale = true;
        break;
    case SP_SKEW:
        s.skew = true;
        break;
    case SP_VELOCITY:
        s.velocity = true;
        break;
    case SP_PIVOT_PATH:
        s.pivot = true;
        break;
    default:
        break;
    }
    return s;
}

int SUI_FunctionEdits::LevelIndex() const
{
    CAnimationSetObj* project = m_model.GetProject();
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    AS_DopeSheetLevelObj* level = m_model.GetSpec().level;
    // Any missing link, whether project, scene, level or composition order, gives -1.
    if (!scene || !level || !scene->GetSPCompositionOrder())
        return -1;
    return scene->GetSPCompositionOrder()->GetIdxFromLevelId(level->GetLevelId());
}

bool SUI_FunctionEdits::EditsPegKeys() const
{
    const enSPFunctionType kind = m_model.GetCurrentCurve();
    // True sends key changes through SP_Keyframe on the whole level; false, as for a camera's
    // field of view, edits the function directly and commits with ApplyChanges.
    return m_model.Peg() && kind != SP_NO_FUNCTION && kind != SP_FIELD_OF_VIEW;
}

void SUI_FunctionEdits::AddKeyPoint()
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!working || !view)
        return;
    const SUI_CurveSelection selection = view->GetCurveSelection();
    if (selection.type != SUI_CurveSelection::kFrame)
        return;
    if (EditsPegKeys()) {
        // SP_Keyframe is given the absolute frame, whereas the direct route below uses the frame
        // relative to the function's start.
        const int frame = selection.absoluteFrame;
        const KindSwitches s = SwitchesOfKind();
        AddUndo(SP_Keyframe::AddKeyFrame(frame, LevelIndex(), true, false, false, s.motion, s.rotation,
                                         s.scale, s.skew, s.velocity, s.pivot,
                                         m_model.CreateConstantKeyFramePref()),
                UT_String(QCoreApplication::translate("CFunctionEditor2", "Add Keyframe")));
        view->SelectOnCurve(frame, 0, false);
        return;
    }
    const int f = selection.relativeFrame;
    // The value is read before the key is added, so the new key lies on the curve as it runs now.
    const double v = working->ValueAt(f);
    working->AddPoint(m_model.UseLinearSplinePref(), m_model.CreateConstantKeyFramePref(), f, v, true);
    ApplyChanges(true);
    // Back to an absolute frame for the canvas: relative frame 3 with a start frame of 5 selects
    // 8.
    view->SelectOnCurve(f + m_model.GetStartFrame(), v, false);
    view->RefreshCurve();
}

void SUI_FunctionEdits::DeleteKeyPoint()
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!working || !view)
        return;
    const SUI_CurveSelection selection = view->GetCurveSelection();
    if (selection.type != SUI_CurveSelection::kKeyPoint)
        return;
    if (EditsPegKeys()) {
        const int frame = selection.absoluteFrame;
        const KindSwitches s = SwitchesOfKind();
        AddUndo(SP_Keyframe::DeleteKeyframe(frame, LevelIndex(), s.motion, s.rotation, s.scale, s.skew,
                                            s.velocity, s.pivot),
                UT_String(u"Remove Keyframe"));
        view->SelectOnCurve(frame, 0, false);
        return;
    }
    const int n = selection.point;
    CFunctionPoint* key = working->GetKeyPoint(short(n));
    if (!key)
        return;
    // Read before the removal, since the key may no longer exist after it.
    const double frame = key->GetFrame();
    working->RemovePoint(short(n));
    ApplyChanges(true);
    view->SelectOnCurve(m_model.GetStartFrame() + frame, 0, false);
    view->RefreshCurve();
}

// Toggles the lock of the selected key and reports the resulting state in `locked`. The value
// passed in is not used as a request; it is overwritten with the key's real state.
void SUI_FunctionEdits::LockInTime(bool& locked)
{
    auto* path = dynamic_cast<C3DFunctionAdapter*>(m_model.GetWorkingAdapter());
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!path || !view)
        return;
    const short n = short(view->GetCurveSelection().point);
    CFunctionPoint* key = path->GetKeyPoint(n);
    if (!key)
        return;
    const double t = key->GetFrame();
    locked = path->GetLockedInTime(n);
    const short last = short(path->GetPointList().size()) - 1;
    // The first and last key of a path cannot be unlocked; the caller gets true back.
    if (locked && (n == 0 || n == last))
        return;
    if (!locked) {
        // Locking puts the key on a whole frame, `a` being the nearer and `b` the other neighbour.
        // At 7.6 that is a = 8, b = 7; at 7.2 it is a = 7, b = 8; exactly 7.5 goes up to 8.
        const double below = std::floor(t);
        const double a = t - below >= 0.5 ? below + 1 : below;
        const double b = a == below ? below + 1 : below;
        // A negative number means that no key sits on that frame. The second choice is tried only
        // if the first is taken, and with both taken the lock is refused and `locked` stays false.
        if (path->GetKeyPointNumber(a) < 0) {
            path->SetLockedInTime(n, a, true);
        } else if (path->GetKeyPointNumber(b) < 0) {
            path->SetLockedInTime(n, b, true);
        } else {
            view->Refuse();
            return;
        }
        ApplyChanges(true);
        locked = true;
    } else {
        // Unlocking keeps the key at its present time.
        path->SetLockedInTime(n, t, false);
        ApplyChanges(true);
        locked = false;
    }
    view->RefreshCurve();
    view->ShowSelection();
}

void SUI_FunctionEdits::SetConstantKeyFrame(bool constant)
{
    CFunctionBase* adapter = m_model.GetSpec().adapter;
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!adapter || !view)
        return;
    const int n = view->GetCurveSelection().point;
    if (n < 0)
        return;
    adapter->SetConstantKeyFrame(short(n), constant);
    ApplyChanges(true);
}

// Ease presets, curve type -----------------------------------------------

bool SUI_FunctionEdits::GetReshapeConstantValue(double& value) const
{
    // `value` is written only when true is returned: the curve's value at a frame, the height of a
    // handle, or the value of a key.
    bool found = false;
    CFunctionBase* working = m_model.GetWorkingAdapter();
    SUI_FunctionEditorView* view = m_model.GetView();
    if (working && view) {
        const SUI_CurveSelection selection = view->GetCurveSelection();
        switch (selection.type) {
        case SUI_CurveSelection::kFrame:
            value = working->ValueAt(selection.relativeFrame);
            found = true;
            break;
        case SUI_CurveSelection::kControlPoint:
            if (CUIControlPoint* handle = working->GetControlPoint(short(selection.controlPoint))) {
                value = handle->GetNS();
                found = true;
            }
            break;
        case SUI_CurveSelection::kKeyPoint:
            if (CFunctionPoint* key = working->GetKeyPoint(short(selection.point))) {
                value = key->GetValue();
                found = true;
            }
            break;
        default:
            break;
        }
    }
    if (view)
        view->RefreshCurve();
    return found;
}

bool SUI_FunctionEdits::GetSegRightMostKeyPointId(short& id) const
{
    // Despite the name, the id is the number of the key that begins the segment, or -1 on failure.
    id = -1;
    CFunctionBase* working = m_model.GetWorkingAdapter();
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!working || !view)
        return false;
    const auto& keys = working->GetPointList();
    if (keys.empty())
        return false;
    const SUI_CurveSelection selection = view->GetCurveSelection();
    switch (selection.type) {
    case SUI_CurveSelection::kFrame: {
        const double f = selection.relativeFrame;
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            // Both ends count and the first match wins. With keys at 0, 10 and 20, frame 10 gives
            // segment 0, frame 15 gives 1, and frame 25 lies in none.
            if (keys[i]->GetFrame() <= f && f <= keys[i + 1]->GetFrame()) {
                id = short(i);
                return true;
            }
        }
        return false;
    }
    case SUI_CurveSelection::kKeyPoint:
    case SUI_CurveSelection::kControlPoint: {
        const int n = selection.point;
        if (n < 0)
            return false;
        // The last key begins no segment, so it stands for the one before it: of four keys, key 3
        // gives segment 2. A single key gives -1 and thus false.
        id = short(n == int(keys.size()) - 1 ? n - 1 : n);
        return id >= 0;
    }
    default:
        return false;
    }
}

void SUI_FunctionEdits::Reshape(int preset, bool allSegments)
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    SUI_FunctionEditorView* view = m_model.GetView();
    // The range check also protects the preset table, which is read without one.
    if (!working || !view || preset < 0 || preset > 7)
        return;
    bool reshaped = false;
    short segment = -1;
    if (preset == 0) {
        double v = 0;
        // Preset 0 flattens the curve to one value, so it needs a selection even when all segments
        // are meant; the other presets need one only for a single segment.
        const bool found = GetReshapeConstantValue(v);
        if (allSegments) {
            if (found) {
                working->ReshapeConstant(v);
                reshaped = true;
            } else {
                view->Refuse();
            }
        } else if (found && GetSegRightMostKeyPointId(segment)) {
            working->ReshapeConstantOneSegment(segment, v);
            reshaped = true;
        } else {
            view->Refuse();
        }
    } else if (allSegments) {
        working->Reshape(SUI_ReshapeKindOfPreset(preset));
        reshaped = true;
    } else if (GetSegRightMostKeyPointId(segment)) {
        working->ReshapeOneSegment(segment, SUI_ReshapeKindOfPreset(preset));
        reshaped = true;
    } else {
        view->Refuse();
    }
    // A refused preset has changed nothing, so no commit is tried.
    if (reshaped) {
        ApplyChanges(true);
        view->RefreshCurve();
    }
    // The selection is asked for again, as the commit may have moved it, and its absolute frame is
    // selected.
    view->SelectOnCurve(view->GetCurveSelection().absoluteFrame, 0, false);
}

bool SUI_FunctionEdits::ChangeCurveType(enSPCurveType type)
{
    // Only adapters of this base can change their curve type; for others the result is false and
    // nothing is committed.
    auto* adapter = dynamic_cast<CFunctionAdapterBase*>(m_model.GetWorkingAdapter());
    if (!adapter)
        return false;
    adapter->ChangeCurveType(type);
    ApplyChanges(true);
    return true;
}

// Keyframes from the window's commands -----------------------------------

void SUI_FunctionEdits::UniformKeyFrame(bool left, bool right)
{
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!m_model.GetWorkingAdapter() || !view)
        return;
    // The functions below are the level's own and count frames from their start, hence the
    // relative frame.
    const int f = view->GetCurveSelection().relativeFrame;
    AS_PegLevelBase* peg = m_model.Peg();
    CFunctionBase* function = nullptr;
    C3DFunction* path = nullptr;
    switch (m_model.GetCurrentCurve()) {
    case SP_SCALE_NS:
        function = peg ? peg->GetPegScaleNS() : nullptr;
        break;
    case SP_SCALE_EW:
        function = peg ? peg->GetPegScaleEW() : nullptr;
        break;
    case SP_ROTATION:
        function = peg ? peg->GetPegRotationAngle() : nullptr;
        break;
    case SP_SKEW:
        function = peg ? peg->GetPegSkewingAngle() : nullptr;
        break;
    case SP_VELOCITY:
        function = peg ? peg->GetPegVelocity() : nullptr;
        break;
    case SP_FIELD_OF_VIEW:
        if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_model.GetSpec().level))
            function = camera->GetFOVFunction();
        break;
    case SP_MOTION_PATH:
        path = peg ? peg->GetPegMotionPath() : nullptr;
        break;
    case SP_PIVOT_PATH:
        path = peg ? peg->GetPegPivotPoint() : nullptr;
        break;
    default:
        break;
    }
    // With no function and no path, as when the level has no peg, it leaves without redrawing or
    // committing.
    if (function)
        SP_Keyframe::UniformKeyframeToFunction(function, f, left, right);
    else if (path)
        SP_Keyframe::UniformKeyframeTo3DFunction(path, f, left, right);
    else
        return;
    view->RefreshCurve();
    ApplyChanges(true);
}

void SUI_FunctionEdits::AddKeyFrame(bool left, bool right)
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!working || !view)
        return;
    // Unlike UniformKeyFrame, this goes through the working adapter, so no choice by kind is
    // needed.
    SP_Keyframe::AddKeyframeToFunction(working, view->GetCurveSelection().relativeFrame, left, right,
                                       m_model.CreateConstantKeyFramePref());
    view->RefreshCurve();
    ApplyChanges(true);
}

// Typed values -----------------------------------------------------------

int SUI_FunctionEdits::TypedFrame(double value) const
{
    // Shown frames count from 1: with a start frame of 5, typing 9 gives 9 - 5 - 1 = 3. Negative,
    // infinite and NaN results become 0, and the cap at one million is applied before the cast,
    // which would otherwise be undefined for huge values.
    const double r = std::round(value - m_model.GetStartFrame() - 1);
    if (!std::isfinite(r) || r < 0)
        return 0;
    return int(std::min(r, 1e6));
}

double SUI_FunctionEdits::TypeFrame(double shownFrame)
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    const int r = TypedFrame(shownFrame);
    if (working)
        if (SUI_FunctionEditorView* view = m_model.GetView())
            view->SelectOnCurve(m_model.GetStartFrame() + r, m_model.FtoD(working->ValueAt(r)), true);
    // Returns the frame really used, for the field to show: with start frame 5, typing 9 returns
    // 9, but typing 2 is held at the start and returns 6. This only selects and edits nothing.
    return m_model.GetStartFrame() + r + 1;
}

double SUI_FunctionEdits::TypeValue(double shownValue)
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!working || !view)
        return shownValue;
    // On a path axis the shown value includes the peg's offset and the stored one does not. With
    // equal units and an offset of 2, typing 10 stores 8 and shows 10 again.
    const double offset = m_model.IsPathAxisMode() ? m_model.GetPegOffset() : 0.0;
    double v = m_model.DtoF(shownValue) - offset;
    SUI_FunctionEditorModel::ClipValue(v);
    double frame = 0;
    working->MovePoint(short(view->GetCurveSelection().point), v, frame);
    ApplyChanges(true);
    // Built from `v` after clipping, so the field shows the limited value and not the typed one.
    return m_model.FtoD(v + offset);
}

void SUI_FunctionEdits::TypeHandle(bool left, double& distance, double& angle)
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    SUI_FunctionEditorView* view = m_model.GetView();
    if (!working || !view)
        return;
    CFunctionPoint* key = working->GetKeyPoint(short(view->GetCurveSelection().point));
    CUIControlPoint* handle =
        key ? (left ? key->GetLeftControlPoint() : key->GetRightControlPoint()) : nullptr;
    // When the key has no handle on that side, distance and angle keep the caller's values and
    // nothing is committed.
    if (!handle)
        return;
    MoveControlPoint(handle->GetControlPointID(), key, distance, angle, left);
    ApplyChanges(true);
}

// Takes distance and angle as typed and overwrites both with what the handle really got. The
// distance mixes frames across and display units upward, so it matches what the user sees.
void SUI_FunctionEdits::MoveControlPoint(int id, C2DPoint* key, double& distance, double& angle, bool left)
{
    CFunctionBase* working = m_model.GetWorkingAdapter();
    if (!working || !key)
        return;
    constexpr double pi = std::numbers::pi;
    const bool radians = m_model.AngleUnit() != 0;
    // The sign is turned because shown angles run opposite to the ones used here: 30 degrees
    // becomes -pi/6. Degrees are first reduced to one turn, so 390 counts as 30.
    double a = radians ? -angle : -std::fmod(angle, 360.0) * pi / 180.0;
    // A handle stays on its own side of the key.
    if (left) {
        if (a >= 0 && a < pi / 2)
            a = pi / 2;
        else if (a > 3 * pi / 2)
            a = 3 * pi / 2;
    } else {
        // A right handle typed at -120 degrees gives a = 2 pi/3, which is brought back to pi/2,
        // straight above the key.
        if (a > pi / 2 && a <= pi)
            a = pi / 2;
        else if (a > pi && a <= 3 * pi / 2)
            a = 3 * pi / 2;
    }
    const double x = key->GetEW() + std::cos(a) * distance;
    // The vertical part is added in display units and then converted back, because the adapter
    // expects function units; the frame across needs no conversion.
    double y = m_model.DtoF(m_model.FtoD(key->GetNS()) + std::sin(a) * distance);
    SUI_FunctionEditorModel::ClipValue(y);
    working->MoveControlPoint(short(id), CFunctionBase::kPointModeG0, x, y);
    // The handle is read back, since clipping or the adapter may have put it elsewhere. Offsets of
    // 3 frames and 4 units give a distance of 5.
    if (CUIControlPoint* handle = working->GetControlPoint(short(id))) {
        const double dx = handle->GetEW() - key->GetEW();
        const double dy = m_model.FtoD(handle->GetNS()) - m_model.FtoD(key->GetNS());
        distance = std::sqrt(dx * dx + dy * dy);
        // For a direction of almost zero the computed angle is kept. This also covers a handle
        // lying on its key, where atan2(0, 0) is 0 and would wipe out the typed angle.
        if (std::abs(std::atan2(dy, dx)) > 0.0001)
            a = std::atan2(dy, dx);
    }
    // Undoes the sign change from above. As atan2 answers between -pi and pi, a typed 270 degrees
    // can come back as -90.
    angle = radians ? -a : -(a * 180.0 / pi);
}
