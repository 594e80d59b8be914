/*
 * Fills the factors as [from][to]: 180 degrees times [0][1] gives pi.
 */
#include "UT_Angle.h"

UT_Angle::UT_Angle()
{
    m_factors[0][0] = 1.0;
    m_factors[0][1] = 0.0174532925199433; // pi / 180
    m_factors[1][0] = 57.29577951308232;  // 180 / pi
    m_factors[1][1] = 1.0;
}
