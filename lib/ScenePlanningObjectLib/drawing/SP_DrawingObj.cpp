/*
 * Keeps a stack of saved picking contexts so that drawn pieces can nest. MakeBuilder pushes what
 * the picking transform saved and EndBuilder pops it, so the two calls must pair up, innermost
 * piece first. The colour setters accept a null builder and then do nothing.
 */
#include "SP_DrawingObj.h"

#include "CGraphicOps.h"
#include "GR_PickableObj.h"
#include "GR_PickingColorTransform.h"
#include "VS_CanvasObjBuilder.h"

namespace {
constexpr int kPickingPurpose = 1;
}

VS_CanvasObjBuilder* SP_DrawingObj::MakeBuilder(CGraphicOps& ops, GR_PickableObj* object)
{
    GR_PickingColorTransform* picking = m_picking ? ops.GetPickingTransform() : nullptr;
    // The object is taken over in either case, so a caller must not touch it after a null answer.
    if (!picking) {
        delete object;
        return nullptr;
    }
    m_pickingContexts.push_back(picking->BeginPickableObj(object).m_saved);
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    SetDefaultColor(builder, ops);
    return builder;
}

void SP_DrawingObj::EndBuilder(CGraphicOps& ops, VS_CanvasObjBuilder*)
{
    if (!m_picking || m_pickingContexts.empty())
        return;
    GR_PickingColorTransform::Context context{m_pickingContexts.back()};
    m_pickingContexts.pop_back();
    if (GR_PickingColorTransform* picking = ops.GetPickingTransform())
        picking->EndPickableObj(context);
}

void SP_DrawingObj::SetDefaultColor(VS_CanvasObjBuilder* builder, CGraphicOps& ops)
{
    if (!builder)
        return;
    // Follows the context's mode, not m_picking; the two are set separately.
    if (ops.m_pickingMode == kPickingPurpose) {
        if (GR_PickingColorTransform* picking = ops.GetPickingTransform())
            builder->AddColor(picking->GetCurrentColor());
        return;
    }
    builder->AddColor(ops.ApplyColor(0ul));
}

void SP_DrawingObj::SetColor(VS_CanvasObjBuilder* builder, VS_RGBA colour)
{
    if (builder)
        builder->AddColor(colour);
}
