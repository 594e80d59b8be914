#pragma once
// The keyframed function whose segments are cubic Bezier curves in the plane
// of frame and value, shaped by the keys' handles. Persistent type
// "SplineFunction" (300).

#include "CFunctionBase.h"
#include "DB_PersistentTypeIds.h"

class CSplinePoint;

class CSpline : public CFunctionBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCSpline;

    CSpline() = default;
    explicit CSpline(float defaultValue);
    CSpline(float defaultValue, short frame, double value);
    // Two keys; unless noHandles, flat handles a third of the way (ease in and out).
    CSpline(float defaultValue, short frame0, double value0, short frame1, double value1, bool noHandles);

    // Handle editing and reshape presets.
    bool AllowReshape() const override { return true; }
    void Reshape(short preset) override;
    void ReshapeOneSegment(short segment, short preset) override;
    void ReshapeConstant(double value) override;
    void ReshapeConstantOneSegment(short segment, double value) override;
    CUIControlPoint* GetControlPoint(short id) override;
    C2DPoint MoveControlPoint(short id, enPointMode mode, double frame, double value) override;
    short GetControlPointID(double frame, double value) override;

    void AddPoint(bool useLinearSpline, bool constant, double frame, double value, bool keepShape) override;
    void RemovePoint(short number) override;
    CFunctionPoint* GetFunctionPoint(short number) const override { return GetKeyPoint(number); }
    CFunctionBase* Duplicate(bool withPoints) const override;
    void MakeCopy(const CFunctionBase* source, bool withPoints) override;
    void DiscretizeCurve(CDiscretizedCurve& curve, double resolution) const override;
    double CurveValue(int lo, int hi, double frame) const override;
    void MovePoint(short number, double& value, double& frameOut) override;
    void SetConstantKeyFrame(short number, bool constant) override;
    CFunctionPoint* MakeNewPointObject() const override;
    int DuplicatePoint(int fromFrame, int toFrame, bool keySource) override;
    // Keys at startFrame + i with values[i]; count is limited to the values given.
    void MakeCopyFromValues(std::vector<double>& values, int startFrame, int count, bool flat) override;
    C2DPoint GetTangentAtFrame(int lo, int hi, double frame) const override;
    using CFunctionBase::GetTangentAtFrame;
    // Bezier keys from any function, with handles that follow its slopes.
    virtual void Convert(const CFunctionBase& source);

    // Two points of segment (lo, hi) that bracket the frame, found by bisection.
    void GetSegmentAt(int lo, int hi, double frame, C2DPoint& a, C2DPoint& b) const;
    // The parameter at which segment (p0, p3) reaches the frame, within [0, 1].
    static double FindParameter(const CFunctionPoint* p0, const CFunctionPoint* p3, double frame);
    static void FindCubicRealRoots(double k3, double k2, double k1, double k0, double& r0, double& r1,
                                   double& r2, int& count);
    static void FindQuadRealRoots(double k2, double k1, double k0, double& r0, double& r1, int& count);
    // Splits segment (p0, p3) at t, giving n the handles of the split point.
    static void SetControlPoints(double t, CFunctionPoint* p0, CFunctionPoint* n, CFunctionPoint* p3,
                                 bool keepShape);

    // The handle moves under the continuity modes (0 alone, 1 the opposite
    // handle stays aligned through the key, 2 it mirrors the moved one). The
    // requested frame and value may be changed to keep each segment running
    // forward in time; prev and next may be null.
    bool MoveControlPointValidateG0(short id, double& frame, double& value, CFunctionPoint* prev,
                                    CFunctionPoint* key, CFunctionPoint* next);
    bool MoveControlPointValidateG1(short id, double& frame, double& value, CFunctionPoint* prev,
                                    CFunctionPoint* key, CFunctionPoint* next);
    bool MoveControlPointValidateC1(short id, double& frame, double& value, CFunctionPoint* prev,
                                    CFunctionPoint* key, CFunctionPoint* next);
    // The opposite handle turned away from the moved one, keeping its length.
    static C2DPoint GetControlPointForG1(double handleFrame, double handleValue, double otherFrame,
                                         double otherValue, double keyFrame, double keyValue);
    // The moved handle mirrored through the key.
    static C2DPoint GetControlPointForC1(double handleFrame, double handleValue, double keyFrame,
                                         double keyValue);

private:
    static CSplinePoint* NewKey(double frame, double value);
    // Sets the handles of the segment from first to second to a preset shape.
    static void ReshapeOneSegment(short preset, CFunctionPoint* first, CFunctionPoint* second);
};
