#pragma once
// Operations that turn one path into another: degree reduction within a
// tolerance, smoothing of the points, linear resampling, and the
// smooth-then-fit pipeline the drawing tools run on freehand strokes.

#include "GR_Bezier2d.h"
#include "GR_BezierPath2d.h"
#include "GR_Point2d.h"

#include <cstddef>
#include <vector>

class GR_BezierPath2dOperator
{
public:
    // Cuts curves above a maximum degree into pieces of that degree.
    class DegreeReducer
    {
    public:
        DegreeReducer(int maxDegree, double tolerance) : m_maxDegree(maxDegree), m_tolerance(tolerance) {}

        int GetMaxDegree() const { return m_maxDegree; }
        double GetTolerance() const { return m_tolerance; }

        // Inner cuts that bring b within the tolerance of the lower degree.
        int GetNumDivisions(GR_Bezier2d const& b) const;
        void SetMaxDegree(GR_Bezier2d const& b, GR_BezierPath2d& out) const;
        // Appends; out is not cleared.
        void ComputeApproximation(GR_BezierPath2d const& in, GR_BezierPath2d& out) const;

        // Bounds the cuts of one curve whatever the tolerance.
        static constexpr int MaxDivisions = 4096;

    private:
        int m_maxDegree;
        double m_tolerance;
    };

    // Rows beyond this overflow 32 bits; larger n give 0.
    static constexpr int MaxBinomialRow = 33;
    // Resampling refuses (std::length_error) to emit more points than this.
    static constexpr std::size_t MaxResampledPoints = std::size_t(1) << 22;

    // C(n, k); 0 outside 0 <= k <= n <= MaxBinomialRow.
    static int GetBinomialCoefficient(int n, int k);

    static void Smooth(GR_BezierPath2d& path, int iterations);

    // Linear resampling: consecutive output points are at most step apart in
    // x and in y, and every input point is kept. Out is cleared first.
    static void Interpolate(double step, std::vector<GR_Point2d> const& in, GR_BezierPath2d& out);
    static void Interpolate(double step, GR_BezierPath2d const& in, std::vector<GR_Point2d>& out);
    static void Interpolate(double step, std::vector<GR_Point2d> const& in, std::vector<GR_Point2d>& out);

    static void SmoothAndFit(GR_BezierPath2d& out, GR_BezierPath2d const& in, unsigned int iterations,
                             double tolerance);
};
