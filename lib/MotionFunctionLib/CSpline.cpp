/*
 * Evaluates, edits, samples and converts a keyframed curve made of cubic Bezier segments, with
 * frame as the horizontal and value as the vertical coordinate. A segment runs from one key
 * through its right handle and the next key's left handle to that next key. Because frame is
 * itself a cubic in the parameter t, CurveValue narrows t by bisection, while AddPoint solves the
 * cubic to find where to split a segment. Edits that change the number of keys must also keep key
 * numbers and handle identifiers in step, two identifiers per key.
 */
#include "CSpline.h"

#include "CPersistentType.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CSplinePoint.h"

static CPersistentType<CSpline> s_splineType("SplineFunction");

namespace {
// Seven halvings narrow t to an interval of 1/128 of the segment.
constexpr int kBisectionSteps = 7;

// One coordinate of a cubic Bezier segment in polynomial form.
struct Cubic
{
    double e, f, g, c;
    // Turns four Bezier coordinates into e*t^3 + f*t^2 + g*t + c. Coordinates 0, 1, 2, 3 give g =
    // 3 and zero for the rest, so the result is 3t. At t = 1 the coefficients add up to p3, so the
    // segment ends on its key.
    Cubic(double p0, double p1, double p2, double p3)
    {
        g = 3.0 * (p1 - p0);
        f = 3.0 * (p2 - p1) - g;
        e = p3 - p0 - g - f;
        c = p0;
    }
    double operator()(double t) const { return ((e * t + f) * t + g) * t + c; }
};

// Pairs the two cubics of a segment, x for frame and y for value, so both are evaluated at the
// same t.
struct Segment
{
    Cubic x, y;
    Segment(const CFunctionPoint& p0, const C2DPoint& p1, const C2DPoint& p2, const CFunctionPoint& p3)
        : x(p0.GetFrame(), p1.GetEW(), p2.GetEW(), p3.GetFrame()),
          y(p0.GetValue(), p1.GetNS(), p2.GetNS(), p3.GetValue())
    {
    }
};

C2DPoint Lerp(const C2DPoint& a, const C2DPoint& b, double t)
{
    C2DPoint r;
    r.Interpolate(&a, &b, t);
    return r;
}

CUIControlPoint Handle(const C2DPoint& at, short id)
{
    return CUIControlPoint(at.GetEW(), at.GetNS(), id);
}
} // namespace

CSplinePoint* CSpline::NewKey(double frame, double value)
{
    auto* p = new CSplinePoint;
    p->SetPoint(frame, value);
    return p;
}

CSpline::CSpline(float defaultValue) : CFunctionBase(defaultValue) {}

CSpline::CSpline(float defaultValue, short frame, double value) : CFunctionBase(defaultValue)
{
    CSplinePoint* p = NewKey(frame, value);
    p->SetLeftControlPoint(CUIControlPoint(frame, value, 0));
    p->SetRightControlPoint(CUIControlPoint(frame, value, 1));
    GetPointList().push_back(p);
}

CSpline::CSpline(float defaultValue, short frame0, double value0, short frame1, double value1, bool noHandles)
    : CFunctionBase(defaultValue)
{
    // Whole-number division: frames 1 and 10 give h = 3 and inner handles at 4 and 7, while keys
    // fewer than three frames apart give 0, which puts the handles on the keys.
    const int h = noHandles ? 0 : (frame1 - frame0) / 3;
    CSplinePoint* first = NewKey(frame0, value0);
    // Handle identifiers run in pairs along the list, left before right: 0 and 1 for the first
    // key, 2 and 3 for the second.
    first->SetLeftControlPoint(CUIControlPoint(frame0 - h, value0, 0));
    first->SetRightControlPoint(CUIControlPoint(frame0 + h, value0, 1));
    CSplinePoint* second = NewKey(frame1, value1);
    second->SetPointNumber(1);
    second->SetLeftControlPoint(CUIControlPoint(frame1 - h, value1, 2));
    second->SetRightControlPoint(CUIControlPoint(frame1 + h, value1, 3));
    GetPointList().push_back(first);
    GetPointList().push_back(second);
}

CFunctionPoint* CSpline::MakeNewPointObject() const
{
    return new CSplinePoint;
}

void CSpline::GetSegmentAt(int lo, int hi, double frame, C2DPoint& a, C2DPoint& b) const
{
    const PointList& points = GetPointList();
    // With no usable segment both points coincide at the requested frame. They carry the default
    // value or, from the frame of a single key onwards, that key's value.
    if (points.size() < 2 || lo < 0 || hi < 0 || size_t(lo) >= points.size() || size_t(hi) >= points.size()) {
        double v = getDefaultValue();
        if (points.size() == 1 && points.front()->GetFrame() <= frame)
            v = points.front()->GetValue();
        a.SetPoint(frame, v);
        b = a;
        return;
    }
    const CFunctionPoint& p0 = *points[size_t(lo)];
    const CFunctionPoint& p3 = *points[size_t(hi)];
    const Segment s(p0, *p0.GetRightControlPoint(), *p3.GetLeftControlPoint(), p3);
    double tLo = 0.0;
    double tHi = 1.0;
    // Each step keeps the half that contains the frame: x(tLo) stays at or before it and x(tHi)
    // after it, provided the segment's ends bracket it and x rises with t. At the segment's last
    // frame tHi stays at 1, so b is exactly the end key.
    for (int i = 0; i < kBisectionSteps; ++i) {
        const double m = tLo + (tHi - tLo) * 0.5;
        if (s.x(m) > frame)
            tHi = m;
        else
            tLo = m;
    }
    a.SetPoint(s.x(tLo), s.y(tLo));
    b.SetPoint(s.x(tHi), s.y(tHi));
}

double CSpline::CurveValue(int lo, int hi, double frame) const
{
    double answer = 0.0;
    if (!IsInnerSegment(lo, hi, frame, answer))
        return answer;
    C2DPoint a;
    C2DPoint b;
    GetSegmentAt(lo, hi, frame, a, b);
    // A frame outside the bracket takes the value of the nearer point. Points on the same frame
    // must return here too, since the line through them would divide by zero.
    if (frame > b.GetEW())
        return b.GetNS();
    if (a.GetEW() > frame || b.GetEW() == a.GetEW())
        return a.GetNS();
    return a.GetNS() + (b.GetNS() - a.GetNS()) / (b.GetEW() - a.GetEW()) * (frame - a.GetEW());
}

C2DPoint CSpline::GetTangentAtFrame(int lo, int hi, double frame) const
{
    // Only a pair of neighbouring keys has a tangent; other indices give a default point.
    if (lo < 0 || hi >= int(GetPointList().size()) || hi != lo + 1)
        return {};
    C2DPoint a;
    C2DPoint b;
    GetSegmentAt(lo, hi, frame, a, b);
    if (b.GetEW() < frame || a.GetEW() > frame)
        return {};
    // The direction is that of the short chord between the bracketing points, scaled to length 1.
    // Coinciding points have no direction, hence the zero test before dividing.
    const double dx = b.GetEW() - a.GetEW();
    const double dy = b.GetNS() - a.GetNS();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0)
        return {};
    return C2DPoint(dx / length, dy / length);
}

void CSpline::DiscretizeCurve(CDiscretizedCurve& curve, double resolution) const
{
    const PointList& points = GetPointList();
    curve.ClearAll();
    if (points.empty()) {
        AddNewCurvePoint(curve, 0.0, getDefaultValue(), true);
        return;
    }
    // A bound on the samples a caller can ask for per segment.
    resolution = std::min(resolution, 1.0e6);
    const CFunctionPoint* first = points.front();
    if (first->GetFrame() > 0.0)
        AddNewCurvePoint(curve, 0.0, first->GetValue(), true);
    // The first key is added here because the sampling loop starts at k = 1 and so leaves out the
    // start of each segment.
    AddNewCurvePoint(curve, first->GetFrame(), first->GetValue(), first->IsConstantKeyFrame());
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const CFunctionPoint& p = *points[i];
        const CFunctionPoint& q = *points[i + 1];
        // Handles that reach past the other key are pulled back along their
        // line for sampling, so that the samples run forward in time.
        C2DPoint right = *p.GetRightControlPoint();
        // With a key at (0, 0), its right handle at (20, 10) and the next key at frame 10, the
        // handle becomes (10, 5): half the reach and half the rise, so its direction is kept. The
        // stored handle is untouched, because right is a copy.
        if (right.GetEW() > q.GetFrame()) {
            right.SetNS(p.GetValue() + (right.GetNS() - p.GetValue()) * (q.GetFrame() - p.GetFrame()) /
                                           (right.GetEW() - p.GetFrame()));
            right.SetEW(q.GetFrame());
        }
        // A handle behind its own key is brought forward to the key's frame but keeps its value.
        right.SetEW(std::max(right.GetEW(), p.GetFrame()));
        C2DPoint left = *q.GetLeftControlPoint();
        if (left.GetEW() < p.GetFrame()) {
            left.SetNS(q.GetValue() + (left.GetNS() - q.GetValue()) * (p.GetFrame() - q.GetFrame()) /
                                          (left.GetEW() - q.GetFrame()));
            left.SetEW(p.GetFrame());
        }
        left.SetEW(std::min(left.GetEW(), q.GetFrame()));
        const Segment s(p, right, left, q);
        // A resolution of 4 samples t at 0.25, 0.5, 0.75 and 1. One below 1 adds no samples.
        for (int k = 1; k <= resolution; ++k) {
            const double t = k / resolution;
            // After a constant key the value is held through the samples and jumps only at the
            // last one, which is the next key itself with its own constant flag.
            if (p.IsConstantKeyFrame()) {
                if (k == resolution)
                    AddNewCurvePoint(curve, q.GetFrame(), q.GetValue(), q.IsConstantKeyFrame());
                else
                    AddNewCurvePoint(curve, s.x(t), p.GetValue(), true);
            } else {
                AddNewCurvePoint(curve, s.x(t), s.y(t), false);
            }
        }
    }
}

// Solves k2*t^2 + k1*t + k0 = 0 for a nonzero k2. The roots multiply to k0 / k2, so both come from
// one q: coefficients 1, -3, 2 give q = 1 and the roots 1 and 2. The count is 2 even when no real
// root exists; the roots are then NaN, which FindParameter passes over.
void CSpline::FindQuadRealRoots(double k2, double k1, double k0, double& r0, double& r1, int& count)
{
    const double s = (k1 >= 0.0 || std::isnan(k1)) ? -1.0 : 1.0;
    const double q = -0.5 * (k1 + s * std::sqrt(k1 * k1 - 4.0 * k2 * k0));
    r0 = q / k2;
    r1 = k0 / q;
    count = 2;
}

// Solves the cubic after dividing by k3, which must not be zero. Depending on the discriminant it
// reports three real roots or one; in the second case r1 and r2 are not written.
void CSpline::FindCubicRealRoots(double k3, double k2, double k1, double k0, double& r0, double& r1,
                                 double& r2, int& count)
{
    const double u2 = k2 / k3;
    const double u1 = k1 / k3;
    const double u0 = k0 / k3;
    const double q = (u2 * u2 - 3.0 * u1) / 9.0;
    const double r = (2.0 * u2 * u2 * u2 - 9.0 * u2 * u1 + 27.0 * u0) / 54.0;
    const double q3 = q * q * q;
    // Three real roots come from the trigonometric form. As r * r is not negative, q is positive
    // here and both square roots are real. For t^3 - t, q is 1/3 and r is 0, which gives -1, 1 and
    // 0 in that order.
    if (q3 > r * r) {
        constexpr double kTwoPi = 6.283185307179586;
        const double theta = std::acos(r / std::sqrt(q3));
        const double m = -2.0 * std::sqrt(q);
        r0 = m * std::cos(theta / 3.0) - u2 / 3.0;
        r1 = m * std::cos((theta + kTwoPi) / 3.0) - u2 / 3.0;
        r2 = m * std::cos((theta - kTwoPi) / 3.0) - u2 / 3.0;
        count = 3;
        return;
    }
    const double magnitude = std::pow(std::fabs(r) + std::sqrt(r * r - q3), 0.3333333333333333);
    const double s = r >= 0.0 ? -magnitude : magnitude;
    // s is zero only when r and q are both zero, a triple root at -u2 / 3; dividing by it would
    // spoil that result.
    const double t = s != 0.0 ? q / s : 0.0;
    r0 = s + t - u2 / 3.0;
    count = 1;
}

double CSpline::FindParameter(const CFunctionPoint* p0, const CFunctionPoint* p3, double frame)
{
    const double x0 = p0->GetFrame();
    const double x1 = p0->GetRightControlPoint()->GetEW();
    const double x2 = p3->GetLeftControlPoint()->GetEW();
    const double x3 = p3->GetFrame();
    // These are the coefficients of x(t) - frame. Evenly spaced frames 0, 10, 20, 30 make k3 and
    // k2 zero and k1 = 30, so frame 12 takes the linear case with t = 12 / 30 = 0.4. The degree
    // has to be tested from the top down, since each solver divides by its leading coefficient.
    const double k3 = 3.0 * (x1 - x2) + x3 - x0;
    const double k2 = 3.0 * (x0 - 2.0 * x1 + x2);
    const double k1 = 3.0 * (x1 - x0);
    const double k0 = x0 - frame;
    double roots[3] = {0.0, 0.0, 0.0};
    int count = 1;
    if (k3 != 0.0)
        FindCubicRealRoots(k3, k2, k1, k0, roots[0], roots[1], roots[2], count);
    else if (k2 != 0.0)
        FindQuadRealRoots(k2, k1, k0, roots[0], roots[1], count);
    else
        roots[0] = k1 != 0.0 ? -k0 / k1 : k0;
    // The first root within the segment wins, even if handles that fold the curve back in time
    // allow several.
    for (int i = 0; i < count; ++i)
        if (roots[i] >= 0.0 && roots[i] <= 1.0)
            return roots[i];
    // Rounding can push the root just outside the segment: take the nearest
    // root brought back into it, else the linear estimate.
    double best = std::numeric_limits<double>::quiet_NaN();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(roots[i]))
            continue;
        const double clamped = std::clamp(roots[i], 0.0, 1.0);
        if (std::fabs(roots[i] - clamped) < bestDistance) {
            bestDistance = std::fabs(roots[i] - clamped);
            best = clamped;
        }
    }
    if (!std::isnan(best))
        return best;
    // Reached only when no root is finite. Keys on the same frame give 0 rather than a division by
    // zero.
    return x3 != x0 ? std::clamp((frame - x0) / (x3 - x0), 0.0, 1.0) : 0.0;
}

// Splits by repeated interpolation (de Casteljau). At t = 0.5 the values 0, 4, 8, 12 give 2, 6, 10
// and then handle values of 4 and 8 for n. The frame and value of n are not touched, so the curve
// passes through whatever value the caller gave it.
void CSpline::SetControlPoints(double t, CFunctionPoint* p0, CFunctionPoint* n, CFunctionPoint* p3,
                               bool keepShape)
{
    const C2DPoint a(p0->GetFrame(), p0->GetValue());
    const C2DPoint b = *p0->GetRightControlPoint();
    const C2DPoint c = *p3->GetLeftControlPoint();
    const C2DPoint d(p3->GetFrame(), p3->GetValue());
    const C2DPoint q0 = Lerp(a, b, t);
    const C2DPoint q1 = Lerp(b, c, t);
    const C2DPoint q2 = Lerp(c, d, t);
    *n->GetLeftControlPoint() = Handle(Lerp(q0, q1, t), 0);
    *n->GetRightControlPoint() = Handle(Lerp(q1, q2, t), 0);
    // Shortening the neighbours' facing handles makes the two halves retrace the old segment,
    // provided n lies on it. Without this the old handles keep their full length and the curve
    // changes shape on both sides.
    if (keepShape) {
        p0->GetRightControlPoint()->SetPoint(q0.GetEW(), q0.GetNS());
        p3->GetLeftControlPoint()->SetPoint(q2.GetEW(), q2.GetNS());
    }
}

void CSpline::AddPoint(bool useLinearSpline, bool constant, double frame, double value, bool keepShape)
{
    PointList& points = GetPointList();
    const size_t at = LowerBoundFrame(frame);
    // An existing key on this frame is left as it is, so no two keys share a frame through this
    // call.
    if (at < points.size() && points[at]->GetFrame() == frame)
        return;
    // Both neighbours must be read before the insertion, after which points[at] is the new key.
    CFunctionPoint* prev = at > 0 ? points[at - 1] : nullptr;
    CFunctionPoint* next = at < points.size() ? points[at] : nullptr;
    CSplinePoint* n = NewKey(frame, value);
    n->SetConstantKeyFrame(constant);
    InsertPointAt(at, n);
    const C2DPoint onKey(frame, value);
    if (useLinearSpline || (!prev && !next)) {
        n->SetLeftControlPoint(Handle(onKey, 0));
        n->SetRightControlPoint(Handle(onKey, 0));
    } else if (prev && next) {
        SetControlPoints(FindParameter(prev, next, frame), prev, n, next, keepShape);
    } else if (prev) {
        // Beyond the last key, handles at the thirds of the chord make the new segment straight.
        // From (0, 0) to a new key at (30, 6), d is (10, 2), which puts the handles at (10, 2) and
        // (20, 4). The earlier key's right handle is overwritten whatever keepShape says.
        const C2DPoint d((frame - prev->GetFrame()) / 3.0, (value - prev->GetValue()) / 3.0);
        n->GetLeftControlPoint()->SetPoint(frame - d.GetEW(), value - d.GetNS());
        prev->GetRightControlPoint()->SetPoint(prev->GetFrame() + d.GetEW(), prev->GetValue() + d.GetNS());
    } else {
        // The same construction in front of the first key, replacing that key's left handle.
        const C2DPoint d((next->GetFrame() - frame) / 3.0, (next->GetValue() - value) / 3.0);
        n->GetRightControlPoint()->SetPoint(frame + d.GetEW(), value + d.GetNS());
        next->GetLeftControlPoint()->SetPoint(next->GetFrame() - d.GetEW(), next->GetValue() - d.GetNS());
    }
    Resequence();
}

void CSpline::RemovePoint(short number)
{
    const int i = EraseKeyByNumber(number);
    if (i < 0)
        return;
    PointList& points = GetPointList();
    // After the removal, index i is the key that followed. Each later key drops one number and two
    // handle identifiers: number 2 with handles 4 and 5 becomes number 1 with 2 and 3. Removing
    // the last key leaves nothing to renumber.
    for (size_t j = size_t(i); j < points.size(); ++j) {
        CFunctionPoint* p = points[j];
        p->SetPointNumber(short(p->GetPointNumber() - 1));
        const short left = short(p->GetLeftControlPointID() - 2);
        p->SetLeftControlPointID(left);
        // The last key's right handle keeps its identifier.
        if (j + 1 < points.size())
            p->SetRightControlPointID(short(left + 1));
    }
}

void CSpline::MovePoint(short number, double& value, double& frameOut)
{
    const int i = FindByWalk(number);
    if (i < 0)
        return;
    CFunctionPoint* p = GetPointList()[size_t(i)];
    // Both handles shift by the same amount as the key, so the slopes at the key stay as they
    // were. The difference must be taken before SetValue overwrites the old value.
    const double delta = value - p->GetValue();
    p->SetValue(value);
    for (CUIControlPoint* h : {p->GetLeftControlPoint(), p->GetRightControlPoint()})
        h->SetNS(h->GetNS() + delta);
    frameOut = p->GetFrame();
}

void CSpline::SetConstantKeyFrame(short number, bool constant)
{
    if (CFunctionPoint* p = GetFunctionPoint(number))
        p->SetConstantKeyFrame(constant);
}

int CSpline::DuplicatePoint(int fromFrame, int toFrame, bool keySource)
{
    const int result = CFunctionBase::DuplicatePoint(fromFrame, toFrame, keySource);
    // Both keys are looked up after the base class has done its part, because that call may change
    // the list.
    const short from = GetKeyPointNumber(fromFrame);
    const short to = GetKeyPointNumber(toFrame);
    if (from < 0 || to < 0)
        return result;
    const CFunctionPoint* source = GetPointList()[size_t(from)];
    CFunctionPoint* destination = GetPointList()[size_t(to)];
    // The handles keep their offset from the key: a source at (10, 2) with a handle at (13, 4),
    // copied to a key at (40, 2), gives a handle at (43, 4).
    const double dFrame = destination->GetFrame() - source->GetFrame();
    const double dValue = destination->GetValue() - source->GetValue();
    auto moved = [&](const CUIControlPoint* h) {
        return CUIControlPoint(h->GetEW() + dFrame, h->GetNS() + dValue, h->GetControlPointID());
    };
    const CUIControlPoint left = moved(source->GetLeftControlPoint());
    const CUIControlPoint right = moved(source->GetRightControlPoint());
    *destination->GetLeftControlPoint() = left;
    *destination->GetRightControlPoint() = right;
    // The copied handles still carry the source key's identifiers, so the list has to be
    // resequenced.
    Resequence();
    return result;
}

CFunctionBase* CSpline::Duplicate(bool withPoints) const
{
    auto* copy = new CSpline;
    copy->MakeCopy(this, withPoints);
    return copy;
}

void CSpline::MakeCopy(const CFunctionBase* source, bool withPoints)
{
    if (!StartCopy(source, withPoints))
        return;
    for (const CFunctionPoint* s : source->GetPointList()) {
        CSplinePoint* p = NewKey(0.0, 0.0);
        p->Convert(*s);
        // Keys of other function kinds may have no handles; theirs are placed on the key.
        const CUIControlPoint onKey(s->GetFrame(), s->GetValue());
        p->SetLeftControlPoint(s->GetLeftControlPoint() ? *s->GetLeftControlPoint() : onKey);
        p->SetRightControlPoint(s->GetRightControlPoint() ? *s->GetRightControlPoint() : onKey);
        GetPointList().push_back(p);
    }
}

void CSpline::Convert(const CFunctionBase& source)
{
    // Converting a function from itself would clear the very keys it is about to read.
    if (&source == this)
        return;
    clearAllPoints();
    PointList& points = GetPointList();
    const PointList& from = source.GetPointList();
    short k = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        CSplinePoint* n = NewKey(0.0, 0.0);
        n->Convert(*from[i]);
        // The first key's left handle and the last key's right handle shape no segment, so they
        // get an identifier but no useful position.
        if (i == 0) {
            n->SetLeftControlPoint(CUIControlPoint(0.0, 0.0, k++));
        } else {
            CFunctionPoint* p = points.back();
            const double d = (n->GetFrame() - p->GetFrame()) / 3.0;
            // Slopes are measured over half a frame inside the segment and doubled to give value
            // per frame. With keys at frames 5 and 20, values 10 at 20 and 9 at 19.5 give a slope
            // of 2 and d = 5, so the left handle lands at (15, 0).
            const double slopeIn = 2.0 * (n->GetValue() - source.ValueAt(n->GetFrame() - 0.5));
            const double slopeOut = 2.0 * (source.ValueAt(p->GetFrame() + 0.5) - p->GetValue());
            *p->GetRightControlPoint() = CUIControlPoint(p->GetFrame() + d, p->GetValue() + slopeOut * d, k);
            n->SetLeftControlPoint(
                CUIControlPoint(n->GetFrame() - d, n->GetValue() - slopeIn * d, short(k + 1)));
            k = short(k + 2);
        }
        if (i + 1 == from.size())
            n->SetRightControlPoint(CUIControlPoint(0.0, 0.0, k++));
        n->SetPointNumber(short(i));
        // The key is appended only now, because points.back() above has to be the previous key.
        points.push_back(n);
    }
}

void CSpline::MakeCopyFromValues(std::vector<double>& values, int startFrame, int count, bool flat)
{
    clearAllPoints();
    count = std::clamp(count, 0, int(values.size()));
    PointList& points = GetPointList();
    if (count == 1) {
        CSplinePoint* only = NewKey(startFrame, values[0]);
        only->SetLeftControlPoint(CUIControlPoint(startFrame, values[0], 0));
        only->SetRightControlPoint(CUIControlPoint(startFrame, values[0], 1));
        points.push_back(only);
        return;
    }
    // A count of zero ends here with the function empty, its old keys having been cleared already.
    if (count < 2)
        return;
    const int h = flat ? 0 : (count - 1) / 3;
    CSplinePoint* first = NewKey(startFrame, values[0]);
    first->SetLeftControlPoint(CUIControlPoint(startFrame, values[0], 0));
    first->SetRightControlPoint(CUIControlPoint(double(startFrame) + h, values[0], 1));
    points.push_back(first);
    for (int i = 1; i < count - 1; ++i)
        points.push_back(NewKey(double(startFrame) + i, values[size_t(i)]));
    const double lastFrame = double(startFrame) + count - 1;
    const double lastValue = values[size_t(count - 1)];
    CSplinePoint* last = NewKey(lastFrame, lastValue);
    last->SetLeftControlPoint(CUIControlPoint(lastFrame - h, lastValue, 2));
    last->SetRightControlPoint(CUIControlPoint(lastFrame, lastValue, 3));
    points.push_back(last);
    // The last key's handles were numbered 2 and 3, which fits only a list of two keys, so the
    // list is resequenced once it is complete.
    Resequence();
}
