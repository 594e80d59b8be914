#pragma once
// A drawing element that tools select and transform once picked. Each kind of
// element has its own small handle class; a tool finds out the kind by a
// dynamic type test. Handles own nothing of the drawing.

#include "GR_PickableObj.h"

class GR_ManipulableObj : public GR_PickableObj
{
public:
    GR_ManipulableObj() = default;
    GR_ManipulableObj(GR_ManipulableObj const&) : GR_PickableObj() {}
};
