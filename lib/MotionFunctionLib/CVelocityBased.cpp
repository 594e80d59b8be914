/*
 * Evaluates, samples and edits a keyframed function whose shape between keys is borrowed from
 * another function. Single values and curve samples both go through Between, which reads the
 * reference at the two key frames and at the wanted frame, and falls back to a straight line when
 * that gives no usable change. The reference is reached through its box on each evaluation, so
 * replacing the function in the box changes this curve as well. Edits keep the keys ordered by
 * frame and their numbers in step.
 */
#include "CVelocityBased.h"

#include "CPersistentType.h"

#include <algorithm>

#include "CFunctionBox.h"
#include "CVelocityBasedPoint.h"

static CPersistentType<CVelocityBased> s_velocityBasedType("VelocityBasedFunction");

namespace {
// Bounds the samples a caller can ask for per segment.
constexpr double kMaxSteps = 1.0e6;
} // namespace

CFunctionPoint* CVelocityBased::MakeNewPointObject() const
{
    return new CVelocityBasedPoint;
}

const CFunctionBase* CVelocityBased::Reference() const
{
    const CFunctionBase* r = m_reference ? m_reference->GetFunction() : nullptr;
    // A box that holds this very function counts as no reference, since the course would otherwise
    // be defined by itself.
    return r == this ? nullptr : r;
}

double CVelocityBased::Between(const CFunctionPoint& p, const CFunctionPoint& q, double frame) const
{
    const double change = q.GetValue() - p.GetValue();
    if (const CFunctionBase* r = Reference()) {
        const double rP = r->ValueAt(p.GetFrame());
        const double rChange = r->ValueAt(q.GetFrame()) - rP;
        // If the reference goes from 0 to 100 between the keys and reads 80 at the wanted frame,
        // keys of 1 and 3 give 1 + 0.8 * 2 = 2.6. Equal reference values at both keys would divide
        // by zero, so they take the straight line below.
        if (rChange != 0.0)
            return p.GetValue() + (r->ValueAt(frame) - rP) / rChange * change;
    }
    const double span = q.GetFrame() - p.GetFrame();
    const double slope = span == 0.0 ? 0.0 : change / span;
    return p.GetValue() + (frame - p.GetFrame()) * slope;
}

double CVelocityBased::CurveValue(int i, int j, double frame) const
{
    const PointList& points = GetPointList();
    if (points.empty())
        return getDefaultValue();
    if (points.size() == 1)
        return j <= 0 ? getDefaultValue() : points.front()->GetValue();
    // Indices outside the keys (asked for by inverse lookups over samples
    // with a lead-in) are brought back to the nearest key.
    const int last = int(points.size()) - 1;
    // If both indices land on the same key, change and span are zero and Between returns that
    // key's value.
    i = std::clamp(i, 0, last);
    j = std::clamp(j, 0, last);
    return Between(*points[size_t(i)], *points[size_t(j)], frame);
}

void CVelocityBased::DiscretizeCurve(CDiscretizedCurve& curve, double steps) const
{
    const PointList& points = GetPointList();
    curve.ClearAll();
    if (points.empty()) {
        AddNewCurvePoint(curve, 0.0, getDefaultValue(), true);
        return;
    }
    // At least one sample per pair, so that every key is sampled.
    const int count = std::max(1, int(std::min(steps, kMaxSteps)));
    const CFunctionPoint* first = points.front();
    // A first key after frame 0 gets a constant lead-in, so the samples start at frame 0 with that
    // key's value.
    if (first->GetFrame() > 0.0)
        AddNewCurvePoint(curve, 0.0, first->GetValue(), true);
    AddNewCurvePoint(curve, first->GetFrame(), first->GetValue(), first->IsConstantKeyFrame());
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const CFunctionPoint& p = *points[k];
        const CFunctionPoint& q = *points[k + 1];
        const double span = q.GetFrame() - p.GetFrame();
        for (int i = 1; i <= count; ++i) {
            // The samples describe the values: a constant key holds its value
            // up to the next key, which ends the pair with its own flag.
            if (i == count) {
                // The last sample takes the key's own frame and value, free of rounding. A span of
                // 10 with a count of 4 gives samples at 2.5, 5 and 7.5, then the key.
                AddNewCurvePoint(curve, q.GetFrame(), q.GetValue(), q.IsConstantKeyFrame());
                continue;
            }
            const double f = p.GetFrame() + double(i) / count * span;
            if (p.IsConstantKeyFrame())
                AddNewCurvePoint(curve, f, p.GetValue(), true);
            else
                AddNewCurvePoint(curve, f, Between(p, q, f), false);
        }
    }
}

void CVelocityBased::AddPoint(bool, bool constantKey, double frame, double value, bool)
{
    PointList& points = GetPointList();
    const size_t at = LowerBoundFrame(frame);
    if (at < points.size() && points[at]->GetFrame() == frame)
        return;
    CFunctionPoint* p = MakeNewPointObject();
    p->SetPoint(frame, value);
    p->SetConstantKeyFrame(constantKey);
    // The new key takes the number of the key it displaces, which must be read before the loop
    // raises it. Inserting at index 1 among numbers 0, 1, 2 gives the new key 1 and turns the old
    // 1 and 2 into 2 and 3.
    if (at < points.size()) {
        p->SetPointNumber(points[at]->GetPointNumber());
        for (size_t i = at; i < points.size(); ++i)
            points[i]->SetPointNumber(short(points[i]->GetPointNumber() + 1));
    } else {
        p->SetPointNumber(points.empty() ? short(0) : short(points.back()->GetPointNumber() + 1));
    }
    InsertPointAt(at, p);
}

void CVelocityBased::RemovePoint(short number)
{
    RemoveAndRenumber(number);
}

CFunctionPoint* CVelocityBased::GetFunctionPoint(short number) const
{
    return PointByWalk(number);
}

// Only the value moves; the key's unchanged frame is reported back. An unknown number leaves both
// arguments as they were.
void CVelocityBased::MovePoint(short number, double& value, double& frameOut)
{
    if (CFunctionPoint* p = GetFunctionPoint(number)) {
        p->SetValue(value);
        frameOut = p->GetFrame();
    }
}

void CVelocityBased::SetConstantKeyFrame(short number, bool constant)
{
    if (CFunctionPoint* p = GetFunctionPoint(number))
        p->SetConstantKeyFrame(constant);
}

void CVelocityBased::ReshapeConstant(double value)
{
    for (CFunctionPoint* p : GetPointList())
        p->SetValue(value);
}

void CVelocityBased::ReshapeConstantOneSegment(short number, double value)
{
    const int i = FindByWalk(number);
    if (i < 0)
        return;
    PointList& points = GetPointList();
    points[size_t(i)]->SetValue(value);
    if (size_t(i) + 1 < points.size())
        points[size_t(i) + 1]->SetValue(value);
}

void CVelocityBased::ChangeDuration(short duration)
{
    if (m_reference && m_reference->GetFunction() && m_reference->GetFunction() != this)
        m_reference->GetFunction()->ChangeDuration(duration, false, false, false);
    CFunctionBase::ChangeDuration(duration, false, false, false);
}

void CVelocityBased::Convert(const CFunctionBase& source)
{
    ConvertKeysFrom(source);
}

void CVelocityBased::MakeCopy(const CFunctionBase* source, bool withPoints)
{
    if (!StartCopy(source, withPoints))
        return;
    Convert(*source);
    // The copy shares the box rather than duplicating the reference, so both functions follow the
    // same one.
    if (const auto* other = dynamic_cast<const CVelocityBased*>(source))
        m_reference = other->m_reference;
}

CFunctionBase* CVelocityBased::Duplicate(bool withPoints) const
{
    auto* copy = new CVelocityBased;
    copy->MakeCopy(this, withPoints);
    return copy;
}
