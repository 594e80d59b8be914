#pragma once
// The scene from above, orthographic: world x to the right, world -z up the
// screen. The horizontal extent is the world size either side of the centre.

#include "VL_View.h"

class VL_TopView : public VL_View
{
public:
    int GetViewType() const override { return VL_ViewType::TopView; }
    unsigned long GetBackgroundColor() const override;
    VS_Matrix GetProjectionMatrix(double frame) const override;
    // Identity without a camera.
    VS_Matrix GetViewMatrix(double frame) const override;
    VS_Matrix GetGrabberMatrix() const override { return PanZoomGrabberMatrix(); }
};
