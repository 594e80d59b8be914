/*
 * Swaps the function in a box for a Bezier or velocity-based one built from the old function's
 * keys, and reports which kind the box holds. The old function is read until the new one is
 * complete, so SetFunction has to come last.
 */
#include "CScaleFunctionAdapter.h"

#include <memory>

#include "CFunctionBox.h"
#include "CSpline.h"
#include "CVelocityBased.h"

void CScaleFunctionAdapter::ChangeCurveType(enSPCurveType type)
{
    // Without a box there is nothing to replace. A box without a function still gets a new one,
    // just with no keys or settings carried over.
    CFunctionBox* box = GetBox();
    if (!box)
        return;
    const CFunctionBase* old = box->GetFunction();
    std::unique_ptr<CFunctionBase> made;
    if (type == kSPCurveBezier) {
        auto spline = std::make_unique<CSpline>();
        if (old)
            spline->Convert(*old);
        made = std::move(spline);
    } else if (type == kSPCurveVelocityBased) {
        auto velocityBased = std::make_unique<CVelocityBased>();
        velocityBased->SetReferenceFunction(m_reference);
        if (old)
            velocityBased->Convert(*old);
        made = std::move(velocityBased);
    } else {
        return;
    }
    // The value without keys (1 for a scale) and the constant-key setting
    // belong to the function, not to its kind.
    if (old) {
        made->setDefaultValue(old->getDefaultValue());
        made->SetNeverCreateConstantKeyFrame(!old->CanCreateConstantKeyFrame());
    }
    box->SetFunction(std::move(made));
}

enSPCurveType CScaleFunctionAdapter::GetCurveType() const
{
    // A null function fails both casts and is reported as kSPCurveOther.
    const CFunctionBase* f = GetFunction();
    if (dynamic_cast<const CSpline*>(f))
        return kSPCurveBezier;
    if (dynamic_cast<const CVelocityBased*>(f))
        return kSPCurveVelocityBased;
    return kSPCurveOther;
}
