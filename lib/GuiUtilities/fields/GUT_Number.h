#pragma once
// A plain number as the text of an edit field: whole numbers, or up to two
// decimals without trailing zeros. Every text ends in one blank.

#include "GUT_NumericalData.h"
#include "UT_Number.h"

class GUT_Number : public UT_Number, public GUT_NumericalData
{
public:
    void InputValue(const UT_String& text) override;
    UT_String OutputValue() const override;
    UT_String GetUnitString() const override { return UT_String(); }
};
