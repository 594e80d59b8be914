#pragma once
// A length as the text of an edit field. A typed unit word (centimetres,
// inches, world units) or, in a field shown in a field unit, a direction
// letter (east/west, north/south, front/back) sets the unit and the sign.

#include "GUT_NumericalData.h"
#include "UT_Coordinate.h"

class GUT_Coordinate : public UT_Coordinate, public GUT_NumericalData
{
public:
    GUT_Coordinate();

    // An unknown unit shows a warning and leaves the value unchanged.
    void InputValue(const UT_String& text) override;
    UT_String OutputValue() const override;
    // Empty for the direction units.
    UT_String GetUnitString() const override;

    // Whether the unit text names the unit; negative is set for the second
    // direction of a field unit.
    bool IsUnit(UT_String& unit, Units u, bool& negative) const;

private:
    UT_String m_outputCm;
    UT_String m_outputInch;
    UT_String m_outputWorld;
};
