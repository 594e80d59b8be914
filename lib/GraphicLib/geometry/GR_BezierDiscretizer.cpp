/*
 * Turns a curve into points whose spacing follows its bend. Discretize slides a window of three
 * positions, prev, cur and next, along the cubic and measures how far the middle one lies off the
 * line through the outer two, which decides whether it is dropped, kept, or the step changed. Init
 * stores such a run for GetNextPoint to hand out in order.
 */
#include "GR_BezierDiscretizer.h"

#include <algorithm>
#include <cmath>

namespace {

// Position and forward differences of a cubic at one step size.
struct Differences
{
    GR_Point2d position;
    GR_Vector2d b, c, d;

    // Each sum needs the old value of the difference after it, so the order matters.
    void Step()
    {
        position += b;
        b += c;
        c += d;
    }
    // For u^3 at u = 0 with step 1, b, c, d are 1, 6, 6; halving gives 0.125, 0.75, 0.75, and
    // 0.125 is 0.5^3.
    void HalveStep()
    {
        GR_Vector2d const b0 = b, c0 = c, d0 = d;
        d = d0 / 8.0;
        c = c0 / 4.0 - d0 / 8.0;
        b = b0 / 2.0 - c0 / 8.0 + d0 / 16.0;
    }
    void DoubleStep()
    {
        GR_Vector2d const b0 = b, c0 = c, d0 = d;
        d = d0 * 8.0;
        c = c0 * 4.0 + d0 * 4.0;
        b = b0 * 2.0 + c0;
    }
    Differences Stepped() const
    {
        Differences next(*this);
        next.Step();
        return next;
    }
};

double DistanceFromLine(GR_Point2d const& a, GR_Point2d const& p, GR_Point2d const& b)
{
    GR_Vector2d const line = b - a;
    double const length = line.GetLength();
    // Coinciding outer points give no direction and would divide by zero.
    if (length == 0.0)
        return p.GetDistance(a);
    return std::abs(line.Cross(p - a)) / length;
}

bool IsFiniteCurve(GR_Bezier2d const& b)
{
    for (unsigned int i = 0; i <= b.GetDegree(); ++i)
        if (!std::isfinite(b.GetPoint(i).x) || !std::isfinite(b.GetPoint(i).y))
            return false;
    return true;
}

} // namespace

GR_BezierDiscretizer::GR_BezierDiscretizer(double scale, double const* tuning) : m_scale(scale)
{
    SetTuning(tuning);
}

void GR_BezierDiscretizer::SetTuning(double const* tuning)
{
    std::copy(tuning ? tuning : DefaultTuning, (tuning ? tuning : DefaultTuning) + 3, m_tuning);
}

int GR_BezierDiscretizer::Discretize(GR_Bezier2d const& b, std::vector<GR_Point2d>& out) const
{
    std::size_t const start = out.size();
    auto count = [&] { return static_cast<int>(out.size() - start); };
    bool const toClosed = b.GetToBoundary() == GR_Constants::Closed;
    unsigned int const n = b.GetDegree();
    GR_Point2d const& end = b.GetToPoint();
    double const s = m_scale;
    double const t1 = m_tuning[0], t2 = m_tuning[1], t3 = m_tuning[2];

    if (b.GetFromBoundary() == GR_Constants::Closed)
        out.push_back(b.GetFromPoint());
    if (n == 0)
        return count();
    auto finishWithEnd = [&] {
        if (toClosed)
            out.push_back(end);
        return count();
    };
    if (n == 1 || !IsFiniteCurve(b))
        return finishWithEnd();

    double polygon = 0.0;
    for (unsigned int i = 0; i < n; ++i)
        polygon += b.GetPoint(i).GetDistance(b.GetPoint(i + 1));
    GR_Bezier2d q(b);
    // Raising the degree keeps the shape, so the cubic differences below serve quadratics too.
    if (n == 2)
        q.IncrementDegree(1);

    double e = polygon * s;
    if (std::isnan(e))
        return finishWithEnd();
    // A polygon of 1.5 with a chord of 1.0 gives 2.5 and goes on; with a chord of 0.4 it gives 1.9
    // and only the end is added.
    if (e <= 2.0) {
        e += s * b.GetFromPoint().GetDistance(end);
        if (!(e > 2.0))
            return finishWithEnd();
    }

    GR_Point2d const& q0 = q.GetPoint(0);
    GR_Vector2d const v1 = q.GetPoint(1) - q0, v2 = q.GetPoint(2) - q0, v3 = q.GetPoint(3) - q0;
    Differences prev;
    prev.position = q0;
    // Differences for a step of 1, the whole parameter range.
    prev.b = v3;
    prev.c = v1 * 6.0 - v2 * 12.0 + v3 * 6.0;
    prev.d = v1 * 18.0 - v2 * 18.0 + v3 * 6.0;

    int steps = 1;
    // An e of 10 gives 8 steps. Powers of two keep h and u exact for the comparisons with 1 below.
    while (e > 2.0 && steps < MaxSteps) {
        steps *= 2;
        prev.HalveStep();
        e /= 2.0;
    }

    auto deviation = [&](Differences const& a, Differences const& m, Differences const& z) {
        return s * DistanceFromLine(a.position, m.position, z.position);
    };
    Differences cur = prev.Stepped();
    Differences next = cur.Stepped();

    double d = t3;
    while (steps >= 4) {
        d = deviation(prev, cur, next);
        if (d > t1 / 2.0)
            break;
        steps /= 2;
        prev.DoubleStep();
        cur = prev.Stepped();
        next = cur.Stepped();
    }
    if (d >= t2)
        out.push_back(cur.position);
    out.push_back(next.position);
    // With two steps, next already stands at parameter 1.
    if (steps == 2) {
        if (!toClosed)
            out.pop_back();
        return count();
    }

    double const minStep = 1.0 / MaxSteps;
    double h = 1.0 / steps;
    // Throughout the loop u is the parameter of next, u - h that of cur and u - 2h that of prev.
    double u = 4.0 * h;
    prev = next;
    cur = prev.Stepped();
    next = cur.Stepped();
    while (u <= 1.0) {
        d = deviation(prev, cur, next);
        // Doubling needs room before the end: h = 1/8 at u = 1/2 sums to 1, so the step stays.
        if (d < t1 && u + 4.0 * h < 1.0) {
            out.push_back(next.position);
            prev = next;
            prev.DoubleStep();
            h *= 2.0;
        } else if (d < t2) {
            out.push_back(next.position);
            prev = next;
        } else if (d < t3 || h <= minStep) {
            // At the smallest step both points are kept whatever the deviation, which bounds the
            // refining.
            out.push_back(cur.position);
            out.push_back(next.position);
            prev = next;
        } else {
            out.push_back(cur.position);
            prev = cur;
            // With h = 1/8 and u = 1/2, u drops to 3/8 and returns to 1/2 below, so the same next
            // is measured from a nearer prev.
            u -= h;
            prev.HalveStep();
            h /= 2.0;
        }
        cur = prev.Stepped();
        next = cur.Stepped();
        u += 2.0 * h;
    }

    // The parameter of cur. If even prev has reached 1, the end is already out and no branch adds
    // it.
    double const w = u - h;
    if (w < 1.0) {
        out.push_back(cur.position);
        out.push_back(end);
    } else if (w == 1.0) {
        out.push_back(end);
    } else if (u - 2.0 * h < 1.0) {
        out.push_back(end);
    }
    // The end point is last here, so an open end just drops it.
    if (!toClosed && out.size() > start)
        out.pop_back();
    return count();
}

// Later changes of scale or tuning leave the stored points as they are until the next call.
int GR_BezierDiscretizer::Init(GR_Bezier2d const& b)
{
    m_points.clear();
    m_position = 0;
    return Discretize(b, m_points);
}

bool GR_BezierDiscretizer::GetNextPoint(GR_Point2d& p)
{
    // Once the points run out, p is left untouched.
    if (m_position < 0 || static_cast<std::size_t>(m_position) >= m_points.size())
        return false;
    p = m_points[m_position++];
    return true;
}
