#pragma once
// One axis of a 3D path shown as a 1D keyframed function: its keys are the
// path's keys with the axis coordinate as value. Edits go to the path, and
// the keys are rebuilt after each of them.

#include "CFunctionAdapterBase.h"

class C3DFunction;
class C3DFunctionBox;
class C3DFunctionPoint;
class C3DPoint;

class C3DFunctionAdapter : public CFunctionAdapterBase
{
public:
    enum eAxis : int { kEastWest = 0, kNorthSouth = 1, kFrontBack = 2 };

    // The flag is not used.
    C3DFunctionAdapter(C3DFunctionBox* box, bool unused, eAxis axis);

    // The path the box holds now; null for an empty box.
    C3DFunction* GetFunction() const;
    C3DFunctionBox* GetBox() const { return m_box; }
    eAxis GetAxis() const { return m_axis; }
    void SetAxis(eAxis axis);
    // The coordinate of an axis; 0 for an axis value other than 0, 1 or 2.
    static double AxisValue(const C3DPoint& point, eAxis axis);

    // Rebuilds the keys from the path, then returns them.
    PointList& GetPointList() override;
    // The keys as last rebuilt.
    const PointList& GetPointList() const override;
    void RebuildPointList();
    // The path's key n; false when there is none.
    bool GetPoint(short n, C3DFunctionPoint*& point) const;
    double GetPointAxisValue(const C3DPoint& point) const { return AxisValue(point, m_axis); }
    void SetPointAxisValue(C3DPoint& point, double value) const;
    // A 1D key from a path key: frame, axis value, number, constant flag.
    void GetFunctionPoint(const C3DFunctionPoint& source, CFunctionPoint& point) const;
    using CFunctionBase::GetFunctionPoint;
    CFunctionPoint* GetFunctionPoint(short number) const override;

    double ValueAt(double frame) const override;
    double CurveValue(int, int, double frame) const override;
    bool IsKeyPoint(double frame) const override;
    short GetKeyPointNumber(double frame) const override;
    void MovePoint(short number, double& value, double& frameOut) override;
    void AddPoint(bool, bool constant, double frame, double value, bool skipIfOnPath) override;
    // Adds a path key locked in time at the frame, at the path's position
    // there with the axis coordinate set to value.
    void DelegateAddPoint(bool constant, double frame, double value, short& number, bool skipIfOnPath);
    void RemovePoint(short number) override;
    virtual void SetLockedInTime(short number, double frame, bool lock);
    virtual bool GetLockedInTime(short number) const;
    virtual void SetLockedInSpace(short number, double frame, bool lock);
    void SetConstantKeyFrame(short number, bool constant) override;
    void OffsetFunction(double delta) override;
    // Gives the key at to the axis value at from, both keys locked in time;
    // number receives the key at to.
    virtual void DuplicatePoint(int from, int to, bool keyAtSource, int& number);
    int DuplicatePoint(int fromFrame, int toFrame, bool keySource) override;
    // A CDiscretized3DCurveAdapter is bound to the path and axis; any other
    // curve is filled with the same samples.
    void DiscretizeCurve(CDiscretizedCurve& curve, double unused) const override;

    // Nothing of these applies to a path axis.
    bool AllowReshapeConstant() const override { return false; }
    bool AllowConstantKeyFrame() const override { return true; }
    void ChangeCurveType(enSPCurveType) override {}
    bool AllowReshape() const override { return false; }
    void Reshape(short) override {}
    void ReshapeOneSegment(short, short) override {}
    void ReshapeConstant(double) override {}
    void ReshapeConstantOneSegment(short, double) override {}
    void MakeCopy(const CFunctionBase*, bool) override {}
    void AddNewCurvePoint(CDiscretizedCurve&, double, double, bool) const override {}
    virtual void ChangeDuration(short) {}
    using CFunctionBase::ChangeDuration;
    short GetControlPointID(double, double) override { return 0; }
    CUIControlPoint* GetControlPoint(short) override { return nullptr; }
    C2DPoint MoveControlPoint(short, enPointMode, double, double) override { return {}; }
    CFunctionBase* Duplicate(bool) const override { return nullptr; }
    CFunctionPoint* MakeNewPointObject() const override { return nullptr; }
    virtual double GetMax() const { return 0.0; }
    virtual double GetMin() const { return 0.0; }

private:
    // Sets a lock of the path's key, then rebuilds the path and the keys.
    void ChangeLock(void (C3DFunction::*set)(short, double, bool), short number, double frame, bool lock);

    C3DFunctionBox* m_box;
    eAxis m_axis;
};
