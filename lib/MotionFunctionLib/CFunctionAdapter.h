#pragma once
// Shows the function held in a box to the function editor: every operation
// goes to the function the box holds at the time of the call, and key and
// handle moves are kept within a value range. The kinds of adapter set the
// range and the move rules of one kind of peg or camera function.

#include "CFunctionAdapterBase.h"

class CFunctionBox;

class CFunctionAdapter : public CFunctionAdapterBase
{
public:
    static constexpr double kDefaultClipMin = -10000.0;
    static constexpr double kDefaultClipMax = 10000.0;

    explicit CFunctionAdapter(CFunctionBox* box);

    CFunctionBox* GetBox() const { return m_box; }
    // The function the box holds now; null for an empty box.
    CFunctionBase* GetFunction() const;
    double GetClipMin() const { return m_clipMin; }
    double GetClipMax() const { return m_clipMax; }

    bool AllowReshapeConstant() const override { return true; }
    bool AllowConstantKeyFrame() const override { return true; }
    void ChangeCurveType(enSPCurveType) override {}

    // Forwarded unchanged to the boxed function (nothing, null, 0 or -1
    // when the box is empty).
    int GetSize() const override;
    int GetDuration() const override;
    void ChangeDuration(short duration, bool scale, bool stretch, bool atStart) override;
    bool AllowReshape() const override;
    void Reshape(short preset) override;
    void ReshapeOneSegment(short number, short preset) override;
    void ReshapeConstant(double value) override;
    void ReshapeConstantOneSegment(short number, double value) override;
    CUIControlPoint* GetControlPoint(short id) override;
    CFunctionPoint* GetKeyPoint(short number) const override;
    short GetControlPointID(double frame, double value) override;
    void AddPoint(bool useLinearSpline, bool constant, double frame, double value, bool keepShape) override;
    void RemovePoint(short number) override;
    CFunctionPoint* GetFunctionPoint(short number) const override;
    CFunctionBase* Duplicate(bool withPoints) const override;
    void MakeCopy(const CFunctionBase* source, bool withPoints) override;
    double ValueAt(double frame) const override;
    void DiscretizeCurve(CDiscretizedCurve& curve, double resolution) const override;
    void AddNewCurvePoint(CDiscretizedCurve& curve, double frame, double value, bool constant) const override;
    double CurveValue(int lo, int hi, double frame) const override;
    CFunctionPoint* GetSegmentKeyPoint(double frame) const override;
    short GetKeyPointNumber(double frame) const override;
    bool IsKeyPoint(double frame) const override;
    PointList& GetPointList() override;
    const PointList& GetPointList() const override;
    int DuplicatePoint(int fromFrame, int toFrame, bool keySource) override;
    C2DPoint GetTangentAtFrame(int lo, int hi, double frame) const override;
    using CFunctionBase::GetTangentAtFrame;

    // The function's ChangeDuration(duration, false, false, false).
    virtual void ChangeDuration(short duration);
    // Validates the value, moves the key, then clips the key into the range.
    void MovePoint(short number, double& value, double& frameOut) override;
    // Moves the handle, then clips its key; returns the handle's position,
    // or (-1, -1) for an identifier no handle has.
    C2DPoint MoveControlPoint(short id, enPointMode mode, double frame, double value) override;
    // Clamps the key's value and its handles' values into the range.
    void ClipKeyPoint(short number);
    void SetConstantKeyFrame(short number, bool constant) override;
    CFunctionPoint* MakeNewPointObject() const override { return nullptr; }
    // The rule a key move obeys before it happens; none here.
    virtual void ValidateKeyPointMove(short number, double& value);
    // Sets this kind's range.
    virtual void SetClippingValues();

protected:
    void SetClipRange(double min, double max)
    {
        m_clipMin = min;
        m_clipMax = max;
    }
    double Clip(double value) const;
    // The key whose left or right handle has the identifier, or null.
    CFunctionPoint* KeyOwningHandle(short id) const;

private:
    CFunctionBox* m_box;
    double m_clipMin = kDefaultClipMin;
    double m_clipMax = kDefaultClipMax;
};
