#pragma once
// How the editor's value fields show a number: "---" when unset, a whole
// number without decimals, any other with four. The whole-number test is
// made in double, so large values neither overflow nor lose their digits.

#include <QString>

#include <cmath>

inline QString SUI_ValueText(double value, bool unset)
{
    if (unset)
        return QStringLiteral("---");
    if (std::isfinite(value) && value == std::trunc(value))
        return QString::number(value == 0.0 ? 0.0 : value, 'f', 0);
    return QString::number(value, 'f', 4);
}

// A field's text as a number; 0 when it is none ("---" included).
inline double SUI_ValueOf(QString const& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}
