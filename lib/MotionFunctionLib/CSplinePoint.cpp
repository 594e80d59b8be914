/*
 * Shifts a spline key together with its two handles, and rebuilds both handles from a tangent when
 * the key is placed anew.
 */
#include "CSplinePoint.h"

namespace {
void OffsetHandle(CUIControlPoint& handle, double dFrame, double dValue, double valueScale)
{
    handle.SetEW(handle.GetEW() + dFrame);
    if (valueScale == 1.0)
        handle.SetNS(handle.GetNS() + dValue);
    else
        handle.SetNS(handle.GetNS() * valueScale);
}
} // namespace

void CSplinePoint::Offset(double dFrame, double dValue, double valueScale)
{
    CFunctionPoint::Offset(dFrame, dValue, valueScale);
    OffsetHandle(m_left, dFrame, dValue, valueScale);
    OffsetHandle(m_right, dFrame, dValue, valueScale);
}

void CSplinePoint::SetKeyPointValue(double frame, double value, const C2DPoint& tangent)
{
    SetPoint(frame, value);
    double tx = tangent.GetEW();
    double ty = tangent.GetNS();
    if (tx < 0.0) {
        tx = -tx;
        ty = -ty;
    }
    // A run above 0.03 is scaled to one frame, so tangent (2, 6) puts the handles at plus and
    // minus (1, 3); steeper tangents skip the division.
    if (tx > 0.03) {
        ty /= tx;
        tx = 1.0;
    }
    m_left.SetPoint(frame - tx, value - ty);
    m_right.SetPoint(frame + tx, value + ty);
}
