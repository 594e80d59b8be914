#pragma once
// What a shared texture image asks of the canvas, which lives in a library
// above this one: the canvas object cache keeps one texture shader per image
// under the image's canvas object id. The canvas side installs its link
// (UT_Link<CM_TextureCanvasLink>) at start-up; without one, images only record
// their tiling flag.

#include "UT_Link.h"

#include <cstdint>

class BM_Bitmap;

class CM_TextureCanvasLink
{
public:
    using CanvasObjId = std::uint64_t;

    virtual ~CM_TextureCanvasLink();

    // Builds the texture shader of the image and registers it under the id at scale 0.
    virtual void AddTextureShader(CanvasObjId id, const BM_Bitmap& image) = 0;
    // Tiles or stretches the shader registered under the id, when there is one.
    virtual void SetTile(CanvasObjId id, bool tile) = 0;
    // Every canvas object registered under the id.
    virtual void DestroyAllCanvasObj(CanvasObjId id) = 0;
};
