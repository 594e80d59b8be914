#pragma once
// The layer renderer text layers build and draw their glyph drawings with:
// one process-wide instance, its objects cached by the text layer itself per
// discretization scale. Its colour adapters replay a glyph object through the
// context's colour transform, the second for transforms that change colours
// by palette id.

#include "GR_LayerRenderer.h"
#include "GR_LayerRendererColorRefData.h"

class GR_TextLayerRenderer : public GR_LayerRenderer
{
public:
    class TextColorTransform : public GR_LayerRenderer::ColorTransform
    {
    public:
        using GR_LayerRenderer::ColorTransform::ColorTransform;
    };

    // Tells the transform the colour id of the flat object being replayed.
    class TextColorTransformWithColorId : public GR_LayerRenderer::ColorTransform
    {
    public:
        TextColorTransformWithColorId(GR_GraphicOpsColorTransform* transform,
                                      GR_LayerRendererColorRefData data)
            : ColorTransform(transform), m_data(std::move(data))
        {
        }
        void ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last, VS_RGBA* out) override;
        VS_RGBA ApplyColorTransform(VS_RGBA const& colour) override;
        bool NeedReference() override { return true; }
        void SetReference(unsigned int key) override { m_id = m_data.Get(key); }
        CM_ColorId_t GetColorId() override { return m_id; }

    private:
        GR_LayerRendererColorRefData m_data;
        CM_ColorId_t m_id = CM_ColorId_t(0);
    };

    // Made on the first text drawn, kept until the program ends.
    static GR_TextLayerRenderer& Instance();
};
