#pragma once
// How the frame renderer draws pegs and cameras: with the peg and camera
// drawing objects, in the calling state they rely on. Installed by
// SP_StartUpLinks.

#include "AS_DopeSheetRenderer.h"

class SP_RenderingImpl : public AS_DopeSheetRenderer::SPRendering
{
public:
    VS_RGBA CreatePickingObject(CGraphicOps& ops, AS_DopeSheetLevelObj* level) override;
    void DrawPeg(AS_DopeSheetRenderer& renderer, const AS_DopeSheetRenderData::LevelInfo& entry) override;
    void DrawCamera(AS_DopeSheetRenderer& renderer, const AS_DopeSheetRenderData::LevelInfo& entry) override;
};
