#pragma once
// A plain number behind the number edit field; its unit code only says
// whether decimals are shown (0 whole numbers, anything else decimals).

class UT_Number
{
public:
    enum Units : int { eWhole = 0, eDecimal = 1 };

    virtual ~UT_Number() = default;

    void SetValue(double value) { m_value = value; }
    double GetValue() const { return m_value; }
    void SetUnit(Units unit) { m_unit = unit; }
    Units GetUnit() const { return m_unit; }

protected:
    double m_value = 0.0;
    Units m_unit = eWhole;
};
