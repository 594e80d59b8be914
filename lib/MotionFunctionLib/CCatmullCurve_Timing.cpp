// The timing pass of the motion path and the position lookup it serves.

#include "CCatmullCurve.h"

#include <algorithm>
#include <cmath>

#include "CFunctionBase.h"

namespace {
// The path's progress at a frame: the velocity function's value, or the
// frame itself when there is no velocity function, so that a path without
// one is timed by arc length.
class Progress
{
public:
    explicit Progress(const CFunctionBase* velocity) : m_velocity(velocity)
    {
        if (m_velocity)
            m_velocity->DiscretizeCurve(m_samples, CCatmullCurve::kVelocitySamples);
    }

    double At(double frame) const { return m_velocity ? m_velocity->ValueAt(frame) : frame; }

    // The parameter u in [.., 1] of the frame where progress reaches
    // startValue + share * change, over a segment of span frames from
    // startFrame; from searches forward from there.
    double Share(double share, double startFrame, double span, double startValue, double change, double from)
    {
        if (!m_velocity || !(change > 1e-6))
            return share;
        const double frame = m_velocity->FrameFromValue(m_samples, startValue + share * change, from);
        // A value the function never reaches falls back to the arc-length share.
        if (frame < 0.0)
            return share;
        return std::min((frame - startFrame) / span, 1.0);
    }

private:
    const CFunctionBase* m_velocity;
    CDiscretizedCurve m_samples;
};
} // namespace

void CCatmullCurve::ApplyVelocity(const std::vector<unsigned int>& index)
{
    CDiscretized3DCurve& curve = GetDiscretizedCurve();
    PointList& keys = GetPointList();
    const int lastPoint = curve.GetCurvePointCount() - 1;
    if (index.empty() || lastPoint < 0)
        return;
    // Curve point of cursor k, kept within the curve.
    auto at = [&](size_t k) { return k < index.size() ? std::min(int(index[k]), lastPoint) : lastPoint; };
    auto position = [&](int c) { return curve.PointAt(c).position; };
    Progress progress(GetVelocity());
    int frame = 0; // the next whole frame to receive a frame point
    auto appendPoint = [&](const C3DPoint& p, int before, int after) {
        if (frame <= kMaxPathFrame)
            curve.AppendFramePoint(p, unsigned(before), unsigned(after));
        ++frame;
    };

    const bool leadIn = keys.empty() || keys.front()->GetFrame() > 0.0;
    const size_t offset = leadIn ? 1 : 0; // cursor of key i is i + offset
    if (leadIn) {
        const int c0 = at(0);
        curve.PointAt(c0).time = 0.0;
        appendPoint(position(c0), c0, c0);
        if (keys.empty())
            return;
        const double f = std::trunc(keys.front()->GetFrame());
        while (frame < f && frame <= kMaxPathFrame)
            appendPoint(position(c0), c0, c0);
        appendPoint(keys.front()->GetPosition(), c0, std::min(c0 + 1, lastPoint));
    } else if (keys.size() == 1) {
        appendPoint(position(at(0)), at(0), at(0));
    }

    for (size_t i = 0; i + 1 < keys.size();) {
        const C3DFunctionPoint* key = keys[i];
        const size_t end = EndKeyAfter(i);
        const C3DFunctionPoint* endKey = keys[end];
        const size_t k = i + offset;
        if (key->GetConstantInterval() && key->GetLockedInTime()) {
            // The path holds the key's position up to the end key.
            const int held = at(k);
            const double f1 = std::trunc(key->GetFrame());
            curve.PointAt(held).time = f1;
            for (size_t j = i + 1; j < end; ++j)
                keys[j]->SetFrame(f1);
            KeepFreeKeysRising(i, end);
            const double f2 = std::trunc(endKey->GetFrame());
            while (frame < f2 && frame <= kMaxPathFrame)
                appendPoint(position(held), held, held);
            const int next = std::min(held + 1, lastPoint);
            if (frame == f2)
                appendPoint(endKey->GetPosition(), next, next);
            i = end;
            continue;
        }
        const double fA = std::trunc(key->GetFrame());
        const double fB = std::trunc(endKey->GetFrame());
        const double span = fB - fA;
        const double vA = progress.At(fA);
        const double change = progress.At(fA + span) - vA;
        const int cA = at(k);
        const int cB = std::max(at(k + (end - i)), cA);
        double length = 0.0;
        for (int j = cA + 1; j <= cB; ++j)
            length += curve.PointAt(j).position.Distance(&curve.PointAt(j - 1).position);
        curve.PointAt(cA).time = fA;
        int p = cA;
        double tp = fA;
        double walked = 0.0;
        size_t cursor = k;
        for (int j = cA + 1; j <= cB; ++j) {
            walked += curve.PointAt(j).position.Distance(&curve.PointAt(j - 1).position);
            double u = 1.0;
            if (j != cB && fA != fB && length > 0.0)
                u = progress.Share(walked / length, fA, span, vA, change, tp);
            const double t = fA + span * u;
            curve.PointAt(j).time = t;
            if (cursor + 1 < index.size() && at(cursor + 1) == j) {
                ++cursor;
                const size_t reached = cursor - offset;
                if (reached != end && reached < keys.size())
                    keys[reached]->SetFrame(t);
            }
            while (t >= frame && frame <= kMaxPathFrame) {
                const float vp = float(progress.At(tp));
                const float vt = float(progress.At(t));
                const float vf = float(progress.At(frame));
                C3DPoint here = position(t == frame ? j : p);
                if (vp != vt)
                    here.Interpolate(&curve.PointAt(p).position, &curve.PointAt(j).position,
                                     (vf - vp) / (vt - vp));
                // Every frame before the end key's keeps the depth of the
                // segment's first key, also one that falls on a sample.
                if (m_constantZ && (t > frame || j != cB))
                    here.SetZ(key->GetZ());
                appendPoint(here, j - 1, j);
            }
            p = j;
            tp = t;
        }
        if (m_constantZ) {
            const float z = curve.PointAt(cA).position.GetZ();
            for (int j = cA + 1; j < cB; ++j)
                curve.PointAt(j).position.SetZ(z);
        }
        KeepFreeKeysRising(i, end);
        i = end;
    }
    if (!keys.empty())
        curve.PointAt(lastPoint).time = keys.back()->GetFrame();
}

C3DPoint CCatmullCurve::ValueAt(double frame, bool, C3DPoint* before, C3DPoint* after)
{
    const PointList& keys = GetPointList();
    auto bracket = [&](const C3DPoint& p) {
        if (before)
            *before = p;
        if (after)
            *after = p;
        return p;
    };
    if (keys.empty()) {
        bracket(C3DPoint());
        return getDefaultValue();
    }
    if (frame < keys.front()->GetFrame())
        return bracket(keys.front()->GetPosition());
    if (frame >= keys.back()->GetFrame())
        return bracket(keys.back()->GetPosition());
    if (IsDirty()) {
        // A keyed frame needs no rebuild.
        const short n = GetKeyPointNumber(frame);
        if (n >= 0 && keys[size_t(n)]->GetLockedInTime())
            return keys[size_t(n)]->GetPosition();
        DiscretizeCurve(false);
    }
    const CDiscretized3DCurve& curve = GetDiscretizedCurve();
    const bool inTable = frame >= 0.0 && frame + 1.0 < curve.GetFramePointCount();
    C3DPoint result;
    if (frame == std::floor(frame) && frame >= 0.0 && frame < curve.GetFramePointCount()) {
        curve.GetFramePoint(short(frame), result);
        return result;
    }
    // The timing pass brings the path to its last key at the table's last
    // frame; a free last key's fractional frame after it holds that position.
    if (frame > 0.0 && frame + 1.0 >= curve.GetFramePointCount() && curve.GetFramePointCount() > 0) {
        curve.GetFramePoint(short(curve.GetFramePointCount() - 1), result);
        return result;
    }
    if (!inTable)
        return PositionBetweenFrames(frame);
    const short i = short(std::floor(frame));
    const int b = int(curve.GetFramePointBefore(i));
    const int a = int(curve.GetFramePointAfter(short(i + 1)));
    if (a - b > 1)
        return PositionBetweenFrames(frame);
    C3DPoint next;
    curve.GetFramePoint(i, result);
    curve.GetFramePoint(short(i + 1), next);
    C3DPoint mixed;
    mixed.Interpolate(&result, &next, float(frame - i));
    return mixed;
}

C3DPoint CCatmullCurve::PositionBetweenFrames(double frame) const
{
    const CDiscretized3DCurve& curve = GetDiscretizedCurve();
    const int count = curve.GetCurvePointCount();
    int first = 1;
    int last = count - 1;
    const double whole = std::floor(frame);
    // Within the frame table the search runs over the curve points between
    // the frame's own neighbours; before it (keys at negative frames), over
    // the whole curve.
    if (whole >= 0.0 && whole + 1.0 < curve.GetFramePointCount()) {
        first = int(curve.GetFramePointBefore(short(whole))) + 1;
        last = std::min(int(curve.GetFramePointAfter(short(whole + 1))), count - 1);
    }
    C3DCurvePoint previous;
    C3DCurvePoint current;
    for (int c = std::max(first, 1); c <= last; ++c) {
        curve.GetCurvePoint(c, current);
        if (!(current.time > frame))
            continue;
        curve.GetCurvePoint(c - 1, previous);
        if (!(current.time > previous.time))
            return current.position;
        C3DPoint result;
        result.Interpolate(&previous.position, &current.position,
                           float((frame - previous.time) / (current.time - previous.time)));
        return result;
    }
    C3DPoint result;
    if (curve.GetFramePointCount() > 0 && whole >= 0.0) {
        curve.GetFramePoint(short(std::min(whole, double(kMaxPathFrame))), result);
    } else if (curve.GetCurvePoint(count - 1, current)) {
        result = current.position;
    }
    return result;
}
