// Drawing of vector drawings and layers, and the colour lookups of layers
// through a drawing context.

#include "CGraphicOps.h"
#include "CM_BaseColorObj.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_RendererAdaptor.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"

// Draws nothing when the context has no renderer. The order of the nodes depends on whether a
// flatten group is open.
void GR_VectorDrawingObj::Draw(CGraphicOps& ops)
{
    GR_RendererAdaptor* renderer = ops.GetRenderer();
    if (!renderer)
        return;
    // A flatten group paints each pixel once: the top must come first. Nodes
    // left without a layer draw nothing.
    if (ops.m_flattening) {
        for (GR_LayerNode* node = GetTopLayerNode(); node; node = node->GetPreviousLayerNode())
            if (node->GetLayer())
                renderer->DrawVector(ops, node->GetLayer());
        for (GR_TextNode* node = GetTopTextNode(); node; node = node->GetPreviousTextNode())
            if (node->GetTextLayer())
                renderer->DrawText(ops, node->GetTextLayer());
        return;
    }
    // Without flattening later drawing covers earlier, so layers go from bottom to top and text
    // comes after them, on top of every layer.
    for (GR_LayerNode* node = GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (node->GetLayer())
            renderer->DrawVector(ops, node->GetLayer());
    for (GR_TextNode* node = GetBottomTextNode(); node; node = node->GetNextTextNode())
        if (node->GetTextLayer())
            renderer->DrawText(ops, node->GetTextLayer());
}

// Uses a layer renderer of its own, so outlines are drawn even when the context has no renderer
// set.
void GR_VectorDrawingObj::DrawOutline(CGraphicOps& ops, VS_RGBA colour)
{
    GR_LayerRenderer renderer;
    for (GR_LayerNode* node = GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (node->GetLayer())
            renderer.DrawLayerOutline(ops, node->GetLayer(), colour);
    for (GR_TextNode* node = GetBottomTextNode(); node; node = node->GetNextTextNode())
        if (node->GetTextLayer())
            renderer.DrawTextLayerOutline(ops, node->GetTextLayer(), colour);
}

void GR_Layer::Draw(CGraphicOps& ops) const
{
    // One renderer serves all layers drawn through this method and lives on between calls. The
    // context's renderer is not consulted.
    static GR_LayerRenderer renderer;
    renderer.Draw(ops, this);
}

// Joins the boxes of the filled contours whose colour lets something show through. With none, the
// box is returned as it was constructed.
GR_Box2d GR_Layer::GetSemiTransparentContourBox(CGraphicOps const& ops) const
{
    GR_Box2d box;
    for (auto it = GetContourBegin(); it != GetContourEnd(); ++it) {
        GR_Contour const* contour = *it;
        // Outline contours and contours without an inside colour fill nothing, so they cannot add
        // a translucent area.
        if (contour->IsOutlineContour() || !contour->GetInsideColor())
            continue;
        // The id is resolved through the context, so the same layer can give a different box in
        // another context. An id that resolves to no colour object is left out.
        CM_StylizedColor const resolved = ops.GetColor(contour->GetInsideColor()->GetColorID());
        if (resolved.m_color && !resolved.m_color->IsOpaque(resolved.m_style))
            box.Add(contour->GetBox());
    }
    return box;
}
