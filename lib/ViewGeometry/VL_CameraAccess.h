#pragma once
// Cameras and the pegs above them belong to the motion library, which itself
// draws with this one. It installs its access at start-up
// (UT_Link<VL_CameraAccess>); the camera view reads its camera through it.
// Without an access the camera view sees no camera.

#include "UT_Link.h"

class AS_CameraLevelObj;
class AS_CompositionOrder;
class VS_Matrix;

class VL_CameraAccess
{
public:
    virtual ~VL_CameraAccess();

    // The eye, in world units.
    virtual void GetPosition(AS_CameraLevelObj const& camera, double& x, double& y, double& z) const = 0;
    // Full opening angle in degrees at the frame.
    virtual double GetFOVValueAt(AS_CameraLevelObj const& camera, double frame) const = 0;
    // out = the inverse translations and rotations of the pegs above the
    // camera at the frame, up to the top of the tree: world space into the
    // camera's parent space. False, out untouched, when the order is not a
    // scene-planning order (its cameras hang under no pegs).
    virtual bool GetParentMatrix(AS_CompositionOrder const& order, int frame, AS_CameraLevelObj const& camera,
                                 VS_Matrix& out) const = 0;
};
