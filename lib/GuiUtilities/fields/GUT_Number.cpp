/*
 * Stores the parsed number and prints it with the fewest decimals needed.
 */
#include "GUT_Number.h"

#include "UT_FormatMessage.h"

#include <cmath>

void GUT_Number::InputValue(const UT_String& text)
{
    m_value = UT_W2Float(text);
}

UT_String GUT_Number::OutputValue() const
{
    if (m_unit == eWhole)
        return UT_FormatMessage("%.0f ", m_value);
    const double a = std::fabs(m_value);
    // Hundredths decide the format: 2.5 gives 250, which differs from 300 but equals 10 * 25, so
    // one decimal.
    const long long c = static_cast<long long>(a * 100.0 + 0.5);
    if (c == 100 * static_cast<long long>(a + 0.5))
        return UT_FormatMessage("%.0f ", m_value);
    if (c == 10 * static_cast<long long>(a * 10.0 + 0.5))
        return UT_FormatMessage("%.1f ", m_value);
    return UT_FormatMessage("%.2f ", m_value);
}
