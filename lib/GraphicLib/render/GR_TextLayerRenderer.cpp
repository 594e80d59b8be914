/*
 * Sends glyph colours through a transform that works by palette id, and provides the shared
 * renderer. The span form calls the single form for each colour, and that one uses the id from the
 * latest SetReference, or id 0 before the first.
 */
#include "GR_TextLayerRenderer.h"

#include "GR_GraphicOpsColorTransform.h"

void GR_TextLayerRenderer::TextColorTransformWithColorId::ApplyColorTransform(VS_RGBA const* first,
                                                                              VS_RGBA const* last,
                                                                              VS_RGBA* out)
{
    for (; first != last; ++first, ++out)
        *out = ApplyColorTransform(*first);
}

VS_RGBA GR_TextLayerRenderer::TextColorTransformWithColorId::ApplyColorTransform(VS_RGBA const& colour)
{
    return m_transform->ApplyColorTransform(m_id, colour);
}

GR_TextLayerRenderer& GR_TextLayerRenderer::Instance()
{
    // Held by pointer and not deleted, so no destructor runs at exit and code that runs late can
    // still use it.
    static GR_TextLayerRenderer* const s_renderer = new GR_TextLayerRenderer;
    return *s_renderer;
}
