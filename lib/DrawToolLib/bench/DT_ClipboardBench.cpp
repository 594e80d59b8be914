// The drawing clipboard with 1,000 and 20,000 hairlines in 20 layers, their
// colours spread over 200 palette colours: the copy of every stroke (the
// payload written with its colour records), and its paste into the same
// drawing as one undo step (undone outside the timing).

#include "CGraphicOps.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_MemFile.h"
#include "DT_BenchProject.h"
#include "DT_SelectTool.h"
#include "DT_Selection.h"
#include "DT_VectorToolContext.h"
#include "GR_Layer.h"
#include "GR_LineStyle.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "UT_UndoRedoManager.h"
#include "VectorModelTestUtil.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kColours = 200;
constexpr int kLayers = 20;
// Palette colours and strokes both count up from this id, 5000 to 5199, so each id a stroke uses
// is one that was added to the palette.
constexpr int kFirstColour = 5000;

// Builds the drawing, its colours and a select tool holding everything selected, so that a
// benchmark only has to copy or paste. The tool and the context point into this object, which sets
// the order of the teardown.
struct ClipboardScene : DT_BenchProject
{
    explicit ClipboardScene(int strokes)
    {
        context = &manager->GetVectorToolContext();
        drawing = dynamic_cast<GR_VectorDrawingObj*>(context->LoadDrawingObj(nullptr));
        palettes = project.GetMainPaletteList();
        scene = project.GetCurrentDopeSheet()->GetDopeSheetId();
        CM_Palette* palette = palettes->GetPalette(0u);
        if (!palette)
            palette = palettes->CreateNewPalette(UT_String("P"), UT_String("A"));
        CM_StyleId const style = palette->GetCurrentStyleId();
        for (int c = 0; c < kColours; ++c) {
            auto* colour =
                new CM_Color(style, UT_String("c"), CM_Color::kSolid, CM_ColorId_t(kFirstColour + c), true);
            // With c from 0 to 199, 255 - c stays between 56 and 255, and no two colours are
            // alike.
            colour->AddColorMarker(style, CM_GradientData(0.0, CM_Rgba(c, 255 - c, 7, 255), 0));
            palette->AddColor(colour);
        }
        std::vector<GR_Layer*> layers;
        for (int l = 0; l < kLayers; ++l)
            layers.push_back(&vectortest::AddLayer(*drawing));
        // Colour and layer both follow from i: stroke 245 gets colour 5045 and layer 5, as does
        // stroke 45. As 20 divides 200, a layer only meets ten of the colours.
        for (int i = 0; i < strokes; ++i) {
            GR_StrokeData data;
            data.m_lineStyle =
                GR_LineStyle(GR_LineStyle::DeviceWidthLine, CM_ColorId_t(kFirstColour + i % kColours), 0.0f);
            // Rows of 200 strokes, 10 units apart: stroke 450 starts at (500, 20).
            double const x = (i % 200) * 10.0;
            double const y = (i / 200) * 10.0;
            data.m_path.Append(GR_Point2d(x, y), true);
            data.m_path.Append(GR_Point2d(x + 6, y + 4), true);
            GR_Layer* layer = layers[static_cast<std::size_t>(i % kLayers)];
            auto* stroke = new GR_VectorStroke(data, layer);
            // A stroke the layer turns down still belongs to this loop.
            if (!layer->Insert(stroke))
                delete stroke;
        }
        ops.AttachPalettes(palettes, scene);
        context->SetGrOps(&ops);
        tool = std::make_unique<DT_SelectTool>(context->GetSelection().GetPaintedZoneSelection(), *context);
        tool->SelectAll();
    }
    ~ClipboardScene()
    {
        // The tool goes first, as it was built on the manager's context and selection. The context
        // must then let go of ops, a member that dies before the base class is destroyed.
        tool.reset();
        context->SetGrOps(nullptr);
        manager.reset();
    }

    void Copy(DB_MemFile& file)
    {
        CPersistentStore store(&file, true);
        // The same palettes and dope sheet id serve the paste, so colour ids are looked up in one
        // context both ways.
        store.SetColorContext(palettes, scene);
        tool->SerializeToStore(store);
    }

    DT_VectorToolContext* context = nullptr;
    GR_VectorDrawingObj* drawing = nullptr;
    CM_PaletteList* palettes = nullptr;
    AS_DopeSheetId scene;
    CGraphicOps ops{CGraphicOps::DefaultRenderer()};
    std::unique_ptr<DT_SelectTool> tool;
};

void BM_CopyStrokes(benchmark::State& state)
{
    ClipboardScene scene(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new file for each pass, so that bytes is the size of one copy and not a running total.
        DB_MemFile file;
        scene.Copy(file);
        bytes = file.GetLength();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CopyStrokes)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PasteStrokes(benchmark::State& state)
{
    ClipboardScene scene(static_cast<int>(state.range(0)));
    DB_MemFile payload;
    // Copied once ahead of the loop, so the timing covers pasting alone.
    scene.Copy(payload);
    UT_UndoRedoManager& undo = *scene.project.GetUndoRedoManager();
    for (auto _ : state) {
        DB_BufferFile buffer;
        buffer.SetBuffer(const_cast<unsigned char*>(payload.GetBuffer()), payload.GetLength(), false);
        CPersistentStore store(buffer, true);
        store.SetColorContext(scene.palettes, scene.scene);
        if (!scene.tool->AddFromStore(store))
            state.SkipWithError("nothing pasted");
        state.PauseTiming();
        // Takes the pasted strokes out again; otherwise a second paste of 20,000 would meet a
        // drawing of 40,000.
        undo.Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteStrokes)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
