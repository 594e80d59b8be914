#pragma once
// Draws what the model objects ask to be drawn: vector layers, bitmaps, text
// layers. The model does not know how it is rendered; it calls the renderer of
// the drawing context. Derived renderers draw into the attached canvas.

#include "VS_Canvas.h"
#include "VS_RGBA.h"

class BM_ZQVBitmap;
class CGraphicOps;
class GR_Layer;
class GR_TextLayer;

class GR_RendererAdaptor
{
public:
    GR_RendererAdaptor() = default;
    GR_RendererAdaptor(GR_RendererAdaptor const&) = delete;
    GR_RendererAdaptor& operator=(GR_RendererAdaptor const&) = delete;
    virtual ~GR_RendererAdaptor() = default;

    // Bracket each rendered frame; only off-screen renderers use them.
    virtual void StartNewImage() {}
    virtual void FinishImage() {}

    virtual void DrawVector(CGraphicOps& ops, GR_Layer const* layer) = 0;
    virtual void DrawImage(CGraphicOps& ops, BM_ZQVBitmap* bitmap) = 0;
    virtual void DrawImageBoundingBox(CGraphicOps& ops, BM_ZQVBitmap* bitmap, VS_RGBA colour) = 0;
    virtual void DrawText(CGraphicOps& ops, GR_TextLayer const* textLayer) = 0;

    // Stencil and flatten brackets go to the attached canvas; without a
    // canvas there is nothing to bracket.
    virtual void BeginStencil(bool hidden)
    {
        if (m_canvas)
            m_canvas->BeginStencil(hidden, nullptr, VS_Vector(), VS_Vector());
    }
    virtual void EndStencil()
    {
        if (m_canvas)
            m_canvas->EndStencil();
    }
    virtual void ClearStencil()
    {
        if (m_canvas)
            m_canvas->ClearStencil();
    }
    virtual void BeginFlatten(CGraphicOps& ops, bool flag)
    {
        if (m_canvas)
            m_canvas->BeginFlatten(ops, flag);
    }
    virtual void EndFlatten(CGraphicOps& ops, bool flag, VS_RGBA const& colour)
    {
        if (m_canvas)
            m_canvas->EndFlatten(ops, flag, colour);
    }

    // The drawing context hands over its canvas whenever it changes.
    void Attach(VS_Canvas* canvas) { m_canvas = canvas; }
    VS_Canvas* GetCanvas() const { return m_canvas; }

private:
    VS_Canvas* m_canvas = nullptr; // not owned
};
