/*
 * Clamps key moves and handle moves to the field of view range before they reach the boxed
 * function.
 */
#include "CFOVFunctionAdapter.h"

CFOVFunctionAdapter::CFOVFunctionAdapter(CFunctionBox* box) : CFunctionAdapter(box)
{
    // The base constructor leaves the wide default range in place, so the narrower one is set
    // here.
    CFOVFunctionAdapter::SetClippingValues();
}

void CFOVFunctionAdapter::SetClippingValues()
{
    SetClipRange(kMinAngle, kMaxAngle);
}

void CFOVFunctionAdapter::ValidateKeyPointMove(short, double& value)
{
    value = Clip(value);
}

C2DPoint CFOVFunctionAdapter::MoveControlPoint(short id, enPointMode mode, double frame, double value)
{
    CFunctionBase* f = GetFunction();
    if (!f)
        return C2DPoint(-1.0, -1.0);
    return f->MoveControlPoint(id, mode, frame, Clip(value));
}
