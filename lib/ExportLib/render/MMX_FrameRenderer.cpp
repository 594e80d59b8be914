/*
 * Draws single frames into an off-screen canvas and, for an export, turns a running frame number
 * into a scene and a frame to draw. MMX_FrameRenderer has to be used in order: Setup makes the
 * drawing context and the view, SetRenderScene picks the scene, and Render draws between
 * BeginImage and EndImage. Camera mode composes the levels and looks at them through the camera,
 * while drawing mode draws them one after another. MMX_BitmapExporter owns one such renderer,
 * walks the scene ranges to find the wanted frame and hands the matching cells to it.
 */
#include "MMX_FrameRenderer.h"

#include "AS_CameraLevelObj.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetCompositor.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetRenderData.h"
#include "AS_DopeSheetRenderer.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "GR_GraphicOpsCanvas.h"
#include "GR_RendererAdaptor.h"
#include "SP_Cube.h"
#include "SR_BitMapRenderer.h"
#include "UT_Coordinate.h"
#include "VL_CameraView.h"
#include "VL_DrawingView.h"
#include "VS_Canvas.h"

#include <vector>

namespace {

// Never changed: the software renderer adjusts its texture cache to the
// preference at the start of every image.
int gTextureUseAA = 1;

VL_View* NewOwnedView(bool cameraMode)
{
    if (cameraMode)
        return new VL_CameraView(VL_CameraView::NoFixedViewPoint, 1.0f);
    auto* drawing = new VL_DrawingView;
    drawing->SetWorldSize(static_cast<int>(UT_COORDINATE_WORLD_SIZE));
    return drawing;
}

} // namespace

int MMX_SoftRenderOptions_TextureUseAA()
{
    return gTextureUseAA;
}

MMX_FrameRenderer::MMX_FrameRenderer() = default;

MMX_FrameRenderer::~MMX_FrameRenderer()
{
    if (m_ownsView)
        delete m_view;
}

// The mode lives in the drawing context, not in a member, so this is false until Setup has run.
bool MMX_FrameRenderer::IsCameraMode() const
{
    return m_graphicOps && !m_graphicOps->IsInDrawingMode();
}

// A later call resizes the canvas and swaps the view but keeps the first drawing context, so a
// different renderer passed then has no effect.
void MMX_FrameRenderer::Setup(bool cameraMode, unsigned int width, unsigned int height, VS_Canvas* canvas,
                              VL_View* view, GR_RendererAdaptor* renderer, int depth)
{
    m_canvas = canvas;
    if (m_canvas) {
        m_canvas->Create(width, height, static_cast<unsigned>(depth));
        m_canvas->SetWindowPos(0, 0, width, height);
    }
    if (!m_graphicOps)
        m_graphicOps = std::make_unique<CGraphicOps>(renderer ? renderer : CGraphicOps::DefaultRenderer());
    // An owned view from an earlier call goes first; overwriting m_view would leak it.
    if (m_ownsView) {
        delete m_view;
        m_view = nullptr;
        m_ownsView = false;
    }
    m_view = view;
    if (!m_view) {
        m_view = NewOwnedView(cameraMode);
        m_ownsView = true;
    }
    m_graphicOps->SetRenderMode(!cameraMode);
    m_graphicOps->SetWindowCoord(0, 0, static_cast<int>(width), static_cast<int>(height));
    m_graphicOps->SetCurrentView(m_view);
    // A canvas of 1920 by 1080 gives about 1.78. With height 0 the division is skipped and the
    // view keeps the ratio it has.
    if (height > 0)
        m_view->SetAspectRatio(static_cast<double>(static_cast<float>(width) / static_cast<float>(height)));
}

std::pair<unsigned, unsigned> MMX_FrameRenderer::GetCanvasSize() const
{
    return m_canvas ? m_canvas->GetDimension() : std::pair<unsigned, unsigned>(0, 0);
}

void MMX_FrameRenderer::SetRenderScene(const CDopeSheetObj* scene)
{
    if (scene == m_scene)
        return;
    // The copy belongs to the old scene, so it goes even when the new scene is null or has no
    // order.
    m_compositionOrder.reset();
    m_scene = scene;
    if (!m_scene)
        return;
    if (m_canvas) {
        VS_RGBA background = m_scene->GetBackgroundColor();
        background.a = 0;
        m_canvas->SetBackground(background);
    }
    // The entries are marked on a copy, not on the order the scene holds. The mode and the canvas
    // are both read here, so Setup has to come before this method.
    if (IsCameraMode() && m_scene->GetSPCompositionOrder()) {
        m_compositionOrder = std::make_unique<AS_SPCompositionOrder>(*m_scene->GetSPCompositionOrder());
        for (int i = 0; i < m_compositionOrder->GetSize(); ++i)
            m_compositionOrder->SetConsidered(i, true);
    }
}

// After false no image is open, and EndImage must not be called.
bool MMX_FrameRenderer::BeginImage()
{
    VS_Canvas* canvas = m_graphicOps->GetVisualCanvas();
    if (!canvas || !canvas->BeginDraw(false, true, false))
        return false;
    if (GR_RendererAdaptor* renderer = m_graphicOps->GetRenderer())
        renderer->StartNewImage();
    return true;
}

// The renderer finishes while the canvas is still open. The canvas is used without a test because
// BeginImage has already checked it.
void MMX_FrameRenderer::EndImage()
{
    if (GR_RendererAdaptor* renderer = m_graphicOps->GetRenderer())
        renderer->FinishImage();
    m_graphicOps->GetVisualCanvas()->EndDraw(true);
}

// A scene without a composition order still gives a cleared image, in both modes.
void MMX_FrameRenderer::Render(int frame)
{
    if (!m_graphicOps || !m_scene || !m_view)
        return;
    m_graphicOps->AttachPalettes(m_scene->GetPalList(), m_scene->GetDopeSheetId());
    GR_GraphicOpsCanvas attached(*m_graphicOps, m_canvas);
    if (!BeginImage())
        return;
    if (!IsCameraMode()) {
        m_view->SetupGraphicOps(*m_graphicOps, frame);
        if (const AS_SPCompositionOrder* order = m_scene->GetSPCompositionOrder()) {
            const int count = order->GetVisibleSize(AS_COVisIdx::eDopeSheet);
            for (int i = 0; i < count; ++i)
                if (AS_DopeSheetLevelObj* level = order->GetLevelVisiblePtr(AS_COVisIdx::eDopeSheet, i))
                    level->Draw(*m_graphicOps, frame);
        }
    } else if (m_compositionOrder) {
        auto* camera = dynamic_cast<AS_CameraLevelObj*>(m_scene->GetCurrentCamera());
        m_view->SetCamera(camera);
        if (camera && camera->GetHeight() > 0)
            m_view->SetTargetAspectRatio(static_cast<float>(camera->GetWidth()) /
                                         static_cast<float>(camera->GetHeight()));
        AS_DopeSheetRenderData data;
        data.SetPaletteList(m_scene->GetPalList());
        data.SetDopeSheetId(m_scene->GetDopeSheetId());
        data.SetFrame(frame);
        AS_DopeSheetCompositor compositor;
        // Composing comes before the view is set up, because the view is given the bounding cube
        // of the composed levels.
        compositor.Compose(&data, m_compositionOrder.get(), frame, DopeSheetLevelId(-1), camera, {});
        SP_Cube box;
        data.GetBoundingCube(box);
        m_view->SetCompositionOrder(m_compositionOrder.get());
        m_view->SetSceneBox(box);
        m_view->SetupGraphicOps(*m_graphicOps, frame);
        AS_DopeSheetRenderer renderer;
        renderer.Draw(*m_graphicOps, data, nullptr);
    }
    EndImage();
}

void MMX_FrameRenderer::Render(const AS_CellIterator& cells)
{
    if (!m_graphicOps || !m_scene || !m_view)
        return;
    const CDopeSheetObj* cellsScene = cells.GetDopeSheet();
    m_graphicOps->AttachPalettes(m_scene->GetPalList(),
                                 cellsScene ? cellsScene->GetDopeSheetId() : m_scene->GetDopeSheetId());
    GR_GraphicOpsCanvas attached(*m_graphicOps, m_canvas);
    const int frame = cells.GetCurrentFrame();
    // Render(int) begins and ends an image of its own, so the hand-over has to happen before
    // BeginImage. It draws the whole scene at this frame, not just the iterator's levels.
    if (IsCameraMode()) {
        Render(frame);
        return;
    }
    if (!BeginImage())
        return;
    // The walk uses a copy because the caller's iterator is const. Levels found as A, B, C are
    // drawn C, B, A.
    AS_CellIterator walker(cells);
    m_view->SetupGraphicOps(*m_graphicOps, frame);
    std::vector<AS_DopeSheetLevelObj*> levels;
    do {
        if (AS_DopeSheetLevelObj* level = walker.GetCurrentLevelPtr())
            levels.push_back(level);
    } while (walker.NextLevel());
    // The first level lies on top.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        (*it)->Draw(*m_graphicOps, frame);
    EndImage();
}

MMX_BitmapExporter::MMX_BitmapExporter(SR_BitMapRenderer* renderer, VS_Canvas* canvas,
                                       const AS_SceneExportIterator& scenes, VL_View* view)
    : m_renderer(renderer), m_canvas(canvas), m_scenes(scenes)
{
    // Scene planning needs a camera view, so a view passed in is ignored then. The frame renderer
    // gets a non-null view either way and does not own it; deleting it is left to this class.
    if (m_scenes.InScenePlanning() || !view) {
        m_view = NewOwnedView(m_scenes.InScenePlanning());
        m_ownsView = true;
    } else {
        m_view = view;
    }
    const auto [width, height] = canvas ? canvas->GetDimension() : std::pair<unsigned, unsigned>(0, 0);
    m_frameRenderer.Setup(m_scenes.InScenePlanning(), width, height, canvas, m_view, renderer, 32);
}

MMX_BitmapExporter::~MMX_BitmapExporter()
{
    if (m_ownsView)
        delete m_view;
}

bool MMX_BitmapExporter::RenderFrame(int index)
{
    if (index < 0)
        return false;
    AS_SceneExportIterator walker(m_scenes);
    AS_CellIterator cells;
    while (walker.GetNextIterator(cells)) {
        m_frameRenderer.SetRenderScene(cells.GetDopeSheet());
        const int top = cells.GetTopFrame();
        const int bottom = cells.GetBottomFrame();
        // Both ends of a range count, hence the + 1 below. With ranges 0 to 9 and 5 to 14, index
        // 12 fails the first test (9 < 12), becomes 2, and then selects frame 7 of the second
        // range.
        if (bottom >= index + top) {
            cells.SetCurrentFrame(index + top);
            m_frameRenderer.Render(cells);
            return true;
        }
        index -= bottom - top + 1;
    }
    return false;
}

void MMX_BitmapExporter::GetSampleImage(const AS_SceneExportIterator& scenes, SR_BitMapRenderer* renderer,
                                        VS_Canvas* canvas)
{
    CAnimationSetObj* project = scenes.GetAnimationSet();
    if (!canvas || !project)
        return;
    // Declared before the renderer so that it is destroyed after it; Setup does not take over a
    // view it is given.
    VL_CameraView view(VL_CameraView::NoFixedViewPoint, 1.0f);
    MMX_FrameRenderer frames;
    const auto [width, height] = canvas->GetDimension();
    frames.Setup(true, width, height, canvas, &view, renderer, 32);
    frames.SetRenderScene(project->GetCurrentDopeSheet());
    frames.Render(0);
}
