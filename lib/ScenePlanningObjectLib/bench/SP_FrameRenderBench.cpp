// One frame of a scene of n levels, a tenth of them pegs each carrying nine
// drawing elements, composed and drawn (elements, pegs with their paths and
// ticks) into a canvas that only counts what reaches it.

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
#include "GR_RendererAdaptor.h"
#include "GR_VectorDrawingObj.h"
#include "SP_StartUpLinks.h"
#include "VS_Canvas.h"

namespace {

// Counts the primitives and layers drawn; keeps the matrices it is given.
class CountingCanvas : public VS_Canvas
{
public:
    void SetDepthMode(bool, bool) override {}
    void CanvasObjRef(VS_CanvasObjId const&, VS_Vector const&, VS_Vector const&) override {}
    // Each call counts as one primitive, however many points it carries.
    void Points2Colors(unsigned, VS_Vector const*, VS_RGBA const*) override { ++primitives; }
    void Points(unsigned, unsigned, VS_Vector const*, VS_RGBA const*) override { ++primitives; }
    void RenderVertices(unsigned, unsigned, unsigned, VS_TextureCoord const*,
                        VS_CanvasTextureObj const*) override
    {
        ++primitives;
    }
    // The matrices are stored so that code reading one back gets the one last set.
    void SetProjectionMatrixImpl(VS_Matrix const& m) override { m_projection = m; }
    void SetModelMatrixImpl(VS_Matrix const& m) override { m_model = m; }
    void GetProjectionMatrix(VS_Matrix& m) const override { m = m_projection; }
    void GetModelMatrix(VS_Matrix& m) const override { m = m_model; }
    double GetZProjected() override { return 0.0; }
    VS_CanvasObjBuilder& Builder() { return GetBuilder(); }

    long primitives = 0;
    long layers = 0;

private:
    VS_Matrix m_model;
    VS_Matrix m_projection;
};

// Layers are counted, not filled.
class CountingRenderer : public GR_RendererAdaptor
{
public:
    explicit CountingRenderer(CountingCanvas& canvas) : m_canvas(canvas) {}
    // Vector layers go into a count of their own, so they do not show up in the reported
    // primitives.
    void DrawVector(CGraphicOps&, GR_Layer const*) override { ++m_canvas.layers; }
    void DrawImage(CGraphicOps&, BM_ZQVBitmap*) override {}
    void DrawImageBoundingBox(CGraphicOps&, BM_ZQVBitmap*, VS_RGBA) override {}
    void DrawText(CGraphicOps&, GR_TextLayer const*) override {}

private:
    // Held by reference: the canvas must outlive the renderer.
    CountingCanvas& m_canvas;
};

// Builds levels / 10 pegs with nine drawing levels under each. The total matches the argument only
// for multiples of ten: 10 gives 1 peg and 9 drawings, 1000 gives 100 and 900, but 15 still gives
// 10 levels.
struct Scene
{
    explicit Scene(int levels)
    {
        scene.Initialize(AS_DopeSheetId(1), UT_String("Bench"), nullptr);
        AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
        for (int p = 0; p < levels / 10; ++p) {
            AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene.GetNextLevelId(), 24);
            peg->SetOffsetEW(10.0 * p);
            // The peg has to be in the scene before the order can be asked for its index by level
            // id.
            scene.AddLevel(peg);
            const int pegNode = order.GetIdxFromLevelId(peg->GetLevelId());
            order.SetSceneVisible(pegNode, true);
            for (int e = 0; e < 9; ++e) {
                auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), scene.GetNextLevelId());
                // Steps of 0.01, from 0 to 0.08, keep the nine elements of a peg at different
                // offsets.
                level->SetOffsetFB(0.01 * e);
                // The drawing comes first because its id is needed twice: for the cell and to find
                // the drawing that receives the artwork.
                const DopeSheetDrawingId id = level->CreateDrawing();
                level->SetCellDrawingId(id, 0);
                auto* drawing = new GR_VectorDrawingObj;
                auto* layer = new GR_Layer(drawing, GR_Layer::Default);
                UT_NodePosition first;
                first.Append(0);
                first.Append(0);
                drawing->InsertNodeAt(first, *new GR_LayerNode(layer));
                level->GetDrawing(id)->SetDrawingObj(drawing);
                scene.AddLevel(level);
                // Both indices are looked up by level id at each call instead of being kept, so
                // they stay right however adding and reparenting levels arrange the order.
                order.ChangeParent(order.GetIdxFromLevelId(level->GetLevelId()),
                                   order.GetIdxFromLevelId(peg->GetLevelId()));
            }
        }
    }

    CDopeSheetObj scene;
};

void BM_ComposeAndDrawFrame(benchmark::State& state)
{
    // Declared first, so the links are in place before the scene is built and are removed after it
    // is gone.
    SP_StartUpLinks links;
    Scene bench(int(state.range(0)));
    CountingCanvas canvas;
    CountingRenderer renderer(canvas);
    CGraphicOps ops(&renderer);
    ops.SetVisualCanvas(&canvas);
    ops.SetWindowCoord(0, 0, 640, 480);
    ops.SetRenderMode(false);
    AS_DopeSheetCompositor compositor;
    AS_DopeSheetRenderData data;
    // Scene, canvas and compositor are set up outside the loop, so their construction is not
    // timed. The compositor and its data are reused from frame to frame, while the renderer is
    // made anew and its cost counts.
    for (auto _ : state) {
        compositor.Compose(&data, bench.scene.GetSPCompositionOrder(), 0, DopeSheetLevelId(-1), nullptr,
                           {.includeScenePlanning = true, .showHiddenPegs = true});
        AS_DopeSheetRenderer drawer;
        drawer.Draw(ops, data, nullptr);
        // Using the count keeps the compiler from dropping the drawing as work without a result.
        benchmark::DoNotOptimize(canvas.primitives);
    }
    state.counters["entries"] = double(data.GetRenderingList().size());
    // The canvas adds up over all iterations, so the total is divided to give one frame's share:
    // 5000 primitives in 100 iterations are reported as 50.
    state.counters["primitives"] = double(canvas.primitives) / double(state.iterations());
    // An item is one level of the requested size, so the rate reads as levels per second and can
    // be compared between sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Two sizes a hundredfold apart show how the cost of a frame grows with the number of levels. Both
// are multiples of ten, as the scene builder needs for an exact count.
BENCHMARK(BM_ComposeAndDrawFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
