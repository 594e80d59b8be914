#pragma once
// An axis-aligned 3D box in world units: the extent the frame compositor
// gathers of a scene, the extent pegs and cameras report, the depth range the
// top and side views fit. A new box is empty; while empty its corners mean
// nothing.

#include "VS_Matrix.h"
#include "VS_Vector.h"

class SP_Cube
{
public:
    SP_Cube() = default;

    // Corners at the origin, empty.
    void Reset();
    // An empty box becomes the single point p.
    void ExtendToInclude(VS_Vector const& p);
    // Callers reset the box first to get the box spanned by a and b.
    void SetFromCorners(VS_Vector const& a, VS_Vector const& b);
    SP_Cube Union(SP_Cube const& other) const;
    // The smallest box holding the eight transformed corners (perspective
    // divide included); the empty flag is kept.
    void TransformCube(VS_Matrix const& m);

    void GetMinCorner(VS_Vector& out) const { out = m_min; }
    void GetMaxCorner(VS_Vector& out) const { out = m_max; }
    bool IsEmpty() const { return m_empty; }

private:
    VS_Vector m_min;
    VS_Vector m_max;
    bool m_empty = true;
};
