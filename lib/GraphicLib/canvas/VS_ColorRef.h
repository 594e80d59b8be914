#pragma once
// How a recorded object is recoloured without being rebuilt: the flat objects
// tagged with the key take the colour, and their colour references the shader
// id. References order by key.

#include "VS_CanvasObjId.h"
#include "VS_RGBA.h"

struct VS_ColorRef
{
    VS_ColorRef() = default;
    // The colour is left unset and the shader id is 0.
    explicit VS_ColorRef(unsigned int k) : key(k) {}

    unsigned int key = 0;
    VS_RGBA colour;
    VS_CanvasObjId id = 0;

    bool operator<(VS_ColorRef const& other) const { return key < other.key; }
};
