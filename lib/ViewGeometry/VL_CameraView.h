#pragma once
// The scene through its camera, in perspective. The camera, its field of
// view and the pegs above it are read through VL_CameraAccess; the near and
// far planes follow the scene box so that the whole scene stays visible.

#include "VL_View.h"

class VL_CameraView : public VL_View
{
public:
    // Not kept: every caller passes NoFixedViewPoint.
    enum FixedViewPoint : int { NoFixedViewPoint = 0 };

    // Field of view used while no camera can be read.
    static constexpr double kDefaultFieldOfView = 60.0;

    VL_CameraView() = default;
    // Both view points start from the base zoom factor: off-screen renderers
    // pass 1 so that their frames have no margin.
    VL_CameraView(FixedViewPoint kind, float baseZoomFactor);

    int GetViewType() const override { return VL_ViewType::CameraView; }
    unsigned long GetBackgroundColor() const override;
    VS_Matrix GetProjectionMatrix(double frame) const override;
    VS_Matrix GetViewMatrix(double frame) const override;
    VS_Matrix GetGrabberMatrix() const override { return RotatingGrabberMatrix(); }

    // The camera's field of view at the frame, clamped into the current view
    // point's range.
    double GetFieldOfView(double frame) const;
    // The depth planes the projection uses at the frame.
    void GetDepthRange(double frame, double& nearPlane, double& farPlane) const;
};
