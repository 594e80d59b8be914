/*
 * Edits one key of a peg's rotation, pivot or scale functions in place and returns the command
 * that undoes the edit. Execute refuses a missing peg, function or key before it touches anything.
 * It then reads the present state into the reverse data before it changes a key, since the earlier
 * value could not be read afterwards. The templates handle numbers and 3D points alike through the
 * small overloads at the top.
 */
#include "DC_UpdateSplineCommand.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "C3DFunction.h"
#include "CFunctionBase.h"
#include "DC_SceneCommandTarget.h"
#include "PR_Preferences.h"

namespace {

// One key edit of a 1D function or of a path, with the overloads the
// template below needs.
double KeyValue(const CFunctionBase& f, short n)
{
    return f.GetPointList()[std::size_t(n)]->GetValue();
}
C3DPoint KeyValue(const C3DFunction& f, short n)
{
    return f.GetPointList()[std::size_t(n)]->GetPosition();
}
double ValueAtFrame(CFunctionBase& f, int frame)
{
    return f.ValueAt(frame);
}
C3DPoint ValueAtFrame(C3DFunction& f, int frame)
{
    return f.ValueAt(frame);
}
void AddKeyWithPresentValue(CFunctionBase& f, int frame)
{
    const PR_Preferences& prefs = PR_Preferences::GetInstance();
    f.AddPoint(prefs.m_useLinearSpline, prefs.m_createConstantKeyFrame, frame, f.ValueAt(frame), true);
}
void AddKeyWithPresentValue(C3DFunction& f, int frame)
{
    short index = -1;
    f.AddPoint(PR_Preferences::GetInstance().m_createConstantKeyFrame, f.ValueAt(frame), frame, index, true,
               false, 0.0);
}
void MoveKey(CFunctionBase& f, short n, double value)
{
    double frame = 0.0;
    f.MovePoint(n, value, frame);
}
void MoveKey(C3DFunction& f, short n, const C3DPoint& p)
{
    double frame = 0.0;
    f.MovePoint(n, p, frame);
}

// An index of -1 is accepted and stands for the key at the command's frame; other negative numbers
// are refused. With three keys, 0 to 2 pass and 3 does not.
template <class Function> bool HasKeyIndex(const Function* f, short index)
{
    return f && (index == -1 || (index >= 0 && std::size_t(index) < f->GetPointList().size()));
}

// The reverse of an edit: remove the key it will create, or give back the
// value there is now.
template <class Function, class Value>
void RecordReverse(Function& f, int frame, short index, short& rIndex, bool& rRemove, Value& rValue)
{
    // The index is taken over as it came, so an edit addressed by frame is undone by frame. With
    // index -1 and no key at the frame the reverse just removes, and rValue stays as the caller
    // passed it.
    rIndex = index;
    rRemove = false;
    if (index >= 0)
        rValue = KeyValue(f, index);
    else if (f.GetKeyPointNumber(frame) < 0)
        rRemove = true;
    else
        rValue = ValueAtFrame(f, frame);
}

template <class Function, class Value>
void EditKey(Function& f, int frame, short& index, bool remove, const Value& value)
{
    // Removal counts only for a key addressed by frame; with an index of 0 or more the flag is
    // passed over and the value is set.
    if (index < 0 && remove) {
        const short n = f.GetKeyPointNumber(frame);
        if (n >= 0)
            f.RemovePoint(n);
        return;
    }
    short n = index;
    if (n < 0) {
        // A new key first takes the value the function already has at the frame, then MoveKey
        // gives it the wanted one. The number is looked up after the adding, and -1 there means no
        // key was made, so nothing is moved.
        if (f.GetKeyPointNumber(frame) < 0)
            AddKeyWithPresentValue(f, frame);
        n = f.GetKeyPointNumber(frame);
        if (n < 0)
            return;
        // Kept so that running again finds the key it made.
        index = n;
    }
    MoveKey(f, n, value);
}

} // namespace

DC_UpdateSplineCommand::DC_UpdateSplineCommand(CAnimationSetObj* project, DopeSheetLevelId level,
                                               enSplineDataType kind, const unSplineData_t& data,
                                               const AS_DopeSheetId& scene)
    : m_kind(kind), m_data(data), m_project(project), m_level(level), m_context(scene)
{
}

UT_String DC_UpdateSplineCommand::GetLabel() const
{
    switch (m_kind) {
    case eSplineRotation:
        return DC_SceneCommandTarget::Label("IDS_SC_ROTATE_PEG");
    case eSplinePivot:
        return DC_SceneCommandTarget::Label("IDS_SC_MOVE_PIVOT_POINT");
    case eSplineScale:
    case eSplineScaleEW:
    case eSplineScaleNS:
        return DC_SceneCommandTarget::Label("IDS_SC_SCALE_PEG");
    default:
        return UT_String();
    }
}

// Tests each function the kind will edit, so a scale in both directions is refused as a whole when
// one of its two indexes is bad, instead of changing one direction and leaving the other.
bool DC_UpdateSplineCommand::CanApply(AS_PegLevelBase& peg) const
{
    const bool ns = m_kind == eSplineScale || m_kind == eSplineScaleNS;
    const bool ew = m_kind == eSplineScale || m_kind == eSplineScaleEW;
    switch (m_kind) {
    case eSplineRotation:
        return HasKeyIndex(peg.GetPegRotationAngle(), m_data.index);
    case eSplinePivot:
        return HasKeyIndex(peg.GetPegPivotPoint(), m_data.index);
    case eSplineScale:
    case eSplineScaleEW:
    case eSplineScaleNS:
        return (!ns || HasKeyIndex(peg.GetPegScaleNS(), m_data.indexNS)) &&
               (!ew || HasKeyIndex(peg.GetPegScaleEW(), m_data.indexEW));
    default:
        return false;
    }
}

UT_Command* DC_UpdateSplineCommand::Execute()
{
    AS_DopeSheetLevelObj* level = nullptr;
    AS_PegLevelBase* peg = DC_SceneCommandTarget::FindPeg(m_project, m_level, &level);
    if (!peg || !CanApply(*peg))
        return nullptr;
    // Key functions count from the peg's start: scene frame 15 on a peg starting at 10 is frame 5
    // here.
    const int r = m_data.frame - peg->GetStartFrame();
    // d begins as a copy, so the scene frame and the fields this kind does not use carry over. m
    // refers to the command's own data, which lets EditKey store the index of a key it made.
    unSplineData_t d = m_data;
    unSplineData_t& m = m_data;
    switch (m_kind) {
    case eSplineRotation:
        RecordReverse(*peg->GetPegRotationAngle(), r, m.index, d.index, d.remove, d.value);
        EditKey(*peg->GetPegRotationAngle(), r, m.index, m.remove, m.value);
        break;
    case eSplinePivot:
        RecordReverse(*peg->GetPegPivotPoint(), r, m.index, d.index, d.remove, d.point);
        EditKey(*peg->GetPegPivotPoint(), r, m.index, m.remove, m.point);
        break;
    default: {
        const bool ns = m_kind == eSplineScale || m_kind == eSplineScaleNS;
        const bool ew = m_kind == eSplineScale || m_kind == eSplineScaleEW;
        if (ns)
            RecordReverse(*peg->GetPegScaleNS(), r, m.indexNS, d.indexNS, d.removeNS, d.valueNS);
        if (ew)
            RecordReverse(*peg->GetPegScaleEW(), r, m.indexEW, d.indexEW, d.removeEW, d.valueEW);
        if (ns)
            EditKey(*peg->GetPegScaleNS(), r, m.indexNS, m.removeNS, m.valueNS);
        if (ew)
            EditKey(*peg->GetPegScaleEW(), r, m.indexEW, m.removeEW, m.valueEW);
        break;
    }
    }
    DC_SceneCommandTarget::Announce(m_project, level, AS_DopeSheetUpdateData::ePegMotionChanged);
    return new DC_UpdateSplineCommand(m_project, m_level, m_kind, d, m_context.GetSceneId());
}
