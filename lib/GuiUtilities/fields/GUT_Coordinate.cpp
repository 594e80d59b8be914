/*
 * Turns typed lengths into values and back, with a sign that may be written as a direction.
 * InputValue separates the unit text, lets IsUnit test it against loaded tokens, and stores the
 * signed number in the unit that matched. OutputValue reverses this: in a field unit the sign
 * becomes the choice of direction word.
 */
#include "GUT_Coordinate.h"

#include "UT_LoadString.h"
#include "UT_MessageBox.h"

namespace {
const char* const kTable = "GUT_Strings";

UT_String LoadCoordinateString(const char* id)
{
    return UT_LoadString(UT_String(id), kTable);
}

// A one-letter direction: the letter occurs in the two-letter token, and
// the token's second letter is the negative direction.
bool IsDirectionLetter(const UT_String& upperUnit, const UT_String& token, bool& negative)
{
    if (upperUnit.size() != 1 || token.find(upperUnit[0]) == UT_String::npos)
        return false;
    // With a token "EW", "E" is positive and "W" negative.
    negative = token.size() > 1 && upperUnit[0] == token[1];
    return true;
}
} // namespace

GUT_Coordinate::GUT_Coordinate()
    : m_outputCm(LoadCoordinateString("IDS_GUT_OUTPUT_CM")),
      m_outputInch(LoadCoordinateString("IDS_GUT_OUTPUT_INCH")),
      m_outputWorld(LoadCoordinateString("IDS_GUT_OUTPUT_WU"))
{
}

bool GUT_Coordinate::IsUnit(UT_String& unit, Units u, bool& negative) const
{
    // Cleared first, so the units without a direction report false.
    negative = false;
    const UT_String upper = unit.upper();
    switch (u) {
    case eCentimeter:
        return IsAbbreviationOf(upper, LoadCoordinateString("IDS_GUT_INPUT_CM"));
    case eInch:
        return IsAbbreviationOf(upper, LoadCoordinateString("IDS_GUT_INPUT_INCH"));
    case eWorld:
        // The text must be two characters long and contain the token; a single letter is never
        // taken for world units.
        return upper.size() == 2 && upper.find(LoadCoordinateString("IDS_GUT_INPUT_WU")) != UT_String::npos;
    case eFieldEastWest:
        return IsDirectionLetter(upper, LoadCoordinateString("IDS_GUT_INPUT_EW"), negative);
    case eFieldNorthSouth:
        return IsDirectionLetter(upper, LoadCoordinateString("IDS_GUT_INPUT_NS"), negative);
    case eFieldFrontBack: {
        const UT_String token = LoadCoordinateString("IDS_GUT_INPUT_FB");
        if (upper.empty() || token.find(upper[0]) == UT_String::npos)
            return false;
        if (upper.size() == 1)
            return IsDirectionLetter(upper, token, negative);
        if (upper.size() != 2)
            return false;
        // A pair equal to the last two characters of a four-character token is the negative
        // direction; another pair starting with a letter of the token is positive.
        negative = token.size() == 4 && upper == token.substr(2, 2).upper();
        return true;
    }
    }
    return false;
}

void GUT_Coordinate::InputValue(const UT_String& text)
{
    UT_String unit;
    GetUnitStringEntered(text, unit);
    Units valueUnit = m_displayUnit;
    double sign = 1.0;
    if (!unit.empty()) {
        bool found = false;
        bool negative = false;
        // These units are tried in every field and before the directions, so a letter that
        // abbreviates one of them never reaches the direction test.
        for (Units u : {eCentimeter, eInch, eWorld}) {
            if (IsUnit(unit, u, negative)) {
                valueUnit = u;
                found = true;
                break;
            }
        }
        for (Units u : {eFieldEastWest, eFieldNorthSouth, eFieldFrontBack}) {
            // Only the direction unit the field is shown in is tried; a direction letter has no
            // such meaning in a field shown in centimetres.
            if (found || m_displayUnit != u)
                continue;
            if (IsUnit(unit, u, negative)) {
                valueUnit = u;
                sign = negative ? -1.0 : 1.0;
                found = true;
            }
        }
        if (!found) {
            UT_WarningMessage(LoadCoordinateString("IDS_GUT_UNKNOWN_FORMAT"));
            return;
        }
    }
    // A typed minus and a negative direction cancel out: -3 with the negative letter stores 3.
    SetValue(sign * UT_W2Float(text), valueUnit);
}

UT_String GUT_Coordinate::OutputValue() const
{
    if (!IsUnitShown())
        return FormatFloatValue(GetValue(m_displayUnit));
    switch (m_displayUnit) {
    case eCentimeter:
    case eInch:
    case eWorld:
        return FormatFloatValue(GetValue(m_displayUnit)) + u' ' + GetUnitString();
    default:
        break;
    }
    double v = GetValue(m_displayUnit);
    // A tiny value would be formatted as 0 and still carry a direction. It is raised to the
    // smallest shown step instead: 0.003 becomes 0.01 and -0.003 becomes -0.01, while an exact 0
    // stays.
    if (v != 0.0 && v > -0.01 && v < 0.01)
        v = v < 0 ? -0.01 : 0.01;
    const bool negative = v < 0;
    const char* word = nullptr;
    switch (m_displayUnit) {
    case eFieldEastWest:
        word = negative ? "IDS_GUT_OUTPUT_W" : "IDS_GUT_OUTPUT_E";
        break;
    case eFieldNorthSouth:
        word = negative ? "IDS_GUT_OUTPUT_S" : "IDS_GUT_OUTPUT_N";
        break;
    default:
        word = negative ? "IDS_GUT_OUTPUT_B" : "IDS_GUT_OUTPUT_F";
        break;
    }
    // The word carries the sign, so the number is shown without it: -2.5 gives "2.5" and the
    // negative direction's word.
    return FormatFloatValue(v < 0 ? -v : v) + u' ' + LoadCoordinateString(word);
}

UT_String GUT_Coordinate::GetUnitString() const
{
    switch (m_displayUnit) {
    case eCentimeter:
        return m_outputCm;
    case eInch:
        return m_outputInch;
    case eWorld:
        return m_outputWorld;
    default:
        return UT_String();
    }
}
