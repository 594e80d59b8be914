#pragma once
// The scene from the side, orthographic: world -z to the right, world y up.
// The vertical extent is the world size either side of the centre.

#include "VL_View.h"

class VL_SideView : public VL_View
{
public:
    int GetViewType() const override { return VL_ViewType::SideView; }
    unsigned long GetBackgroundColor() const override;
    VS_Matrix GetProjectionMatrix(double frame) const override;
    // Identity without a camera.
    VS_Matrix GetViewMatrix(double frame) const override;
    VS_Matrix GetGrabberMatrix() const override { return PanZoomGrabberMatrix(); }
};
