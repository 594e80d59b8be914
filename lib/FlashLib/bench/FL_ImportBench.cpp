// The Flash import: choosing the master depth among 1,000 and 10,000
// candidate frames of 20 objects (each scored by its agreements with every
// other), importing movies of 100, 1,000 and 10,000 frames of a moving square
// (read, drawings, pegs; each run into a new project, undone untimed), and
// movies of one frame that starts a sound 200, 1,700 (a movie of 10 KB) and
// 5,000 times.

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

// Imports the movie into the scene of a new project at every iteration, the
// import undone (its elements removed) and the project closed outside the
// timing.
void TimeImports(benchmark::State& state, FL_SwfBuilder::Bytes bytes, const char* name)
{
    SP_StartUpLinks links;
    FL_QuietProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<CAnimationSetObj>();
        project->InitializeEmptyAnim(UT_String("Bench"));
        CAnimationSetObj::MakeCurrent(project.get());
        CDopeSheetObj* scene = project->GetCurrentDopeSheet();
        state.ResumeTiming();
        FL_FlashImportCommand command(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
                                      UT_String(name), *scene, *project, progress);
        std::unique_ptr<UT_Command> undo(command.Execute());
        state.PauseTiming();
        const bool imported = undo != nullptr;
        if (undo)
            delete undo->Execute();
        undo.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        project.reset();
        state.ResumeTiming();
        if (!imported) {
            state.SkipWithError("the movie was not imported");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ImportMovie(benchmark::State& state)
{
    TimeImports(state, MovingSquare(static_cast<int>(state.range(0))), "Square");
}

// A movie whose one frame starts one sound many times: every start needs a
// sound element of its own, which is chosen and named without going over
// every element made before it.
void BM_ImportSoundStarts(benchmark::State& state)
{
    FL_SwfBuilder swf(200, 200, 12);
    // DefineSound 1: 16-bit mono at 22050 Hz, a tenth of a second of silence.
    FL_SwfBuilder::Bytes define = {1, 0, 0x0A, 0x9D, 0x08, 0, 0};
    define.resize(define.size() + 2 * 2205, 0);
    swf.Tag(14, define, true);
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
        swf.Tag(15, {1, 0, 0});
    swf.ShowFrame();
    TimeImports(state, swf.Movie(), "Crowd");
}

BENCHMARK(BM_BuildMasterDepth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMovie)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSoundStarts)->Arg(200)->Arg(1700)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
