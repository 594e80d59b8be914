// Payloads of many cells: 20 bitmap elements whose frames each show a
// drawing of 4 KB, written to a payload stream and read back, beside a
// memcpy of as many bytes; the payload dropped into a scene as new
// elements; and a library template's update of 500 drawings.

#include "AS_BitmapLevelObj.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragUtil.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DD_DropMode.h"
#include "DD_TemplateUpdateDragAdapter.h"
#include "GR_BitmapDrawingObj.h"
#include "GR_VectorDrawingObj.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kElements = 20;
constexpr std::uint32_t kSide = 32; // 32 x 32 RGBA: 4 KB a drawing

// A project whose scene holds kElements bitmap elements of `frames`
// frames, each frame its own 4 KB drawing.
struct Payload
{
    // Builds the project in the order its parts depend on: the project becomes current, the scene
    // is filled with elements and drawings, and only then is the drag object made from the
    // finished cells.
    explicit Payload(int frames)
    {
        project.InitializeEmptyAnim(UT_String("Bench"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
        order = scene->GetSPCompositionOrder();
        AS_COVisIdxCol columns;
        for (int e = 0; e < kElements; ++e) {
            auto* level =
                AS_BitmapLevelObj::BuildLevel(UT_String("E" + std::to_string(e)), scene->GetNextLevelId());
            scene->AddLevel(level);
            for (int f = 0; f < frames; ++f) {
                auto* image = new BM_PixelMap<BM_PixelRgba32>(kSide, kSide);
                // One fill covers the whole bitmap, which relies on the rows lying one after
                // another from row 0. The byte varies with element and frame: element 2, frame 5
                // gives 2 * 31 + 5 = 67. Values repeat, as element 0, frame 31 and element 1,
                // frame 0 both give 31.
                std::memset(image->GetRow(0), (e * 31 + f) & 0xff, std::size_t(image->GetRowBytes()) * kSide);
                const DopeSheetDrawingId id = level->CreateDrawing();
                level->GetDrawing(id)->SetDrawingObj(new GR_BitmapDrawingObj(new BM_ZQVBitmap(image)));
                level->SetCellDrawingId(id, static_cast<unsigned>(f));
            }
        }
        for (int e = 0; e < kElements; ++e)
            columns.emplace_back(AS_COVisIdx::eTimeline, e);
        // The last frame is inclusive, so 25 frames are dragged as 0 to 24.
        drag = std::make_unique<DD_CellItrDragAdapter>(*scene, *order, columns, 0, frames - 1, DD_DragMode());
    }
    // Runs before the members are destroyed, so the current project never points at a dead object.
    ~Payload() { CAnimationSetObj::MakeCurrent(nullptr); }

    // Declared first and so destroyed last, after the drag object built from its scene.
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    AS_SPCompositionOrder* order = nullptr;
    std::unique_ptr<DD_CellItrDragAdapter> drag;
};

// Returns the stream filled with the payload. Moving the unique_ptr out leaves the file at the
// same address, so the store's raw pointer stays good until the store is destroyed.
std::unique_ptr<DB_MemFile> Written(const DD_CellItrDragAdapter& drag)
{
    auto memory = std::make_unique<DB_MemFile>();
    CPersistentStore store(memory.get(), true);
    DD_DragUtil::StoreDragObjectToStore(store, drag, DD_DropMode::GetClipBoardDefault());
    return memory;
}

// Times writing and reading back together; the payload itself is built once, outside the loop.
void BM_WriteAndReadPayload(benchmark::State& state)
{
    Payload payload(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::unique_ptr<DB_MemFile> memory = Written(*payload.drag);
        bytes = memory->GetLength();
        memory->Reset();
        CPersistentStore store(memory.get(), true);
        DD_DropMode options;
        std::unique_ptr<DD_DragObject> read = DD_DragUtil::GetDragObjectFromStore(store, options, false);
        // A null result would otherwise be timed as a very fast read.
        if (!read) {
            state.SkipWithError("the payload did not read back");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = double(bytes);
    // The payload is counted once per iteration although it is both written and read. The memcpy
    // benchmark counts the same way, so the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
// The argument is the number of frames: 500 frames make 20 x 500 = 10,000 drawings, about 41 MB of
// pixels.
BENCHMARK(BM_WriteAndReadPayload)->Arg(25)->Arg(500)->Unit(benchmark::kMillisecond);

// The floor: the payload's bytes copied twice (written, then read).
void BM_MemcpyOfThePayload(benchmark::State& state)
{
    Payload payload(static_cast<int>(state.range(0)));
    const std::unique_ptr<DB_MemFile> memory = Written(*payload.drag);
    const std::size_t bytes = memory->GetLength();
    // Allocated and zeroed before the loop, so that only the copying is timed.
    std::vector<unsigned char> copy(bytes), again(bytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), memory->GetBuffer(), bytes);
        std::memcpy(again.data(), copy.data(), bytes);
        benchmark::DoNotOptimize(again.data());
        // Makes the compiler treat the copied bytes as observed, so that the copies are not
        // optimised away.
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_MemcpyOfThePayload)->Arg(25)->Arg(500)->Unit(benchmark::kMillisecond);

// The payload dropped into a scene as 20 new elements (a template of 20
// elements of 200 frames drops this way too).
void BM_DropAsNewElements(benchmark::State& state)
{
    Payload payload(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each iteration needs an empty scene, since the drop adds elements to it; making the
        // scene is kept out of the timing.
        state.PauseTiming();
        auto target = std::make_unique<CDopeSheetObj>();
        target->Initialize(payload.project.GetNextDopeSheetId(), UT_String("Target"),
                           payload.project.GetMainPaletteList());
        state.ResumeTiming();
        // With createNew set the adapter takes the new-element path. The last argument asks for no
        // undo, and the returned command is dropped at once.
        payload.drag->DropToDopsheetObject(*target, *target->GetSPCompositionOrder(),
                                           DD_DropMode::GetClipBoardDefault(), true, AS_COVisIdx(), 0, false,
                                           &payload.project, false, false);
        if (target->GetNumberOfLevel() < kElements) {
            state.SkipWithError("the elements were not made");
            break;
        }
        // Destroying the filled scene is left out of the timing too.
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropAsNewElements)->Arg(25)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

// A template's update of `drawings` drawings of one element, matched by
// name: the query, then the update of them all.
void BM_UpdateDrawings(benchmark::State& state)
{
    const int drawings = static_cast<int>(state.range(0));
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("Bench"));
    CAnimationSetObj::MakeCurrent(&project);
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
    // Builds an element whose drawings are named "1", "2" and so on, one per frame. Target and
    // source get the same names, which is what lets the query pair them.
    auto make = [&](const char* name) {
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId());
        scene->AddLevel(level);
        for (int d = 0; d < drawings; ++d) {
            const DopeSheetDrawingId id = level->CreateDrawing(UT_String(std::to_string(d + 1)));
            level->GetDrawing(id)->SetDrawingObj(new GR_VectorDrawingObj);
            level->SetCellDrawingId(id, static_cast<unsigned>(d));
        }
        return level;
    };
    AS_VectorGraphicLevelObj* target = make("Target");
    AS_VectorGraphicLevelObj* source = make("Source");
    // Only the source's column is dragged; its position is looked up by level id rather than
    // assumed.
    const DD_CellItrDragAdapter drag(
        *scene, *order,
        AS_COVisIdxCol{order->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, source->GetLevelId())}, 0,
        drawings - 1, DD_DragMode());
    const DD_TemplateUpdateDragAdapter update(drag.GetLevelDescriptorList(), drag.GetLevelList());
    DD_DropMode options;
    options.m_copy = true;
    options.SetTemplateSource(UT_Id(7), UT_Id(2));
    AS_CellIterator cells(scene, order);
    for (auto _ : state) {
        // Made afresh each time, so that the count below belongs to this query alone. The target
        // keeps its updated drawings between iterations and all of them have to be found again.
        DD_DrawingUpdateInfoCol infos;
        update.QueryUpdateDrawings(options, *target, infos);
        // A partial match would time a smaller update than the argument promises.
        if (infos.Count() != static_cast<std::size_t>(drawings)) {
            state.SkipWithError("the query did not find every drawing");
            break;
        }
        // The undo command is owned here, so its destruction at the end of the iteration is part
        // of the time.
        std::unique_ptr<UT_Command> undo(
            update.DropToLevel(&project, *scene, cells, options, *target, infos));
        benchmark::DoNotOptimize(undo);
    }
    // The project is a local, so it must stop being current before it is destroyed on return.
    CAnimationSetObj::MakeCurrent(nullptr);
}
BENCHMARK(BM_UpdateDrawings)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
