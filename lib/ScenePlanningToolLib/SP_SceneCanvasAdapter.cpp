/*
 * Draws a frame of the scene into a view, with selection marks, cameras and the current tool's
 * widgets on top. Draw resets the state of the pass and has MatrixSetup compose the level list and
 * set up the projection. The camera view then hands the list to a renderer, while other views draw
 * it entry by entry through DrawLevel. The frame, preferences, cameras and current-level matrices
 * are members filled during Draw and read by the helpers, so the helpers rely on Draw having set
 * them. DrawArtwork is a separate path that composes its own data and writes none of these
 * members.
 */
#include "SP_SceneCanvasAdapter.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCompositor.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetLevelType.h"
#include "AS_DopeSheetRenderData.h"
#include "AS_EffectLevel.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_PegLevelBase.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CCanvas.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DT_CanvasView.h"
#include "DT_DrawingToolManager.h"
#include "GR_DrawingObj.h"
#include "GR_GraphicOpsHiliteColorTransform.h"
#include "GR_PickingColorTransform.h"
#include "GR_Rect2d.h"
#include "PR_Preferences.h"
#include "SPO_SettingsMgr.h"
#include "SP_CameraDrawingObj.h"
#include "SP_CanvasTool.h"
#include "SP_CanvasTransformTool.h"
#include "SP_CanvasZoomTool.h"
#include "SP_Cube.h"
#include "SP_ElementDrawingObj.h"
#include "SP_OnionSkinRange.h"
#include "SP_PegDrawingObj.h"
#include "SP_PickableBaseLevelObj.h"
#include "SP_PickableCameraLevelObj.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SceneView.h"
#include "VL_View.h"
#include "VL_ViewType.h"
#include "VS_CanvasObjBuilder.h"
#include "VU_Utils.h"

namespace {

using Builder = VS_CanvasObjBuilder;

constexpr int kOpenGLRenderer = 14;
constexpr unsigned long kOriginMarkerGrey = 0xC0C0C0ul;
// Opaque blue, the outline of a selected drawing.
constexpr unsigned long kSelectionOutlineBlue = 0xFF0000ul;
// Matches a selection of either kind of path point. DrawPeg tests it to leave the path
// unhighlighted while points are selected.
constexpr int kAdapterMotionPointBit = AS_CellIterator::kSplinePointBit | AS_CellIterator::kFramePointBit;

bool IsTopOrSide(int viewType)
{
    return viewType == VL_ViewType::TopView || viewType == VL_ViewType::SideView;
}

bool IsPickingPass(CGraphicOps const& ops)
{
    return ops.m_pickingMode == CGraphicOps::kScenePicking;
}

// Without clipping the depth test passes everything, so the order of drawing alone decides what
// lies on top. With clipping, nearer or equal depth wins, and a later piece at the same depth
// still shows.
void SetEntryDepth(Builder& builder, bool clipping)
{
    builder.SetDepthMode(true, clipping);
    builder.SetDepthTest(clipping ? Builder::NearerOrEqual : Builder::Always);
}

// An empty box has no meaningful corners, so it becomes a default rectangle instead of being read.
GR_Rect2d RectOf(GR_Box2d const& box)
{
    if (box.IsEmpty())
        return GR_Rect2d();
    return GR_Rect2d(box.GetMin(), box.GetMax());
}

// Puts the drawing context's draw kind, model matrix and colour transform
// back when it goes.
class AdapterDrawScope
{
public:
    // The initialisers read the old values before the body replaces the draw kind and the model
    // matrix. The colour transform is only saved here; the code inside the scope may set one and
    // leave it to the destructor to put the old one back.
    AdapterDrawScope(CGraphicOps& ops, VS_Matrix const& model)
        : m_ops(ops), m_kind(ops.m_drawKind), m_model(ops.GetModelMatrix()),
          m_transform(ops.GetColorTransform())
    {
        ops.m_drawKind = CGraphicOps::kElementDrawKind;
        ops.SetModelMatrix(model);
    }
    ~AdapterDrawScope()
    {
        m_ops.SetColorTransform(m_transform);
        m_ops.SetModelMatrix(m_model);
        m_ops.m_drawKind = m_kind;
    }
    // A copy would put the saved state back a second time, at the wrong moment.
    AdapterDrawScope(AdapterDrawScope const&) = delete;
    AdapterDrawScope& operator=(AdapterDrawScope const&) = delete;

private:
    CGraphicOps& m_ops;
    int m_kind;
    VS_Matrix m_model;
    GR_GraphicOpsColorTransform* m_transform;
};

} // namespace

SP_SceneCanvasAdapter::SP_SceneCanvasAdapter(SP_ScenePlanningToolManager* scenePlanning,
                                             DT_DrawingToolManager* drawing, SPO_SettingsMgr* settings,
                                             VL_View* view, SP_OnionSkinRange* onionSkin)
    : m_scenePlanning(scenePlanning), m_drawing(drawing), m_settings(settings), m_view(view),
      m_onionSkin(onionSkin)
{
}

// The antialiasing preference counts only when the OpenGL renderer is the chosen one. If both
// hold, the whole picture is smoothed already, so the three smoothing switches come out false
// whatever the user set. With another renderer the same preference has no effect and the switches
// pass through.
SP_SceneCanvasAdapter::DisplayPrefs SP_SceneCanvasAdapter::GetDisplayPrefs()
{
    PR_Preferences const& prefs = PR_Preferences::GetInstance();
    bool const antialiased = prefs.m_startupRendererType == kOpenGLRenderer && prefs.m_startupOpenGLFSAA;
    DisplayPrefs result;
    result.smoothPegs = prefs.m_smoothPegs && !antialiased;
    result.smoothDrawings = prefs.m_smoothDrawings && !antialiased;
    result.smoothTools = prefs.m_smoothTools && !antialiased;
    result.cameraTransparency = true;
    result.boxHighlighting = prefs.m_useBoxHiliting;
    return result;
}

// The result is 1 when no drawing tool is at work in the camera view, 0 when the current drawing
// goes on top of the scene and 2 when it is drawn in its place among the levels. A view that is
// not the camera view gives 1, which the selection drawing in the top and side views depends on.
int SP_SceneCanvasAdapter::CurrentDrawingMode() const
{
    bool const drawingTools = m_view && m_view->GetViewType() == VL_ViewType::CameraView && m_drawing &&
                              m_drawing->IsCurrentToolManager() &&
                              m_drawing->GetDrawingToolID() != DT_ToolEnum::kNone;
    if (!drawingTools)
        return 1;
    return m_currentDrawingOnTop ? 0 : 2;
}

// Both counts are cleared first, so a caller that gets false can still use them as zeros. The
// counts are limited to 0 to 3: an answer of 5 counts as 3 and -1 as 0. A shown onion skin with
// both counts at 0 does not apply. The view must be set; Draw returns before this call without
// one.
bool SP_SceneCanvasAdapter::OnionSkinApplies(CGraphicOps const& ops, int& previous, int& next) const
{
    previous = 0;
    next = 0;
    if (!m_onionSkin || m_view->GetViewType() != VL_ViewType::CameraView || IsPickingPass(ops) ||
        !m_onionSkin->IsOnionSkinShown())
        return false;
    previous = std::clamp(m_onionSkin->GetOnionSkinPreviousFrames(), 0, 3);
    next = std::clamp(m_onionSkin->GetOnionSkinNextFrames(), 0, 3);
    return previous > 0 || next > 0;
}

// Fills the data with the levels of one frame and takes their bounding box. Without a composition
// order both the data and the box stay as the caller passed them, but the aspect ratio has been
// set by then.
void SP_SceneCanvasAdapter::ComposeFrame(CGraphicOps const& ops, VL_View& view, int frame,
                                         DopeSheetLevelId const& levelId, AS_DopeSheetRenderData& data,
                                         SP_Cube& box) const
{
    UT_Rect const& window = ops.GetWindowCoord();
    // A window without area would divide by zero, so the view keeps its former ratio. A window of
    // 200 by 100 gives 2.0.
    if (window.Width() > 0 && window.Height() > 0)
        view.SetAspectRatio(float(window.Width()) / float(window.Height()));
    AS_SPCompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    if (!order)
        return;
    bool const allPegs = m_settings && m_settings->DisplayAllPegs();
    bool const noEffects = m_settings && m_settings->DisableAllEffects();
    AS_DopeSheetCompositor compositor;
    compositor.Compose(&data, order, frame, levelId, view.GetCamera(),
                       {.includeScenePlanning = true,
                        .showHiddenPegs = allPegs,
                        .disableEffects = noEffects,
                        .viewType = view.GetViewType()});
    data.GetBoundingCube(box);
}

// A stored picture can stand in only for plain artwork in the camera view. Mode 2 rules it out
// because the current drawing is then drawn among the levels, and so does an onion skin with at
// least one frame to show. Picking is not tested here; Draw tests it before asking for a picture.
bool SP_SceneCanvasAdapter::UsesPictures() const
{
    if (!m_pictures || !m_view || m_view->GetViewType() != VL_ViewType::CameraView ||
        CurrentDrawingMode() == 2)
        return false;
    return !m_onionSkin || !m_onionSkin->IsOnionSkinShown() ||
           (m_onionSkin->GetOnionSkinPreviousFrames() <= 0 && m_onionSkin->GetOnionSkinNextFrames() <= 0);
}

// Composes the frame, and its onion-skin neighbours where they apply, into one list and prepares
// the view for it. The map of frames is filled only for the onion skin, so Draw takes an empty map
// to mean a single frame.
void SP_SceneCanvasAdapter::MatrixSetup(CGraphicOps& ops, int frame, DopeSheetLevelId const& levelId,
                                        AS_DopeSheetRenderData& data, FrameInfos& frames)
{
    // When another tool manager is in charge the tool is null, and Draw then shows neither motion
    // points nor widgets.
    m_currentTool = m_scenePlanning && m_scenePlanning->IsCurrentToolManager()
                        ? m_scenePlanning->GetCurrentTool()
                        : nullptr;
    ops.SetModelMatrix(VS_Matrix());
    AS_SPCompositionOrder* order = AS_GlobalCellIteratorObservable.GetSPCompositionOrder();
    AS_CameraLevelObj* const camera = m_view->GetCamera();
    int const viewType = m_view->GetViewType();
    bool const noEffects = m_settings && m_settings->DisableAllEffects();
    SP_Cube box;
    int previous = 0;
    int next = 0;
    bool const onionSkin = order && OnionSkinApplies(ops, previous, next);
    ComposeFrame(ops, *m_view, frame, levelId, data, box);
    if (order) {
        // Composes one neighbouring frame on its own, with the palettes and sheet id of the main
        // data, then widens the scene box and merges the entries. The list length is read anew on
        // each call because earlier merges change it. The entries keep their own frame number, by
        // which Draw later tells them from those of the current frame.
        auto addFrame = [&](int other) {
            AS_DopeSheetRenderData extra;
            extra.SetPaletteList(data.GetPaletteList());
            extra.SetDopeSheetId(data.GetDopeSheetId());
            extra.SetFrame(other);
            AS_DopeSheetCompositor frameCompositor;
            frameCompositor.Compose(
                &extra, order, other, levelId, camera,
                {.includeScenePlanning = true, .disableEffects = noEffects, .viewType = viewType});
            SP_Cube extraBox;
            extra.GetBoundingCube(extraBox);
            // An empty cube has no corners to add; including them would distort the scene box.
            if (!extraBox.IsEmpty()) {
                VS_Vector lo, hi;
                extraBox.GetMinCorner(lo);
                extraBox.GetMaxCorner(hi);
                box.ExtendToInclude(lo);
                box.ExtendToInclude(hi);
            }
            data.Merge(extra, static_cast<unsigned int>(data.GetRenderingList().size()));
        };
        // No frame before the first.
        for (int k = 1; onionSkin && k <= previous; ++k)
            if (frame - k >= 0)
                addFrame(frame - k);
        for (int k = 1; onionSkin && k <= next; ++k)
            addFrame(frame + k);
    }
    // The box and the order go to the view before SetupGraphicOps, so the setup sees the whole
    // scene, neighbouring frames included.
    m_view->SetSceneBox(box);
    m_view->SetCompositionOrder(order);
    m_view->SetupGraphicOps(ops, frame);
    // The range takes in the current frame as well. At frame 2 with 3 previous and 1 next frames
    // it runs from 0 to 3, the same frames that were composed above, so each of them has its
    // matrices.
    if (onionSkin)
        for (int f = std::max(0, frame - previous); f <= frame + next; ++f)
            frames[static_cast<unsigned int>(f)] = {m_view->GetProjectionMatrix(f), m_view->GetViewMatrix(f)};
}

// Shared by Draw and DrawArtwork, which adjust the renderer afterwards. Without a settings manager
// the pivot path, ghost and tick switches keep the renderer's own defaults.
void SP_SceneCanvasAdapter::ConfigureRenderer(AS_DopeSheetRenderer& renderer, VL_View const& view, int mode,
                                              DisplayPrefs const& prefs) const
{
    AS_CellIterator const& global = AS_GlobalCellIteratorObservable;
    AS_DopeSheetLevelObj* const current = global.GetCurrentLevelPtr();
    CDopeSheetObj* scene = global.GetDopeSheet();
    AS_SPCompositionOrder* order = global.GetSPCompositionOrder();
    renderer.m_activeCamera = view.GetCamera();
    renderer.m_defaultCamera = scene ? scene->GetDefaultCamera() : nullptr;
    renderer.m_drawMotionPoints = m_drawMotionPoints;
    if (m_settings) {
        renderer.m_showPivotPath = m_settings->DisplayPivotPath();
        renderer.m_showGhosts = m_settings->DisplayPegGhosts();
        renderer.m_showFrameTicks = m_settings->DisplayPegTicks();
    }
    renderer.m_smoothPegs = prefs.smoothPegs;
    renderer.m_smoothElements = prefs.smoothDrawings;
    renderer.m_transparency = prefs.cameraTransparency;
    renderer.m_boxHighlighting = prefs.boxHighlighting;
    renderer.m_currentLevel = current;
    renderer.m_currentDrawingMode = mode;
    // The index is -1 when there is no order or no current level. The test below then stops at the
    // negative index and never reaches the order, which may be null. A current level hidden in the
    // scene is left out unless the preference keeps the selection visible.
    int const currentIndex = order && current ? order->GetIdxFromLevelId(current->GetLevelId()) : -1;
    renderer.m_drawCurrentLevel = PR_Preferences::GetInstance().m_selectionAlwaysVisible ||
                                  currentIndex < 0 || order->IsSceneVisible(currentIndex);
}

// Draws the artwork of a frame alone: no scene-planning half, no onion skin, no selection marks.
// The view and frame are the caller's and may differ from those of Draw. The builder's state is
// restored at the end, but the view keeps the scene box and the order set here.
void SP_SceneCanvasAdapter::DrawArtwork(CGraphicOps& ops, VL_View& view, int frame) const
{
    Builder* builder = ops.GetVisualBuilder();
    if (!builder)
        return;
    AS_CellIterator const& global = AS_GlobalCellIteratorObservable;
    AS_DopeSheetLevelObj* const current = global.GetCurrentLevelPtr();
    CDopeSheetObj* scene = global.GetDopeSheet();
    AS_DopeSheetRenderData data;
    if (scene) {
        data.SetPaletteList(scene->GetPalList());
        data.SetDopeSheetId(scene->GetDopeSheetId());
    }
    data.SetFrame(frame);
    ops.SetModelMatrix(VS_Matrix());
    SP_Cube box;
    // An id of -1 stands for having no current level.
    ComposeFrame(ops, view, frame, current ? current->GetLevelId() : DopeSheetLevelId(-1), data, box);
    view.SetSceneBox(box);
    view.SetCompositionOrder(global.GetSPCompositionOrder());
    view.SetupGraphicOps(ops, frame);
    builder->SaveGraphicState();
    // Read before the depth mode is switched on, so that switching it on keeps the clipping
    // setting as it was.
    bool const clipping = builder->IsDepthClippingEnabled();
    if (!builder->IsDepthModeEnabled())
        builder->SetDepthMode(true, clipping);
    builder->SetDepthTest(clipping ? Builder::NearerOrEqual : Builder::Always);
    AS_DopeSheetRenderer renderer;
    ConfigureRenderer(renderer, view, CurrentDrawingMode(), GetDisplayPrefs());
    renderer.m_drawScenePlanning = false;
    renderer.Draw(ops, data, nullptr);
    builder->RestoreGraphicState();
}

void SP_SceneCanvasAdapter::Draw(CGraphicOps& ops)
{
    // Everything a pass remembers is cleared before the first return, so that a pass without a
    // view or a current level does not keep the matrices of the one before.
    m_currentLevelMatrix = VS_Matrix();
    m_currentLevelSecondMatrix = VS_Matrix();
    m_currentNested = nullptr;
    m_currentRemembered = false;
    m_currentNeedsDepthClipping = false;
    m_currentTool = nullptr;
    m_drewPicture = false;
    if (!m_view)
        return;
    AS_CellIterator const& global = AS_GlobalCellIteratorObservable;
    AS_DopeSheetLevelObj* const current = global.GetCurrentLevelPtr();
    DopeSheetLevelId const currentId = current ? current->GetLevelId() : DopeSheetLevelId(-1);
    bool const emptySelection = global.IsEmptySelection();
    m_frame = global.GetCurrentFrame();
    m_prefs = GetDisplayPrefs();
    PR_Preferences const& prefs = PR_Preferences::GetInstance();

    CDopeSheetObj* scene = global.GetDopeSheet();
    AS_DopeSheetRenderData data;
    if (scene) {
        data.SetPaletteList(scene->GetPalList());
        data.SetDopeSheetId(scene->GetDopeSheetId());
    }
    data.SetFrame(m_frame);
    FrameInfos frames;
    // Runs before the builder is tested, so the view and the context are set up for this frame
    // even when there is nothing to draw into.
    MatrixSetup(ops, m_frame, currentId, data, frames);
    Builder* builder = ops.GetVisualBuilder();
    if (!builder)
        return;
    bool const picking = IsPickingPass(ops);
    int const viewType = m_view->GetViewType();
    AS_SPCompositionOrder* order = global.GetSPCompositionOrder();

    builder->SaveGraphicState();
    m_drawMotionPoints = m_currentTool && m_currentTool->GetDrawMotionPoints();
    if (IsTopOrSide(viewType))
        VU_Utils::DrawOriginMarkers(ops, kOriginMarkerGrey);
    m_viewCamera = m_view->GetCamera();
    m_defaultCamera = scene ? scene->GetDefaultCamera() : nullptr;
    int const mode = CurrentDrawingMode();

    bool cameraRemembered = false;
    AS_DopeSheetRenderData::LevelInfo cameraEntry;
    if (viewType == VL_ViewType::CameraView) {
        bool const clipping = builder->IsDepthClippingEnabled();
        if (!builder->IsDepthModeEnabled())
            builder->SetDepthMode(true, clipping);
        builder->SetDepthTest(clipping ? Builder::NearerOrEqual : Builder::Always);
        AS_DopeSheetRenderer renderer;
        // The mode was worked out once above and is used for the whole pass, so the renderer and
        // the selection code below agree on where the current drawing goes.
        ConfigureRenderer(renderer, *m_view, mode, m_prefs);
        // The camera view's own objects after this one draw the current
        // drawing in its place (mode 2) or on top afterwards.
        SP_SceneView* cameraView = m_scenePlanning ? m_scenePlanning->GetCameraView() : nullptr;
        DT_CanvasView* cameraCanvas = cameraView ? cameraView->GetCanvasView() : nullptr;
        if (mode != 1 && cameraCanvas)
            renderer.m_editingCanvas = cameraCanvas->GetCanvas();
        // A picture of the frame's artwork stands for drawing it, with the
        // scene-planning half drawn over it; never for the onion skin, the
        // drawing in place of the current one or picking.
        m_drewPicture = !picking && frames.empty() && UsesPictures() && m_pictures->DrawPicture(ops, m_frame);
        // DrawPicture is asked last, once all other conditions hold. If it has no success the
        // renderer draws the artwork as usual; if it succeeds, only the scene-planning half is
        // left to the renderer.
        renderer.m_drawArtwork = !m_drewPicture;
        if (cameraView)
            cameraView->SetValidDrawingContext(mode == 2);
        // The renderer writes the matrix of the current level into the member, which the tool's
        // widgets use further down. RememberCurrent is not called in this view. The second form
        // also takes the projection and view matrices of each onion-skin frame.
        if (frames.empty())
            renderer.Draw(ops, data, &m_currentLevelMatrix);
        else
            renderer.Draw(ops, data, frames, &m_currentLevelMatrix);
        if (cameraView)
            cameraView->SetValidDrawingContext(mode != 2);
        // The entry is copied, since the renderer that holds it ends with this block and the
        // camera is drawn later.
        if (m_viewCamera && renderer.GetCameraInfo().level == m_viewCamera) {
            cameraEntry = renderer.GetCameraInfo();
            cameraRemembered = true;
        }
    } else {
        for (AS_DopeSheetRenderData::LevelInfo const& entry : data.GetRenderingList()) {
            if (!entry.level)
                continue;
            // The view's own camera is set aside and drawn after the levels and the selection.
            if (entry.level == m_viewCamera) {
                cameraEntry = entry;
                cameraRemembered = true;
                continue;
            }
            SetEntryDepth(*builder, entry.NeedDepthClipping());
            // The current level is remembered even if it is selected and therefore not drawn in
            // this loop, because the picking step and the widgets need its matrices.
            bool const isCurrent = entry.level->GetLevelId() == currentId;
            if (isCurrent)
                RememberCurrent(entry);
            // Selected levels come last, on top of the others.
            if (!global.IsLevelSelected(entry.level->GetLevelId()))
                DrawLevel(ops, entry.level, isCurrent, entry.matrix, entry.staticMatrix, entry.renderData);
        }
    }
    builder->RestoreGraphicState();

    // Marks are left out of the picking pass, where colours stand for pick targets.
    if (!picking && order) {
        // The elements under every selected peg.
        for (int node = 0; node < order->GetSize(); ++node) {
            AS_DopeSheetLevelObj* peg = order->GetLevelPtr(static_cast<unsigned int>(node));
            if (!dynamic_cast<AS_PegLevelBase*>(peg) || !global.IsLevelSelected(peg->GetLevelId()))
                continue;
            for (AS_DopeSheetRenderData::LevelInfo const& entry : data.GetRenderingList()) {
                // Onion-skin entries carry another frame number and are passed over, so only the
                // artwork of the current frame is marked.
                auto* element = dynamic_cast<AS_BaseLevelElement*>(entry.level);
                if (!element || entry.frame != m_frame || entry.level == peg)
                    continue;
                // The index is negative for a level outside the composition order, for which no
                // ancestor can be looked up. An element below two selected pegs, one under the
                // other, is visited once for each and marked twice.
                int const at = order->GetIdxFromLevelId(entry.level->GetLevelId());
                if (at < 0 || at == node || !order->IsAncestorOf(node, at))
                    continue;
                if (IsTopOrSide(viewType)) {
                    // Depth is switched off so that the mark is not hidden behind levels drawn
                    // earlier.
                    builder->SetDepthMode(false, m_currentNeedsDepthClipping);
                    int const type = entry.level->GetLevelType();
                    if (type == AS_VECTOR_LEVEL || type == AS_BITMAP_LEVEL)
                        DrawElement(ops, dynamic_cast<AS_DrawingLevelObj*>(entry.level), false, true,
                                    entry.matrix);
                    else if (type == AS_MEDIA_LINK_LEVEL)
                        DrawLinkLevel(ops, dynamic_cast<AS_MediaLinkLevelObj*>(entry.level), false, true,
                                      entry.matrix, entry.renderData);
                } else if (prefs.m_outlineOnSelection) {
                    DrawSelectionOutline(ops, element, entry.matrix, true);
                } else {
                    DrawBoundingBoxHilite(ops, element, entry.matrix, true);
                }
            }
        }
        // The selected levels themselves.
        for (AS_DopeSheetRenderData::LevelInfo const& entry : data.GetRenderingList()) {
            // Outside mode 1 a drawing tool is at work and the selected levels get no marks. The
            // top and side views give mode 1 at all times, so their selected levels, skipped in
            // the first loop, are drawn below. The view's camera has its own step later.
            if (!entry.level || entry.frame != m_frame || mode != 1 ||
                !global.IsLevelSelected(entry.level->GetLevelId()) || entry.level == m_viewCamera)
                continue;
            // A level outside the order has a negative index and counts as visible.
            int const at = order->GetIdxFromLevelId(entry.level->GetLevelId());
            if (!prefs.m_selectionAlwaysVisible && at >= 0 && !order->IsSceneVisible(at))
                continue;
            auto* element = dynamic_cast<AS_BaseLevelElement*>(entry.level);
            if (viewType == VL_ViewType::CameraView) {
                // In this view the box preference switches off both the outline and the box of a
                // selected level. The marks for elements under a selected peg do not depend on it.
                if (element && m_prefs.boxHighlighting) {
                    if (prefs.m_outlineOnSelection)
                        DrawSelectionOutline(ops, element, entry.matrix, false);
                    else
                        DrawBoundingBoxHilite(ops, element, entry.matrix, false);
                }
            } else if (IsTopOrSide(viewType)) {
                builder->SetDepthMode(false, entry.NeedDepthClipping());
                // Passing true draws every selected level in the highlight colour, not just the
                // current one.
                DrawLevel(ops, entry.level, true, entry.matrix, entry.staticMatrix, entry.renderData);
            }
        }
    }
    // The current level once more on top, so that it wins the picking.
    if (picking && IsTopOrSide(viewType) && m_currentRemembered && current) {
        builder->SetDepthMode(false, m_currentNeedsDepthClipping);
        DrawLevel(ops, current, true, m_currentLevelMatrix, m_currentLevelSecondMatrix, m_currentNested);
    }
    // The camera and the widgets are drawn without depth, over all levels.
    builder->SetDepthMode(false, true);

    // A camera that was in the list is drawn at its own place and highlighted only if it is the
    // current level and the selection is not empty. A default camera that was not in the list is
    // drawn with identity matrices instead, and stays out of picking.
    if (cameraRemembered) {
        DrawLevel(ops, m_viewCamera, m_viewCamera == current && !emptySelection, cameraEntry.matrix,
                  cameraEntry.matrix, nullptr);
    } else if (m_viewCamera && m_viewCamera == m_defaultCamera && !picking) {
        DrawLevel(ops, m_viewCamera, false, VS_Matrix(), VS_Matrix(), nullptr);
    }

    // The current tool's widgets.
    bool const widgetTool = dynamic_cast<SP_CanvasZoomTool*>(m_currentTool) ||
                            dynamic_cast<SP_CanvasTransformTool*>(m_currentTool);
    // Most of a tool's work needs a current level, but the zoom and transform tools also draw
    // without one. The current-level matrix is then still the identity set at the start of Draw.
    if (m_currentTool && (current || widgetTool)) {
        builder->SaveGraphicState();
        if (m_prefs.smoothTools && !picking) {
            builder->SetSmoothing(true);
            builder->SetTransparency(true);
        }
        VS_Matrix const model = ops.GetModelMatrix();
        // The widgets are drawn in the coordinates of the current level, so the matrix is swapped
        // in for the tool and put back afterwards; the builder's saved state is handled
        // separately.
        ops.SetModelMatrix(m_currentLevelMatrix);
        m_currentTool->SetSettingsMgr(m_settings);
        m_currentTool->SetEyeDepth(m_viewCamera ? static_cast<float>(m_viewCamera->GetOffsetFB()) : 0.0f);
        m_currentTool->Draw(ops);
        ops.SetModelMatrix(model);
        builder->RestoreGraphicState();
    }
}

// Called for entries of the main list and for those nested in an effect, so a current level inside
// an effect is found too; a later match replaces an earlier one. The nested data is kept as a
// pointer, not copied, and Draw clears it at the start of each pass.
void SP_SceneCanvasAdapter::RememberCurrent(AS_DopeSheetRenderData::LevelInfo const& entry)
{
    m_currentRemembered = true;
    m_currentNeedsDepthClipping = entry.NeedDepthClipping();
    m_currentLevelMatrix = entry.matrix;
    m_currentLevelSecondMatrix = entry.staticMatrix;
    m_currentNested = entry.renderData;
}

// Chooses the drawing by level type. An effect level leads back here for each level nested in it,
// so effects inside effects are followed down. Level types not listed draw nothing.
void SP_SceneCanvasAdapter::DrawLevel(CGraphicOps& ops, AS_DopeSheetLevelObj* level, bool current,
                                      VS_Matrix const& matrix, VS_Matrix const& secondMatrix,
                                      AS_DopeSheetRenderData* nested)
{
    if (!level)
        return;
    switch (level->GetLevelType()) {
    case AS_VECTOR_LEVEL:
    case AS_BITMAP_LEVEL:
        DrawElement(ops, dynamic_cast<AS_DrawingLevelObj*>(level), current, false, matrix);
        break;
    case AS_PEG_LEVEL:
        // The path takes the second matrix, which callers fill from the static matrix of the
        // entry; the other kinds take the first.
        DrawPeg(ops, level, current, secondMatrix);
        break;
    case AS_CAMERA_LEVEL:
        DrawCamera(ops, dynamic_cast<AS_CameraLevelObj*>(level), current, matrix);
        break;
    case AS_MEDIA_LINK_LEVEL:
        // The box of a link comes from its nested data, so without that data there is nothing to
        // show.
        if (nested)
            DrawLinkLevel(ops, dynamic_cast<AS_MediaLinkLevelObj*>(level), current, false, matrix, nested);
        break;
    case AS_EFFECT_LEVEL:
        DrawClipEffectLevel(ops, dynamic_cast<AS_EffectLevel*>(level), current, matrix, nested);
        break;
    default:
        break;
    }
}

// Draws the piece that stands for an element in the top and side views, as a pick target in the
// picking pass and otherwise in its own or a highlighted colour. The caller supplies the box
// because drawings and links find theirs in different ways.
void SP_SceneCanvasAdapter::DrawBox(CGraphicOps& ops, AS_BaseLevelElement* element, GR_Rect2d const& box,
                                    bool current, bool highlighted, VS_Matrix const& matrix)
{
    if (!element)
        return;
    AdapterDrawScope scope(ops, matrix);
    bool const picking = IsPickingPass(ops);
    // Null outside the picking pass, so that beginning and ending the target are skipped together.
    GR_PickingColorTransform* pickingTransform = picking ? ops.GetPickingTransform() : nullptr;
    GR_PickingColorTransform::Context context{};
    if (pickingTransform)
        context = pickingTransform->BeginPickableObj(new SP_PickableBaseLevelObj(element));
    // Declared outside the condition because the context holds its address while the piece is
    // drawn. An element under a selected peg gets 0.8 and the current level 0.6. It is not applied
    // when picking, since it would change the colours that identify the targets.
    GR_GraphicOpsHiliteColorTransform highlight(highlighted ? 0.8f : 0.6f);
    if (!picking && (current || highlighted))
        ops.SetColorTransform(&highlight);
    SP_ElementDrawingObj drawing(element, box);
    drawing.SetPicking(picking);
    CAnimationSetObj* project = m_scenePlanning ? m_scenePlanning->GetAnimationSet() : nullptr;
    // Any view other than the side view gets the top drawing.
    if (m_view->GetViewType() == VL_ViewType::SideView)
        drawing.DrawOnSideView(project, ops, m_frame);
    else
        drawing.DrawOnTopView(project, ops, m_frame);
    if (pickingTransform)
        pickingTransform->EndPickableObj(context);
}

// Accepts the null that a failed cast in the callers gives, and then draws nothing.
void SP_SceneCanvasAdapter::DrawElement(CGraphicOps& ops, AS_DrawingLevelObj* element, bool current,
                                        bool highlighted, VS_Matrix const& matrix)
{
    if (element)
        DrawBox(ops, element, RectOf(element->GetBBox(m_frame)), current, highlighted, matrix);
}

// Takes the rectangle from the bounding cube of the linked content and drops the depth: corners
// (-2, -1, 0) and (3, 4, 5) give the rectangle (-2, -1, 3, 4). With no content or an empty cube
// the default rectangle is passed on.
void SP_SceneCanvasAdapter::DrawLinkLevel(CGraphicOps& ops, AS_MediaLinkLevelObj* link, bool current,
                                          bool highlighted, VS_Matrix const& matrix,
                                          AS_DopeSheetRenderData* nested)
{
    if (!link)
        return;
    GR_Rect2d box;
    if (nested) {
        SP_Cube cube;
        nested->GetBoundingCube(cube);
        if (!cube.IsEmpty()) {
            VS_Vector lo, hi;
            cube.GetMinCorner(lo);
            cube.GetMaxCorner(hi);
            box = GR_Rect2d(lo.x, lo.y, hi.x, hi.y);
        }
    }
    DrawBox(ops, link, box, current, highlighted, matrix);
}

// An effect has no box of its own here; the levels nested in it are drawn instead, each with the
// matrices of its own entry. Cameras among them are skipped.
void SP_SceneCanvasAdapter::DrawClipEffectLevel(CGraphicOps& ops, AS_EffectLevel* effect, bool current,
                                                VS_Matrix const& matrix, AS_DopeSheetRenderData* nested)
{
    Builder* builder = ops.GetVisualBuilder();
    if (!effect || !nested || !builder)
        return;
    builder->SaveGraphicState();
    AS_DopeSheetLevelObj* const globalCurrent = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    for (AS_DopeSheetRenderData::LevelInfo const& entry : nested->GetRenderingList()) {
        if (!entry.level || entry.level->GetLevelType() == AS_CAMERA_LEVEL)
            continue;
        // If the current level is nested here, its matrices replace any remembered before, so that
        // the picking step and the widgets find it at its nested place.
        bool const isCurrent = entry.level == globalCurrent;
        if (isCurrent)
            RememberCurrent(entry);
        DrawLevel(ops, entry.level, isCurrent, entry.matrix, entry.staticMatrix, entry.renderData);
    }
    builder->RestoreGraphicState();
}

// Draws the motion path under the given matrix. The model matrix is saved by hand and the rest
// through the builder; both are put back, and the early return comes before either is changed.
void SP_SceneCanvasAdapter::DrawPeg(CGraphicOps& ops, AS_DopeSheetLevelObj* level, bool current,
                                    VS_Matrix const& matrix)
{
    Builder* builder = ops.GetVisualBuilder();
    if (!dynamic_cast<AS_PegLevelBase*>(level) || !builder)
        return;
    bool const picking = IsPickingPass(ops);
    VS_Matrix const model = ops.GetModelMatrix();
    ops.SetModelMatrix(matrix);
    builder->SaveGraphicState();
    bool const highlight =
        current && (AS_GlobalCellIteratorObservable.GetSelectionType() & kAdapterMotionPointBit) == 0;
    // Smoothing blends edge pixels, and a blended colour in the picking pass would no longer match
    // the code of its target.
    if (m_prefs.smoothPegs && !picking) {
        builder->SetSmoothing(true);
        builder->SetTransparency(true);
    }
    SetEntryDepth(*builder, true);
    SP_PegDrawingObj peg(level);
    peg.SetPicking(picking);
    peg.DrawCatmullCurve(ops, m_settings && m_settings->DisplayPivotPath(),
                         m_settings && m_settings->DisplayPegGhosts(),
                         m_settings && m_settings->DisplayPegTicks(), m_frame, m_drawMotionPoints, highlight);
    builder->RestoreGraphicState();
    ops.SetModelMatrix(model);
}

// Draws a camera, whether it is the one the view looks through or another, and makes it a single
// pick target in the picking pass. The target is begun and ended around the whole drawing, so all
// parts of the camera answer to the same code.
void SP_SceneCanvasAdapter::DrawCamera(CGraphicOps& ops, AS_CameraLevelObj* camera, bool current,
                                       VS_Matrix const& matrix)
{
    Builder* builder = ops.GetVisualBuilder();
    if (!camera || !builder)
        return;
    bool const picking = IsPickingPass(ops);
    bool const isViewCamera = camera == m_viewCamera;
    VS_Matrix const model = ops.GetModelMatrix();
    ops.SetModelMatrix(matrix);
    GR_PickingColorTransform* pickingTransform = picking ? ops.GetPickingTransform() : nullptr;
    GR_PickingColorTransform::Context context{};
    if (pickingTransform)
        context = pickingTransform->BeginPickableObj(new SP_PickableCameraLevelObj(camera));
    builder->SaveGraphicState();
    // Smoothing is for cameras other than the view's own, transparency for both; the picking pass
    // gets neither, to keep its colours exact.
    if (!isViewCamera && !picking)
        builder->SetSmoothing(true);
    if (!picking)
        builder->SetTransparency(true);
    SP_CameraDrawingObj drawing(camera, m_viewCamera);
    drawing.SetPicking(picking);
    drawing.DrawCamera(ops, static_cast<short>(m_frame), current, isViewCamera, camera == m_defaultCamera,
                       m_prefs.cameraTransparency);
    builder->RestoreGraphicState();
    if (pickingTransform)
        pickingTransform->EndPickableObj(context);
    ops.SetModelMatrix(model);
}

// Draws the box for the element's bounds at the current frame, grey for elements under a selected
// peg and blue for selected levels.
void SP_SceneCanvasAdapter::DrawBoundingBoxHilite(CGraphicOps& ops, AS_BaseLevelElement* element,
                                                  VS_Matrix const& matrix, bool grey)
{
    if (!element)
        return;
    AdapterDrawScope scope(ops, matrix);
    SP_ElementDrawingObj drawing(element, RectOf(element->GetBBox(m_frame)));
    drawing.DrawSelectionBox(ops, m_frame, grey);
}

// Only a vector level whose drawing at this frame is loaded gets a real outline. Bitmap and link
// levels, empty cells and drawings not yet loaded fall back to the box. The grey flag reaches only
// that fallback; the outline is blue in either case.
void SP_SceneCanvasAdapter::DrawSelectionOutline(CGraphicOps& ops, AS_BaseLevelElement* element,
                                                 VS_Matrix const& matrix, bool grey)
{
    auto* vector = dynamic_cast<AS_VectorGraphicLevelObj*>(element);
    AS_DopeSheetDrawingObj* drawing =
        vector ? vector->GetDrawing(vector->GetCellDrawingId(static_cast<unsigned int>(m_frame))) : nullptr;
    if (!drawing || !drawing->IsLoaded()) {
        // Called before the scope below is opened, as the box sets up and restores the context
        // itself.
        DrawBoundingBoxHilite(ops, element, matrix, grey);
        return;
    }
    AdapterDrawScope scope(ops, matrix);
    // A loaded drawing may still have no graphic object, and then no mark is drawn.
    if (GR_DrawingObj* object = drawing->GetDrawingObj())
        object->DrawOutline(ops, VS_RGBA(kSelectionOutlineBlue));
}
