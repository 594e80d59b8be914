/*
 * Draws the peg and camera entries of a composed frame and opens picking objects for levels.
 * DrawPeg and DrawCamera take the canvas builder from the renderer's CGraphicOps and return
 * without drawing if it or the expected kind of level is absent. Canvas state is changed inside an
 * EntryState scope, so it is undone before the method returns. In picking mode neither method
 * turns on smoothing or transparency. DrawCamera brackets its drawing with CreatePickingObject and
 * EndPickableObj, while DrawPeg only passes the picking flag to the peg drawing object.
 */
#include "SP_RenderingImpl.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelBase.h"
#include "CGraphicOps.h"
#include "GR_PickingColorTransform.h"
#include "SP_CameraDrawingObj.h"
#include "SP_PegDrawingObj.h"
#include "SP_PickableMaker.h"
#include "VS_CanvasObjBuilder.h"

namespace {

constexpr int kRenderingPickingPurpose = 1;
// A selected motion-path point or frame point takes the highlight off its peg.
constexpr int kPointSelectionBits = AS_CellIterator::kSplinePointBit | AS_CellIterator::kFramePointBit;
// Pegs are drawn just in front of what lies at their depth.
constexpr float kPegDepthOffset = -0.0001220703125f;

// Saves the canvas state and the model matrix, sets the entry's matrix and
// puts everything back at the end.
class EntryState
{
public:
    // The old model matrix is copied in the initialiser list, before the body replaces it. The
    // copy is held by value, so later matrix changes cannot alter what the destructor puts back.
    EntryState(CGraphicOps& ops, VS_CanvasObjBuilder& builder, const VS_Matrix& model)
        : m_ops(ops), m_builder(builder), m_model(ops.GetModelMatrix())
    {
        m_builder.SaveGraphicState();
        m_ops.SetModelMatrix(model);
    }
    ~EntryState()
    {
        m_builder.RestoreGraphicState();
        m_ops.SetModelMatrix(m_model);
    }
    EntryState(const EntryState&) = delete;
    EntryState& operator=(const EntryState&) = delete;

private:
    CGraphicOps& m_ops;
    VS_CanvasObjBuilder& m_builder;
    VS_Matrix m_model;
};

} // namespace

// The returned colour is the state saved by BeginPickableObj, and the caller must hand it back to
// EndPickableObj in a Context. Without a picking transform nothing is opened and the result is all
// zeros, so there is nothing to end.
VS_RGBA SP_RenderingImpl::CreatePickingObject(CGraphicOps& ops, AS_DopeSheetLevelObj* level)
{
    GR_PickingColorTransform* picking = ops.GetPickingTransform();
    if (!picking)
        return VS_RGBA(0, 0, 0, 0);
    return picking
        ->BeginPickableObj(
            SP_PickableMaker::Make([level](const SP_PickableMaker& maker) { return maker.MakeLevel(level); }))
        .m_saved;
}

void SP_RenderingImpl::DrawPeg(AS_DopeSheetRenderer& renderer, const AS_DopeSheetRenderData::LevelInfo& entry)
{
    CGraphicOps* ops = renderer.GetGraphicOps();
    VS_CanvasObjBuilder* builder = ops ? ops->GetVisualBuilder() : nullptr;
    // A null entry.level also fails the cast, so it is skipped like a level of another kind.
    if (!builder || !dynamic_cast<AS_PegLevelBase*>(entry.level))
        return;
    SP_PegDrawingObj peg(entry.level);
    const bool picking = ops->m_pickingMode == kRenderingPickingPurpose;
    EntryState state(*ops, *builder, entry.staticMatrix);
    builder->SetDepthMode(true, true);
    builder->SetDepthTest(VS_CanvasObjBuilder::NearerOrEqual);
    if (renderer.m_smoothPegs && !picking) {
        builder->SetSmoothing(true);
        builder->SetTransparency(true);
    }
    // The shift is applied after projection, so it is a fixed step of projected depth (-1/8192)
    // and not a distance in model units.
    VS_Matrix nearer = VS_Matrix::CreateIdentity();
    nearer[14] = kPegDepthOffset;
    builder->AddPostProjectionMatrix(nearer);
    peg.SetPicking(picking);
    const bool highlight = renderer.m_currentLevel == entry.level &&
                           (AS_GlobalCellIteratorObservable.GetSelectionType() & kPointSelectionBits) == 0;
    peg.DrawCatmullCurve(*ops, renderer.m_showPivotPath, renderer.m_showGhosts, renderer.m_showFrameTicks,
                         entry.frame, renderer.m_drawMotionPoints, highlight);
}

void SP_RenderingImpl::DrawCamera(AS_DopeSheetRenderer& renderer,
                                  const AS_DopeSheetRenderData::LevelInfo& entry)
{
    CGraphicOps* ops = renderer.GetGraphicOps();
    VS_CanvasObjBuilder* builder = ops ? ops->GetVisualBuilder() : nullptr;
    auto* camera = dynamic_cast<AS_CameraLevelObj*>(entry.level);
    if (!builder || !camera)
        return;
    // Without an active camera this is null. No camera then counts as the view's own, because
    // camera itself was checked above.
    auto* active = dynamic_cast<AS_CameraLevelObj*>(renderer.m_activeCamera);
    SP_CameraDrawingObj drawing(camera, active);
    const bool picking = ops->m_pickingMode == kRenderingPickingPurpose;
    drawing.SetPicking(picking);
    const bool isViewCamera = camera == active;
    // A camera is picked as a whole.
    GR_PickingColorTransform* pickingTransform = picking ? ops->GetPickingTransform() : nullptr;
    GR_PickingColorTransform::Context context{};
    // EntryState below saves entry.matrix as the previous matrix, since it is already set by then.
    // Its destructor therefore does not bring back the caller's matrix, which is why that is kept
    // here and restored on the last line.
    const VS_Matrix model = ops->GetModelMatrix();
    ops->SetModelMatrix(entry.matrix);
    // The picking object is opened before EntryState starts and closed after it ends, so the two
    // nest properly.
    if (pickingTransform)
        context.m_saved = CreatePickingObject(*ops, camera);
    {
        EntryState state(*ops, *builder, entry.matrix);
        // Other cameras are smoothed; the view's own camera is transparent
        // only when asked.
        if (!isViewCamera && !picking)
            builder->SetSmoothing(true);
        if (!picking && (!isViewCamera || renderer.m_transparency))
            builder->SetTransparency(true);
        const bool current = renderer.m_currentLevel == camera;
        drawing.DrawCamera(*ops, static_cast<short>(entry.frame), current, isViewCamera,
                           camera == renderer.m_defaultCamera, renderer.m_transparency);
    }
    if (pickingTransform)
        pickingTransform->EndPickableObj(context);
    ops->SetModelMatrix(model);
}
