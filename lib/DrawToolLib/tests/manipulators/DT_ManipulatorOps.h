#pragma once
// A drawing context over a 200 x 200 pixel window whose drawing origin is the
// window's centre, drawing y up, at a given number of drawing units a pixel
// (along each axis).

#include "CGraphicOps.h"
#include "VS_Matrix.h"

inline CGraphicOps DT_ManipulatorOps(double unitsPerPixel)
{
    CGraphicOps ops(nullptr);
    ops.SetWindowCoord(0, 0, 200, 200);
    VS_Matrix view = VS_Matrix::CreateIdentity();
    const auto scale = static_cast<float>(1.0 / (100.0 * unitsPerPixel));
    view.Scale(scale, scale, 1.0f);
    ops.SetViewMatrix(view);
    return ops;
}
