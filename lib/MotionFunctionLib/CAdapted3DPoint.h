#pragma once
// One key of a 3D path seen on one axis as a 1D key. It has no handles of
// its own: one embedded handle stands for both sides, with identifier -1.

#include "CFunctionPoint.h"
#include "CUIControlPoint.h"

class CAdapted3DPoint : public CFunctionPoint
{
public:
    CAdapted3DPoint() = default;
    CAdapted3DPoint& operator=(const CAdapted3DPoint&) = default;

    CFunctionPoint* Clone() const override { return new CAdapted3DPoint(*this); }
    short GetRightControlPointID() const override { return -1; }
    short GetLeftControlPointID() const override { return -1; }
    void SetLeftControlPointID(short) override {}
    void SetRightControlPointID(short) override {}
    CUIControlPoint* GetRightControlPoint() override { return &m_handle; }
    CUIControlPoint* GetLeftControlPoint() override { return &m_handle; }
    using CFunctionPoint::GetLeftControlPoint;
    using CFunctionPoint::GetRightControlPoint;
    CUIControlPoint* GetUIControlPoints() override { return &m_handle; }
    C2DPoint ValidateControlPointMove(CUIControlPoint* handle, double, double) override
    {
        return handle ? C2DPoint(handle->GetEW(), handle->GetNS()) : C2DPoint();
    }

private:
    CAdapted3DPoint(const CAdapted3DPoint&) = default;

    CUIControlPoint m_handle;
};
