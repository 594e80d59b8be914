#pragma once
// The scene model's way to the cameras above it (AS_CameraBuilder): building
// camera levels, sizing them and reading their position. SP_StartUpLinks
// installs one.

#include "AS_CameraBuilder.h"

class SP_CameraBuilder : public AS_CameraBuilder
{
public:
    AS_DopeSheetLevelObj* BuildCamera(const UT_String& name, DopeSheetLevelId id, int duration, int width,
                                      int height) override;
    void SetCameraSize(AS_DopeSheetLevelObj& camera, unsigned int width, unsigned int height) override;
    bool GetCameraOffset(const AS_DopeSheetLevelObj& camera, C3DPoint& offset) override;
    void GetCameraBoundingCube(AS_DopeSheetLevelObj& camera, SP_Cube& cube, int frame, int viewType) override;
};
