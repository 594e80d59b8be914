#pragma once
// Anything the canvas can draw into a region on demand: a recorded canvas
// object, a gradient, a tiled texture. Shaders built for a layer, a colour or
// a bitmap are kept in the canvas object cache; their owners mark them dirty
// when what they were built from changes, and rebuild them in place.

#include "VS_Vector.h"

class CGraphicOps;
class VS_Canvas;
class VS_ColorTransform;

class VS_Shader
{
public:
    VS_Shader() = default;
    VS_Shader(VS_Shader const&) = delete;
    VS_Shader& operator=(VS_Shader const&) = delete;
    virtual ~VS_Shader() = default;

    // Draws into the region (min, max) of the current model space on the
    // context's canvas.
    virtual void Draw(CGraphicOps& ops, VS_ColorTransform* transform, bool cull, VS_Vector const& min,
                      VS_Vector const& max, unsigned char flags) = 0;
    // The region that must be covered to fill (min, max); false when the
    // shader has no such need.
    virtual bool GetStencilRegion(VS_Vector const& min, VS_Vector const& max, VS_Vector& outMin,
                                  VS_Vector& outMax) const;
    // Estimated bytes.
    virtual unsigned UsedMemory() const = 0;

    // The shape must be built again.
    virtual void SetDirty(bool dirty)
    {
        m_dirty = dirty;
        Touch();
    }
    // Only the colours must be looked up again (a palette style changed).
    virtual void SetColorDirty(bool dirty)
    {
        m_colorDirty = dirty;
        if (dirty)
            Touch();
    }
    // Drops the back end's textures; they are built again when needed.
    virtual void FlushTexture() {}
    virtual void LoadTexture(VS_Canvas* canvas) {}

    bool IsDirty() const { return m_dirty; }
    bool IsColorDirty() const { return m_colorDirty; }
    // Differs between any two shaders and changes whenever what this one
    // draws may have (rebuilt, recoloured): canvases that keep the pictures
    // of shaders between frames compare it.
    unsigned long long GetSerial() const { return m_serial; }
    void Touch() { m_serial = ++s_serials; }

private:
    static inline unsigned long long s_serials = 0; // GUI thread only
    unsigned long long m_serial = ++s_serials;
    bool m_dirty = false;
    bool m_colorDirty = false;
};
