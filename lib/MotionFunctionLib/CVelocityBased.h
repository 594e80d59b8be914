#pragma once
// A keyframed function whose course between two keys copies the course of a
// reference function: between keys P and Q it covers the same share of its
// change as the reference covers of its own change between P's and Q's
// frames. A peg ties it to its velocity function, so that a scale follows
// the motion along the path. Persistent type "VelocityBasedFunction" (303).

#include "CFunctionBase.h"
#include "DB_PersistentTypeIds.h"

class CFunctionBox;

class CVelocityBased : public CFunctionBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCVelocityBased;

    CVelocityBased() = default;

    // The reference is a link kept by the owner; it is not stored.
    void SetReferenceFunction(CFunctionBox* reference) { m_reference = reference; }
    CFunctionBox* GetReferenceFunction() const { return m_reference; }

    bool AllowReshape() const override { return false; }
    void Reshape(short) override {}
    void ReshapeOneSegment(short, short) override {}
    void ReshapeConstant(double value) override;
    void ReshapeConstantOneSegment(short number, double value) override;
    CUIControlPoint* GetControlPoint(short) override { return nullptr; }
    C2DPoint MoveControlPoint(short, enPointMode, double, double) override { return {}; }
    short GetControlPointID(double, double) override { return 0; }
    // The key is never given handles; a key at exactly the frame blocks it.
    void AddPoint(bool, bool constantKey, double frame, double value, bool) override;
    void RemovePoint(short number) override;
    CFunctionPoint* GetFunctionPoint(short number) const override;
    CFunctionBase* Duplicate(bool withPoints) const override;
    // Takes the source's reference too when the source is velocity-based.
    void MakeCopy(const CFunctionBase* source, bool withPoints) override;
    void DiscretizeCurve(CDiscretizedCurve& curve, double steps) const override;
    double CurveValue(int i, int j, double frame) const override;
    void MovePoint(short number, double& value, double& frameOut) override;
    void SetConstantKeyFrame(short number, bool constant) override;
    CFunctionPoint* MakeNewPointObject() const override;

    // The reference function first, then this function, are extended or
    // shortened to the duration.
    virtual void ChangeDuration(short duration);
    using CFunctionBase::ChangeDuration;
    // Keys from any function (frame, value, mode, number, flag); handles dropped.
    virtual void Convert(const CFunctionBase& source);

private:
    // The function the reference box holds, unless that is this function.
    const CFunctionBase* Reference() const;
    // value = P.value + share * (Q.value - P.value), where share follows the
    // reference between P's and Q's frames, or the frame when the reference
    // is flat there (or missing).
    double Between(const CFunctionPoint& p, const CFunctionPoint& q, double frame) const;

    CFunctionBox* m_reference = nullptr;
};
