/*
 * Maps a stroke's points through a matrix in place, keeping their order.
 */
#include "flaStroke.h"

#include "flaMatrix.h"

void flaStroke::Transform(flaMatrix const& m)
{
    for (flaPoint& p : *this) {
        const float x = p.x * m.sx + p.y * m.r1 + m.tx;
        const float y = p.x * m.r0 + p.y * m.sy + m.ty;
        p = {x, y};
    }
}
