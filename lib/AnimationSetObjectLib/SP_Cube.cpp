/*
 * Grows an axis-aligned box point by point; the first point added to an empty box sets both
 * corners.
 */
#include "SP_Cube.h"

#include "VS_Matrix.h"

#include <algorithm>

void SP_Cube::ExtendToInclude(const VS_Vector& p)
{
    if (m_empty) {
        m_min = m_max = p;
        m_empty = false;
        return;
    }
    m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
    m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
}

void SP_Cube::SetFromCorners(const VS_Vector& a, const VS_Vector& b)
{
    ExtendToInclude(a);
    ExtendToInclude(b);
}

SP_Cube SP_Cube::Union(const SP_Cube& other) const
{
    if (m_empty)
        return other;
    if (other.m_empty)
        return *this;
    SP_Cube out = *this;
    out.ExtendToInclude(other.m_min);
    out.ExtendToInclude(other.m_max);
    return out;
}

void SP_Cube::TransformCube(const VS_Matrix& m)
{
    // The old corners are copied first because ExtendToInclude overwrites them while the new box
    // is built.
    const VS_Vector lo = m_min;
    const VS_Vector hi = m_max;
    const bool empty = m_empty;
    m_empty = true;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks low or high on one axis: corner 5 takes hi.x, lo.y and hi.z.
        const VS_Vector p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        ExtendToInclude(m.TransformVector(p));
    }
    m_empty = empty;
}
