#pragma once
// Fits a digitised line (a freehand stroke, a traced outline, a centre line)
// with cubic Bezier segments that stay within a tolerance of it.
// Least squares with fixed end points and end tangent directions (only the
// two tangent lengths are solved), Newton reparametrisation, splitting at the
// worst sample, corners where the chord-to-arc ratio dips.

#include "GR_Bezier2d.h"
#include "GR_BezierPath2d.h"
#include "GR_Point2d.h"
#include "GR_Vector2d.h"

#include <vector>

class GR_BezierPath2dFitter
{
public:
    // The numbers are what callers pass; values outside these are kept and
    // behave as each setting documents.
    enum Method : int { RecursiveSplitting = 0, IncrementalGrowing = 1 }; // others fit nothing
    enum Parametrization : int { IndexParametrization = 0, ChordLength = 1, Centripetal = 2 };
    enum CornerDetection : int { EndsOnly = 0, DetectCornersOn = 1 };
    enum LinearInterpolation : int { InputPoints = 0, ResampleOn = 1 };
    enum TangentOptimization : int { KeepTangents = 0, OptimizeTangentsOn = 1 };

    // One fitted segment under work. P1 = P(first) + alpha1·startTangent,
    // P2 = P(last) + alpha2·endTangent; a valid fit has alpha1 >= 0 >= alpha2.
    struct CubicBezierInfo
    {
        CubicBezierInfo() = default;
        CubicBezierInfo(int f, int l, GR_Vector2d const& start, GR_Vector2d const& end)
            : first(f), last(l), startTangent(start), endTangent(end)
        {
        }

        int first = 0;
        int last = 0;
        GR_Vector2d startTangent;
        GR_Vector2d endTangent;
        double alpha1 = 0.0;
        double alpha2 = 0.0;
        double sumSqError = 0.0;
        double maxSqError = 0.0;
        int maxErrorIndex = 0;
        int numOverTolerance = 0;
        double sums[7] = {}; // S0 .. S6 of the least-squares system
    };

    // Every caller passes (tolerance, 3, RecursiveSplitting, ChordLength,
    // DetectCornersOn, ResampleOn, KeepTangents, 3, 100.0).
    GR_BezierPath2dFitter(double tolerance, int reserved, Method method, Parametrization parametrization,
                          CornerDetection cornerDetection, LinearInterpolation linearInterpolation,
                          TangentOptimization tangentOptimization, int maxIterations, double cornerAngle);
    virtual ~GR_BezierPath2dFitter();

    // Out is cleared and receives the fitted path; in and out may be the same.
    // Throws GR_PathLimitError, leaving out untouched, when the fit needs more
    // points than a path holds.
    void Fit(GR_BezierPath2d const& in, GR_BezierPath2d& out, bool flag);
    // The samples Fit would use (as a polyline) and the corners among them.
    void FindCorners(GR_BezierPath2d const& in, GR_BezierPath2d& samples, std::vector<int>& corners);

    // The steps, callable on their own once samples are prepared.
    void ComputeChordLength();
    void ComputeCentripetalLength();
    void DetectCorners();
    double Curvature(int i) const;
    int GetRightMove(int i, double distance) const;
    int GetLeftMove(int i, double distance) const;
    void ComputeParametrization(CubicBezierInfo& info);
    void ComputeCubicSums(CubicBezierInfo& info) const;
    void OptimizeCubic(CubicBezierInfo& info) const;
    void SetDefaultCubic(CubicBezierInfo& info) const;
    void ComputeError(CubicBezierInfo& info);
    void Reparametrize(CubicBezierInfo& info);
    void FitSingleCubic(CubicBezierInfo& info);
    int RecursiveFitCubic(CubicBezierInfo& info);
    int RecursiveFitCubic(int first, int last);
    int IncrementalFitCubic(int first, int last);
    GR_Vector2d ComputeLeftTangent(int i) const;
    GR_Vector2d ComputeRightTangent(int i) const;
    GR_Vector2d ComputeMiddleTangent(int i) const;
    double ComputeQuadratic(int first, int last, int mid, GR_Bezier2d& q) const;
    void OptimizeTangents(int firstSegment, int lastSegment);
    // Thomas algorithm over rows 0..n-1 (sub[0] and super[n-1] unused); false
    // at a zero pivot.
    static bool SolveTridiagonal(std::vector<double> const& sub, std::vector<double> const& diagonal,
                                 std::vector<double> const& super, std::vector<GR_Vector2d> const& right,
                                 std::vector<GR_Vector2d>& solution);
    void GetCubicBezier(CubicBezierInfo const& info, GR_Bezier2d& q) const;
    void ComputeOutputPath(GR_BezierPath2d& out) const;

    // Sets the samples directly (parametrisation computed), for callers and
    // tests that drive the steps themselves.
    void SetSamples(std::vector<GR_Point2d> const& samples);
    std::vector<GR_Point2d> const& GetSamples() const { return m_samples; }
    std::vector<int> const& GetCorners() const { return m_corners; }
    std::vector<double> const& GetCumulative() const { return m_cumulative; }
    std::vector<double> const& GetParameters() const { return m_u; }
    std::vector<CubicBezierInfo> const& GetSegments() const { return m_segments; }
    double GetTolerance() const { return m_tolerance; }

private:
    void PrepareSamples(GR_BezierPath2d const& in);
    void ComputeParametrization();

    double m_tolerance;
    int m_reserved; // kept for callers; fitting does not consult it
    Method m_method;
    Parametrization m_parametrization;
    CornerDetection m_cornerDetection;
    LinearInterpolation m_linearInterpolation;
    TangentOptimization m_tangentOptimization;
    int m_maxIterations;
    double m_cornerAngle;
    double m_toleranceSq;
    int m_minRun = 3;
    double m_tangentWindowFactor = 5.0;
    double m_curvatureWindow;
    std::vector<GR_Point2d> m_samples;
    bool m_flag = false; // given to Fit; kept, not consulted
    int m_numSamples = 0;
    std::vector<int> m_corners;
    std::vector<double> m_cumulative;
    std::vector<double> m_u;
    std::vector<GR_Vector2d> m_errors;
    std::vector<CubicBezierInfo> m_segments;
};
