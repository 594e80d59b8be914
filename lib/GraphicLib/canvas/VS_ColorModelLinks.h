#pragma once
// Installs, for its lifetime, the links through which the colour model keeps
// the gradient shaders of its colours and the texture shaders of its images
// in the canvas object cache. The program makes one at start-up, before any
// palette colour exists.

#include "UT_Link.h"
#include "VS_GradientCanvasLink.h"
#include "VS_TextureCanvasLink.h"

class VS_ColorModelLinks
{
public:
    VS_ColorModelLinks() : m_gradientLink(&m_gradients), m_textureLink(&m_textures) {}

    VS_ColorModelLinks(VS_ColorModelLinks const&) = delete;
    VS_ColorModelLinks& operator=(VS_ColorModelLinks const&) = delete;

private:
    VS_GradientCanvasLink m_gradients;
    VS_TextureCanvasLink m_textures;
    UT_Link<CM_GradientCanvasLink>::Scope m_gradientLink;
    UT_Link<CM_TextureCanvasLink>::Scope m_textureLink;
};
