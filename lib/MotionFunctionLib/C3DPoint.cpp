/*
 * Does coordinate-wise arithmetic on 3D positions; Distance and Interpolate compute in double to
 * limit rounding.
 */
#include "C3DPoint.h"

#include <cmath>

void C3DPoint::Offset(const C3DPoint& p)
{
    m_x += p.m_x;
    m_y += p.m_y;
    m_z += p.m_z;
}

void C3DPoint::Subtract(const C3DPoint& p)
{
    m_x -= p.m_x;
    m_y -= p.m_y;
    m_z -= p.m_z;
}

double C3DPoint::Distance(const C3DPoint* p) const
{
    const double dx = double(m_x) - double(p->m_x);
    const double dy = double(m_y) - double(p->m_y);
    const double dz = double(m_z) - double(p->m_z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Either end may be this point itself, since each coordinate is read before it is overwritten.
void C3DPoint::Interpolate(const C3DPoint* a, const C3DPoint* b, double t)
{
    const double s = 1.0 - t;
    m_x = float(s * a->m_x + t * b->m_x);
    m_y = float(s * a->m_y + t * b->m_y);
    m_z = float(s * a->m_z + t * b->m_z);
}
