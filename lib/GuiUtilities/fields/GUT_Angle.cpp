/*
 * Splits typed text into a number and a unit word, matches the word in upper case against loaded
 * strings, and stores the value in the unit found. Output goes the other way, from the stored
 * value in the display unit to text.
 */
#include "GUT_Angle.h"

#include "UT_LoadString.h"

namespace {
UT_String LoadAngleString(const char* id)
{
    return UT_LoadString(UT_String(id), "GUT_Strings");
}
} // namespace

GUT_Angle::GUT_Angle()
    : m_outputDegrees(LoadAngleString("IDS_GUT_OUTPUT_DEG")),
      m_outputRadians(LoadAngleString("IDS_GUT_OUTPUT_RAD"))
{
}

bool GUT_Angle::IsUnit(UT_String& unit, Units u) const
{
    switch (u) {
    case eDegrees:
        return IsAbbreviationOf(unit.upper(), LoadAngleString("IDS_GUT_INPUT_DEG"));
    case eRadians:
        return IsAbbreviationOf(unit.upper(), LoadAngleString("IDS_GUT_INPUT_RAD"));
    }
    return false;
}

void GUT_Angle::InputValue(const UT_String& text)
{
    UT_String unit;
    GetUnitStringEntered(text, unit);
    // Without a unit word the number counts in the display unit: 90 in a radians field is 90
    // radians.
    Units valueUnit = m_displayUnit;
    if (!unit.empty()) {
        // Degrees come first, so a word that fits both units means degrees.
        if (IsUnit(unit, eDegrees))
            valueUnit = eDegrees;
        else if (IsUnit(unit, eRadians))
            valueUnit = eRadians;
        else
            return;
    }
    SetValue(UT_W2Float(text), valueUnit);
}

UT_String GUT_Angle::OutputValue() const
{
    UT_String text = FormatFloatValue(GetValue(m_displayUnit));
    if (IsUnitShown())
        text = text + u' ' + GetUnitString();
    return text;
}

UT_String GUT_Angle::GetUnitString() const
{
    return m_displayUnit == eRadians ? m_outputRadians : m_outputDegrees;
}
