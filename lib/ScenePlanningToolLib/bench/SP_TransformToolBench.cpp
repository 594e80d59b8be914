// The transform tool in a camera view of 200 drawing elements: a press that
// picks an element (a picking pass of the whole view through the scene
// canvas adapter, then the lookup of the element's pick target among the
// codes the pass handed out) and selects it; and one move of a drag of 50
// selected elements, static and animated. Argument: elements selected for
// the move.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_GuiBenchmarkMain.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DT_CanvasView.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_PickingColorTransform.h"
#include "GR_RendererAdaptor.h"
#include "GR_VectorDrawingObj.h"
#include "PL_Window.h"
#include "SPO_SettingsMgr.h"
#include "SP_CameraBuilder.h"
#include "SP_CanvasTransformTool.h"
#include "SP_CountingCanvas.h"
#include "SP_PickableBaseLevelObj.h"
#include "SP_SceneCanvasAdapter.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SceneView.h"
#include "SP_StartUpLinks.h"
#include "SP_ToolPickableMaker.h"
#include "UT_Link.h"
#include "UT_UndoRedoManager.h"
#include "VL_CameraView.h"

#include <vector>

namespace {

constexpr int kPressElements = 200;

// The current project: root drawing elements side by side, the first
// `selected` of them selected, at frame 0.
struct TransformBenchScene
{
    // Fills the members, which are already built when this body runs: a project with one scene,
    // the elements as levels in it, then the global cell iterator pointed at that scene. A
    // `selected` of 0 leaves the iterator without a SetSelection call.
    TransformBenchScene(int elements, int selected)
    {
        project.InitializeEmptyAnim(UT_String("Bench"));
        CAnimationSetObj::MakeCurrent(&project);
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
        for (int i = 0; i < elements; ++i) {
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), scene->GetNextLevelId());
            // Twenty elements to a row, 10 units apart. Element 25 is fifth past the start of the
            // second row, so it lands at -50 east-west and -40 north-south; the last of 200 lands
            // at 90 and 40.
            level->SetOffsetEW(10.0 * (i % 20) - 100.0);
            level->SetOffsetNS(10.0 * (i / 20) - 50.0);
            level->SetOffsetFB(-500.0);
            DopeSheetDrawingId const id = level->CreateDrawing();
            level->SetCellDrawingId(id, 0, 10);
            // The drawing gets one layer and no shapes are put in it, so the adapter's walk over
            // the elements is measured and not the cost of heavy artwork.
            auto* drawing = new GR_VectorDrawingObj;
            auto* layer = new GR_Layer(drawing, GR_Layer::Default);
            UT_NodePosition first;
            first.Append(0);
            first.Append(0);
            drawing->InsertNodeAt(first, *new GR_LayerNode(layer));
            level->GetDrawing(id)->SetDrawingObj(drawing);
            scene->AddLevel(level);
            // Raw pointers kept for the benchmarks to name elements by index; this struct does not
            // delete them.
            levels.push_back(level);
        }
        // Comes after the levels are in the scene and before the selection, because the indexes
        // selected below are looked up in this same composition order.
        AS_GlobalCellIteratorObservable.Initialize(scene, order);
        AS_COVisIdxCol chosen;
        // Stops at whichever bound is smaller, so asking for more elements than exist selects them
        // all instead of running past `levels`.
        for (int i = 0; i < selected && i < elements; ++i)
            chosen.push_back(order->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, levels[i]->GetLevelId()));
        if (!chosen.empty())
            AS_GlobalCellIteratorObservable.SetSelection(chosen);
        AS_GlobalCellIteratorObservable.SetCurrentFrame(0);
    }
    // The global iterator and the current-project pointer refer to the project held here. This
    // body runs before the members are destroyed, so both let go of it while it still exists.
    ~TransformBenchScene()
    {
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
        CAnimationSetObj::MakeCurrent(nullptr);
    }

    // Members are built in this order and destroyed in reverse: the camera builder and its link
    // are in place before the project is made and outlive it.
    SP_CameraBuilder cameras;
    UT_Link<AS_CameraBuilder>::Scope cameraLink{&cameras};
    CAnimationSetObj project;
    std::vector<AS_VectorGraphicLevelObj*> levels;
};

// A camera view whose picking draws the whole view through the adapter with
// the picking transform and looks up the target of the element asked for.
class TransformBenchView : public DT_CanvasView, public SP_SceneView
{
public:
    // The renderer and geometry whose addresses are handed over here are declared ahead of ops and
    // adapter, so both are already built.
    TransformBenchView(SP_ScenePlanningToolManager& manager, SPO_SettingsMgr& settings)
        : ops(&renderer), adapter(&manager, nullptr, &settings, &geometry, nullptr)
    {
        ops.SetVisualCanvas(&canvas);
        ops.SetWindowCoord(0, 0, 640, 480);
        ops.SetRenderMode(false);
        // Needs the canvas and the 640 by 480 window set just above, since the camera geometry is
        // loaded into that context.
        geometry.SetupGraphicOps(ops, 0);
    }

    // The view has no window, picking canvas or overlay: those getters return null or a default
    // value, and what works is the graphic context, the geometry and the picking below.
    CCanvas* GetCanvas() override { return nullptr; }
    CGraphicOps* GetGrOps() override { return &ops; }
    GR_PickingCanvas* GetVisualPickingCanvas() override { return nullptr; }
    PL_Window GetWindow() override { return PL_Window(); }
    VL_View* GetViewParameters() override { return &geometry; }
    void InvalidateCanvas() override {}
    DT_OverlayWindow* GetOverlayWindow() override { return nullptr; }
    DT_OverlayWindow* CreateOverlayWindow() override { return nullptr; }
    DT_OverlayWindow* CreateTemporaryOverlayWindow() override { return nullptr; }
    void ReleaseOverlayWindow() override {}
    DT_CanvasView* GetCanvasView() override { return this; }
    // One full picking pass: forgets the codes of the pass before, draws the scene with the
    // picking transform in place of the usual one, then puts back the transform, the mode and the
    // camera set-up that the drawing may have changed.
    bool BuildPickingCanvas() override
    {
        picking.ClearPickingObjCol();
        // The call returns the transform that was active, kept so that it can be put back after
        // the draw.
        GR_GraphicOpsColorTransform* before = ops.SetColorTransform(&picking);
        ops.m_pickingMode = CGraphicOps::kScenePicking;
        adapter.Draw(ops);
        ops.m_pickingMode = CGraphicOps::kNoPicking;
        ops.SetColorTransform(before);
        geometry.SetupGraphicOps(ops, 0);
        return true;
    }
    // Ignores the point: a fresh pass is drawn, then the codes are searched for `wanted`. The cost
    // of a pick therefore includes the whole draw plus a search that grows with the element's
    // place in the drawing order.
    SP_PickableObject* PerformPicking(UT_Point const&, bool) override
    {
        BuildPickingCanvas();
        // Starts at 1 because the code of id 0 is the colour for things that are not pickable. The
        // first code without an object ends the search, so an element that was not drawn gives
        // null.
        for (unsigned long k = 1;; ++k) {
            GR_PickableObj* found = picking.At(GR_PickingColorTransform::CodeOf(k));
            if (!found)
                return nullptr;
            // Other kinds of pickable object can hold codes too; the cast gives null for them and
            // the search goes on.
            auto* element = dynamic_cast<SP_PickableBaseLevelObj*>(found);
            if (element && element->GetElement() == wanted)
                return element;
        }
    }
    void ValidatePosition() override {}

    SP_CountingCanvas canvas;
    SP_CountingRenderer renderer;
    CGraphicOps ops;
    VL_CameraView geometry;
    SP_SceneCanvasAdapter adapter;
    GR_PickingColorTransform picking;
    // Decides what a press picks, so a benchmark sets it before it sends the button down.
    AS_BaseLevelElement* wanted = nullptr;
};

struct TransformBench
{
    // Hands the manager its view before the tool is chosen, so that the tool starts with a camera
    // view and a current view to work on.
    TransformBench(int elements, int selected, SP_Tool::Id tool)
        : scene(elements, selected), manager(&scene.project, &settings), view(manager, settings)
    {
        manager.SetCurrentToolManager(true);
        manager.SetCameraView(&view);
        manager.SetCurrentView(&view);
        manager.SelectTool(tool);
    }
    // Sends one message with a single point at full pressure. The point and pressure are locals,
    // valid just for the length of the call.
    void Send(DT_ToolManager::DrawingViewToolMessage msg, int x, int y)
    {
        UT_Point const point(x, y);
        float pressure = 1.0f;
        manager.HandleToolMessage(msg, PL_Keyboard::Flags(false), &point, &pressure, 1, PL_Window());
    }

    // The order of these members matters: the manager takes the scene's project and the settings,
    // and the view takes the manager and the settings, so each must come after what it uses.
    SP_StartUpLinks links;
    SP_ToolPickableMaker pickables;
    TransformBenchScene scene;
    SPO_SettingsMgr settings{nullptr};
    SP_ScenePlanningToolManager manager;
    TransformBenchView view;
};

// Each press picks and selects another element: no drag starts.
void BM_TransformToolPress(benchmark::State& state)
{
    TransformBench bench(kPressElements, 0, SP_Tool::kTransform);
    std::size_t next = 0;
    int picked = 0;
    for (auto _ : state) {
        // Looks at the result of the previous press before `wanted` changes. On the first pass
        // `wanted` is null and nothing is counted, so 100 iterations that all pick correctly give
        // 99 / 100 = 0.99.
        if (bench.view.wanted &&
            AS_GlobalCellIteratorObservable.IsLevelSelected(bench.view.wanted->GetLevelId()))
            ++picked;
        bench.view.wanted = bench.scene.levels[next];
        // 7 and 200 have no common factor, so the index runs 0, 7, ... 196, 3, 10 and so on
        // through all 200 elements before one comes back, and successive presses ask for different
        // elements.
        next = (next + 7) % bench.scene.levels.size();
        bench.Send(DT_ToolManager::kLButtonDown, 320, 240);
        bench.Send(DT_ToolManager::kLButtonUp, 320, 240);
    }
    // Every press but the first found and selected the element before it.
    state.counters["picked"] = double(picked) / double(state.iterations());
    state.counters["elements"] = kPressElements;
}
BENCHMARK(BM_TransformToolPress)->Unit(benchmark::kMillisecond);

// Times the moves of one long drag. The press, with its picking pass, and the release stay outside
// the timed loop.
template <SP_Tool::Id kTool> void TransformToolMove(benchmark::State& state)
{
    int const selected = int(state.range(0));
    TransformBench bench(kPressElements, selected, kTool);
    // The first element is among the selected ones for both arguments used below, so the press
    // lands on the existing selection.
    bench.view.wanted = bench.scene.levels.front();
    bench.Send(DT_ToolManager::kLButtonDown, 320, 240);
    int x = 330;
    for (auto _ : state) {
        // Alternates between 340 and 330, so each move differs from the one before while the drag
        // stays within 20 pixels of the press, however many iterations run.
        x = x == 330 ? 340 : 330;
        bench.Send(DT_ToolManager::kMouseMove, x, 250);
    }
    bench.Send(DT_ToolManager::kLButtonUp, x, 250);
    state.counters["selected"] = selected;
    // Read after the release, when the drag has ended, so the counter shows what the whole drag
    // left on the undo manager.
    state.counters["undo steps"] = double(bench.scene.project.GetUndoRedoManager()->GetUndoCount());
}

void BM_StaticTransformToolMove(benchmark::State& state)
{
    TransformToolMove<SP_Tool::kStaticTransform>(state);
}
BENCHMARK(BM_StaticTransformToolMove)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_TransformToolMove(benchmark::State& state)
{
    TransformToolMove<SP_Tool::kTransform>(state);
}
BENCHMARK(BM_TransformToolMove)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

// The project reads its preferences through the application object.
int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
