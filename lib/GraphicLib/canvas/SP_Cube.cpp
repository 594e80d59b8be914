/*
 * Grows and transforms an axis-aligned box, with ExtendToInclude as the one place where an empty
 * box takes its first point.
 */
#include "SP_Cube.h"

#include <algorithm>

void SP_Cube::Reset()
{
    *this = SP_Cube();
}

void SP_Cube::ExtendToInclude(VS_Vector const& p)
{
    if (m_empty) {
        m_min = m_max = p;
        m_empty = false;
        return;
    }
    m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
    m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
}

void SP_Cube::SetFromCorners(VS_Vector const& a, VS_Vector const& b)
{
    ExtendToInclude(a);
    ExtendToInclude(b);
}

SP_Cube SP_Cube::Union(SP_Cube const& other) const
{
    if (m_empty)
        return other;
    // Adding the other box's two extreme corners is enough, since both boxes are axis-aligned.
    SP_Cube result = *this;
    if (!other.m_empty) {
        result.ExtendToInclude(other.m_min);
        result.ExtendToInclude(other.m_max);
    }
    return result;
}

void SP_Cube::TransformCube(VS_Matrix const& m)
{
    bool const empty = m_empty;
    VS_Vector const lo = m_min;
    VS_Vector const hi = m_max;
    // Makes the first transformed corner replace the old extent instead of extending it.
    m_empty = true;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks one axis: corner 5, binary 101, is high x, low y, high z.
        VS_Vector const p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        ExtendToInclude(m.TransformVector(p));
    }
    m_empty = empty;
}
