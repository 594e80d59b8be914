#pragma once
// The canvas side of the palette colours' gradient shaders: made by the
// current framework, kept in the process-wide canvas object cache at scale 0.
// Without a current framework a colour gets no shader.

#include "CM_GradientCanvasLink.h"

class VS_GradientCanvasLink : public CM_GradientCanvasLink
{
public:
    void AddGradientShader(CanvasObjId id, CM_Color* colour) override;
    void DestroyAllCanvasObj(CanvasObjId id) override;
};
