// A text layer draws the drawing of its glyph outlines with the text layer
// renderer, through objects it caches per discretization scale; its
// placement goes into the model matrix, so moving the text rebuilds nothing.

#include "CGraphicOps.h"
#include "GR_ColorTransformAutoSetter.h"
#include "GR_GraphicOpsColorTransform.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_PickingColorTransform.h"
#include "GR_TextLayer.h"
#include "GR_TextLayerData.h"
#include "GR_TextLayerRenderer.h"
#include "GR_VectorDrawingObj.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_CanvasObjManager.h"

namespace {

// Turns every colour into opaque white.
class WhiteColorTransform : public GR_GraphicOpsColorTransform
{
public:
    WhiteColorTransform()
    {
        // Zero multipliers drop the incoming channels and the offsets alone set the result, alpha
        // included.
        float const multipliers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float const offsets[4] = {255.0f, 255.0f, 255.0f, 255.0f};
        SetChannelTransform(multipliers, offsets);
    }
};

} // namespace

// Draws the cached glyph object in one of several ways, chosen by the picking mode and then by the
// colour transform. The placement is multiplied into the model matrix, so each exit after that
// point has to put the saved matrix back.
void GR_TextLayer::Draw(CGraphicOps& ops) const
{
    if (!ops.GetVisualBuilder())
        return;
    VS_Matrix const model = ops.GetModelMatrix();
    ops.TransformModel(getTransform());
    GR_TextLayerRenderer& renderer = GR_TextLayerRenderer::Instance();
    GR_VectorDrawingObj* glyphs = getDrawing(&ops);
    GR_LayerNode* top = glyphs ? glyphs->GetTopLayerNode() : nullptr;
    GR_Layer* layer = top ? top->GetLayer() : nullptr;
    float const scale = renderer.GetDiscretizationScale(ops);
    VS_CanvasObjBuilder const* builder = ops.GetVisualBuilder();
    int const kind =
        builder->SupportHighLevelContour() ? VS_CanvasObjManager::kPaths : VS_CanvasObjManager::kTriangles;
    // The key holds the object kind as well as the scale, because a builder that supports contours
    // and one that does not need different objects. Looking up a new key inserts an empty entry;
    // if nothing can be built it stays empty and the next draw tries again.
    std::shared_ptr<void>& entry = m_canvasObjects[{kind, scale}];
    if (!entry && layer)
        if (VS_CanvasObj* built = renderer.BuildCanvasObj(ops, layer, true, true, 2.0))
            entry = std::shared_ptr<VS_CanvasObj>(built);
    auto* object = static_cast<VS_CanvasObj*>(entry.get());
    if (!object) {
        ops.SetModelMatrix(model);
        return;
    }
    // Cached objects outlive a change of palette colours, so their colours are refreshed on each
    // draw.
    renderer.RefreshColors(ops, layer, object);
    VS_Vector const none;
    if (ops.m_pickingMode == CGraphicOps::kDrawingPicking) {
        GR_PickingColorTransform* picking = ops.GetPickingTransform();
        GR_PickingColorTransform::Context context;
        // The picking transform takes ownership of the new target and deletes it when it is
        // cleared. The whole text layer is one target, whichever glyph is hit.
        if (picking)
            context = picking->BeginPickableObj(new GR_TextLayerData(const_cast<GR_TextLayer*>(this)));
        // The colour is asked for after the pickable is opened, since the picking transform
        // answers any id with the code of the innermost open one.
        ops.GetVisualBuilder()->AddColor(ops.ApplyColor(CM_ColorId_t(0)));
        renderer.ApplySPPicking(ops, layer, object);
        object->SetColorDirty(true);
        object->Draw(ops, nullptr, false, none, none, 2);
        if (picking)
            picking->EndPickableObj(context);
    } else if (ops.m_pickingMode == CGraphicOps::kScenePicking) {
        // No pickable is opened here, so a hit on the text counts for whatever the caller has
        // open.
        renderer.ApplySPPicking(ops, layer, object);
        object->SetColorDirty(true);
        object->Draw(ops, nullptr, false, none, none, 2);
    } else if (ops.GetColorTransform()->IsIdentityColorTransform()) {
        object->Draw(ops, nullptr, false, none, none, 1);
    } else if (ops.GetColorTransform()->NeedColorId()) {
        // The transform works by palette id, which a colour alone does not tell. The table built
        // here lets the adapter find the id for each reference it is given during the replay.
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

// Draws the glyphs through the context's own renderer and leaves the cached canvas objects alone.
void GR_TextLayer::DrawImage(CGraphicOps& ops) const
{
    VS_Matrix const model = ops.GetModelMatrix();
    ops.TransformModel(getTransform());
    if (GR_VectorDrawingObj* glyphs = getDrawing(&ops)) {
        // A shadow pass draws the glyphs flat, as it draws every other fill.
        bool const gradients = ops.m_gradientsAndTextures;
        // The flag can only be turned off here: if the caller already disabled gradients, they
        // stay disabled outside a shadow pass too. It is put back right after the glyphs, so later
        // drawing is not affected.
        ops.m_gradientsAndTextures = gradients && !ops.m_shadowPass;
        glyphs->Draw(ops);
        ops.m_gradientsAndTextures = gradients;
    }
    ops.SetModelMatrix(model);
}

// Shows selected text inverted: black boxes first, then the selected glyphs in white over them.
void GR_TextLayer::DrawSelection(CGraphicOps& ops) const
{
    VS_CanvasObjBuilder* builder = ops.GetVisualBuilder();
    std::vector<GR_Box2d> boxes;
    std::unique_ptr<GR_VectorDrawingObj> selected = createSelectionDrawing(&boxes, &ops);
    if (!builder || !selected)
        return;
    // The boxes reach one device pixel past the glyphs' line extent.
    double const pixel = ops.DeviceToWorld(1.0);
    GR_Matrix2x3 const& placement = getTransform();
    for (GR_Box2d const& box : boxes) {
        double const x0 = box.GetMin().x - pixel, y0 = box.GetMin().y - pixel;
        double const x1 = box.GetMax().x + pixel, y1 = box.GetMax().y + pixel;
        builder->BeginTriangleFan();
        builder->AddColor(VS_RGBA(0, 0, 0, 255));
        // The corners go round the box in order, so the fan's two triangles, corners 1-2-3 and
        // 1-3-4, cover it exactly.
        for (GR_Point2d const& corner :
             {GR_Point2d(x0, y0), GR_Point2d(x1, y0), GR_Point2d(x1, y1), GR_Point2d(x0, y1)}) {
            // The boxes are placed point by point while the model matrix is still the caller's.
            // The glyphs below get the same placement through the matrix; setting it before this
            // loop would place the boxes twice.
            GR_Point2d const p = placement.Transform(corner);
            builder->AddVertice(VS_Vector(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f));
        }
        builder->EndObject();
    }
    // Declared before the setter, so it is destroyed after it and stays valid for as long as the
    // setter lives.
    WhiteColorTransform white;
    GR_ColorTransformAutoSetter setter(ops);
    setter.Set(&white);
    VS_Matrix const model = ops.GetModelMatrix();
    ops.TransformModel(placement);
    selected->Draw(ops);
    ops.SetModelMatrix(model);
}
