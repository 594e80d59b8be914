/*
 * Answers, edits and copies a function that runs in straight lines between neighbouring keys. The
 * keys live in the base class's point list, and evaluation relies on their ascending frame order,
 * which AddPoint keeps by inserting at the position LowerBoundFrame gives. Duplicate goes through
 * MakeCopy, which rebuilds the keys through Convert only if StartCopy agrees.
 */
#include "CInterpolation.h"

#include "CPersistentType.h"

#include <algorithm>

#include "CInterpolationPoint.h"

static CPersistentType<CInterpolation> s_interpolationType("InterpolationFunction");

namespace {
CFunctionPoint* NewKey(double frame, double value, short number)
{
    auto* p = new CInterpolationPoint;
    p->SetPoint(frame, value);
    p->SetPointNumber(number);
    return p;
}
} // namespace

// The keys are appended as given, without sorting, so frame0 must lie before frame1 or CurveValue
// finds no frame between them.
CInterpolation::CInterpolation(float defaultValue, short frame0, double value0, short frame1, double value1)
    : CFunctionBase(defaultValue)
{
    GetPointList().push_back(NewKey(frame0, value0, 0));
    GetPointList().push_back(NewKey(frame1, value1, 1));
}

CFunctionPoint* CInterpolation::MakeNewPointObject() const
{
    return new CInterpolationPoint;
}

CFunctionPoint* CInterpolation::GetFunctionPoint(short number) const
{
    return PointByWalk(number);
}

double CInterpolation::CurveValue(int lo, int hi, double frame) const
{
    // When IsInnerSegment returns false, answer is already the result and no interpolation takes
    // place.
    double answer = 0.0;
    if (!IsInnerSegment(lo, hi, frame, answer))
        return answer;
    const PointList& points = GetPointList();
    const CFunctionPoint* a = points[size_t(lo)];
    const CFunctionPoint* b = points[size_t(hi)];
    if (frame < a->GetFrame() || frame > b->GetFrame())
        return 0.0;
    if (frame == a->GetFrame())
        return a->GetValue();
    if (frame == b->GetFrame())
        return b->GetValue();
    // Keys (10, 2) and (20, 6) at frame 15 give t = 0.5 and the value 4. Equal key frames cannot
    // reach this division, because frame would then match a key and return above.
    const double t = (frame - a->GetFrame()) / (b->GetFrame() - a->GetFrame());
    return (1.0 - t) * a->GetValue() + t * b->GetValue();
}

void CInterpolation::AddPoint(bool, bool constant, double frame, double value, bool)
{
    PointList& points = GetPointList();
    const size_t at = LowerBoundFrame(frame);
    if (at < points.size() && points[at]->GetFrame() == frame)
        return;
    // The number 0 is provisional: the loop below renumbers the whole list, since an insertion
    // shifts every later key.
    CFunctionPoint* p = NewKey(frame, value, 0);
    p->SetConstantKeyFrame(constant);
    InsertPointAt(at, p);
    for (size_t i = 0; i < points.size(); ++i)
        points[i]->SetPointNumber(short(i));
}

void CInterpolation::RemovePoint(short number)
{
    RemoveAndRenumber(number);
}

void CInterpolation::MovePoint(short number, double& value, double& frameOut)
{
    // Only the value changes. If no key has this number, frameOut keeps what the caller put there.
    if (CFunctionPoint* p = GetFunctionPoint(number)) {
        p->SetValue(value);
        frameOut = p->GetFrame();
    }
}

void CInterpolation::SetConstantKeyFrame(short number, bool constant)
{
    if (CFunctionPoint* p = GetFunctionPoint(number))
        p->SetConstantKeyFrame(constant);
}

CFunctionBase* CInterpolation::Duplicate(bool withPoints) const
{
    auto* copy = new CInterpolation;
    copy->MakeCopy(this, withPoints);
    return copy;
}

void CInterpolation::MakeCopy(const CFunctionBase* source, bool withPoints)
{
    if (StartCopy(source, withPoints))
        Convert(*source);
}

void CInterpolation::Convert(const CFunctionBase& source)
{
    ConvertKeysFrom(source);
}

void CInterpolation::DiscretizeCurve(CDiscretizedCurve& curve, double) const
{
    const PointList& points = GetPointList();
    curve.ClearAll();
    if (points.empty()) {
        AddNewCurvePoint(curve, 0.0, getDefaultValue(), true);
        return;
    }
    // The curve has to start at frame 0, so the first key's value is held from there up to a later
    // first key.
    if (points.front()->GetFrame() > 0.0)
        AddNewCurvePoint(curve, 0.0, points.front()->GetValue(), true);
    for (const CFunctionPoint* p : points)
        AddNewCurvePoint(curve, p->GetFrame(), p->GetValue(), p->IsConstantKeyFrame());
}

void CInterpolation::MakeCopyFromValues(std::vector<double>& values, int startFrame, int count, bool)
{
    clearAllPoints();
    // A negative count becomes 0 and leaves the function without keys. Three values from frame 5
    // give keys at 5, 6 and 7.
    count = std::clamp(count, 0, int(values.size()));
    for (int i = 0; i < count; ++i)
        GetPointList().push_back(NewKey(double(startFrame) + i, values[size_t(i)], short(i)));
}
