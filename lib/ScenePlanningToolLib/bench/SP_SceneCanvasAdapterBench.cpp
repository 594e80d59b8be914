// One draw of the camera view through the scene canvas adapter: 100 drawing
// elements and 20 pegs (five elements on each), onion skin three frames
// either side, composed and drawn into a canvas that only counts what
// reaches it; one picking pass of the same view; and beside them the frame
// renderer alone drawing the list the adapter composes.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCompositor.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetRenderer.h"
#include "AS_GuiBenchmarkMain.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_PickingColorTransform.h"
#include "GR_RendererAdaptor.h"
#include "GR_VectorDrawingObj.h"
#include "SPO_SettingsMgr.h"
#include "SP_CountingCanvas.h"
#include "SP_OnionSkinRange.h"
#include "SP_SceneCanvasAdapter.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_StartUpLinks.h"
#include "SP_ToolPickableMaker.h"
#include "VL_CameraView.h"

namespace {

// Keep this a multiple of the peg count: the elements per peg come from an integer division, so 30
// pegs would get 3 each and the scene only 90 elements.
constexpr int kBenchElements = 100;
constexpr int kBenchPegs = 20;
// Three frames either side of this one are 1 to 7, all within the frames 0 to 9 that carry a
// drawing.
constexpr int kAdapterFrame = 4;

struct ThreeEitherSide : SP_OnionSkinRange
{
    bool IsOnionSkinShown() const override { return true; }
    int GetOnionSkinPreviousFrames() const override { return 3; }
    int GetOnionSkinNextFrames() const override { return 3; }
};

// 20 pegs with five elements each, a drawing on frames 0 to 9.
struct BenchScene
{
    BenchScene()
    {
        scene.Initialize(AS_DopeSheetId(1), UT_String("Bench"), nullptr);
        AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
        for (int p = 0; p < kBenchPegs; ++p) {
            AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene.GetNextLevelId(), 24);
            peg->SetOffsetEW(10.0 * p);
            scene.AddLevel(peg);
            for (int e = 0; e < kBenchElements / kBenchPegs; ++e) {
                auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), scene.GetNextLevelId());
                // Sets the five elements of a peg apart in depth, from 0 to 0.04, so that no two
                // of them share an offset.
                level->SetOffsetFB(0.01 * e);
                DopeSheetDrawingId const id = level->CreateDrawing();
                level->SetCellDrawingId(id, 0, 10);
                auto* drawing = new GR_VectorDrawingObj;
                auto* layer = new GR_Layer(drawing, GR_Layer::Default);
                UT_NodePosition first;
                first.Append(0);
                first.Append(0);
                drawing->InsertNodeAt(first, *new GR_LayerNode(layer));
                level->GetDrawing(id)->SetDrawingObj(drawing);
                scene.AddLevel(level);
                // Both levels must already be in the scene, because the order finds them by level
                // id. The indexes are looked up afresh for each element rather than kept while
                // levels are still being added.
                order.ChangeParent(order.GetIdxFromLevelId(level->GetLevelId()),
                                   order.GetIdxFromLevelId(peg->GetLevelId()));
            }
        }
        AS_GlobalCellIteratorObservable.Initialize(&scene, &order);
        AS_GlobalCellIteratorObservable.SetCurrentFrame(kAdapterFrame);
    }
    // Runs before the scene member is destroyed, so the global position is not left pointing at a
    // dead scene.
    ~BenchScene() { AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr); }

    CDopeSheetObj scene;
};

// The camera view of the bench scene, drawn through the adapter.
struct BenchView
{
    // The member order below matters: the renderer and the settings are declared ahead of the
    // graphic ops and the manager that take their addresses, and the bench scene has set the
    // global position before the manager is constructed. Destruction runs the other way, so the
    // manager goes first.
    BenchView() : ops(&renderer), manager(nullptr, &settings)
    {
        ops.SetVisualCanvas(&canvas);
        ops.SetWindowCoord(0, 0, 640, 480);
        ops.SetRenderMode(false);
    }

    SP_StartUpLinks links;
    SP_ToolPickableMaker pickables;
    BenchScene bench;
    SP_CountingCanvas canvas;
    SP_CountingRenderer renderer;
    CGraphicOps ops;
    SPO_SettingsMgr settings{nullptr};
    SP_ScenePlanningToolManager manager;
    VL_CameraView geometry;
    ThreeEitherSide onionSkin;
};

void BM_AdapterDrawWithOnionSkin(benchmark::State& state)
{
    BenchView view;
    SP_SceneCanvasAdapter adapter(&view.manager, nullptr, &view.settings, &view.geometry, &view.onionSkin);
    for (auto _ : state) {
        adapter.Draw(view.ops);
        benchmark::DoNotOptimize(view.canvas.primitives);
    }
    // The canvas and the renderer count over the whole run, hence the division to get figures for
    // one draw: 1,400 layers after 2 iterations give 700. Each call of the function builds its own
    // view, so the counts start from zero.
    state.counters["layers"] = double(view.renderer.layers) / double(state.iterations());
    state.counters["primitives"] = double(view.canvas.primitives) / double(state.iterations());
}
BENCHMARK(BM_AdapterDrawWithOnionSkin)->Unit(benchmark::kMillisecond);

void BM_AdapterPickingPass(benchmark::State& state)
{
    BenchView view;
    SP_SceneCanvasAdapter adapter(&view.manager, nullptr, &view.settings, &view.geometry, &view.onionSkin);
    GR_PickingColorTransform picking;
    view.ops.SetColorTransform(&picking);
    view.ops.m_pickingMode = CGraphicOps::kScenePicking;
    for (auto _ : state) {
        // Emptied before each pass so that the objects of one pass are not carried into the next.
        picking.ClearPickingObjCol();
        adapter.Draw(view.ops);
        benchmark::DoNotOptimize(view.canvas.primitives);
    }
    view.ops.m_pickingMode = CGraphicOps::kNoPicking;
    // The picking transform is declared after the view and so destroyed before it; the graphic ops
    // must drop the pointer while it is still valid.
    view.ops.SetColorTransform(nullptr);
    state.counters["primitives"] = double(view.canvas.primitives) / double(state.iterations());
}
BENCHMARK(BM_AdapterPickingPass)->Unit(benchmark::kMillisecond);

// The list the adapter composes (the frame and three either side), drawn by
// the frame renderer alone.
void BM_RendererAloneWithOnionSkin(benchmark::State& state)
{
    BenchView view;
    AS_SPCompositionOrder* order = view.bench.scene.GetSPCompositionOrder();
    AS_DopeSheetRenderData data;
    data.SetFrame(kAdapterFrame);
    AS_DopeSheetCompositor compositor;
    compositor.Compose(&data, order, kAdapterFrame, DopeSheetLevelId(-1), nullptr,
                       {.includeScenePlanning = true});
    std::map<unsigned int, AS_DopeSheetRenderer::RenderFrameInfo> frames;
    // Each frame needs its matrices, the centre one included, but the centre's list is already in
    // data, hence the skip after the matrices are stored. The keys are unsigned, so a centre frame
    // below 3 would wrap the earliest ones to huge values.
    for (int f = kAdapterFrame - 3; f <= kAdapterFrame + 3; ++f) {
        frames[unsigned(f)] = {view.geometry.GetProjectionMatrix(f), view.geometry.GetViewMatrix(f)};
        if (f == kAdapterFrame)
            continue;
        AS_DopeSheetRenderData extra;
        extra.SetFrame(f);
        compositor.Compose(&extra, order, f, DopeSheetLevelId(-1), nullptr, {.includeScenePlanning = true});
        // The list's length is read anew for each merge, as earlier merges may have changed it.
        data.Merge(extra, unsigned(data.GetRenderingList().size()));
    }
    view.geometry.SetupGraphicOps(view.ops, kAdapterFrame);
    // Composing and the view setup stay outside the timed loop; building the renderer object is
    // inside it and counts towards the time.
    for (auto _ : state) {
        AS_DopeSheetRenderer drawer;
        drawer.Draw(view.ops, data, frames, nullptr);
        benchmark::DoNotOptimize(view.canvas.primitives);
    }
    state.counters["entries"] = double(data.GetRenderingList().size());
    state.counters["layers"] = double(view.renderer.layers) / double(state.iterations());
}
BENCHMARK(BM_RendererAloneWithOnionSkin)->Unit(benchmark::kMillisecond);

} // namespace

// The BENCHMARK lines register their functions during static initialisation, so they are all known
// before this starts.
int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
