/*
 * Answers the camera view's questions from a real AS_CameraLevelObj, holding no state of its own,
 * and yields a parent matrix only for a scene-planning order.
 */
#include "VL_SceneCameraAccess.h"

#include "AS_CameraLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "SP_Utils.h"
#include "VS_Matrix.h"

void VL_SceneCameraAccess::GetPosition(AS_CameraLevelObj const& camera, double& x, double& y, double& z) const
{
    x = camera.GetOffsetEW();
    y = camera.GetOffsetNS();
    z = camera.GetOffsetFB();
}

double VL_SceneCameraAccess::GetFOVValueAt(AS_CameraLevelObj const& camera, double frame) const
{
    return camera.GetFOVValueAt(frame);
}

bool VL_SceneCameraAccess::GetParentMatrix(AS_CompositionOrder const& order, int frame,
                                           AS_CameraLevelObj const& camera, VS_Matrix& out) const
{
    auto const* planning = dynamic_cast<AS_SPCompositionOrder const*>(&order);
    // A false return leaves out as the caller passed it, so the result must be checked before out
    // is used.
    if (!planning)
        return false;
    SP_Utils::GetParentMatrix(planning, frame, camera.GetLevelId(), SP_Utils::kInvTranslationRotation, out,
                              DopeSheetLevelId(-1));
    return true;
}
