/*
 * Lets code that holds general levels work with cameras: apart from building, each method finds
 * out by dynamic_cast whether the level is a camera and passes the request on to it. A level of
 * another type is left as it is, and GetCameraOffset alone reports that case.
 */
#include "SP_CameraBuilder.h"

#include "AS_CameraLevelObj.h"
#include "C3DPoint.h"

AS_DopeSheetLevelObj* SP_CameraBuilder::BuildCamera(const UT_String& name, DopeSheetLevelId id, int duration,
                                                    int width, int height)
{
    return AS_CameraLevelObj::BuildCamera(name, id, duration, width, height);
}

void SP_CameraBuilder::SetCameraSize(AS_DopeSheetLevelObj& level, unsigned int width, unsigned int height)
{
    if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(&level)) {
        camera->SetWidth(width);
        camera->SetHeight(height);
    }
}

bool SP_CameraBuilder::GetCameraOffset(const AS_DopeSheetLevelObj& level, C3DPoint& offset)
{
    const auto* camera = dynamic_cast<const AS_CameraLevelObj*>(&level);
    // On false, offset keeps the caller's value, so the result must be tested before offset is
    // used.
    if (!camera)
        return false;
    offset = C3DPoint(camera->GetOffsetEW(), camera->GetOffsetNS(), camera->GetOffsetFB());
    return true;
}

void SP_CameraBuilder::GetCameraBoundingCube(AS_DopeSheetLevelObj& level, SP_Cube& cube, int frame,
                                             int viewType)
{
    if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(&level))
        camera->GetBoundingCube(cube, frame, viewType);
}
