#pragma once
// The placement of a texture: the unit square of one tile, with handles to
// move it (origin), turn it (knob, about the origin), stretch either axis,
// scale it from the corner (Shift keeps proportions) and skew it from the
// middles of the top and right sides.

#include "DT_TransformManipulator.h"

class DT_TextureManipulator : public DT_TransformManipulator
{
public:
    explicit DT_TextureManipulator(GR_Matrix2x3 const& matrix) : DT_TransformManipulator(matrix) {}

    void Draw(CGraphicOps& ops) override;
    GR_Matrix2x3 MoveManipulator(Pickable const& handle, GR_Point2d const& from,
                                 GR_Point2d const& to) const override;
    Id IsOverManipulator(UT_Point const& viewPoint, CGraphicOps const& ops) const override;
};
