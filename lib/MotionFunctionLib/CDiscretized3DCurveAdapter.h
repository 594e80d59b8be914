#pragma once
// One axis of a 3D path's sampled form, shown as a sampled 1D curve for the
// function editor's drawing. A held stretch of the path shows as a step.

#include <vector>

#include "C3DFunctionAdapter.h"
#include "CDiscretizedCurve.h"

class C3DFunction;

class CDiscretized3DCurveAdapter : public CDiscretizedCurve
{
public:
    CDiscretized3DCurveAdapter() = default;

    // Rebuilds the path when stale and samples the selected axis of it.
    void SetAdaptedCurve(C3DFunction* function);
    C3DFunction* GetAdaptedCurve() const { return m_adapted; }
    void SetSelectedAxis(C3DFunctionAdapter::eAxis axis) { m_axis = axis; }
    C3DFunctionAdapter::eAxis GetSelectedAxis() const { return m_axis; }
    // The coordinate of the selected axis (0 for another axis value).
    double GetNSAxis(const C3DPoint* point) const;

    CDiscretizedCurve* Duplicate() const override { return nullptr; }
    // Clears the adapted path's sampled form too.
    void ClearAll() override;
    int GetCurveLength() const override { return int(m_samples.size()); }
    // The samples come from the path only.
    void AppendCurvePoint(const CCurvePoint&) override {}
    bool GetCurvePoint(int index, CCurvePoint& point) const override;
    bool SetCurvePoint(int, const CCurvePoint&) override { return false; }
    double GetMin() const override;
    double GetMax() const override;

    // Appends the axis samples of the path's sampled form: a held
    // stretch adds the held value at the next curve point's time first.
    static void AppendAxisSamples(const C3DFunction& function, C3DFunctionAdapter::eAxis axis,
                                  std::vector<CCurvePoint>& samples);

private:
    C3DFunction* m_adapted = nullptr;
    C3DFunctionAdapter::eAxis m_axis = C3DFunctionAdapter::kEastWest;
    std::vector<CCurvePoint> m_samples;
};
