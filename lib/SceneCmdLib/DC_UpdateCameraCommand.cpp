/*
 * Replaces one group of a camera's values, chosen by kind, and builds a reverse from the values it
 * replaces. Execute finds the camera, has GetReverseCommand read it, lets Apply write it and then
 * announces the change. A record's function belongs to its command, which deletes it; the camera
 * only copies from it.
 */
#include "DC_UpdateCameraCommand.h"

#include "AS_CameraLevelObj.h"
#include "CFunctionBase.h"
#include "DC_SceneCommandTarget.h"
#include "DC_SceneCommandValues.h"

#include <cmath>
#include <memory>

DC_UpdateCameraCommand::DC_UpdateCameraCommand(CAnimationSetObj* project, DopeSheetLevelId camera,
                                               enCameraDataType kind, stCAMERA_DATA_t data,
                                               const AS_DopeSheetId& scene)
    : m_data(data), m_kind(kind), m_project(project), m_camera(camera), m_context(scene)
{
}

DC_UpdateCameraCommand::~DC_UpdateCameraCommand()
{
    // The record is copied with its plain pointer, so whoever passed the function must neither
    // delete it nor give it to a second command.
    delete m_data.function;
}

UT_String DC_UpdateCameraCommand::GetLabel() const
{
    switch (m_kind) {
    case eCameraOffset:
        return DC_SceneCommandTarget::Label("IDS_SC_MOVE_CAMERA");
    case eCameraFOV:
        return DC_SceneCommandTarget::Label("IDS_SC_ZOOM_CAMERA");
    case eCameraDuration:
    case eCameraDurationRestore:
        return DC_SceneCommandTarget::Label("IDS_SC_CHANGE_DURATION");
    // The first-frame kind runs in Execute but has no label, so it ends here too.
    default:
        return UT_String();
    }
}

UT_Command* DC_UpdateCameraCommand::Execute()
{
    AS_CameraLevelObj* camera = DC_SceneCommandTarget::FindCamera(m_project, m_camera);
    const bool used = m_kind == eCameraOffset || m_kind == eCameraFOV || m_kind == eCameraFirstFrame ||
                      m_kind == eCameraDuration || m_kind == eCameraDurationRestore;
    if (!camera || !used)
        return nullptr;
    m_executed = true;
    // Read before Apply, while the camera still has its old values; the unique_ptr deletes the
    // reverse if a later call throws.
    std::unique_ptr<DC_UpdateCameraCommand> reverse(GetReverseCommand(*camera));
    Apply(*camera);
    DC_SceneCommandTarget::Announce(m_project, camera, AS_DopeSheetUpdateData::eCameraChanged);
    return reverse.release();
}

DC_UpdateCameraCommand* DC_UpdateCameraCommand::GetReverseCommand(const AS_CameraLevelObj& camera) const
{
    // Fields the kind doesn't use keep their defaults, so the function stays null unless a case
    // duplicates one.
    stCAMERA_DATA_t r;
    enCameraDataType kind = m_kind;
    switch (m_kind) {
    case eCameraOffset:
        r.offset.x = camera.GetOffsetEW();
        r.offset.y = camera.GetOffsetNS();
        r.offset.z = camera.GetOffsetFB();
        break;
    case eCameraFOV:
        r.flag1 = camera.IsStaticFOV();
        r.value = camera.GetStaticAngle();
        r.function = camera.GetFOVFunction() ? camera.GetFOVFunction()->Duplicate(true) : nullptr;
        break;
    case eCameraFirstFrame:
        r.duration = camera.GetStartFrame();
        break;
    case eCameraDuration:
    case eCameraDurationRestore:
        // Both reverse by the frames and keys there are now, so that any
        // sequence of them undoes exactly.
        kind = eCameraDurationRestore;
        // Going from 60 to 90 frames, the reverse holds 60 and the old keys; when it runs, its own
        // reverse holds 90 and the changed keys.
        r.duration = camera.GetDuration();
        r.firstFrame = camera.GetStartFrame();
        r.flag1 = m_data.flag1;
        r.flag2 = m_data.flag2;
        if (camera.GetFOVFunction())
            r.function = camera.GetFOVFunction()->Duplicate(true);
        break;
    }
    return new DC_UpdateCameraCommand(m_project, m_camera, kind, r, m_context.GetSceneId());
}

void DC_UpdateCameraCommand::Apply(AS_CameraLevelObj& camera) const
{
    CFunctionBase* fov = camera.GetFOVFunction();
    switch (m_kind) {
    case eCameraOffset:
        camera.SetOffsetEW(m_data.offset.x);
        camera.SetOffsetNS(m_data.offset.y);
        camera.SetOffsetFB(m_data.offset.z);
        break;
    case eCameraFOV:
        // An angle that is no number leaves the angle as it is.
        if (!std::isnan(m_data.value))
            camera.SetStaticAngle(camera.ClipFOV(m_data.value));
        // The switch and the points are taken over even if the angle was skipped.
        camera.SetStaticFOV(m_data.flag1);
        if (fov && m_data.function)
            fov->MakeCopy(m_data.function, true);
        break;
    case eCameraFirstFrame:
        camera.SetStartFrame(m_data.duration);
        break;
    case eCameraDuration:
        camera.SetStartFrame(m_data.firstFrame);
        camera.SetDuration(m_data.duration);
        // The function takes a short: a duration of 40000 reaches it as 32767, while the camera
        // itself is given 40000.
        if (fov)
            fov->ChangeDuration(DC_SceneCommandValues::ShortFrame(m_data.duration), false, m_data.flag1,
                                m_data.flag2);
        break;
    case eCameraDurationRestore:
        camera.SetStartFrame(m_data.firstFrame);
        camera.SetDuration(m_data.duration);
        // Puts the saved points back whole instead of calling ChangeDuration the other way, so the
        // keys need not survive a second conversion.
        if (fov && m_data.function)
            fov->MakeCopy(m_data.function, true);
        break;
    }
}
