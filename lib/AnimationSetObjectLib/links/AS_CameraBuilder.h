#pragma once
// Camera levels live in the motion library, above this one. It installs its
// builder at start-up (UT_Link<AS_CameraBuilder>); scenes build and size their
// cameras through it, and the placement code reads their position. Without
// a builder scenes have no cameras.

#include "AS_LevelIds.h"
#include "UT_Link.h"
#include "UT_String.h"

class AS_DopeSheetLevelObj;
class C3DPoint;
class SP_Cube;

class AS_CameraBuilder
{
public:
    virtual ~AS_CameraBuilder();

    // A new camera level of type 4 on new shared data whose id is the level
    // id; the caller owns it.
    virtual AS_DopeSheetLevelObj* BuildCamera(const UT_String& name, DopeSheetLevelId id, int duration,
                                              int width, int height) = 0;
    // Image size in pixels of a camera level (type 4).
    virtual void SetCameraSize(AS_DopeSheetLevelObj& camera, unsigned int width, unsigned int height) = 0;
    // The position of a camera level (type 4): offsets east-west, north-south
    // and front-back. False for any other level.
    virtual bool GetCameraOffset(const AS_DopeSheetLevelObj& camera, C3DPoint& offset) = 0;
    // The box a camera level (type 4) takes in a view (1 camera, 2 side, 3
    // top) at frame, gathered into cube; a builder without camera extents
    // leaves it alone.
    virtual void GetCameraBoundingCube(AS_DopeSheetLevelObj&, SP_Cube&, int, int) {}
};
