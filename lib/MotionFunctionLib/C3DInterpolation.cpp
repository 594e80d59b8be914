/*
 * Evaluates and edits a 3D path made of straight segments between keys. Values come directly from
 * the key list, which must stay in rising frame order because lookups search it by frame. The
 * sampled curve is a second form of the same keys: adding or moving a key rebuilds it at once,
 * while a duration change only marks it dirty.
 */
#include "C3DInterpolation.h"

#include "CPersistentType.h"

#include <cmath>
#include <memory>

#include "C3DInterpolationPoint.h"

static CPersistentType<C3DInterpolation> s_c3DInterpolationType("3DInterpolation");

C3DInterpolation::C3DInterpolation() : C3DFunction(false, C3DPoint()) {}

C3DInterpolation::C3DInterpolation(const C3DPoint& defaultValue) : C3DFunction(false, defaultValue) {}

C3DInterpolation::C3DInterpolation(const C3DPoint& defaultValue, short frame, const C3DPoint& position)
    : C3DFunction(false, defaultValue)
{
    SetFunctionResolution(1);
    AddKey(frame, position);
    DiscretizeCurve(false);
}

// AddKey appends without sorting, so frame1 must come before frame2. The DiscretizeCurve call
// inside a constructor runs this class's version.
C3DInterpolation::C3DInterpolation(const C3DPoint& defaultValue, short frame1, const C3DPoint& position1,
                                   short frame2, const C3DPoint& position2, bool depthLocked)
    : C3DFunction(depthLocked, defaultValue)
{
    SetFunctionResolution(1);
    AddKey(frame1, position1);
    AddKey(frame2, position2);
    DiscretizeCurve(false);
}

void C3DInterpolation::AddKey(short frame, const C3DPoint& position)
{
    auto* p = new C3DInterpolationPoint;
    p->SetPosition(position);
    p->SetFrame(frame);
    p->SetPointNumber(short(GetPointList().size()));
    GetPointList().push_back(p);
}

C3DFunctionPoint* C3DInterpolation::MakeNewPointObject() const
{
    return new C3DInterpolationPoint;
}

C3DFunction* C3DInterpolation::Duplicate(bool withPoints)
{
    auto* copy = new C3DInterpolation;
    if (withPoints)
        copy->MakeCopy(this);
    return copy;
}

void C3DInterpolation::MakeCopy(C3DFunction* source)
{
    if (source)
        CopyFrom(*source);
}

// Outside the keys the path holds its end positions; with no keys it is the default value.
C3DPoint C3DInterpolation::ValueAt(double frame, bool, C3DPoint*, C3DPoint*)
{
    const PointList& points = GetPointList();
    if (points.empty())
        return getDefaultValue();
    if (frame <= points.front()->GetFrame())
        return points.front()->GetPosition();
    if (frame >= points.back()->GetFrame())
        return points.back()->GetPosition();
    const size_t at = LowerBoundFrame(frame);
    if (points[at]->GetFrame() == frame)
        return points[at]->GetPosition();
    // The frame lies strictly between two keys here, so at is at least 1 and the division below
    // cannot be by zero. For keys at 10 and 20, frame 15 gives a ratio of 0.5.
    const C3DFunctionPoint* k = points[at - 1];
    const C3DFunctionPoint* next = points[at];
    if (k->GetConstantInterval())
        return k->GetPosition();
    C3DPoint result;
    result.Interpolate(k, next, (frame - k->GetFrame()) / (next->GetFrame() - k->GetFrame()));
    return result;
}

void C3DInterpolation::AddNewCurvePoint(double x, double y, double z, double time, bool constantFollows)
{
    GetDiscretizedCurve().AppendCurvePoint(
        C3DCurvePoint{C3DPoint(float(x), float(y), float(z)), time, constantFollows});
}

void C3DInterpolation::DiscretizeCurve(bool)
{
    CDiscretized3DCurve& curve = GetDiscretizedCurve();
    const PointList& points = GetPointList();
    curve.ClearAll();
    curve.Prepare(int(points.size()) + 1, int(points.size()) + 1);
    auto append = [this](const C3DPoint& p, double time, bool constant) {
        AddNewCurvePoint(p.GetX(), p.GetY(), p.GetZ(), time, constant);
    };
    if (points.empty())
        append(getDefaultValue(), 0.0, false);
    else if (points.front()->GetFrame() > 0.0)
        append(points.front()->GetPosition(), 0.0, false);
    for (const C3DFunctionPoint* p : points)
        append(p->GetPosition(), p->GetFrame(), p->GetConstantInterval());
    // Each sample gets one frame point naming the two samples that bound its segment. The last has
    // no successor and reuses the segment before it: three samples give (0,1), (1,2), (1,2), and a
    // single one gives (0,0).
    const int n = curve.GetCurvePointCount();
    for (int k = 0; k < n; ++k) {
        const bool lastEntry = k == n - 1;
        const unsigned before = lastEntry ? unsigned(std::max(n - 2, 0)) : unsigned(k);
        const unsigned after = lastEntry ? unsigned(n - 1) : unsigned(k + 1);
        curve.AppendFramePoint(curve.PointAt(k).position, before, after);
    }
    ClearDirty();
}

// Refuses negative frames and frames that already have a key; where is written only on success.
bool C3DInterpolation::IsOKToAddPoint(const C3DPoint&, double frame, size_t& where) const
{
    if (frame < 0.0 || GetKeyPointNumber(frame) >= 0)
        return false;
    where = LowerBoundFrame(frame);
    return true;
}

// When the key is refused or skipped, number is left as the caller set it, so a caller that needs
// to detect this must preset it.
void C3DInterpolation::AddPoint(bool constantInterval, const C3DPoint& p, double frame, short& number, bool,
                                bool skipIfOnPath, double tolerance)
{
    size_t where = 0;
    if (!IsOKToAddPoint(p, frame, where))
        return;
    if (skipIfOnPath && PassesWithin(p, frame, tolerance))
        return;
    auto key = std::make_unique<C3DInterpolationPoint>();
    key->SetPosition(p);
    key->SetFrame(frame);
    key->SetConstantInterval(constantInterval);
    // Ownership of the key passes to the list here.
    number = InsertKey(where, key.release());
    DiscretizeCurve(false);
}

// Changes the position only; the key stays on its frame, which is reported back. A frame of -1
// means no key has that number.
void C3DInterpolation::MovePoint(short number, const C3DPoint& p, double& frame)
{
    frame = -1.0;
    for (C3DFunctionPoint* key : GetPointList()) {
        if (key->GetPointNumber() != number)
            continue;
        key->SetPosition(p);
        DiscretizeCurve(false);
        frame = key->GetFrame();
        return;
    }
}

// Returns 0 for fewer than two keys, and the current duration when there is nothing to scale.
int C3DInterpolation::ChangeDuration(int newDuration)
{
    PointList& points = GetPointList();
    if (points.size() < 2)
        return 0;
    const int last = int(points.back()->GetFrame());
    // A path that ends before frame 1 has no length to scale.
    if (last + 1 == newDuration || newDuration < 2 || last <= 0)
        return GetDuration();
    // For keys at 0, 5 and 10 and a new duration of 4, the scale is 3 / 10 = 0.3: the middle key
    // goes to floor(1.5 + 0.5) = 2 and the last to 3.
    const double scale = double(newDuration - 1) / last;
    for (size_t i = 1; i + 1 < points.size(); ++i)
        points[i]->SetFrame(std::floor(scale * points[i]->GetFrame() + 0.5));
    // Set directly rather than scaled, so the path ends exactly on the new last frame.
    points.back()->SetFrame(newDuration - 1);
    // A key folded onto (or, when the first key is late, before) the key
    // before it is dropped, so the keys stay in frame order.
    for (size_t i = 1; i < points.size();) {
        // With the same scale, a key at 1 rounds to 0 and is dropped in favour of the first key.
        // If the key before the last also lands on 3, the last is dropped and the end frame is
        // still 3.
        if (points[i]->GetFrame() <= points[i - 1]->GetFrame())
            ErasePoints(i, i + 1);
        else
            ++i;
    }
    Resequence();
    MakeDirty();
    return GetDuration();
}
