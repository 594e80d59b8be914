#pragma once
// A number validator that also cuts a typed value to a number of decimals.

#include <QDoubleValidator>

class DoubleRoundUp : public QDoubleValidator
{
    Q_OBJECT
public:
    DoubleRoundUp(QObject* parent, int decimals);

    int GetDecimals() const { return m_decimals; }
    // With decimals of 0 or more, the text becomes its value truncated toward
    // zero to that many decimals, written with exactly that many.
    void roundDouble(QString& text) const;

private:
    int m_decimals;
};
