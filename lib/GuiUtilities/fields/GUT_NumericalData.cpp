/*
 * Formats numbers briefly and finds and compares typed unit words for the value classes.
 */
#include "GUT_NumericalData.h"

#include "UT_FormatMessage.h"

#include <cmath>

UT_String GUT_NumericalData::FormatFloatValue(double value) const
{
    const double rounded = std::copysign((std::fabs(value) * 100.0 + 0.4999) / 100.0, value);
    const long long whole = static_cast<long long>(rounded);
    // Both casts cut toward zero. For 2.5, rounded is 2.504999, whole 2 and hundredths 50; a
    // multiple of ten needs one decimal, so the text is "2.5".
    const long long hundredths = static_cast<long long>(rounded * 100.0) - whole * 100;
    if (hundredths == 0)
        return UT_FormatMessage("%d", whole);
    if (hundredths % 10 == 0)
        return UT_FormatMessage("%.1f", rounded);
    return UT_FormatMessage("%.2f", rounded);
}

void GUT_NumericalData::GetUnitStringEntered(const UT_String& text, UT_String& unit)
{
    unit.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool blank = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!blank && !letter)
            continue;
        std::size_t start = i;
        while (start < text.size() &&
               (text[start] == u' ' || text[start] == u'\t' || text[start] == u'\n' || text[start] == u'\r'))
            ++start;
        // "12 cm" gives "cm"; if only blanks follow the number, start reaches the end and the unit
        // is empty.
        unit = text.substr(start);
        return;
    }
}

bool GUT_NumericalData::IsAbbreviationOf(const UT_String& upperUnit, const UT_String& token)
{
    // With a token "DEG", "D" matches its first letter and "DEGREES" matches because it holds the
    // whole token.
    return upperUnit.find(token.substr(0, upperUnit.size())) != UT_String::npos;
}
