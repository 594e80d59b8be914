#pragma once
// The colour transform of a drawing context: every colour that reaches a
// canvas passes through it. It resolves palette colours in their style and may
// alter them (wash, highlight, index colours, picking codes). The base
// conversion scales and offsets each channel; nothing here changes those, so
// it is the identity, and a one-entry cache makes converting the same colour
// again (the vertices of one flat object) a comparison.
//
// Transforms are made by their users, installed into a context for a piece of
// drawing (GR_ColorTransformAutoSetter) and never owned by it. The cache makes
// a transform unsafe to share between threads.

#include "CM_ColorId_t.h"
#include "CM_StylizedColor.h"
#include "UT_SharedPtr.h"
#include "VS_RGBA.h"

class GR_Color;

class GR_GraphicOpsColorTransform
{
public:
    GR_GraphicOpsColorTransform() = default;
    GR_GraphicOpsColorTransform(GR_GraphicOpsColorTransform const&) = delete;
    GR_GraphicOpsColorTransform& operator=(GR_GraphicOpsColorTransform const&) = delete;
    virtual ~GR_GraphicOpsColorTransform();

    // The fill colour a transform keeps for an id; none here.
    virtual UT_SharedPtr<GR_Color> GetColorObj(CM_ColorId_t const& id);
    // A colour or gradient entry: its colour in the style through the
    // conversion; a texture or no entry: opaque black, unconverted.
    virtual VS_RGBA GetColor(CM_StylizedColor const& colour);
    // Red, green and blue of the packed value (red low), alpha 255, converted.
    virtual VS_RGBA GetColor(int packed);
    virtual bool NeedColorId() const { return false; }
    // Textures and gradients must be drawn through the transform.
    virtual bool ShadeTextures() const { return !IsIdentityColorTransform(); }
    // Textures and gradients are drawn at all.
    virtual bool DrawTextures() const { return true; }
    virtual VS_RGBA ApplyColorTransform(VS_RGBA colour) const;
    // [first, last) into out (which may be first): a plain copy under the
    // identity, else each colour converted.
    virtual void ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last, VS_RGBA* out) const;
    // The colour converted; the id is not used.
    virtual VS_RGBA ApplyColorTransform(CM_ColorId_t& id, VS_RGBA colour);
    virtual bool IsNormalColorTransform() const { return false; }
    // Colours go through the channel factors and offsets alone, so that
    // those describe the transform whole.
    virtual bool IsChannelTransform() const { return IsIdentityColorTransform(); }
    // What a transform the channels do not describe paints, for the keys
    // of pictures of what it drew: its kind and parameters beside the
    // channels. False for a transform nothing but its colours tells.
    struct WashKey
    {
        enum Kind : unsigned char { kNone, kWash, kAlphaWash, kColourWash, kHilite };
        Kind kind = kNone;
        float factor = 0.0f;
        float alpha = 1.0f;
        unsigned long colour = 0;
    };
    virtual bool GetWashKey(WashKey&) const { return false; }

    bool IsIdentityColorTransform() const;
    // Red, green, blue, alpha: the factors and the offsets (0..255) of the
    // base conversion, for renderers that apply it themselves.
    float const* GetMultipliers() const { return m_multipliers; }
    float const* GetOffsets() const { return m_offsets; }
    // The cache holds the conversion of this colour.
    bool IsCacheValid(VS_RGBA& colour) const;

protected:
    // Red, green, blue, alpha.
    void SetChannelTransform(float const multipliers[4], float const offsets[4]);
    // The channel scaling and offsets, clamped to 0..255, through the cache.
    VS_RGBA BaseConversion(VS_RGBA colour) const;

private:
    float m_multipliers[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_offsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_cacheValid = false;
    mutable VS_RGBA m_cachedInput;
    mutable VS_RGBA m_cachedOutput;
};
