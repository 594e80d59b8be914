#pragma once
// How a drawing pass changes colours while replaying: highlight, wash,
// picking colour codes. A transform that needs a reference is told which flat
// object (by key) is being drawn.

#include "VS_RGBA.h"

#include "CM_ColorId_t.h"

class VS_ColorTransform
{
public:
    VS_ColorTransform() = default;
    VS_ColorTransform(VS_ColorTransform const&) = delete;
    VS_ColorTransform& operator=(VS_ColorTransform const&) = delete;
    virtual ~VS_ColorTransform() = default;

    // Textures are covered by a shaded quad in the transformed colour.
    virtual bool ShadeTexture() const = 0;
    // Texture images are drawn.
    virtual bool DrawTexture() const = 0;
    // Transforms [first, last) into out (which may be first).
    virtual void ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last, VS_RGBA* out) = 0;
    virtual VS_RGBA ApplyColorTransform(VS_RGBA const& colour) = 0;
    // The result depends on the flat object being drawn.
    virtual bool NeedReference() = 0;
    // The key of the flat object now drawn; 0 outside flat objects.
    virtual void SetReference(unsigned int key) = 0;
    virtual CM_ColorId_t GetColorId() = 0;
};
