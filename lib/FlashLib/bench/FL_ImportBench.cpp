// The Flash import: choosing the master depth among 1,000 and 10,000
// candidate frames of 20 objects (every candidate is scored against every
// other), and importing movies of 100 and 1,000 frames of a moving square
// (read, drawings, pegs, undone after each run).

#include "FL_FlashImport.h"
#include "FL_FrameDepth.h"
#include "FL_QuietProgress.h"
#include "FL_SwfBuilder.h"

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "SP_StartUpLinks.h"
#include "flaActionPlaceObject2.h"
#include "flaActionRemoveObject2.h"
#include "flaDefineShape.h"
#include "flaDump.h"
#include "flaMovie.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr unsigned kObjects = 20;

// Every frame shows 20 characters, in one of a few orders.
class BenchObjects : public FL_FrameDepthObjects
{
public:
    void ListObjects(std::vector<ObjectDepthTag>& tags, flaFrame const& frame) const override
    {
        const unsigned shift = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&frame) >> 4) % 3;
        for (unsigned i = 0; i < kObjects; ++i)
            tags.push_back({(i + shift) % kObjects + 1, static_cast<int>(i)});
    }
    unsigned ObjectCount(flaFrame const&) const override { return kObjects; }
};

void BM_BuildMasterDepth(benchmark::State& state)
{
    flaMovie movie;
    movie.CreateFrames(static_cast<int>(state.range(0)));
    std::vector<DopeSheetLevelId> elements;
    for (unsigned i = 0; i < kObjects; ++i)
        elements.emplace_back(static_cast<int>(2001 + i));
    BenchObjects objects;
    for (auto _ : state) {
        FL_FrameDepth depth(elements);
        depth.BuildMasterDepth(movie, objects);
        benchmark::DoNotOptimize(depth.GetMasterDepth().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

FL_SwfBuilder::Bytes MovingSquare(int frames)
{
    FL_SwfBuilder swf(400, 300, 24);
    swf.Raw(FL_RecordBytes(*FL_SquareShape(1, 200, 30, 30)));
    for (int f = 0; f < frames; ++f) {
        if (f > 0) {
            flaActionRemoveObject2 remove(1);
            swf.Raw(FL_RecordBytes(remove));
        }
        flaActionPlaceObject2 place;
        place.SetHasId(true);
        place.SetId(1);
        place.SetLayer(1);
        place.GetCoordTransform() = {true, static_cast<short>(f % 4000), 0};
        swf.Raw(FL_RecordBytes(place)).ShowFrame();
    }
    return swf.Movie();
}

void BM_ImportMovie(benchmark::State& state)
{
    SP_StartUpLinks links;
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("Bench"));
    CAnimationSetObj::MakeCurrent(&project);
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    FL_QuietProgress progress;
    FL_SwfBuilder::Bytes bytes = MovingSquare(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FL_FlashImportCommand command(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
                                      UT_String("Square"), *scene, project, progress);
        std::unique_ptr<UT_Command> undo(command.Execute());
        state.PauseTiming();
        if (undo)
            delete undo->Execute();
        state.ResumeTiming();
    }
    CAnimationSetObj::MakeCurrent(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_BuildMasterDepth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMovie)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
