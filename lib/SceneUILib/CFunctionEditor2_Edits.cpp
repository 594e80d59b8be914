// The function editor's edits: each finished change of the shown function
// becomes one step of the project's undo history. The live function is
// edited through the adapter; the commit puts the backup back into the
// level and installs the edited function with a command whose reverse
// holds the backup.

#include "CFunctionEditor2.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_CompositionOrder.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "C3DFunctionAdapter.h"
#include "CAnimationSetObj.h"
#include "CCurvePickerDlg.h"
#include "CDopeSheetObj.h"
#include "CFunctionBox.h"
#include "CPersistentStore.h"
#include "CViewArea.h"
#include "DB_MemFile.h"
#include "DC_Command.h"
#include "DC_UpdateCameraCommand.h"
#include "DC_UpdatePegCommand.h"
#include "SP_Keyframe.h"
#include "UT_ComplexCommand.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QCheckBox>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {
// The reshape kind of the function for an ease preset (1 to 7).
short SUI_ReshapeKindOfPreset(int preset)
{
    // Entry 0 only pads the table so that presets 1 to 7 index it directly: preset 4 gives 5,
    // preset 7 gives 3. There is no range check here; OnReshapeClicked rejects presets outside 0
    // to 7 and handles preset 0 through the constant reshape calls instead.
    static constexpr short kKinds[] = {0, 1, 2, 0, 5, 6, 4, 3};
    return kKinds[preset];
}

// Sets the flag for the lifetime of the guard.
class SUI_IgnoreGuard
{
public:
    // The old value is kept rather than assumed false, so a guard nested inside another leaves the
    // flag raised until the outer one ends.
    explicit SUI_IgnoreGuard(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~SUI_IgnoreGuard() { m_flag = m_old; }
    SUI_IgnoreGuard(const SUI_IgnoreGuard&) = delete;
    SUI_IgnoreGuard& operator=(const SUI_IgnoreGuard&) = delete;

private:
    bool& m_flag;
    bool m_old;
};
} // namespace

// Takes a new copy of the live function as the state the next edit is compared with and undone to.
// The slot that is freed first depends on the current kind: the 3D one for the two path kinds, the
// 1D one for the others. With no function to copy, the slot stays null.
void CFunctionEditor2::BackupFunction(bool release)
{
    const bool threeD = m_spec.kind == SP_MOTION_PATH || m_spec.kind == SP_PIVOT_PATH;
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
    // At most one of the two calls returns a function, since the kinds they answer to do not
    // overlap.
    if (C3DFunction* path = Edited3D())
        m_backup3D = path->Duplicate(true);
    else if (CFunctionBase* function = Edited1D())
        m_backup1D = function->Duplicate(true);
}

// Hands out the live function that the level holds, not a copy, so a change through the pointer
// changes the level. Null means no level, no peg, a level that is no camera for the field of view,
// or a kind without a 1D function.
CFunctionBase* CFunctionEditor2::Edited1D() const
{
    if (!m_spec.level)
        return nullptr;
    // The field of view lives on the camera, so it must be settled before the peg lookup that the
    // other kinds need.
    if (m_spec.kind == SP_FIELD_OF_VIEW) {
        auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_spec.level);
        return camera ? camera->GetFOVFunction() : nullptr;
    }
    AS_PegLevelBase* peg = Peg();
    if (!peg)
        return nullptr;
    switch (m_spec.kind) {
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
        return nullptr;
    }
}

// The counterpart of Edited1D for the two path kinds. Callers rely on the null for every other
// kind to fall through to the 1D function.
C3DFunction* CFunctionEditor2::Edited3D() const
{
    AS_PegLevelBase* peg = m_spec.level ? Peg() : nullptr;
    if (!peg)
        return nullptr;
    if (m_spec.kind == SP_MOTION_PATH)
        return peg->GetPegMotionPath();
    if (m_spec.kind == SP_PIVOT_PATH)
        return peg->GetPegPivotPoint();
    return nullptr;
}

namespace {

// A function as a file holds it: equal bytes, equal function.
std::vector<unsigned char> StoredBytes(const CPersistentObjBase& function)
{
    // The function is written to memory in its stored form and the bytes are copied out, because
    // the memory file goes away when this returns.
    DB_MemFile memory;
    CPersistentStore store(&memory, false);
    function.Store(store);
    return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

} // namespace

// Compares stored bytes, so a point dragged away and put back exactly counts as unchanged. A
// missing backup counts as changed: ApplyChanges then goes on, the commit methods return without
// one, and a new backup is taken for the next edit.
bool CFunctionEditor2::IsEditUnchanged() const
{
    if (const C3DFunction* path = Edited3D())
        return m_backup3D && StoredBytes(*path) == StoredBytes(*m_backup3D);
    const CFunctionBase* function = Edited1D();
    return function && m_backup1D && StoredBytes(*function) == StoredBytes(*m_backup1D);
}

// Takes ownership of the command in each case: the undo manager gets it, or it is deleted when
// there is no manager. Null is accepted, so callers can pass on the result of a key command
// without testing it.
void CFunctionEditor2::AddUndo(UT_Command* command, UT_String const& label)
{
    if (!command)
        return;
    if (m_project && m_project->GetUndoRedoManager())
        m_project->GetUndoRedoManager()->AddUndo(command, label);
    else
        delete command;
}

// The one way by which an edit made on the live function becomes an undo step. It expects the
// function to be changed already and the backup to hold the state before; it commits by kind, then
// prepares the next edit.
void CFunctionEditor2::ApplyChanges(bool atSelection)
{
    // A click on a key or a handle that moved nothing is no step.
    if (IsEditUnchanged()) {
        m_canvas->Refresh();
        return;
    }
    switch (m_spec.kind) {
    case SP_NO_FUNCTION:
        break;
    case SP_FIELD_OF_VIEW:
        if (!dynamic_cast<AS_CameraLevelObj*>(m_spec.level))
            return;
        ApplyCameraChanges();
        break;
    default:
        if (!Peg())
            return;
        ApplyPegChanges(atSelection);
        break;
    }
    // Must follow the commit, which gave the old backup away. The function object in the level has
    // been exchanged by then, so both the copy and the observers have to be taken from the new
    // one.
    BackupFunction(false);
    UpdateFunctionObservers();
    m_canvas->Refresh();
}

// Commits by exchange: the record takes the edited function, the level gets the backup, and
// executing the command swaps them again, so that its reverse leads to the state before the edit.
// A missing project, scene or backup ends the method before anything is exchanged.
void CFunctionEditor2::ApplyPegChanges(bool atSelection)
{
    AS_PegLevelBase* peg = Peg();
    if (!m_project || !m_project->GetCurrentDopeSheet())
        return;
    const bool threeD = m_spec.kind == SP_MOTION_PATH || m_spec.kind == SP_PIVOT_PATH;
    if ((threeD && !m_backup3D) || (!threeD && !m_backup1D))
        return;
    DC_UpdatePegCommand::stPegData_t record;
    // The initial kind is only a filler; each case that reaches the command sets its own, and the
    // default case returns.
    DC_UpdatePegCommand::enPegDataType kind = DC_UpdatePegCommand::ePegRotation;
    // The level gets its state from before the edit back; the edited
    // function takes the backup's place until the command installs it.
    switch (m_spec.kind) {
    case SP_VELOCITY:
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

    // Without a selection the edit counts as made at the last frame. Otherwise it does so only
    // when the selected point is the last key: with 4 keys, point 3 sets the flag and point 2 does
    // not. An empty key list, or no adapter, leaves it false.
    if (!atSelection) {
        record.editAtLastFrame = true;
    } else {
        const auto& keys = m_spec.adapter ? m_spec.adapter->GetPointList() : CFunctionBase::PointList();
        record.editAtLastFrame = !keys.empty() && m_canvas->GetPointNumber() == int(keys.size()) - 1;
    }

    // Collects the reverse of the edit and the correction of the peg's start and duration, so that
    // one undo takes back both.
    auto complex = std::make_unique<UT_ComplexCommand>();
    UT_String label;
    {
        DC_UpdatePegCommand command(m_project, m_spec.level->GetLevelId(), kind, record,
                                    m_project->GetCurrentDopeSheet()->GetDopeSheetId());
        // The label is copied out because the command is gone by the time the step is added to the
        // history.
        label = command.GetLabel();
        UT_Command* reverse = nullptr;
        {
            // The flag is raised only while the command changes the level, so code that tests it
            // can tell the editor's own change from one made elsewhere.
            SUI_IgnoreGuard ignore(m_ignoreNotifications);
            reverse = command.Execute();
        }
        if (reverse)
            complex->AddCommand(reverse);
    }
    {
        SUI_IgnoreGuard ignore(m_ignoreNotifications);
        // Runs after the command, since it has to work on the peg with the edited function
        // installed. It yields a command only when there was something to correct.
        if (UT_Command* fix =
                DC_UpdatePegCommand::fixPegStartNDuration(peg, m_canvas->GetRelativeFrameNumber(), m_project))
            complex->AddCommand(fix);
    }
    // If neither call gave a command, no step is recorded and the empty group is freed here.
    // Otherwise the release passes ownership to AddUndo.
    if (!complex->IsEmpty())
        AddUndo(complex.release(), label);

    // Applies to path functions only, when no key is selected or the selected key is locked in
    // time. The frame is read before the level is set up again, as that may change the selection,
    // and is then selected once more.
    if (auto* path = dynamic_cast<C3DFunctionAdapter*>(m_working)) {
        const int n = m_canvas->GetPointNumber();
        if (n < 0 || path->GetLockedInTime(short(n))) {
            const int frame = m_canvas->GetAbsoluteFrameNumber();
            InitForLevel(m_spec.level);
            m_canvas->SetSelection(frame, 0, false);
        }
    }
    // Done for every edited kind, not just for the motion path itself.
    if (C3DFunction* motion = peg->GetPegMotionPath())
        motion->MakeDirty();
}

// Commits a field of view edit in one of two ways. If the first key is still at frame 0 and the
// last key has not moved, the function itself is installed; otherwise the camera's frame range is
// changed. The caller must have checked that the level is a camera, as the cast is not tested
// here.
void CFunctionEditor2::ApplyCameraChanges()
{
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_spec.level);
    CFunctionBase* edited = camera->GetFOVFunction();
    if (!edited || !m_backup1D || !m_project || !m_project->GetCurrentDopeSheet())
        return;
    const auto& keys = edited->GetPointList();
    const auto& backupKeys = m_backup1D->GetPointList();
    // Frames are relative to the camera's start. With a backup running from 0 to 12, keys from 0
    // to 20 are a duration change and keys from 3 to 12 are a first frame change. An empty key
    // list counts as a first frame change, and the duration is compared only when the first key is
    // in place.
    const bool firstFrameChange = keys.empty() || keys.front()->GetFrame() != 0;
    const bool durationChange =
        !firstFrameChange && !backupKeys.empty() && keys.back()->GetFrame() != backupKeys.back()->GetFrame();
    // The camera holds the state from before the edit again.
    m_backup1D =
        camera->GetFOVFunctionBox().SetFunction(std::unique_ptr<CFunctionBase>(m_backup1D)).release();
    // The function box took the backup and gave back the edited function in its place. Clearing
    // the member keeps the later BackupFunction from deleting a function that is still in use
    // here.
    edited = m_backup1D;
    m_backup1D = nullptr;
    const AS_DopeSheetId scene = m_project->GetCurrentDopeSheet()->GetDopeSheetId();
    UT_UndoRedoManager* undo = m_project->GetUndoRedoManager();
    // The range is as before, so the edited function goes into the record together with the
    // camera's present static angle and flag.
    if (!firstFrameChange && !durationChange) {
        DC_UpdateCameraCommand::stCAMERA_DATA_t record;
        record.value = camera->GetStaticAngle();
        record.flag1 = camera->IsStaticFOV();
        record.function = edited;
        DC_UpdateCameraCommand command(m_project, camera->GetLevelId(), DC_UpdateCameraCommand::eCameraFOV,
                                       record, scene);
        if (undo)
            DC_ExecuteAndAddUndo(command, *undo, command.GetLabel());
        else
            delete command.Execute();
        return;
    }
    // This command is built only to read its label and is never executed. The range change thus
    // appears in the history under the same label as a plain field of view edit.
    const UT_String label =
        DC_UpdateCameraCommand(nullptr, DopeSheetLevelId(), DC_UpdateCameraCommand::eCameraFOV, {}, scene)
            .GetLabel();
    const auto& editedKeys = edited->GetPointList();
    // Turns the keys into a range that includes both ends: keys from 3 to 14 give f = 3 and d =
    // 12. A camera starting at frame 10 would then start at 13. Without keys both are 0.
    const int f = editedKeys.empty() ? 0 : int(editedKeys.front()->GetFrame());
    const int d = editedKeys.empty() ? 0 : int(editedKeys.back()->GetFrame() - f + 1);
    DC_UpdateCameraCommand::stCAMERA_DATA_t record;
    record.firstFrame = int(camera->FirstFrame()) + f;
    record.duration = d;
    record.flag1 = false;
    record.flag2 = firstFrameChange;
    DC_UpdateCameraCommand command(m_project, camera->GetLevelId(), DC_UpdateCameraCommand::eCameraDuration,
                                   record, scene);
    // Without an undo manager the command still has to run; only the reverse command it returns is
    // thrown away.
    if (undo)
        DC_ExecuteAndAddUndo(command, *undo, label);
    else
        delete command.Execute();
    // The duration record carries frames and flags but no function, so the edited one has no other
    // owner and ends here.
    delete edited;
}

void CFunctionEditor2::OnUndo()
{
    if (m_project && m_project->GetUndoRedoManager())
        m_project->GetUndoRedoManager()->Undo();
    m_canvas->Refresh();
    // Undo may have changed the shown function. With the old copy kept, the next plain click would
    // look like an edit and add a step of its own.
    BackupFunction(true);
}

void CFunctionEditor2::OnRedo()
{
    if (m_project && m_project->GetUndoRedoManager())
        m_project->GetUndoRedoManager()->Redo();
    m_canvas->Refresh();
    // As after an undo, the copy must match what the level holds now.
    BackupFunction(true);
}

// Drags on the canvas -----------------------------------------------------

void CFunctionEditor2::ViewAreaSelectionWillMove(bool moving)
{
    // The decision is made before the canvas moves anything and is used in
    // ViewAreaSelectionHasMoved. Resetting it first keeps the answer from an earlier move out of
    // this one.
    m_snapLastFrame = false;
    AS_PegLevelBase* peg = Peg();
    if (!moving || !peg || !m_spec.adapter)
        return;
    const auto& keys = m_spec.adapter->GetPointList();
    // When the dragged point is the last key, its frame is the user's choice and is not snapped.
    // With 5 keys, dragging point 4 leaves the flag false; for the others the peg decides.
    if (!keys.empty() && m_canvas->GetPointNumber() != int(keys.size()) - 1)
        m_snapLastFrame = peg->ShouldSnapLastFrame(m_spec.kind);
}

void CFunctionEditor2::ViewAreaSelectionHasMoved(bool moved)
{
    if (!moved)
        return;
    // Snapping comes before the refresh so that the fields show the final position. Nothing is
    // committed here, as the drag is still going on.
    if (AS_PegLevelBase* peg = Peg(); peg && m_snapLastFrame)
        peg->SnapLastFrame(m_spec.kind);
    RefreshControls();
}

void CFunctionEditor2::ViewAreaSelectionEndMove(bool atSelection)
{
    // The backup has not been renewed since the drag began, so all its moves become a single step.
    ApplyChanges(atSelection);
}

// Keys -------------------------------------------------------------------

CFunctionEditor2::KindSwitches CFunctionEditor2::SwitchesOfKind() const
{
    // Translates the kind into the flags the key commands take. Both scale kinds set the same
    // flag, so those commands are not told which axis is shown. Field of view and no function
    // leave all flags clear; the callers keep them out.
    KindSwitches s;
    switch (m_spec.kind) {
    case SP_MOTION_PATH:
        s.motion = true;
        break;
    case SP_ROTATION:
        s.rotation = true;
        break;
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

// Gives the level's position in the scene's composition order, or -1 when the project, scene,
// level or order is missing.
int CFunctionEditor2::LevelIndex() const
{
    CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
    if (!scene || !m_spec.level || !scene->GetSPCompositionOrder())
        return -1;
    return scene->GetSPCompositionOrder()->GetIdxFromLevelId(m_spec.level->GetLevelId());
}

void CFunctionEditor2::AddKeyPoint()
{
    // A key can be added only where a plain frame is selected, not on an existing key or handle.
    if (!m_working || m_canvas->GetSelectionType() != CViewArea::kSelFrame)
        return;
    // Peg functions get their key from a command that works on the level and supplies its own undo
    // step, so ApplyChanges is not involved. It takes the absolute frame, while the adapter
    // further down counts from the level's start.
    if (Peg() && m_spec.kind != SP_NO_FUNCTION && m_spec.kind != SP_FIELD_OF_VIEW) {
        const int frame = m_canvas->GetAbsoluteFrameNumber();
        const KindSwitches s = SwitchesOfKind();
        AddUndo(SP_Keyframe::AddKeyFrame(frame, LevelIndex(), true, false, false, s.motion, s.rotation,
                                         s.scale, s.skew, s.velocity, s.pivot, CreateConstantKeyFramePref()),
                UT_String(tr("Add Keyframe")));
        m_canvas->SetSelection(frame, 0, false);
        return;
    }
    const int f = m_canvas->GetRelativeFrameNumber();
    // The value is read before the key is added, so the new key lies on the curve as it was.
    const double v = m_working->ValueAt(f);
    m_working->AddPoint(UseLinearSplinePref(), CreateConstantKeyFramePref(), f, v, true);
    ApplyChanges(true);
    // The selection wants an absolute frame: relative frame 4 with a start frame of 10 selects 14.
    m_canvas->SetSelection(f + m_canvas->GetStartFrame(), v, false);
    m_canvas->Refresh();
}

void CFunctionEditor2::DeleteKeyPoint()
{
    if (!m_working || m_canvas->GetSelectionType() != CViewArea::kSelKeyPoint)
        return;
    // Splits the work as AddKeyPoint does: a command for peg functions, the adapter and
    // ApplyChanges for the rest.
    if (Peg() && m_spec.kind != SP_NO_FUNCTION && m_spec.kind != SP_FIELD_OF_VIEW) {
        const int frame = m_canvas->GetAbsoluteFrameNumber();
        const KindSwitches s = SwitchesOfKind();
        AddUndo(SP_Keyframe::DeleteKeyframe(frame, LevelIndex(), s.motion, s.rotation, s.scale, s.skew,
                                            s.velocity, s.pivot),
                UT_String(u"Remove Keyframe"));
        m_canvas->SetSelection(frame, 0, false);
        return;
    }
    const int n = m_canvas->GetPointNumber();
    CFunctionPoint* key = m_working->GetKeyPoint(short(n));
    if (!key)
        return;
    // The frame is copied before the removal, after which the key must no longer be used. It then
    // serves to select the place where the key was.
    const double frame = key->GetFrame();
    m_working->RemovePoint(short(n));
    ApplyChanges(true);
    m_canvas->SetSelection(m_canvas->GetStartFrame() + frame, 0, false);
    m_canvas->Refresh();
}

void CFunctionEditor2::OnClear()
{
    DeleteKeyPoint();
}

// Toggles the lock of the selected path key and reports the resulting state in the argument.
// Without a path or a selected key the argument is left as it came.
void CFunctionEditor2::LockInTime(bool& locked)
{
    auto* path = dynamic_cast<C3DFunctionAdapter*>(m_working);
    if (!path)
        return;
    const short n = short(m_canvas->GetPointNumber());
    CFunctionPoint* key = path->GetKeyPoint(n);
    if (!key)
        return;
    const double t = key->GetFrame();
    locked = path->GetLockedInTime(n);
    const short last = short(path->GetPointList().size()) - 1;
    // A locked first or last key stays locked, and the caller gets true back.
    if (locked && (n == 0 || n == last))
        return;
    if (!locked) {
        // Locking needs a whole frame. The nearest is tried first, then the neighbour on the other
        // side: a key at 4.3 tries 4 then 5, one at 4.7 or 4.5 tries 5 then 4. If both frames
        // already hold a key, it beeps and the key stays unlocked.
        const double below = std::floor(t);
        const double a = t - below >= 0.5 ? below + 1 : below;
        const double b = a == below ? below + 1 : below;
        if (path->GetKeyPointNumber(a) < 0) {
            path->SetLockedInTime(n, a, true);
        } else if (path->GetKeyPointNumber(b) < 0) {
            path->SetLockedInTime(n, b, true);
        } else {
            QApplication::beep();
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
    m_canvas->Refresh();
    OnSelChanged1DEditor(m_canvas->GetSelectionType());
}

void CFunctionEditor2::OnCheckBoxConstantKeyframe()
{
    if (!m_spec.adapter || !m_constantBox)
        return;
    const int n = m_canvas->GetPointNumber();
    if (n < 0)
        return;
    m_spec.adapter->SetConstantKeyFrame(short(n), m_constantBox->isChecked());
    ApplyChanges(true);
}

// Ease presets, curve type -----------------------------------------------

bool CFunctionEditor2::GetReshapeConstantValue(double& value)
{
    // Finds the level at which a constant reshape flattens the curve: the curve's value at a
    // selected frame, the height of a selected handle, or the value of a selected key. On false
    // the argument is untouched.
    bool found = false;
    if (m_working) {
        switch (m_canvas->GetSelectionType()) {
        case CViewArea::kSelFrame:
            value = m_working->ValueAt(m_canvas->GetRelativeFrameNumber());
            found = true;
            break;
        case CViewArea::kSelControlPoint:
            if (CUIControlPoint* handle =
                    m_working->GetControlPoint(short(m_canvas->GetControlPointNumber()))) {
                value = handle->GetNS();
                found = true;
            }
            break;
        case CViewArea::kSelKeyPoint:
            if (CFunctionPoint* key = m_working->GetKeyPoint(short(m_canvas->GetPointNumber()))) {
                value = key->GetValue();
                found = true;
            }
            break;
        default:
            break;
        }
    }
    update();
    return found;
}

bool CFunctionEditor2::GetSegRightMostKeyPointId(short& id)
{
    // The result is the index of the key that begins the segment, so valid values run from 0 to
    // the key count minus 2. It is -1 whenever the method returns false.
    id = -1;
    if (!m_working)
        return false;
    const auto& keys = m_working->GetPointList();
    if (keys.empty())
        return false;
    switch (m_canvas->GetSelectionType()) {
    case CViewArea::kSelFrame: {
        const double f = m_canvas->GetRelativeFrameNumber();
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            // Both ends belong to a segment and the first match wins. With keys at 0, 10 and 20,
            // frame 10 gives segment 0, frame 15 gives 1, and frame 25 gives none.
            if (keys[i]->GetFrame() <= f && f <= keys[i + 1]->GetFrame()) {
                id = short(i);
                return true;
            }
        }
        return false;
    }
    case CViewArea::kSelKeyPoint:
    case CViewArea::kSelControlPoint: {
        const int n = m_canvas->GetPointNumber();
        if (n < 0)
            return false;
        // The last key begins no segment, so it stands for the one before it: of 3 keys, key 2
        // gives segment 1. A single key gives -1 and so false.
        id = short(n == int(keys.size()) - 1 ? n - 1 : n);
        return id >= 0;
    }
    default:
        return false;
    }
}

void CFunctionEditor2::OnReshapeClicked(int preset, bool allSegments)
{
    if (!m_working || preset < 0 || preset > 7)
        return;
    bool reshaped = false;
    short segment = -1;
    // Preset 0 needs a value from the selection even when it applies to all segments, whereas the
    // other presets need a selection only for a single segment.
    if (preset == 0) {
        double v = 0;
        const bool found = GetReshapeConstantValue(v);
        if (allSegments) {
            if (found) {
                m_working->ReshapeConstant(v);
                reshaped = true;
            } else {
                QApplication::beep();
            }
        } else if (found && GetSegRightMostKeyPointId(segment)) {
            m_working->ReshapeConstantOneSegment(segment, v);
            reshaped = true;
        } else {
            QApplication::beep();
        }
    } else if (allSegments) {
        m_working->Reshape(SUI_ReshapeKindOfPreset(preset));
        reshaped = true;
    } else if (GetSegRightMostKeyPointId(segment)) {
        m_working->ReshapeOneSegment(segment, SUI_ReshapeKindOfPreset(preset));
        reshaped = true;
    } else {
        QApplication::beep();
    }
    if (reshaped) {
        ApplyChanges(true);
        m_canvas->Refresh();
    }
    // Runs after a refused reshape too, so the selection ends up on the current frame either way.
    m_canvas->SetSelection(m_canvas->GetAbsoluteFrameNumber(), 0, false);
}

void CFunctionEditor2::OnCurveTypeChanged(int index)
{
    if (!m_curveType)
        return;
    const enSPCurveType type = m_curveType->GetCurveType(index);
    if (auto* adapter = dynamic_cast<CFunctionAdapterBase*>(m_working)) {
        adapter->ChangeCurveType(type);
        ApplyChanges(true);
        // The adapter is asked after the change, so that the controls follow what the new curve
        // type allows.
        if (m_values) {
            if (m_constantBox)
                m_constantBox->setEnabled(adapter->AllowConstantKeyFrame());
            m_values->EnableBezierFields(adapter->AllowReshape());
        }
    }
    RefreshReshapeButtons();
    m_canvas->SetSelection(m_canvas->GetAbsoluteFrameNumber(), 0, false);
    m_canvas->ResetTransform();
    m_canvas->Refresh();
}

// Keyframes from the window's commands -----------------------------------

void CFunctionEditor2::UniformKeyFrame(bool left, bool right)
{
    if (!m_working)
        return;
    const int f = m_canvas->GetRelativeFrameNumber();
    AS_PegLevelBase* peg = Peg();
    // The helpers take the live function rather than the adapter, with one call for 1D functions
    // and another for paths. The switch therefore sets at most one of these pointers; if both stay
    // null, nothing is changed or committed.
    CFunctionBase* function = nullptr;
    C3DFunction* path = nullptr;
    switch (m_spec.kind) {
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
        if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_spec.level))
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
    if (function)
        SP_Keyframe::UniformKeyframeToFunction(function, f, left, right);
    else if (path)
        SP_Keyframe::UniformKeyframeTo3DFunction(path, f, left, right);
    else
        return;
    m_canvas->Refresh();
    ApplyChanges(true);
}

void CFunctionEditor2::OnUniformLeftKeyframe()
{
    if (m_spec.kind != SP_NO_FUNCTION)
        UniformKeyFrame(true, false);
}

void CFunctionEditor2::OnUniformRightKeyframe()
{
    if (m_spec.kind != SP_NO_FUNCTION)
        UniformKeyFrame(false, true);
}

void CFunctionEditor2::AddKeyFrame(bool left, bool right)
{
    if (!m_working)
        return;
    // Unlike UniformKeyFrame this goes through the adapter, so one call serves every kind.
    SP_Keyframe::AddKeyframeToFunction(m_working, m_canvas->GetRelativeFrameNumber(), left, right,
                                       CreateConstantKeyFramePref());
    m_canvas->Refresh();
    ApplyChanges(true);
}

void CFunctionEditor2::OnAddLeftKeyframe()
{
    if (m_spec.kind != SP_NO_FUNCTION)
        AddKeyFrame(true, false);
}

void CFunctionEditor2::OnAddRightKeyframe()
{
    if (m_spec.kind != SP_NO_FUNCTION)
        AddKeyFrame(false, true);
}

void CFunctionEditor2::OnAddBothKeyframe()
{
    // Both sides go into one call so that they form one undo step; two calls would commit twice.
    if (m_spec.kind != SP_NO_FUNCTION)
        AddKeyFrame(true, true);
}

// Typed values -----------------------------------------------------------

int CFunctionEditor2::TypedFrame(double value) const
{
    // Typed frames are absolute and start at 1, while the result is relative and starts at 0: with
    // a start frame of 10, typing 15 gives 4. Anything before the start, and a value that is not
    // finite, gives 0.
    const double r = std::round(value - m_startFrame - 1);
    if (!std::isfinite(r) || r < 0)
        return 0;
    // The limit keeps the number within the range of int, outside which the conversion would be
    // undefined.
    return int(std::min(r, 1e6));
}

void CFunctionEditor2::On1DValuesChanged(C1DValuesDlg::enFields_t field, double value)
{
    if (!m_working)
        return;
    double shown = value;
    if (field == C1DValuesDlg::kFrame) {
        // Typing a frame only moves the selection and commits nothing. The field then shows the
        // frame really selected: with a start frame of 10, typing 3 selects the first frame and
        // shows 11.
        const int r = TypedFrame(value);
        m_canvas->SetSelection(m_startFrame + r, FtoD(m_working->ValueAt(r)), true);
        shown = m_startFrame + r + 1;
    } else if (field == C1DValuesDlg::kValue) {
        // The field shows the value with the peg offset included, so the offset is taken off
        // before storing and added again for display. With an offset of 2 and equal units, typing
        // 5 stores 3 and shows 5. A clipped value is shown as clipped.
        double v = DtoF(value) - m_pegOffset;
        ClipValue(v);
        double frame = 0;
        m_working->MovePoint(short(m_canvas->GetPointNumber()), v, frame);
        ApplyChanges(true);
        shown = FtoD(v + m_pegOffset);
    }
    Set1DField(field, shown, false);
    m_canvas->Refresh();
}

void CFunctionEditor2::OnValuesChanged(CValuesDlg::enFields_t field, double value)
{
    if (!m_working)
        return;
    const int n = m_canvas->GetPointNumber();
    switch (field) {
    case CValuesDlg::kFrame: {
        const int r = TypedFrame(value);
        m_canvas->SetSelection(m_startFrame + r, FtoD(m_working->ValueAt(r)), true);
        SetValuesField(field, m_startFrame + r + 1, false);
        break;
    }
    case CValuesDlg::kValue: {
        // No peg offset is involved here, unlike in On1DValuesChanged.
        double v = DtoF(value);
        ClipValue(v);
        double frame = 0;
        m_working->MovePoint(short(n), v, frame);
        ApplyChanges(true);
        SetValuesField(field, FtoD(v), false);
        break;
    }
    case CValuesDlg::kDist1:
    case CValuesDlg::kAngle1:
    case CValuesDlg::kDist2:
    case CValuesDlg::kAngle2: {
        const bool left = field == CValuesDlg::kDist1 || field == CValuesDlg::kAngle1;
        const bool isDistance = field == CValuesDlg::kDist1 || field == CValuesDlg::kDist2;
        const int last = int(m_working->GetPointList().size()) - 1;
        // The first key has no segment on its left and the last has none on its right, so there is
        // no handle to move and the typed value is merely put back.
        if ((left && n == 0) || (!left && n == last)) {
            SetValuesField(field, value, true);
            break;
        }
        CFunctionPoint* key = m_working->GetKeyPoint(short(n));
        CUIControlPoint* handle =
            key ? (left ? key->GetLeftControlPoint() : key->GetRightControlPoint()) : nullptr;
        if (!key || !handle || !m_values) {
            SetValuesField(field, value, false);
            break;
        }
        const CValuesDlg::enFields_t distanceField = left ? CValuesDlg::kDist1 : CValuesDlg::kDist2;
        const CValuesDlg::enFields_t angleField = left ? CValuesDlg::kAngle1 : CValuesDlg::kAngle2;
        // A handle's place needs both distance and angle, but only one was typed. The other is
        // read from its field on the same side.
        double distance = isDistance ? value : m_values->GetField(distanceField);
        double angle = isDistance ? m_values->GetField(angleField) : value;
        MoveControlPoint(handle->GetControlPointID(), key, distance, angle, left);
        ApplyChanges(true);
        // MoveControlPoint has replaced both numbers by what the handle really reached, so the
        // field may differ from what was typed.
        SetValuesField(field, isDistance ? distance : angle, false);
        break;
    }
    default:
        SetValuesField(field, value, false);
        break;
    }
    m_canvas->Refresh();
}

// Places a handle by distance and angle from its key, measured as displayed, and writes back the
// distance and angle it ended up with.
void CFunctionEditor2::MoveControlPoint(int id, C2DPoint* key, double& distance, double& angle, bool left)
{
    if (!m_working || !key)
        return;
    constexpr double pi = std::numbers::pi;
    const bool radians = AngleUnit() != 0;
    // The shown angle runs opposite to the mathematical one, hence the minus sign. Degrees are
    // first reduced to less than one turn: 450 becomes 90 and then -pi/2. Radians are taken as
    // given.
    double a = radians ? -angle : -std::fmod(angle, 360.0) * pi / 180.0;
    // A handle stays on its own side of the key.
    if (left) {
        if (a >= 0 && a < pi / 2)
            a = pi / 2;
        else if (a > 3 * pi / 2)
            a = 3 * pi / 2;
    } else {
        if (a > pi / 2 && a <= pi)
            a = pi / 2;
        else if (a > pi && a <= 3 * pi / 2)
            a = 3 * pi / 2;
    }
    // Distance mixes frames across with display units upward, so the height is added in display
    // units and converted back. With a = pi/2 and a distance of 5, x stays at the key and the
    // shown height rises by 5.
    const double x = key->GetEW() + std::cos(a) * distance;
    double y = DtoF(FtoD(key->GetNS()) + std::sin(a) * distance);
    ClipValue(y);
    m_working->MoveControlPoint(short(id), CFunctionBase::kPointModeG0, x, y);
    // The handle is read again because clipping, or the adapter, may have put it elsewhere than
    // asked. Offsets of 3 frames and 4 display units give a distance of 5.
    if (CUIControlPoint* handle = m_working->GetControlPoint(short(id))) {
        const double dx = handle->GetEW() - key->GetEW();
        const double dy = FtoD(handle->GetNS()) - FtoD(key->GetNS());
        distance = std::sqrt(dx * dx + dy * dy);
        // For a direction of almost zero the requested angle is kept. This covers a handle lying
        // on its key, whose direction would otherwise be reported as 0.
        if (std::abs(std::atan2(dy, dx)) > 0.0001)
            a = std::atan2(dy, dx);
    }
    // Reverses the sign and unit change made at the start, so a right handle that went where it
    // was asked returns 30 for a typed 30, and also for 390.
    angle = radians ? -a : -(a * 180.0 / pi);
}
