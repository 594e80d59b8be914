#pragma once
// The canvas side of the texture images of palettes: their texture shaders,
// made by the current framework, kept in the process-wide canvas object cache
// at scale 0. Without a current framework an image gets no shader.

#include "CM_TextureCanvasLink.h"

class VS_TextureCanvasLink : public CM_TextureCanvasLink
{
public:
    void AddTextureShader(CanvasObjId id, const BM_Bitmap& image) override;
    void SetTile(CanvasObjId id, bool tile) override;
    void DestroyAllCanvasObj(CanvasObjId id) override;
};
