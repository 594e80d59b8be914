/*
 * Passes the function interface on to whatever function the box holds, looking it up afresh in
 * each forwarded call so that a swap in the box takes effect at once. With an empty box, edits do
 * nothing and queries give a neutral value. Moves do more than forward: MovePoint validates, moves
 * and then clips, while MoveControlPoint moves, clips and reads the handle back. Subclasses adjust
 * this by overriding the validation, the range or the move itself.
 */
#include "CFunctionAdapter.h"

#include <algorithm>

#include "CFunctionBox.h"

// The box is borrowed and not deleted here, so it must outlive the adapter's use of it.
CFunctionAdapter::CFunctionAdapter(CFunctionBox* box) : m_box(box) {}

CFunctionBase* CFunctionAdapter::GetFunction() const
{
    return m_box ? m_box->GetFunction() : nullptr;
}

int CFunctionAdapter::GetSize() const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->GetSize() : CFunctionAdapterBase::GetSize();
}

int CFunctionAdapter::GetDuration() const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->GetDuration() : 0;
}

void CFunctionAdapter::ChangeDuration(short duration, bool scale, bool stretch, bool atStart)
{
    if (CFunctionBase* f = GetFunction())
        f->ChangeDuration(duration, scale, stretch, atStart);
}

void CFunctionAdapter::ChangeDuration(short duration)
{
    // With all three flags false, CFunctionBase::ChangeDuration takes its plain extension branch,
    // without scaling or stretching.
    ChangeDuration(duration, false, false, false);
}

bool CFunctionAdapter::AllowReshape() const
{
    const CFunctionBase* f = GetFunction();
    return f && f->AllowReshape();
}

void CFunctionAdapter::Reshape(short preset)
{
    if (CFunctionBase* f = GetFunction())
        f->Reshape(preset);
}

void CFunctionAdapter::ReshapeOneSegment(short number, short preset)
{
    if (CFunctionBase* f = GetFunction())
        f->ReshapeOneSegment(number, preset);
}

void CFunctionAdapter::ReshapeConstant(double value)
{
    if (CFunctionBase* f = GetFunction())
        f->ReshapeConstant(value);
}

void CFunctionAdapter::ReshapeConstantOneSegment(short number, double value)
{
    if (CFunctionBase* f = GetFunction())
        f->ReshapeConstantOneSegment(number, value);
}

CUIControlPoint* CFunctionAdapter::GetControlPoint(short id)
{
    CFunctionBase* f = GetFunction();
    return f ? f->GetControlPoint(id) : nullptr;
}

CFunctionPoint* CFunctionAdapter::GetKeyPoint(short number) const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->GetKeyPoint(number) : nullptr;
}

short CFunctionAdapter::GetControlPointID(double frame, double value)
{
    CFunctionBase* f = GetFunction();
    // 0 is also the identifier Resequence gives the first key's left handle, so it does not by
    // itself mean that nothing was found.
    return f ? f->GetControlPointID(frame, value) : short(0);
}

void CFunctionAdapter::AddPoint(bool useLinearSpline, bool constant, double frame, double value,
                                bool keepShape)
{
    if (CFunctionBase* f = GetFunction())
        f->AddPoint(useLinearSpline, constant, frame, value, keepShape);
}

void CFunctionAdapter::RemovePoint(short number)
{
    if (CFunctionBase* f = GetFunction())
        f->RemovePoint(number);
}

CFunctionPoint* CFunctionAdapter::GetFunctionPoint(short number) const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->GetFunctionPoint(number) : nullptr;
}

CFunctionBase* CFunctionAdapter::Duplicate(bool withPoints) const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->Duplicate(withPoints) : nullptr;
}

void CFunctionAdapter::MakeCopy(const CFunctionBase* source, bool withPoints)
{
    if (CFunctionBase* f = GetFunction())
        f->MakeCopy(source, withPoints);
}

double CFunctionAdapter::ValueAt(double frame) const
{
    const CFunctionBase* f = GetFunction();
    // The fallback is the adapter's own default value, which its constructor sets to 0.
    return f ? f->ValueAt(frame) : getDefaultValue();
}

void CFunctionAdapter::DiscretizeCurve(CDiscretizedCurve& curve, double resolution) const
{
    // An empty box must clear the curve, or samples of an earlier function would remain in it.
    if (const CFunctionBase* f = GetFunction())
        f->DiscretizeCurve(curve, resolution);
    else
        curve.ClearAll();
}

void CFunctionAdapter::AddNewCurvePoint(CDiscretizedCurve& curve, double frame, double value,
                                        bool constant) const
{
    if (const CFunctionBase* f = GetFunction())
        f->AddNewCurvePoint(curve, frame, value, constant);
}

double CFunctionAdapter::CurveValue(int lo, int hi, double frame) const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->CurveValue(lo, hi, frame) : getDefaultValue();
}

CFunctionPoint* CFunctionAdapter::GetSegmentKeyPoint(double frame) const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->GetSegmentKeyPoint(frame) : nullptr;
}

short CFunctionAdapter::GetKeyPointNumber(double frame) const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->GetKeyPointNumber(frame) : short(-1);
}

bool CFunctionAdapter::IsKeyPoint(double frame) const
{
    const CFunctionBase* f = GetFunction();
    return f && f->IsKeyPoint(frame);
}

CFunctionBase::PointList& CFunctionAdapter::GetPointList()
{
    CFunctionBase* f = GetFunction();
    // A reference needs a list that exists, so an empty box yields the inherited one. Keys put
    // there do not reach a function boxed later.
    return f ? f->GetPointList() : CFunctionAdapterBase::GetPointList();
}

const CFunctionBase::PointList& CFunctionAdapter::GetPointList() const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->GetPointList() : CFunctionAdapterBase::GetPointList();
}

int CFunctionAdapter::DuplicatePoint(int fromFrame, int toFrame, bool keySource)
{
    CFunctionBase* f = GetFunction();
    return f ? f->DuplicatePoint(fromFrame, toFrame, keySource) : -1;
}

C2DPoint CFunctionAdapter::GetTangentAtFrame(int lo, int hi, double frame) const
{
    const CFunctionBase* f = GetFunction();
    return f ? f->GetTangentAtFrame(lo, hi, frame) : C2DPoint();
}

void CFunctionAdapter::MovePoint(short number, double& value, double& frameOut)
{
    CFunctionBase* f = GetFunction();
    if (!f)
        return;
    // Validation may rewrite value, and as it is a reference the caller sees the new number too.
    ValidateKeyPointMove(number, value);
    f->MovePoint(number, value, frameOut);
    // Validation deals with the key's value only, so the handles still have to be brought into the
    // range after the move.
    ClipKeyPoint(number);
}

C2DPoint CFunctionAdapter::MoveControlPoint(short id, enPointMode mode, double frame, double value)
{
    CFunctionBase* f = GetFunction();
    // Testing the handle first means an unknown identifier leaves the function untouched.
    if (!f || !f->GetControlPoint(id))
        return C2DPoint(-1.0, -1.0);
    const C2DPoint moved = f->MoveControlPoint(id, mode, frame, value);
    // Handles 2k and 2k + 1 belong to key k.
    ClipKeyPoint(short(id / 2));
    // Clipping may have changed the handle after moved was taken, so its position is read again. A
    // handle the function left at 12000 is reported at 10000 under the default range. The earlier
    // result serves only if the handle no longer exists.
    const CUIControlPoint* handle = f->GetControlPoint(id);
    return handle ? C2DPoint(handle->GetEW(), handle->GetNS()) : moved;
}

double CFunctionAdapter::Clip(double value) const
{
    // With limits 10 and 150, 5 becomes 10 and 200 becomes 150. The minimum must not exceed the
    // maximum, or the result would be the maximum for any input.
    return std::min(std::max(value, m_clipMin), m_clipMax);
}

void CFunctionAdapter::ClipKeyPoint(short number)
{
    CFunctionBase* f = GetFunction();
    // CFunctionBase's own GetFunctionPoint returns null, so clipping has an effect only on
    // functions that override it.
    CFunctionPoint* key = f ? f->GetFunctionPoint(number) : nullptr;
    if (!key)
        return;
    key->SetValue(Clip(key->GetValue()));
    // Either handle may be missing. Only the value coordinate is set, so clipping does not shift a
    // handle in time.
    for (CUIControlPoint* h : {key->GetLeftControlPoint(), key->GetRightControlPoint()})
        if (h)
            h->SetNS(Clip(h->GetNS()));
}

void CFunctionAdapter::SetConstantKeyFrame(short number, bool constant)
{
    if (CFunctionPoint* key = GetFunctionPoint(number))
        key->SetConstantKeyFrame(constant);
}

void CFunctionAdapter::ValidateKeyPointMove(short, double&) {}

void CFunctionAdapter::SetClippingValues()
{
    SetClipRange(kDefaultClipMin, kDefaultClipMax);
}

// Compares the identifiers the handles actually carry instead of halving the given one, so it does
// not depend on keys being numbered by position. Each handle is tested for existence first, so an
// identifier kept for a missing handle cannot match.
CFunctionPoint* CFunctionAdapter::KeyOwningHandle(short id) const
{
    const CFunctionBase* f = GetFunction();
    if (!f)
        return nullptr;
    for (CFunctionPoint* key : f->GetPointList())
        if ((key->GetLeftControlPoint() && key->GetLeftControlPointID() == id) ||
            (key->GetRightControlPoint() && key->GetRightControlPointID() == id))
            return key;
    return nullptr;
}
