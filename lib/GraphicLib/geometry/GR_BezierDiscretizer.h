#pragma once
// Flattens one Bezier curve of degree 1 to 3 into points by adaptive forward
// differencing: the step halves where the curve bends and doubles where it is
// flat, so the point count follows the visible bend, not the length. The
// thresholds are in scaled units (scale = device units per curve unit).

#include "GR_Bezier2d.h"

#include <vector>

class GR_BezierDiscretizer
{
public:
    // Coarsening, skip and refining thresholds.
    static constexpr double DefaultTuning[3] = {0.15, 0.5, 0.9};
    // Bounds the steps of one curve: huge curves are flattened coarser rather than without end.
    static constexpr int MaxSteps = 1 << 16;

    // tuning, when given, points to three values.
    explicit GR_BezierDiscretizer(double scale = 1.0, double const* tuning = nullptr);

    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    void SetTuning(double const* tuning);

    // Appends the points of b; returns how many. A curve with a non-finite
    // coordinate gives its end points only.
    int Discretize(GR_Bezier2d const& b, std::vector<GR_Point2d>& out) const;
    int Init(GR_Bezier2d const& b);
    bool GetNextPoint(GR_Point2d& p);

private:
    double m_scale;
    double m_tuning[3];
    std::vector<GR_Point2d> m_points;
    int m_position = 0;
};
