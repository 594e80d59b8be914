// The default renderer of the drawing context lives with the renderers it
// is made of.

#include "CGraphicOps.h"
#include "GR_ImageRenderer.h"
#include "GR_LayerRenderer.h"
#include "GR_RendererAdaptorObj.h"

GR_RendererAdaptor* CGraphicOps::DefaultRenderer()
{
    // All three live until the program ends: contexts may outlive any owner.
    static GR_LayerRenderer* const s_layers = new GR_LayerRenderer;
    static GR_ImageRenderer* const s_images = new GR_ImageRenderer;
    static auto* const s_renderer =
        new GR_RendererAdaptorObj<GR_LayerRenderer, GR_ImageRenderer>(s_layers, s_images);
    return s_renderer;
}
