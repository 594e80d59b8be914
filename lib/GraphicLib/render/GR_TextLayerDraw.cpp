// A text layer draws the drawing of its glyph outlines with the text layer
// renderer, through objects it caches per discretization scale; its
// placement goes into the model matrix, so moving the text rebuilds nothing.

#include "CGraphicOps.h"
#include "GR_GraphicOpsColorTransform.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_PickingColorTransform.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerData.h"
#include "GR_TextLayerGlyphSink.h"
#include "GR_TextLayerRenderer.h"
#include "GR_VectorDrawingObj.h"
#include "UT_NodePosition.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjBuilder.h"

namespace {

// The glyphs laid out into one layer of a drawing of their own.
std::shared_ptr<GR_VectorDrawingObj> GlyphDrawing(GR_TextLayer const& text)
{
    auto drawing = std::make_shared<GR_VectorDrawingObj>();
    auto* layer = new GR_Layer(drawing.get(), GR_Layer::Default);
    auto* node = new GR_LayerNode(layer);
    UT_NodePosition position(0);
    position.Append(drawing->GetRootnode() ? drawing->GetRootnode()->CountImmediateChildren() : 0);
    drawing->InsertNodeAt(position, *node);
    GR_TextLayerGlyphSink sink(*layer);
    text.buildLayer(sink, nullptr);
    return drawing;
}

} // namespace

void GR_TextLayer::Draw(CGraphicOps& ops) const
{
    if (!ops.GetVisualBuilder())
        return;
    VS_Matrix const model = ops.GetModelMatrix();
    ops.TransformModel(getTransform());
    GR_TextLayerRenderer& renderer = GR_TextLayerRenderer::Instance();
    if (!m_drawing)
        m_drawing = GlyphDrawing(*this);
    GR_LayerNode* top = m_drawing->GetTopLayerNode();
    GR_Layer* layer = top ? top->GetLayer() : nullptr;
    float const scale = renderer.GetDiscretizationScale(ops);
    std::shared_ptr<void>& entry = m_canvasObjects[scale];
    if (!entry && layer)
        if (VS_CanvasObj* built = renderer.BuildCanvasObj(ops, layer, true, true, 2.0))
            entry = std::shared_ptr<VS_CanvasObj>(built);
    auto* object = static_cast<VS_CanvasObj*>(entry.get());
    if (!object) {
        ops.SetModelMatrix(model);
        return;
    }
    renderer.RefreshColors(ops, layer, object);
    VS_Vector const none;
    if (ops.m_pickingMode == CGraphicOps::kDrawingPicking) {
        GR_PickingColorTransform* picking = ops.GetPickingTransform();
        GR_PickingColorTransform::Context context;
        if (picking)
            context = picking->BeginPickableObj(new GR_TextLayerData(const_cast<GR_TextLayer*>(this)));
        ops.GetVisualBuilder()->AddColor(ops.ApplyColor(CM_ColorId_t(0)));
        renderer.ApplySPPicking(ops, layer, object);
        object->SetColorDirty(true);
        object->Draw(ops, nullptr, false, none, none, 2);
        if (picking)
            picking->EndPickableObj(context);
    } else if (ops.m_pickingMode == CGraphicOps::kScenePicking) {
        renderer.ApplySPPicking(ops, layer, object);
        object->SetColorDirty(true);
        object->Draw(ops, nullptr, false, none, none, 2);
    } else if (ops.GetColorTransform()->IsIdentityColorTransform()) {
        object->Draw(ops, nullptr, false, none, none, 1);
    } else if (ops.GetColorTransform()->NeedColorId()) {
        GR_LayerRendererColorRefData data;
        renderer.InitColorRefDataForLayer(ops, layer, data);
        GR_TextLayerRenderer::TextColorTransformWithColorId adapter(ops.GetColorTransform(), std::move(data));
        object->Draw(ops, &adapter, false, none, none, 5);
    } else {
        GR_TextLayerRenderer::TextColorTransform adapter(ops.GetColorTransform());
        object->Draw(ops, &adapter, false, none, none, 5);
    }
    ops.SetModelMatrix(model);
}
