/*
 * Gives key types without handles a shared base that answers the whole handle interface of
 * CFunctionPoint, so callers need not ask for the key's type but must expect null pointers.
 */
#pragma once
// The handle operations of a key that has no handles: null handles,
// identifiers 0, setters without effect.

#include "CFunctionPoint.h"

class SPO_PointWithoutHandles : public CFunctionPoint
{
public:
    short GetRightControlPointID() const override { return 0; }
    short GetLeftControlPointID() const override { return 0; }
    void SetLeftControlPointID(short) override {}
    void SetRightControlPointID(short) override {}
    // Overriding these names would hide the base's other overloads, so the using lines below bring
    // them back.
    CUIControlPoint* GetRightControlPoint() override { return nullptr; }
    CUIControlPoint* GetLeftControlPoint() override { return nullptr; }
    using CFunctionPoint::GetLeftControlPoint;
    using CFunctionPoint::GetRightControlPoint;
    CUIControlPoint* GetUIControlPoints() override { return nullptr; }
    C2DPoint ValidateControlPointMove(CUIControlPoint*, double, double) override { return {}; }

protected:
    // Protected, so the class serves as a base and is not created on its own.
    SPO_PointWithoutHandles() = default;
    SPO_PointWithoutHandles(const SPO_PointWithoutHandles&) = default;
};
