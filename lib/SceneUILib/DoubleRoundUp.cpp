#include "DoubleRoundUp.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

DoubleRoundUp::DoubleRoundUp(QObject* parent, int decimals) : QDoubleValidator(parent), m_decimals(decimals)
{
    setLocale(QLocale::c());
}

// The digits are cut from the shortest decimal form of the value, so what the
// user typed is cut as typed (0.0029 stays 0.0029, which x * 10000 in binary
// would make 28.99...) and no value overflows an integer on the way.
void DoubleRoundUp::roundDouble(QString& text) const
{
    if (m_decimals < 0)
        return;
    bool ok = false;
    double x = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        x = 0.0;
    if (!std::isfinite(x))
        return;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    std::string digits(buffer, result.ec == std::errc() ? result.ptr : buffer);
    bool negative = !digits.empty() && digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    std::string whole = digits;
    std::string fraction;
    if (const auto point = digits.find('.'); point != std::string::npos) {
        whole = digits.substr(0, point);
        fraction = digits.substr(point + 1);
    }
    if (whole.empty())
        whole = "0";
    fraction.resize(std::size_t(m_decimals), '0');
    if (whole.find_first_not_of('0') == std::string::npos &&
        fraction.find_first_not_of('0') == std::string::npos)
        negative = false; // a value cut to zero has no sign
    std::string out = negative ? "-" : "";
    out += whole;
    if (m_decimals > 0)
        out += "." + fraction;
    text = QString::fromStdString(out);
}
