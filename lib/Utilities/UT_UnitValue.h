#pragma once
// A value that remembers the unit it was given in and converts on reading
// through a table of factors (row: unit of the value, column: wanted unit).
// The display unit is what an edit field shows. The owner sets value and units
// before use. Base of UT_Angle and UT_Coordinate.

template <class Unit, int UnitCount> class UT_UnitValue
{
public:
    using Units = Unit;
    static constexpr int kUnitCount = UnitCount;

    virtual ~UT_UnitValue() = default;

    void SetValue(double value, Units unit)
    {
        m_value = value;
        m_valueUnit = unit;
    }
    // The value converted to the unit; a unit outside the table reads it unconverted.
    double GetValue(Units unit) const
    {
        if (!IsKnown(unit) || !IsKnown(m_valueUnit))
            return m_value;
        return m_value * m_factors[static_cast<int>(m_valueUnit)][static_cast<int>(unit)];
    }
    void SetUnit(Units unit) { m_displayUnit = unit; }
    Units GetUnit() const { return m_displayUnit; }

protected:
    static bool IsKnown(Units unit)
    {
        return static_cast<int>(unit) >= 0 && static_cast<int>(unit) < UnitCount;
    }

    double m_value = 0.0;
    Units m_displayUnit{};
    Units m_valueUnit{};
    double m_factors[UnitCount][UnitCount] = {};
};
