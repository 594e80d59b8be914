#pragma once
// Installs the view's links to the scene model for the lifetime of this
// object: the camera view's access to the real cameras. The application makes
// one at start-up, beside SP_StartUpLinks.

#include "UT_Link.h"
#include "VL_SceneCameraAccess.h"

class VL_StartUpLinks
{
public:
    VL_StartUpLinks() : m_cameraLink(&m_cameras) {}

    VL_StartUpLinks(const VL_StartUpLinks&) = delete;
    VL_StartUpLinks& operator=(const VL_StartUpLinks&) = delete;

private:
    VL_SceneCameraAccess m_cameras;
    UT_Link<VL_CameraAccess>::Scope m_cameraLink;
};
