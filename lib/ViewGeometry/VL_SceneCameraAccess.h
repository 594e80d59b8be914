#pragma once
// The camera view's access to the scene's real cameras (AS_CameraLevelObj):
// the eye is the camera's offset, the field of view its angle at the frame,
// and the parent matrix undoes the pegs above it in the scene-planning order.

#include "VL_CameraAccess.h"

class VL_SceneCameraAccess : public VL_CameraAccess
{
public:
    void GetPosition(AS_CameraLevelObj const& camera, double& x, double& y, double& z) const override;
    double GetFOVValueAt(AS_CameraLevelObj const& camera, double frame) const override;
    bool GetParentMatrix(AS_CompositionOrder const& order, int frame, AS_CameraLevelObj const& camera,
                         VS_Matrix& out) const override;
};
