/*
 * Makes one camera current in the scene named by id, which need not be the project's current
 * scene. Undo and redo are the same command with its two camera ids exchanged.
 */
#include "DC_SetCurrentCameraCommand.h"

#include "AS_CameraLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_SceneCommandTarget.h"

DC_SetCurrentCameraCommand::DC_SetCurrentCameraCommand(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                                                       DopeSheetLevelId previousCamera,
                                                       DopeSheetLevelId camera)
    : m_project(project), m_scene(scene), m_previousCamera(previousCamera), m_camera(camera), m_context(scene)
{
}

UT_String DC_SetCurrentCameraCommand::GetLabel() const
{
    return DC_SceneCommandTarget::Label("IDS_SC_CAMERA_CHANGE");
}

UT_Command* DC_SetCurrentCameraCommand::Execute()
{
    // With previous 3 and camera 7, the reverse gets previous 7 and camera 3.
    auto* reverse = new DC_SetCurrentCameraCommand(m_project, m_scene, m_camera, m_previousCamera);
    CDopeSheetObj* scene = m_project ? m_project->GetDopeSheet(m_scene) : nullptr;
    // A null scene gives a null camera, so the scene is used only when both exist.
    if (AS_CameraLevelObj* camera = DC_SceneCommandTarget::FindCamera(scene, m_camera)) {
        scene->SetCurrentCamera(camera);
        if (scene == m_project->GetCurrentDopeSheet())
            DC_SceneCommandTarget::Announce(m_project, camera, AS_DopeSheetUpdateData::eCurrentCameraChanged);
    }
    return reverse;
}
