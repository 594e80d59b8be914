#pragma once
// The on-screen renderer: vector layers through a layer renderer, bitmaps
// through an image renderer, both drawing into the context's canvas. Neither
// renderer is owned. Text layers draw themselves, through the text layer
// renderer.

#include "CGraphicOps.h"
#include "GR_RendererAdaptor.h"
#include "GR_TextLayer.h"

template <class LayerRenderer, class ImageRenderer> class GR_RendererAdaptorObj : public GR_RendererAdaptor
{
public:
    GR_RendererAdaptorObj(LayerRenderer* layers, ImageRenderer* images) : m_layers(layers), m_images(images)
    {
    }

    void DrawVector(CGraphicOps& ops, GR_Layer const* layer) override { m_layers->Draw(ops, layer); }
    void DrawImage(CGraphicOps& ops, BM_ZQVBitmap* bitmap) override { m_images->Draw(ops, bitmap); }
    void DrawImageBoundingBox(CGraphicOps& ops, BM_ZQVBitmap* bitmap, VS_RGBA colour) override
    {
        m_images->DrawBoundingDox(ops, bitmap, colour);
    }
    // A text layer draws itself, with the text layer renderer.
    void DrawText(CGraphicOps& ops, GR_TextLayer const* textLayer) override
    {
        if (textLayer)
            textLayer->Draw(ops);
    }

    LayerRenderer* GetLayerRenderer() const { return m_layers; }
    ImageRenderer* GetImageRenderer() const { return m_images; }

private:
    LayerRenderer* m_layers; // not owned
    ImageRenderer* m_images; // not owned
};
