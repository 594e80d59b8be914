#pragma once
// A key of the Bezier function with its outgoing (right) and incoming (left)
// handles.

#include "CFunctionPoint.h"
#include "CUIControlPoint.h"

class CSplinePoint : public CFunctionPoint
{
public:
    CSplinePoint() = default;

    CFunctionPoint* Clone() const override { return new CSplinePoint(*this); }
    short GetRightControlPointID() const override { return m_right.GetControlPointID(); }
    short GetLeftControlPointID() const override { return m_left.GetControlPointID(); }
    void SetLeftControlPointID(short id) override { m_left.SetControlPointID(id); }
    void SetRightControlPointID(short id) override { m_right.SetControlPointID(id); }
    CUIControlPoint* GetRightControlPoint() override { return &m_right; }
    CUIControlPoint* GetLeftControlPoint() override { return &m_left; }
    using CFunctionPoint::GetLeftControlPoint;
    using CFunctionPoint::GetRightControlPoint;
    CUIControlPoint* GetUIControlPoints() override { return nullptr; }
    C2DPoint ValidateControlPointMove(CUIControlPoint*, double, double) override { return {}; }
    void SetLeftControlPoint(const CUIControlPoint& handle) { m_left = handle; }
    void SetRightControlPoint(const CUIControlPoint& handle) { m_right = handle; }

    // Handles move with the key; their values follow the offset or the scale.
    void Offset(double dFrame, double dValue, double valueScale) override;
    // Places the key and both handles along the tangent (a run of one frame).
    void SetKeyPointValue(double frame, double value, const C2DPoint& tangent) override;
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

private:
    CSplinePoint(const CSplinePoint&) = default;

    CUIControlPoint m_right;
    CUIControlPoint m_left;
};
