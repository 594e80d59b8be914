#pragma once
// A 1D function sampled for drawing and for inverse lookups (frame from value).

#include <vector>

#include "CCurvePoint.h"

class CDiscretizedCurve
{
public:
    CDiscretizedCurve() = default;
    CDiscretizedCurve(const CDiscretizedCurve&) = default;
    CDiscretizedCurve& operator=(const CDiscretizedCurve&) = default;
    virtual ~CDiscretizedCurve() = default;

    virtual CDiscretizedCurve* Duplicate() const { return new CDiscretizedCurve(*this); }
    virtual void ClearAll() { m_points.clear(); }
    virtual int GetCurveLength() const { return int(m_points.size()); }
    virtual void AppendCurvePoint(const CCurvePoint& point) { m_points.push_back(point); }
    // False, leaving point as it was, for an index outside the curve.
    virtual bool GetCurvePoint(int index, CCurvePoint& point) const;
    virtual bool SetCurvePoint(int index, const CCurvePoint& point);
    // Smallest and largest sample value; 0 for a curve without samples.
    virtual double GetMin() const;
    virtual double GetMax() const;

private:
    std::vector<CCurvePoint> m_points;
};
