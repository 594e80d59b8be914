/*
 * Changes one aspect of a peg's motion and builds the command that takes it back. Execute finds
 * the peg, checks kind and record, has GetReverseCommand read the old state, then has Apply write
 * the new one. Function objects move by pointer between this record, the peg and the reverse's
 * record, and each must end with one owner; the install helpers consult the reverse's record to
 * decide whether a replaced function lives on or is deleted. Kinds that edit functions in place
 * have copies recorded instead.
 */
#include "DC_UpdatePegCommand.h"

#include "AS_CommonPegLevel.h"
#include "AS_DopeSheetLevelObj.h"
#include "C3DFunction.h"
#include "CCatmullCurve.h"
#include "CFunctionBase.h"
#include "DC_PegFunctionSlots.h"
#include "DC_SceneCommandTarget.h"
#include "DC_SceneCommandValues.h"

#include <cmath>
#include <memory>
#include <set>

namespace PFS = DC_PegFunctionSlots;
using PegData = DC_UpdatePegCommand::stPegData_t;

namespace {

// The excluded numbers are the gaps in enPegDataType, so a new kind must be admitted here as well
// as in the enum; otherwise Execute returns null for it.
bool IsUsedKind(int kind)
{
    return kind >= 0 && kind <= 42 && kind != 4 && kind != 5 && kind != 29 && kind != 33 && kind != 34;
}

// The match is on the exact kind: ePegMotionPath announces a motion point change, while its undo
// kind ePegMotionPathRestore takes the default.
AS_DopeSheetUpdateData::enNotifKind AnnouncedKind(DC_UpdatePegCommand::enPegDataType kind)
{
    switch (kind) {
    case DC_UpdatePegCommand::ePegMotionPath:
        return AS_DopeSheetUpdateData::eMotionPointChanged;
    case DC_UpdatePegCommand::ePegPivotPath:
    case DC_UpdatePegCommand::ePegPivotType:
        return AS_DopeSheetUpdateData::ePegUpdated;
    default:
        return AS_DopeSheetUpdateData::ePegMotionChanged;
    }
}

// Compares addresses, not contents, so a copy of f does not count as f. A null f is never found.
bool RecordNames(const PegData& data, const void* f)
{
    bool found = false;
    PFS::ForEachFunction(data, [&](const auto* named) { found = found || (f && named == f); });
    return found;
}

// Puts f in the slot; the function the slot held goes to the reverse when
// it names it, else it is destroyed.
template <class Slot, class Function>
void InstallFunction(AS_PegLevelBase& peg, const Slot& slot, Function* f, const PegData& reverse)
{
    // Read before the setter overwrites the slot, or the old function could no longer be handed on
    // or deleted.
    Function* old = (peg.*slot.get)();
    // Without this return, installing the function already in the slot could delete it below while
    // the peg still points to it.
    if (old == f)
        return;
    (peg.*slot.set)(f);
    // A slot that was empty gives a null old, which is not found in the record, and deleting null
    // does nothing.
    if (!RecordNames(reverse, old))
        delete old;
}

// Installs the record's object in the slot and takes it out of the record.
template <class Slot, class Function>
void InstallFromRecord(AS_PegLevelBase& peg, const Slot& slot, Function*& field, const PegData& reverse)
{
    // Clearing the field afterwards completes the change of owner; if it stayed set, this
    // command's destructor would delete a function the peg is using.
    InstallFunction(peg, slot, field, reverse);
    field = nullptr;
}

void AdjustVelocity(AS_PegLevelBase& peg)
{
    peg.GetCommonPegLevel()->adjustVelocity(true);
}

// A changing kind and its undo kind share one id, so undo and redo read alike: ePegScaleEW and
// ePegScaleEWRestore both give the scale label. Timing, start and duration, reset and stretch fall
// to the empty string.
const char* LabelId(DC_UpdatePegCommand::enPegDataType kind)
{
    using C = DC_UpdatePegCommand;
    switch (kind) {
    case C::ePegOffset:
        return "IDS_SC_MOVE_PEG";
    case C::ePegLoopFlag:
        return "IDS_SC_LOOP_PEG";
    case C::ePegLoopType:
        return "IDS_SC_CHANGE_LOOP_TYPE";
    case C::ePegLoopValue:
        return "IDS_SC_CHANGE_LOOP";
    case C::ePegRotation:
    case C::ePegRotationNoSnap:
    case C::ePegStaticRotation:
        return "IDS_SC_ROTATE_PEG";
    case C::ePegSkew:
    case C::ePegSkewNoSnap:
    case C::ePegStaticSkew:
        return "IDS_SC_SHEAR_PEG";
    case C::ePegScaleNS:
    case C::ePegScaleEW:
    case C::ePegScaleNSRestore:
    case C::ePegScaleEWRestore:
    case C::ePegStaticScaleEW:
    case C::ePegStaticScaleNS:
        return "IDS_SC_SCALE_PEG";
    case C::ePegVelocity:
        return "IDS_SC_CHANGE_VELOCITY";
    case C::ePegPivotPath:
    case C::ePegPivotPathNoSnap:
        return "IDS_SC_MOVE_PIVOT_POINT";
    case C::ePegMotionPath:
    case C::ePegMotionPathRestore:
        return "IDS_SC_CHANGE_MOTION";
    case C::ePegTransform:
    case C::ePegTransformRestore:
        return "IDS_SC_TRANSFORM";
    case C::ePegKeepProportions:
        return "IDS_SC_KEEP_PROPORTIONS";
    case C::ePegPivotType:
        return "IDS_SC_CHANGE_PIVOT_TYPE";
    case C::ePegGroupOnExport:
        return "IDS_SC_GROUP_ON_EXPORT";
    case C::ePegAddCompositeForGroup:
        return "IDS_SC_ADD_COMPOSITE_FOR_GROUP";
    case C::ePegExposure:
    case C::ePegExposureRestore:
        return "IDS_SC_ADD_REMOVE_EXPOSURE";
    case C::ePegConstantZ:
        return "IDS_SC_CONSTANT_Z";
    case C::ePegOrientToPath:
        return "IDS_SC_ROTATION_ORIENTED_TO_PATH";
    default:
        return "";
    }
}

} // namespace

// The record is copied field by field, so its pointers are adopted as they are. The caller must
// not delete those functions or name them in a second command.
DC_UpdatePegCommand::DC_UpdatePegCommand(CAnimationSetObj* project, DopeSheetLevelId level,
                                         enPegDataType kind, stPegData_t data, const AS_DopeSheetId& scene)
    : m_kind(kind), m_data(data), m_level(level), m_project(project), m_context(scene)
{
}

DC_UpdatePegCommand::~DC_UpdatePegCommand()
{
    // What execution handed to the peg left the record; the rest is ours.
    std::set<const void*> deleted;
    // The set lets an object named by two fields be deleted once.
    PFS::ForEachFunction(m_data, [&](auto* f) {
        if (f && deleted.insert(f).second)
            delete f;
    });
}

UT_String DC_UpdatePegCommand::GetLabel() const
{
    return DC_SceneCommandTarget::Label(LabelId(m_kind));
}

// The record itself is inside sizeof. Functions handed to the peg have left the record, so the
// size can drop after execution while the reverse accounts for those it took over.
unsigned int DC_UpdatePegCommand::GetSize()
{
    unsigned int size = sizeof(*this);
    PFS::ForEachFunction(m_data, [&](const auto* f) {
        if (f)
            size += static_cast<unsigned int>(f->GetSize());
    });
    return size;
}

// Checked before anything is touched, because a null pointer installed in a slot would cost the
// peg its function. It also stops a second run of a command such as ePegRotation: the first run
// cleared the field, so the next one returns null.
bool DC_UpdatePegCommand::HasFunctionsOfKind() const
{
    const PegData& d = m_data;
    switch (m_kind) {
    case ePegRotation:
    case ePegSkew:
    case ePegScaleNS:
    case ePegScaleEW:
    case ePegVelocity:
    case ePegRotationNoSnap:
    case ePegSkewNoSnap:
    case ePegScaleNSRestore:
    case ePegScaleEWRestore:
        return d.function != nullptr;
    case ePegPivotPath:
    case ePegPivotPathNoSnap:
    case ePegMotionPath:
    case ePegMotionPathRestore:
        return d.function3D != nullptr;
    case ePegTransform:
    case ePegTransformRestore:
        // The velocity copy is not required, since RestoreVeloFunction skips a null one, and the
        // pivot path is left out because a transform does not replace it.
        return d.backupMotionPath && d.backupRotation && d.backupSkew && d.backupScaleEW && d.backupScaleNS;
    case ePegTimingRestore:
    case ePegResetRestore:
    case ePegExposureRestore:
    case ePegStretchRestore: {
        // These kinds reinstall every slot through RestoreAllFunctions, so one missing backup is
        // enough to refuse the whole restore.
        bool all = true;
        for (const PFS::Slot1D& slot : PFS::kAll1D)
            all = all && d.*slot.backup;
        for (const PFS::Slot3D& slot : PFS::kAll3D)
            all = all && d.*slot.backup;
        return all;
    }
    default:
        return true;
    }
}

UT_Command* DC_UpdatePegCommand::Execute()
{
    AS_DopeSheetLevelObj* level = nullptr;
    AS_PegLevelBase* peg = DC_SceneCommandTarget::FindPeg(m_project, m_level, &level);
    if (!peg || !IsUsedKind(m_kind) || !HasFunctionsOfKind())
        return nullptr;
    // Set once the guards have passed, so a refused command still counts as not executed.
    m_executed = true;
    // Must come before Apply: it reads the old state, and its record then tells InstallFunction
    // which replaced functions to keep.
    std::unique_ptr<DC_UpdatePegCommand> reverse(GetReverseCommand(*peg));
    Apply(*peg, *reverse);
    // The paths the peg let go wait in the history: without their samples,
    // which are rebuilt when they come back.
    for (C3DFunction* path :
         {reverse->m_data.function3D, reverse->m_data.backupMotionPath, reverse->m_data.backupPivotPath})
        if (path && path != peg->GetPegMotionPath() && path != peg->GetPegPivotPoint())
            path->ClearDiscretization();
    // Announced last, when the peg already holds its final state.
    DC_SceneCommandTarget::Announce(m_project, level, AnnouncedKind(m_kind));
    return reverse.release();
}

// The copies belong to whoever owns data. Backup pointers already set there are overwritten
// without being deleted, so pass a record in which they are null.
void DC_UpdatePegCommand::BackupAllFunctions(stPegData_t& data, AS_PegLevelBase* peg)
{
    if (!peg)
        return;
    for (const PFS::Slot1D& slot : PFS::kAll1D)
        data.*slot.backup = PFS::Copy((peg->*slot.get)());
    for (const PFS::Slot3D& slot : PFS::kAll3D)
        data.*slot.backup = PFS::Copy((peg->*slot.get)());
}

// A copy is needed because the kinds that use this leave the velocity function on the peg;
// recording the pointer itself would give the same object two owners.
void DC_UpdatePegCommand::BackupVeloFunction(stPegData_t& data, AS_PegLevelBase* peg)
{
    if (peg)
        data.backupVelocity = PFS::Copy(peg->GetPegVelocity());
}

// A null peg, a missing path or a path that is not a CCatmullCurve is passed over silently.
void DC_UpdatePegCommand::makePegDirty(AS_PegLevelBase* peg)
{
    if (auto* path = dynamic_cast<CCatmullCurve*>(peg ? peg->GetPegMotionPath() : nullptr))
        path->MakeDirty();
}

void DC_UpdatePegCommand::RestoreAllFunctions(AS_PegLevelBase& peg)
{
    // The reverse holds copies: what the peg lets go is destroyed.
    const PegData none;
    // With an empty record RecordNames finds nothing, so InstallFunction deletes each replaced
    // function. This is right only while the reverse was filled by BackupAllFunctions; had it
    // borrowed the peg's pointers, they would now dangle.
    for (const PFS::Slot1D& slot : PFS::kAll1D)
        InstallFromRecord(peg, slot, m_data.*slot.backup, none);
    for (const PFS::Slot3D& slot : PFS::kAll3D)
        InstallFromRecord(peg, slot, m_data.*slot.backup, none);
}

// A record without a velocity leaves the peg's own in place. The replaced one is deleted, as the
// reverse already has its copy.
void DC_UpdatePegCommand::RestoreVeloFunction(AS_PegLevelBase& peg)
{
    if (m_data.backupVelocity)
        InstallFromRecord(peg, PFS::kVelocity, m_data.backupVelocity, PegData());
}

// Pointers taken straight from the peg are on loan until Apply replaces those functions; from then
// on the reverse owns them. A kind that borrows a pointer here must therefore take that function
// off the peg in Apply, and a kind that edits a function in place must record a copy.
DC_UpdatePegCommand* DC_UpdatePegCommand::GetReverseCommand(AS_PegLevelBase& peg) const
{
    PegData r;
    enPegDataType kind = m_kind;
    switch (m_kind) {
    case ePegOffset:
        r.offset.x = peg.GetOffsetEW();
        r.offset.y = peg.GetOffsetNS();
        r.offset.z = peg.GetOffsetFB();
        break;
    case ePegLoopFlag:
        r.flag1 = peg.GetLoopFlag();
        break;
    case ePegLoopType:
        r.loopType = AS_PegLevelBase::enPegLoopTypes_t(peg.GetLoopType());
        break;
    case ePegLoopValue:
        r.value = peg.GetLoopValue();
        break;
    case ePegRotation:
    case ePegRotationNoSnap:
        // The undo puts the old function back without snapping its last frame again. Its own
        // reverse is of the same kind, so a redo reinstalls the function that was already snapped
        // the first time.
        kind = ePegRotationNoSnap;
        r.function = peg.GetPegRotationAngle();
        break;
    case ePegSkew:
    case ePegSkewNoSnap:
        kind = ePegSkewNoSnap;
        r.function = peg.GetPegSkewingAngle();
        break;
    case ePegScaleNS:
    case ePegScaleNSRestore:
        kind = ePegScaleNSRestore;
        r.function = peg.GetPegScaleNS();
        // The scale function is replaced but the velocity is adjusted on the peg, hence a pointer
        // for the one and a copy for the other.
        BackupVeloFunction(r, &peg);
        break;
    case ePegScaleEW:
    case ePegScaleEWRestore:
        kind = ePegScaleEWRestore;
        r.function = peg.GetPegScaleEW();
        BackupVeloFunction(r, &peg);
        r.flag1 = peg.GetProportionalScaling();
        // The north-south function this change replaces comes back with the undo.
        if (ReplacesScaleNS())
            r.backupScaleNS = peg.GetPegScaleNS();
        break;
    // Velocity has no separate undo kind, so taking it back also goes through the velocity
    // adjustment and marks the path dirty.
    case ePegVelocity:
        r.function = peg.GetPegVelocity();
        break;
    case ePegPivotPath:
    case ePegPivotPathNoSnap:
        kind = ePegPivotPathNoSnap;
        r.function3D = peg.GetPegPivotPoint();
        break;
    case ePegMotionPath:
    case ePegMotionPathRestore:
        kind = ePegMotionPathRestore;
        r.function3D = peg.GetPegMotionPath();
        BackupVeloFunction(r, &peg);
        break;
    case ePegTransform:
    case ePegTransformRestore:
        kind = ePegTransformRestore;
        r.flag1 = peg.GetProportionalScaling();
        r.backupMotionPath = peg.GetPegMotionPath();
        r.backupRotation = peg.GetPegRotationAngle();
        r.backupSkew = peg.GetPegSkewingAngle();
        r.backupScaleEW = peg.GetPegScaleEW();
        r.backupScaleNS = peg.GetPegScaleNS();
        BackupVeloFunction(r, &peg);
        break;
    case ePegStaticScaleEW:
        r.value = peg.GetPegStaticScaleEW();
        break;
    case ePegStaticScaleNS:
        r.value = peg.GetPegStaticScaleNS();
        break;
    case ePegStaticRotation:
        r.value = peg.GetPegStaticRotation();
        break;
    case ePegStaticSkew:
        r.value = peg.GetPegStaticSkewing();
        break;
    case ePegKeepProportions:
        r.flag1 = peg.GetProportionalScaling();
        // If proportions are kept now, the undo rebuilds the east-west static scale and the
        // north-south function from the other axis and does not read value.
        if (r.flag1) {
            r.value = 1.0;
        } else {
            r.value = peg.GetPegStaticScaleEW();
            // Only a function this change takes off the peg can come back.
            if (ReplacesScaleNS())
                r.backupScaleNS = peg.GetPegScaleNS();
        }
        break;
    case ePegTiming:
    case ePegTimingRestore:
    case ePegStretch:
    case ePegStretchRestore:
        // A restore from copies reverses any of them exactly, also a restore
        // that was not itself an undo.
        kind = m_kind == ePegTiming || m_kind == ePegTimingRestore ? ePegTimingRestore : ePegStretchRestore;
        // Timing and stretch change keys inside the functions, so the frames and loop go into
        // plain fields and the functions are copied whole.
        ReverseOfTiming(peg, r);
        BackupAllFunctions(r, &peg);
        break;
    case ePegStartAndDuration:
        r.startFrame = peg.GetStartFrame();
        r.duration = peg.GetPegDuration();
        break;
    case ePegPivotType:
        r.flag1 = peg.GetPivotAppliesToScaling();
        break;
    case ePegReset:
    case ePegResetRestore:
        kind = ePegResetRestore;
        r.value = peg.GetPegStaticRotation();
        r.value2 = peg.GetPegStaticSkewing();
        r.staticScaleEW = peg.GetPegStaticScaleEW();
        r.staticScaleNS = peg.GetPegStaticScaleNS();
        r.offset.x = peg.GetOffsetEW();
        r.offset.y = peg.GetOffsetNS();
        r.offset.z = peg.GetOffsetFB();
        r.flag1 = peg.IsVelocityScalingLinked();
        r.flag2 = peg.GetPivotAppliesToScaling();
        // This kind stores things under other names: duration carries the proportional switch,
        // startFrame the duration and frame the start. A proportional peg that starts at 5 and
        // lasts 20 is recorded as duration 1, startFrame 20, frame 5, and ApplyResetRestore must
        // read the fields the same way.
        r.duration = peg.GetProportionalScaling() ? 1 : 0;
        r.startFrame = peg.GetPegDuration();
        r.frame = peg.GetStartFrame();
        // The reset leaves no duration to loop over.
        r.flag3 = peg.GetLoopFlag();
        BackupAllFunctions(r, &peg);
        break;
    case ePegGroupOnExport:
        r.flag1 = peg.GetGroupOnExport();
        break;
    case ePegAddCompositeForGroup:
        r.flag1 = peg.GetAddCompositeForGroup();
        break;
    case ePegExposure:
    case ePegExposureRestore:
        kind = ePegExposureRestore;
        r.startFrame = peg.GetStartFrame();
        r.duration = peg.GetPegDuration();
        // An exposure change may turn the loop into a fixed length.
        r.flag3 = peg.GetLoopFlag();
        r.loopType = AS_PegLevelBase::enPegLoopTypes_t(peg.GetLoopType());
        r.value = peg.GetLoopValue();
        BackupAllFunctions(r, &peg);
        break;
    case ePegConstantZ: {
        // Any other class of path, or none, is recorded as false; Apply then does nothing either,
        // so the pair stays consistent.
        auto* path = dynamic_cast<CCatmullCurve*>(peg.GetPegMotionPath());
        r.flag1 = path && path->IsConstantZ();
        break;
    }
    case ePegOrientToPath:
        r.flag1 = peg.IsRotationOrientedToPath();
        break;
    }
    // The reverse targets the same project, level and scene, and takes ownership of the functions
    // named in r.
    return new DC_UpdatePegCommand(m_project, m_level, kind, r, m_context.GetSceneId());
}

// Covers the frames and the loop, not the keys, which the caller adds with BackupAllFunctions. It
// must run before the change, since timing and stretch begin by clearing the loop flag.
void DC_UpdatePegCommand::ReverseOfTiming(AS_PegLevelBase& peg, stPegData_t& r) const
{
    r.startFrame = peg.GetStartFrame();
    r.duration = peg.GetPegDuration();
    r.flag3 = peg.GetLoopFlag();
    r.loopType = AS_PegLevelBase::enPegLoopTypes_t(peg.GetLoopType());
    r.value = peg.GetLoopValue();
    r.flag1 = m_data.flag1;
    r.flag2 = m_data.flag2;
    r.value2 = m_data.value2;
}

// Each case must change no more than GetReverseCommand recorded for that kind, or the undo would
// be incomplete.
void DC_UpdatePegCommand::Apply(AS_PegLevelBase& peg, DC_UpdatePegCommand& reverse)
{
    const PegData& rd = reverse.m_data;
    // The snapping of a function kind around a change.
    auto snapped = [&](enSPFunctionType type, auto change) {
        // Asked while the peg is still unchanged and acted on after the change. An edit made at
        // the last frame itself is not snapped, even if the peg asks for it.
        const bool snap = peg.ShouldSnapLastFrame(type);
        change();
        if (snap && !m_data.editAtLastFrame)
            peg.SnapLastFrame(type);
    };
    switch (m_kind) {
    case ePegOffset:
        peg.SetOffsetEW(m_data.offset.x);
        peg.SetOffsetNS(m_data.offset.y);
        peg.SetOffsetFB(m_data.offset.z);
        break;
    case ePegLoopFlag:
        peg.SetLoopFlag(m_data.flag1);
        break;
    case ePegLoopType:
        peg.SetLoopType(m_data.loopType);
        break;
    case ePegLoopValue:
        peg.SetLoopValue(DC_SceneCommandValues::Truncated(m_data.value));
        break;
    case ePegRotation:
        snapped(SP_ROTATION, [&] { InstallFromRecord(peg, PFS::kRotation, m_data.function, rd); });
        break;
    case ePegSkew:
        snapped(SP_SKEW, [&] { InstallFromRecord(peg, PFS::kSkew, m_data.function, rd); });
        break;
    case ePegScaleNS:
        // The velocity is adjusted inside the change, so it comes after the new scale is installed
        // and before the last frame is snapped.
        snapped(SP_SCALE_NS, [&] {
            InstallFromRecord(peg, PFS::kScaleNS, m_data.function, rd);
            AdjustVelocity(peg);
        });
        break;
    case ePegScaleEW:
        snapped(SP_SCALE_EW, [&] {
            InstallFromRecord(peg, PFS::kScaleEW, m_data.function, rd);
            AdjustVelocity(peg);
        });
        // Runs after the snap, so a proportional copy for the north-south axis includes the
        // snapped last frame.
        ApplyProportionalScaleNS(peg, reverse);
        break;
    case ePegVelocity:
        InstallFromRecord(peg, PFS::kVelocity, m_data.function, rd);
        AdjustVelocity(peg);
        // The path's samples are marked stale because they were made with the previous velocity.
        makePegDirty(&peg);
        break;
    case ePegPivotPath:
        snapped(SP_PIVOT_PATH, [&] { InstallFromRecord(peg, PFS::kPivotPath, m_data.function3D, rd); });
        break;
    case ePegRotationNoSnap:
        InstallFromRecord(peg, PFS::kRotation, m_data.function, rd);
        break;
    case ePegSkewNoSnap:
        InstallFromRecord(peg, PFS::kSkew, m_data.function, rd);
        break;
    case ePegScaleNSRestore:
        // The recorded velocity is put back rather than adjusted anew, which returns its former
        // keys exactly.
        RestoreVeloFunction(peg);
        InstallFromRecord(peg, PFS::kScaleNS, m_data.function, rd);
        break;
    case ePegScaleEWRestore:
        RestoreVeloFunction(peg);
        InstallFromRecord(peg, PFS::kScaleEW, m_data.function, rd);
        ApplyProportionalScaleNS(peg, reverse);
        break;
    case ePegPivotPathNoSnap:
        InstallFromRecord(peg, PFS::kPivotPath, m_data.function3D, rd);
        break;
    case ePegMotionPath:
        snapped(SP_MOTION_PATH, [&] {
            InstallFromRecord(peg, PFS::kMotionPath, m_data.function3D, rd);
            AdjustVelocity(peg);
        });
        break;
    case ePegMotionPathRestore:
        RestoreVeloFunction(peg);
        InstallFromRecord(peg, PFS::kMotionPath, m_data.function3D, rd);
        break;
    case ePegTransform:
        ApplyTransform(peg, reverse);
        break;
    case ePegTransformRestore:
        // The switch is restored along with the five functions, and nothing is snapped or
        // adjusted, since the recorded functions are already final.
        peg.SetProportionalScaling(m_data.flag1);
        InstallFromRecord(peg, PFS::kMotionPath, m_data.backupMotionPath, rd);
        for (const PFS::Slot1D& slot : {PFS::kRotation, PFS::kSkew, PFS::kScaleEW, PFS::kScaleNS})
            InstallFromRecord(peg, slot, m_data.*slot.backup, rd);
        RestoreVeloFunction(peg);
        break;
    case ePegStaticScaleEW:
        // The other axis takes the size; a mirrored axis stays mirrored.
        if (peg.GetProportionalScaling())
            peg.SetPegStaticScaleNS(std::copysign(m_data.value, peg.GetPegStaticScaleNS()));
        // With proportions kept, north-south at -1.0 and value 2.0, north-south becomes -2.0 and
        // east-west 2.0. A value of -2.0 would also give north-south -2.0, as only the size
        // carries over.
        peg.SetPegStaticScaleEW(m_data.value);
        break;
    case ePegStaticScaleNS:
        if (peg.GetProportionalScaling())
            peg.SetPegStaticScaleEW(std::copysign(m_data.value, peg.GetPegStaticScaleEW()));
        peg.SetPegStaticScaleNS(m_data.value);
        break;
    case ePegStaticRotation:
        peg.SetPegStaticRotation(m_data.value);
        break;
    case ePegStaticSkew:
        peg.SetPegStaticSkewing(m_data.value);
        break;
    case ePegKeepProportions:
        ApplyKeepProportions(peg, reverse);
        break;
    case ePegTiming:
        ApplyTiming(peg);
        break;
    case ePegTimingRestore:
    case ePegStretchRestore:
        ApplyTimingRestore(peg);
        break;
    case ePegStartAndDuration:
        // The keys stay where they are relative to the start, so moving the start moves them in
        // the scene.
        peg.SetStartFrame(m_data.startFrame);
        peg.SetPegDuration(m_data.duration);
        break;
    case ePegPivotType:
        peg.SetPivotAppliesToScaling(m_data.flag1);
        break;
    case ePegReset:
        ApplyReset(peg);
        break;
    case ePegResetRestore:
        ApplyResetRestore(peg);
        break;
    case ePegGroupOnExport:
        peg.SetGroupOnExport(m_data.flag1);
        break;
    case ePegAddCompositeForGroup:
        peg.SetAddCompositeForGroup(m_data.flag1);
        break;
    case ePegExposure:
        ApplyExposure(peg);
        break;
    case ePegExposureRestore:
        RestoreAllFunctions(peg);
        peg.SetStartFrame(m_data.startFrame);
        peg.SetPegDuration(m_data.duration);
        peg.SetLoopType(m_data.loopType);
        peg.SetLoopValue(DC_SceneCommandValues::Truncated(m_data.value));
        // Set last, once the duration, loop type and loop value it depends on are back.
        peg.SetLoopFlag(m_data.flag3);
        break;
    case ePegConstantZ:
        // A path of another class has no such switch here, and the change passes without effect.
        if (auto* path = dynamic_cast<CCatmullCurve*>(peg.GetPegMotionPath()))
            path->SetConstantZ(m_data.flag1);
        break;
    case ePegStretch:
        ApplyStretch(peg);
        break;
    case ePegOrientToPath:
        peg.SetRotationOrientedToPath(m_data.flag1);
        break;
    }
}

void DC_UpdatePegCommand::ApplyTransform(AS_PegLevelBase& peg, DC_UpdatePegCommand& reverse)
{
    // Every answer is taken before anything is installed; the pivot path and
    // the velocity are not touched.
    static constexpr enSPFunctionType kOrder[] = {SP_MOTION_PATH, SP_ROTATION, SP_SKEW, SP_SCALE_NS,
                                                  SP_SCALE_EW};
    // Set before the snapping questions below, so they are answered with the new switch in place.
    peg.SetProportionalScaling(m_data.flag1);
    bool snap[std::size(kOrder)] = {};
    // All five answers are collected first, because installing one function could otherwise
    // influence the answer for the next.
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
        snap[i] = peg.ShouldSnapLastFrame(kOrder[i]);
    // From here each replaced function is one the reverse has named, so none is deleted.
    InstallFromRecord(peg, PFS::kMotionPath, m_data.backupMotionPath, reverse.m_data);
    for (const PFS::Slot1D& slot : {PFS::kRotation, PFS::kSkew, PFS::kScaleEW, PFS::kScaleNS})
        InstallFromRecord(peg, slot, m_data.*slot.backup, reverse.m_data);
    if (!m_data.editAtLastFrame)
        for (std::size_t i = 0; i < std::size(kOrder); ++i)
            if (snap[i])
                peg.SnapLastFrame(kOrder[i]);
    // One adjustment serves all the new functions and follows the snapping, unlike the
    // single-function kinds, which adjust first. It acts on the velocity left on the peg, which is
    // why the reverse keeps a copy of it.
    AdjustVelocity(peg);
}

// GetReverseCommand asks this before the change and must get the answer Apply will act on. A wrong
// true would leave the function owned by both peg and reverse; a wrong false would have it deleted
// on replacement and lost to the undo.
bool DC_UpdatePegCommand::ReplacesScaleNS() const
{
    switch (m_kind) {
    case ePegScaleEW:
        return m_data.flag1;
    case ePegScaleEWRestore:
    case ePegKeepProportions:
        // An undo can replace the function in two ways, by copying the east-west one or by putting
        // back a recorded one, so either is enough.
        return m_data.flag1 || m_data.backupScaleNS;
    default:
        return false;
    }
}

// The east-west function must already be installed, since the copy is taken from the peg. In an
// undo a recorded function wins over flag1, because a copy would lose north-south keys that
// differed.
void DC_UpdatePegCommand::ApplyProportionalScaleNS(AS_PegLevelBase& peg, DC_UpdatePegCommand& reverse)
{
    // An undo puts back the very north-south function it recorded.
    if (m_kind == ePegScaleEWRestore && m_data.backupScaleNS)
        InstallFromRecord(peg, PFS::kScaleNS, m_data.backupScaleNS, reverse.m_data);
    else if (m_data.flag1)
        InstallFunction(peg, PFS::kScaleNS, PFS::Copy(peg.GetPegScaleEW()), reverse.m_data);
}

void DC_UpdatePegCommand::ApplyKeepProportions(AS_PegLevelBase& peg, DC_UpdatePegCommand& reverse)
{
    peg.SetProportionalScaling(m_data.flag1);
    if (m_data.flag1) {
        // The static value is copied with its sign, so north-south -2.0 makes east-west -2.0.
        // North-south itself stays, which is why the reverse needs to record just the east-west
        // value. The keyframed functions go the other way, from east-west to north-south.
        peg.SetPegStaticScaleEW(peg.GetPegStaticScaleNS());
        InstallFunction(peg, PFS::kScaleNS, PFS::Copy(peg.GetPegScaleEW()), reverse.m_data);
        return;
    }
    // Switching proportions off writes value as it stands, so the record must carry the wanted
    // east-west scale; the field's default of 0.0 would be written too.
    peg.SetPegStaticScaleEW(m_data.value);
    if (m_data.backupScaleNS)
        InstallFromRecord(peg, PFS::kScaleNS, m_data.backupScaleNS, reverse.m_data);
}
