#pragma once
// An axis-aligned 3D box in which extents are gathered: the motion of pegs
// and elements, the content of a composed frame, the boxes the top and side
// views fit. While empty its corners mean nothing.

#include "VS_Vector.h"

class VS_Matrix;

class SP_Cube
{
public:
    SP_Cube() = default;

    void Reset() { *this = SP_Cube(); }
    bool IsEmpty() const { return m_empty; }

    // An empty box becomes the single point.
    void ExtendToInclude(const VS_Vector& p);
    // Callers reset the box first to get the box spanned by a and b.
    void SetFromCorners(const VS_Vector& a, const VS_Vector& b);
    SP_Cube Union(const SP_Cube& other) const;
    // The smallest box holding the eight transformed corners; the empty flag
    // stays as it is.
    void TransformCube(const VS_Matrix& m);

    void GetMinCorner(VS_Vector& out) const { out = m_min; }
    void GetMaxCorner(VS_Vector& out) const { out = m_max; }

private:
    VS_Vector m_min;
    VS_Vector m_max;
    bool m_empty = true;
};
