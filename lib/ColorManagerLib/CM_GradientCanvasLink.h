#pragma once
// What a palette colour asks of the canvas, which lives in a library above
// this one: every colour keeps its gradient shader, made by the current canvas
// framework, in the canvas object cache under the colour's canvas object id
// at scale 0. The canvas side installs its link
// (UT_Link<CM_GradientCanvasLink>) at start-up, before any colour exists;
// colours made without one have no shader.

#include "UT_Link.h"

#include <cstdint>

class CM_Color;

class CM_GradientCanvasLink
{
public:
    using CanvasObjId = std::uint64_t;

    virtual ~CM_GradientCanvasLink();

    // Makes the colour's gradient shader and caches it under the id at scale
    // 0. Called from the colour's constructor: only its address may be kept.
    virtual void AddGradientShader(CanvasObjId id, CM_Color* colour) = 0;
    // Every canvas object cached under the id.
    virtual void DestroyAllCanvasObj(CanvasObjId id) = 0;
};
