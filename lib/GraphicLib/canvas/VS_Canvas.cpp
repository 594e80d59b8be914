#include "VS_Canvas.h"

#include "CGraphicOps.h"

void VS_Canvas::BeginFlatten(CGraphicOps& ops, bool)
{
    ops.m_flattening = true;
    BeginStencil(false, nullptr, VS_Vector(), VS_Vector());
}

void VS_Canvas::EndFlatten(CGraphicOps& ops, bool, VS_RGBA const&)
{
    ops.m_flattening = false;
    EndStencil();
    ClearStencil();
}
