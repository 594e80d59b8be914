/*
 * Copies, shifts and sets a key's own data through its plain setters; no handle is moved here, and
 * the tangent given to SetKeyPointValue is ignored.
 */
#include "CFunctionPoint.h"

void CFunctionPoint::Convert(const CFunctionPoint& other)
{
    SetPoint(other.GetFrame(), other.GetValue());
    m_pointMode = other.m_pointMode;
    m_number = other.m_number;
    m_constant = other.m_constant;
}

void CFunctionPoint::Offset(double dFrame, double dValue, double valueScale)
{
    SetFrame(GetFrame() + dFrame);
    if (dValue != 0.0)
        SetValue(GetValue() + dValue);
    else
        SetValue(GetValue() * valueScale);
}

void CFunctionPoint::SetKeyPointValue(double frame, double value, const C2DPoint&)
{
    SetValue(value);
    SetFrame(frame);
}
