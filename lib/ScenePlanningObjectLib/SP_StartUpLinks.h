#pragma once
// Installs the process-wide links of the model libraries to their
// implementations above them, for the lifetime of this object: the text
// layout's fonts (FontManager), the scene-planning selection the projects
// reconnect, the canvas object cache that keeps the shaders of palette
// colours and texture images, the builder of camera levels, and the
// drawing of pegs and cameras by the frame renderer. The
// application makes one at start-up, before any project is opened; the
// project link follows the current project (CAnimationSetObj::MakeCurrent).

#include "AS_SelectionTracker.h"
#include "FM_TextFontAccess.h"
#include "SP_CameraBuilder.h"
#include "SP_RenderingImpl.h"
#include "UT_Link.h"
#include "VS_ColorModelLinks.h"

class SP_StartUpLinks
{
public:
    SP_StartUpLinks();

    SP_StartUpLinks(const SP_StartUpLinks&) = delete;
    SP_StartUpLinks& operator=(const SP_StartUpLinks&) = delete;

private:
    FM_TextFontAccess m_fonts;
    UT_Link<const GR_TextFontAccess>::Scope m_fontLink;
    UT_Link<AS_SelectionTracker>::Scope m_selectionLink;
    VS_ColorModelLinks m_colorModelLinks;
    SP_CameraBuilder m_cameras;
    UT_Link<AS_CameraBuilder>::Scope m_cameraLink;
    SP_RenderingImpl m_rendering;
    UT_Link<AS_DopeSheetRenderer::SPRendering>::Scope m_renderingLink;
};
