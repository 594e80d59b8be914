/*
 * Copies one axis of a path's sampled form into a flat list, which the 1D curve queries then read.
 * The copy is made in SetAdaptedCurve alone, so a new axis or a changed path shows only after that
 * call is repeated. The axis therefore has to be selected first.
 */
#include "CDiscretized3DCurveAdapter.h"

#include <algorithm>

#include "C3DFunction.h"

void CDiscretized3DCurveAdapter::SetAdaptedCurve(C3DFunction* function)
{
    // The path is borrowed, and ClearAll calls through this pointer later, so the path must
    // outlive that use.
    m_adapted = function;
    m_samples.clear();
    if (!function)
        return;
    function->DiscretizeCurve(false);
    AppendAxisSamples(*function, m_axis, m_samples);
}

void CDiscretized3DCurveAdapter::AppendAxisSamples(const C3DFunction& function,
                                                   C3DFunctionAdapter::eAxis axis,
                                                   std::vector<CCurvePoint>& samples)
{
    const CDiscretized3DCurve& curve = function.GetDiscretizedCurve();
    C3DCurvePoint previous;
    C3DCurvePoint current;
    for (int i = 0; curve.GetCurvePoint(i, current); ++i) {
        // A point held at time 0 with value 5, followed by value 8 at time 10, gives (0, 5), (10,
        // 5), (10, 8). The two samples at time 10 draw the vertical edge of the step.
        if (i > 0 && previous.constantFollows)
            samples.push_back(
                CCurvePoint{current.time, C3DFunctionAdapter::AxisValue(previous.position, axis)});
        samples.push_back(CCurvePoint{current.time, C3DFunctionAdapter::AxisValue(current.position, axis)});
        previous = current;
    }
}

double CDiscretized3DCurveAdapter::GetNSAxis(const C3DPoint* point) const
{
    return point ? C3DFunctionAdapter::AxisValue(*point, m_axis) : 0.0;
}

void CDiscretized3DCurveAdapter::ClearAll()
{
    // The pointer itself is kept, so the adapter stays attached to the path with no samples.
    if (m_adapted)
        m_adapted->ClearDiscretization();
    m_samples.clear();
}

bool CDiscretized3DCurveAdapter::GetCurvePoint(int index, CCurvePoint& point) const
{
    if (index < 0 || index >= GetCurveLength())
        return false;
    point = m_samples[size_t(index)];
    return true;
}

namespace {
bool ByValue(const CCurvePoint& a, const CCurvePoint& b)
{
    return a.value < b.value;
}
} // namespace

double CDiscretized3DCurveAdapter::GetMin() const
{
    return m_samples.empty() ? 0.0 : std::min_element(m_samples.begin(), m_samples.end(), ByValue)->value;
}

double CDiscretized3DCurveAdapter::GetMax() const
{
    return m_samples.empty() ? 0.0 : std::max_element(m_samples.begin(), m_samples.end(), ByValue)->value;
}
