/*
 * Blends two points coordinate by coordinate; t outside 0..1 extrapolates.
 */
#include "C2DPoint.h"

void C2DPoint::Interpolate(const C2DPoint* a, const C2DPoint* b, double t)
{
    m_ew = (1.0 - t) * a->m_ew + t * b->m_ew;
    m_ns = (1.0 - t) * a->m_ns + t * b->m_ns;
}
