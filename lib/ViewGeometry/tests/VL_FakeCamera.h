#pragma once
// A camera of the motion library, faked: the view geometry only hands the
// camera and the composition order back to the access, so tokens of any type
// stand for them.

#include "VL_CameraAccess.h"
#include "VS_Matrix.h"

struct FakeToken
{
    int unused = 0;
};

inline AS_CameraLevelObj* AsCamera(FakeToken& token)
{
    return reinterpret_cast<AS_CameraLevelObj*>(&token);
}

inline AS_CompositionOrder* AsOrder(FakeToken& token)
{
    return reinterpret_cast<AS_CompositionOrder*>(&token);
}

class FakeCameraAccess : public VL_CameraAccess
{
public:
    void GetPosition(AS_CameraLevelObj const&, double& ax, double& ay, double& az) const override
    {
        ax = x;
        ay = y;
        az = z;
    }
    double GetFOVValueAt(AS_CameraLevelObj const&, double frame) const override
    {
        lastFrame = frame;
        return fov;
    }
    bool GetParentMatrix(AS_CompositionOrder const& order, int frame, AS_CameraLevelObj const&,
                         VS_Matrix& out) const override
    {
        lastParentFrame = frame;
        if (&order != scenePlanningOrder)
            return false;
        out = parents;
        return true;
    }

    double x = 0.0, y = 0.0, z = 1000.0;
    double fov = 60.0;
    // The one order that counts as a scene-planning order.
    AS_CompositionOrder const* scenePlanningOrder = nullptr;
    VS_Matrix parents;
    mutable double lastFrame = -1.0;
    mutable int lastParentFrame = -1;
};
