#pragma once
// One key of a keyframed 1D function: frame (x) and value (y), plus its
// number in the owning list and whether the function steps after it.

#include "C2DPoint.h"

class CUIControlPoint;

class CFunctionPoint : public C2DPoint
{
public:
    CFunctionPoint() = default;
    virtual ~CFunctionPoint() = default;

    double GetFrame() const { return GetEW(); }
    double GetValue() const { return GetNS(); }
    void SetFrame(double frame) { SetEW(frame); }
    void SetValue(double value) { SetNS(value); }

    short GetPointMode() const { return m_pointMode; }
    void SetPointMode(short mode) { m_pointMode = mode; }
    short GetPointNumber() const { return m_number; }
    void SetPointNumber(short number) { m_number = number; }
    bool IsConstantKeyFrame() const { return m_constant; }
    void SetConstantKeyFrame(bool constant) { m_constant = constant; }

    virtual int GetSize() const { return 32; }
    virtual CFunctionPoint* Clone() const = 0;
    virtual short GetRightControlPointID() const = 0;
    virtual short GetLeftControlPointID() const = 0;
    virtual void SetLeftControlPointID(short id) = 0;
    virtual void SetRightControlPointID(short id) = 0;
    // Null for a point without handles; callers skip such points.
    virtual CUIControlPoint* GetRightControlPoint() = 0;
    virtual CUIControlPoint* GetLeftControlPoint() = 0;
    const CUIControlPoint* GetRightControlPoint() const
    {
        return const_cast<CFunctionPoint*>(this)->GetRightControlPoint();
    }
    const CUIControlPoint* GetLeftControlPoint() const
    {
        return const_cast<CFunctionPoint*>(this)->GetLeftControlPoint();
    }
    virtual CUIControlPoint* GetUIControlPoints() = 0;
    virtual C2DPoint ValidateControlPointMove(CUIControlPoint* handle, double frame, double value) = 0;
    // Takes frame, value, point mode, number and constant flag of another point.
    virtual void Convert(const CFunctionPoint& other);
    // frame += dFrame; value += dValue, or value *= valueScale when dValue is 0.
    virtual void Offset(double dFrame, double dValue, double valueScale);
    virtual void Load(CPersistentStore& store);
    virtual void Store(CPersistentStore& store) const;
    virtual void SetKeyPointValue(double frame, double value, const C2DPoint& tangent);

protected:
    CFunctionPoint(const CFunctionPoint&) = default;
    CFunctionPoint& operator=(const CFunctionPoint&) = default;

private:
    short m_pointMode = 0;
    short m_number = 0;
    bool m_constant = false;
};
