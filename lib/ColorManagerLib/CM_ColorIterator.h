#pragma once
// A position in one style's marker list that reads markers through four
// channel factors (red, green, blue, alpha). Plain colours read with unit
// factors; corrected colours put their own factors on their source's markers.

#include "CM_GradientData.h"

#include <cmath>

namespace CM_ColorMath {
// trunc(channel x factor), low 8 bits; a product no integer holds reads 0.
inline unsigned char ScaleChannel(unsigned char channel, double factor)
{
    const double scaled = static_cast<double>(channel) * factor;
    if (!(std::fabs(scaled) < 2147483648.0))
        return 0;
    return static_cast<unsigned char>(static_cast<unsigned int>(static_cast<int>(scaled)) & 0xFFu);
}
} // namespace CM_ColorMath

template <class ListIterator> class CM_ColorIterator
{
public:
    CM_ColorIterator() = default;
    explicit CM_ColorIterator(ListIterator position) : m_position(position) {}

    void SetFactors(double red, double green, double blue, double alpha)
    {
        m_factors[0] = red;
        m_factors[1] = green;
        m_factors[2] = blue;
        m_factors[3] = alpha;
    }
    const double* GetFactors() const { return m_factors; }
    ListIterator GetPosition() const { return m_position; }

    // A copy of the marker with the factors applied.
    CM_GradientData operator*() const
    {
        CM_GradientData marker = *m_position;
        marker.m_color.r = CM_ColorMath::ScaleChannel(marker.m_color.r, m_factors[0]);
        marker.m_color.g = CM_ColorMath::ScaleChannel(marker.m_color.g, m_factors[1]);
        marker.m_color.b = CM_ColorMath::ScaleChannel(marker.m_color.b, m_factors[2]);
        marker.m_color.a = CM_ColorMath::ScaleChannel(marker.m_color.a, m_factors[3]);
        return marker;
    }

    CM_ColorIterator& operator++()
    {
        ++m_position;
        return *this;
    }
    CM_ColorIterator operator++(int)
    {
        CM_ColorIterator old = *this;
        ++m_position;
        return old;
    }

    // The same marker, whatever the factors.
    friend bool operator==(const CM_ColorIterator& a, const CM_ColorIterator& b)
    {
        return a.m_position == b.m_position;
    }

private:
    ListIterator m_position{};
    double m_factors[4] = {1.0, 1.0, 1.0, 1.0};
};
