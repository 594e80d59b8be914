#pragma once
// The placement of a linear gradient: the bar from x = 0 to x = 1, moved by
// its middle, turned about its middle by the knob, and stretched or turned
// by its end, the y axis kept square to it.

#include "DT_TransformManipulator.h"

class DT_LinearGradientManipulator : public DT_TransformManipulator
{
public:
    explicit DT_LinearGradientManipulator(GR_Matrix2x3 const& matrix) : DT_TransformManipulator(matrix) {}

    void Draw(CGraphicOps& ops) override;
    GR_Matrix2x3 MoveManipulator(Pickable const& handle, GR_Point2d const& from,
                                 GR_Point2d const& to) const override;
    Id IsOverManipulator(UT_Point const& viewPoint, CGraphicOps const& ops) const override;
};
