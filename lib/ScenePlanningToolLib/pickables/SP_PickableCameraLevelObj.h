#pragma once
// A camera, or none for a level that is neither an element nor an effect.

#include "AS_CameraLevelObj.h"
#include "SP_PickableObject.h"

class SP_PickableCameraLevelObj : public SP_PickableLevelObj
{
public:
    explicit SP_PickableCameraLevelObj(AS_CameraLevelObj* camera) : m_camera(camera) {}
    AS_CameraLevelObj* GetCamera() const { return m_camera; }

    AS_DopeSheetLevelObj* GetLevelObj() const override { return m_camera; }
    void PerformSelection(SP_CanvasTool* tool) override
    {
        if (tool)
            tool->SetSelectedCamera(m_camera);
    }
    SP_CanvasTool::Cursor GetHoverCursor(SP_CanvasTool* tool) override
    {
        return tool ? tool->GetCameraHoverCursor() : SP_CanvasTool::kArrowCursor;
    }

private:
    AS_CameraLevelObj* m_camera; // not owned
};
