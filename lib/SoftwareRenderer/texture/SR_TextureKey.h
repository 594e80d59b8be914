#pragma once
// What a texture is cached under: the image it samples (none for palette
// textures) and a palette colour id (0 for images).

#include "UT_Id.h"

struct SR_TextureKey
{
    void const* bitmap = nullptr;
    UT_Id id;

    friend bool operator==(SR_TextureKey const& a, SR_TextureKey const& b)
    {
        return a.bitmap == b.bitmap && a.id == b.id;
    }
};
