/*
 * Keeps samples in a plain list and answers index and range queries on it. The index checks use
 * the virtual GetCurveLength but the data comes from this class's own list, so a subclass that
 * overrides the length must override the accessors as well.
 */
#include "CDiscretizedCurve.h"

#include <algorithm>

bool CDiscretizedCurve::GetCurvePoint(int index, CCurvePoint& point) const
{
    if (index < 0 || index >= GetCurveLength())
        return false;
    point = m_points[size_t(index)];
    return true;
}

bool CDiscretizedCurve::SetCurvePoint(int index, const CCurvePoint& point)
{
    if (index < 0 || index >= GetCurveLength())
        return false;
    m_points[size_t(index)] = point;
    return true;
}

double CDiscretizedCurve::GetMin() const
{
    if (m_points.empty())
        return 0.0;
    double result = m_points[0].value;
    for (const CCurvePoint& p : m_points)
        result = std::min(result, p.value);
    return result;
}

double CDiscretizedCurve::GetMax() const
{
    if (m_points.empty())
        return 0.0;
    double result = m_points[0].value;
    for (const CCurvePoint& p : m_points)
        result = std::max(result, p.value);
    return result;
}
