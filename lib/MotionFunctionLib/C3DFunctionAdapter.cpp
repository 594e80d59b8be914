/*
 * Presents one coordinate of a 3D path as a list of 1D keys and turns edits of those keys back
 * into edits of the path. The path, reached through the box, holds the real data, and the 1D list
 * is a derived copy. Mutators look up the path key by number or frame, change the path, then
 * refresh the copy, mostly by a full rebuild. Evaluation goes straight to the path and does not
 * depend on the copy. With no path, reads give neutral values such as 0.0, false or -1, and edits
 * leave no keys.
 */
#include "C3DFunctionAdapter.h"

#include <vector>

#include "C3DFunction.h"
#include "C3DFunctionBox.h"
#include "CAdapted3DPoint.h"
#include "CDiscretized3DCurveAdapter.h"
#include "PR_Preferences.h"

// The box is kept as a plain pointer and is not deleted by this class, so it must outlive the
// adapter. A null box gives an empty key list.
C3DFunctionAdapter::C3DFunctionAdapter(C3DFunctionBox* box, bool, eAxis axis) : m_box(box), m_axis(axis)
{
    RebuildPointList();
}

C3DFunction* C3DFunctionAdapter::GetFunction() const
{
    return m_box ? m_box->GetFunction() : nullptr;
}

void C3DFunctionAdapter::SetAxis(eAxis axis)
{
    m_axis = axis;
    RebuildPointList();
}

double C3DFunctionAdapter::AxisValue(const C3DPoint& point, eAxis axis)
{
    switch (axis) {
    case kEastWest:
        return point.GetX();
    case kNorthSouth:
        return point.GetY();
    case kFrontBack:
        return point.GetZ();
    }
    return 0.0;
}

// Overwrites only the coordinate of the current axis, narrowed to float; the other two stay as the
// caller set them.
void C3DFunctionAdapter::SetPointAxisValue(C3DPoint& point, double value) const
{
    switch (m_axis) {
    case kEastWest:
        point.SetX(float(value));
        break;
    case kNorthSouth:
        point.SetY(float(value));
        break;
    case kFrontBack:
        point.SetZ(float(value));
        break;
    }
}

CFunctionBase::PointList& C3DFunctionAdapter::GetPointList()
{
    RebuildPointList();
    // The base version returns the stored list as it is; an unqualified call here would recurse.
    return CFunctionAdapterBase::GetPointList();
}

const CFunctionBase::PointList& C3DFunctionAdapter::GetPointList() const
{
    return CFunctionAdapterBase::GetPointList();
}

void C3DFunctionAdapter::RebuildPointList()
{
    // Clearing comes before the path test, so a box that has become empty leaves no stale keys
    // behind. The list is refilled with new objects, so key pointers taken earlier no longer
    // belong to it.
    clearAllPoints();
    const C3DFunction* f = GetFunction();
    if (!f)
        return;
    // The base call is required: this class's own non-const getter calls RebuildPointList and
    // would never return.
    PointList& points = CFunctionAdapterBase::GetPointList();
    points.reserve(f->GetPointList().size());
    for (const C3DFunctionPoint* key : f->GetPointList()) {
        auto* p = new CAdapted3DPoint;
        GetFunctionPoint(*key, *p);
        points.push_back(p);
    }
}

void C3DFunctionAdapter::GetFunctionPoint(const C3DFunctionPoint& source, CFunctionPoint& point) const
{
    point.SetPoint(source.GetFrame(), GetPointAxisValue(source));
    point.SetPointNumber(source.GetPointNumber());
    point.SetConstantKeyFrame(source.GetConstantInterval());
    // Where the key has a left handle, it is placed on the key itself.
    if (CUIControlPoint* handle = point.GetLeftControlPoint())
        handle->SetPoint(point.GetFrame(), point.GetValue());
}

// Matches the stored number, not the list index, in the keys as last rebuilt; null when no key has
// it.
CFunctionPoint* C3DFunctionAdapter::GetFunctionPoint(short number) const
{
    for (CFunctionPoint* p : CFunctionAdapterBase::GetPointList())
        if (p->GetPointNumber() == number)
            return p;
    return nullptr;
}

bool C3DFunctionAdapter::GetPoint(short n, C3DFunctionPoint*& point) const
{
    const C3DFunction* f = GetFunction();
    point = f ? f->GetFunctionPoint(n) : nullptr;
    return point != nullptr;
}

double C3DFunctionAdapter::ValueAt(double frame) const
{
    C3DFunction* f = GetFunction();
    return f ? GetPointAxisValue(f->ValueAt(frame)) : 0.0;
}

double C3DFunctionAdapter::CurveValue(int, int, double frame) const
{
    return ValueAt(frame);
}

bool C3DFunctionAdapter::IsKeyPoint(double frame) const
{
    const C3DFunction* f = GetFunction();
    return f && f->IsKeyPoint(frame);
}

short C3DFunctionAdapter::GetKeyPointNumber(double frame) const
{
    const C3DFunction* f = GetFunction();
    return f ? f->GetKeyPointNumber(frame) : short(-1);
}

void C3DFunctionAdapter::MovePoint(short number, double& value, double& frameOut)
{
    C3DFunctionPoint* key = nullptr;
    if (!GetPoint(number, key))
        return;
    // Starting from the key's full position keeps the other two axes. With the north-south axis
    // and value 5, a key at (1, 2, 3) goes to (1, 5, 3). An unknown number returns earlier and
    // leaves frameOut untouched.
    C3DPoint position = key->GetPosition();
    SetPointAxisValue(position, value);
    GetFunction()->MovePoint(number, position, frameOut);
    RebuildPointList();
}

void C3DFunctionAdapter::AddPoint(bool, bool constant, double frame, double value, bool skipIfOnPath)
{
    short n = -1;
    DelegateAddPoint(constant, frame, value, n, skipIfOnPath);
}

void C3DFunctionAdapter::DelegateAddPoint(bool constant, double frame, double value, short& number,
                                          bool skipIfOnPath)
{
    C3DFunction* f = GetFunction();
    if (!f)
        return;
    // Sampling the path first gives the new key the path's own coordinates on the two axes not
    // shown, so only this axis can bend.
    C3DPoint p = f->ValueAt(frame);
    SetPointAxisValue(p, value);
    f->AddPoint(constant, p, frame, number, true, skipIfOnPath, 0.0);
    RebuildPointList();
}

void C3DFunctionAdapter::RemovePoint(short number)
{
    if (C3DFunction* f = GetFunction())
        f->RemovePoint(number);
    RebuildPointList();
}

void C3DFunctionAdapter::SetLockedInTime(short number, double frame, bool lock)
{
    ChangeLock(&C3DFunction::SetLockedInTime, number, frame, lock);
}

void C3DFunctionAdapter::SetLockedInSpace(short number, double frame, bool lock)
{
    ChangeLock(&C3DFunction::SetLockedInSpace, number, frame, lock);
}

// Carries out both kinds of lock; the member pointer selects which setter of the path runs.
void C3DFunctionAdapter::ChangeLock(void (C3DFunction::*set)(short, double, bool), short number, double frame,
                                    bool lock)
{
    C3DFunction* f = GetFunction();
    if (!f)
        return;
    (f->*set)(number, frame, lock);
    f->DiscretizeCurve(false);
    RebuildPointList();
}

bool C3DFunctionAdapter::GetLockedInTime(short number) const
{
    C3DFunctionPoint* key = nullptr;
    return GetPoint(number, key) && key->GetLockedInTime();
}

void C3DFunctionAdapter::SetConstantKeyFrame(short number, bool constant)
{
    C3DFunctionPoint* key = nullptr;
    if (!GetPoint(number, key))
        return;
    key->SetConstantInterval(constant);
    // Only a flag changes, so the matching 1D key is patched in place instead of rebuilding the
    // list, and its object survives.
    if (CFunctionPoint* own = GetFunctionPoint(number))
        own->SetConstantKeyFrame(constant);
    GetFunction()->MakeDirty();
}

void C3DFunctionAdapter::OffsetFunction(double delta)
{
    C3DFunction* f = GetFunction();
    if (!f)
        return;
    C3DPoint offset;
    // Only the current axis of the offset is written; the others keep the point's default
    // coordinates.
    SetPointAxisValue(offset, delta);
    f->OffsetFunction(offset);
    RebuildPointList();
}

void C3DFunctionAdapter::DuplicatePoint(int from, int to, bool keyAtSource, int& number)
{
    number = -1;
    C3DFunction* f = GetFunction();
    if (!f)
        return;
    // Read before any edit, since adding or locking keys below may change the path.
    const double v = ValueAt(from);
    bool constant = PR_Preferences::GetInstance().m_createConstantKeyFrame;
    short source = f->GetKeyPointNumber(from);
    if (keyAtSource) {
        if (source >= 0) {
            if (!f->GetFunctionPoint(source)->GetLockedInTime())
                f->SetLockedInTime(source, from, true);
        } else {
            DelegateAddPoint(constant, from, v, source, true);
        }
    }
    // An existing source key's constant flag overrides the preference, so the copy holds or moves
    // as its source does.
    if (C3DFunctionPoint* key = f->GetFunctionPoint(source))
        constant = key->GetConstantInterval();
    // Looked up after the source key may have been added, so the number fits the list as it now
    // stands.
    short target = f->GetKeyPointNumber(to);
    if (target >= 0) {
        C3DFunctionPoint* key = f->GetFunctionPoint(target);
        if (!key->GetLockedInTime())
            f->SetLockedInTime(target, to, true);
        key->SetConstantInterval(constant);
    } else {
        // The new key first takes the value the path already has at this frame; MovePoint below
        // then gives it the copied value, as it does for an existing key.
        DelegateAddPoint(constant, to, ValueAt(to), target, true);
    }
    double value = v;
    double scratch = 0.0;
    MovePoint(target, value, scratch);
    f->MakeDirty();
    number = target;
}

int C3DFunctionAdapter::DuplicatePoint(int fromFrame, int toFrame, bool keySource)
{
    int number = -1;
    DuplicatePoint(fromFrame, toFrame, keySource, number);
    return number;
}

void C3DFunctionAdapter::DiscretizeCurve(CDiscretizedCurve& curve, double) const
{
    C3DFunction* f = GetFunction();
    if (!f) {
        curve.ClearAll();
        return;
    }
    // The path is sampled before either branch below reads from it.
    f->DiscretizeCurve(false);
    if (auto* axisCurve = dynamic_cast<CDiscretized3DCurveAdapter*>(&curve)) {
        axisCurve->SetSelectedAxis(m_axis);
        axisCurve->SetAdaptedCurve(f);
        return;
    }
    std::vector<CCurvePoint> samples;
    CDiscretized3DCurveAdapter::AppendAxisSamples(*f, m_axis, samples);
    curve.ClearAll();
    for (const CCurvePoint& s : samples)
        curve.AppendCurvePoint(s);
}
