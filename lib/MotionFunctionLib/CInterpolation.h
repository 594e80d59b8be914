#pragma once
// The keyframed function that runs in straight lines between its keys, with
// steps after constant keys. Persistent type "InterpolationFunction" (304).

#include "CFunctionBase.h"
#include "DB_PersistentTypeIds.h"

class CInterpolation : public CFunctionBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCInterpolation;

    CInterpolation() = default;
    CInterpolation(float defaultValue, short frame0, double value0, short frame1, double value1);

    bool AllowReshape() const override { return false; }
    void Reshape(short) override {}
    void ReshapeOneSegment(short, short) override {}
    void ReshapeConstant(double) override {}
    void ReshapeConstantOneSegment(short, double) override {}
    CUIControlPoint* GetControlPoint(short) override { return nullptr; }
    C2DPoint MoveControlPoint(short, enPointMode, double, double) override { return {}; }
    short GetControlPointID(double, double) override { return 0; }
    void AddPoint(bool useLinearSpline, bool constant, double frame, double value, bool keepShape) override;
    void RemovePoint(short number) override;
    CFunctionPoint* GetFunctionPoint(short number) const override;
    CFunctionBase* Duplicate(bool withPoints) const override;
    void MakeCopy(const CFunctionBase* source, bool withPoints) override;
    void DiscretizeCurve(CDiscretizedCurve& curve, double resolution) const override;
    double CurveValue(int lo, int hi, double frame) const override;
    void MovePoint(short number, double& value, double& frameOut) override;
    void SetConstantKeyFrame(short number, bool constant) override;
    CFunctionPoint* MakeNewPointObject() const override;
    // Keys at startFrame + i with values[i]; count is limited to the values given.
    void MakeCopyFromValues(std::vector<double>& values, int startFrame, int count, bool flat) override;
    // Rebuilds the keys from another function's keys (handles dropped).
    virtual void Convert(const CFunctionBase& source);
};
