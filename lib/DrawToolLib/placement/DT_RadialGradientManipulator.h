#pragma once
// The placement of a radial gradient: the texture's handles around the unit
// circle the gradient spans.

#include "DT_TextureManipulator.h"

class DT_RadialGradientManipulator : public DT_TextureManipulator
{
public:
    explicit DT_RadialGradientManipulator(GR_Matrix2x3 const& matrix) : DT_TextureManipulator(matrix) {}

    void Draw(CGraphicOps& ops) override;
};
