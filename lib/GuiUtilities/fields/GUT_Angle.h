#pragma once
// An angle as the text of an edit field: degrees or radians, typed with an
// optional unit word. An unknown unit word changes nothing, silently.

#include "GUT_NumericalData.h"
#include "UT_Angle.h"

class GUT_Angle : public UT_Angle, public GUT_NumericalData
{
public:
    GUT_Angle();

    void InputValue(const UT_String& text) override;
    UT_String OutputValue() const override;
    UT_String GetUnitString() const override;

    bool IsUnit(UT_String& unit, Units u) const;

private:
    UT_String m_outputDegrees;
    UT_String m_outputRadians;
};
