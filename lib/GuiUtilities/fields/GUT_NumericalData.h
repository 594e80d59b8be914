#pragma once
// The text side of a value shown in an edit field: a panel reads what the user
// typed with InputValue and shows the value back with OutputValue, always in
// the display unit, optionally followed by the unit word.

#include "UT_String.h"

class GUT_NumericalData
{
public:
    virtual ~GUT_NumericalData() = default;

    virtual void InputValue(const UT_String& text) = 0;
    virtual UT_String OutputValue() const = 0;
    virtual UT_String GetUnitString() const = 0;

    // Whether OutputValue appends the unit.
    void ShowUnit(bool show) { m_showUnit = show; }
    bool IsUnitShown() const { return m_showUnit; }

    // At most two decimals, no trailing zeros: 2.0 gives "2", 0.125 "0.13".
    UT_String FormatFloatValue(double value) const;
    // The unit typed after the number: from the first blank or ASCII letter
    // on, leading blanks removed; empty when there is none.
    static void GetUnitStringEntered(const UT_String& text, UT_String& unit);

protected:
    // The first |unit| characters of the token occur in the unit text: an
    // abbreviation of the token, or a text holding the whole token.
    static bool IsAbbreviationOf(const UT_String& upperUnit, const UT_String& token);

private:
    bool m_showUnit = false;
};
