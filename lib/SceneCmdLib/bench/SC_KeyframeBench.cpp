// Keyframe operations and the undo history they fill: adding keys over a
// 100-frame range to five functions of a peg (and taking them back), and
// recording peg commands into a full history (1,000 entries, 20,000,000
// bytes), whose trimming sums the functions each command holds.

#include "AS_GuiBenchmarkMain.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_UpdatePegCommand.h"
#include "SP_CameraBuilder.h"
#include "SP_Keyframe.h"
#include "UT_ComplexCommand.h"
#include "UT_Link.h"
#include "UT_UndoRedoManager.h"

#include <memory>

namespace {

// The current project with one keyed peg of 200 frames.
class BenchScene
{
public:
    BenchScene()
    {
        project.InitializeEmptyAnim(UT_String("Bench"));
        CAnimationSetObj::MakeCurrent(&project);
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene->GetNextLevelId(), 200);
        scene->AddLevel(peg);
        for (CFunctionBase* f : {peg->GetPegRotationAngle(), peg->GetPegScaleEW(), peg->GetPegScaleNS(),
                                 peg->GetPegSkewingAngle()})
            for (int frame = 0; frame < 200; frame += 20)
                f->AddPoint(false, false, frame, 1.0 + frame % 7, true);
        level = scene->GetSPCompositionOrder()->GetIdxFromLevelId(peg->GetLevelId());
    }
    ~BenchScene() { CAnimationSetObj::MakeCurrent(nullptr); }

    SP_CameraBuilder cameras;
    UT_Link<AS_CameraBuilder>::Scope cameraLink{&cameras};
    CAnimationSetObj project;
    AS_PegLevelObj* peg = nullptr;
    int level = -1;
};

void BM_AddKeyFrameRange(benchmark::State& state)
{
    const int frames = int(state.range(0));
    BenchScene bench;
    for (auto _ : state) {
        // Motion path, rotation, both scales and skew: five functions.
        std::unique_ptr<UT_ComplexCommand> reverse(SP_Keyframe::AddKeyFrame(50, 50 + frames - 1, bench.level,
                                                                            true, false, false, true, true,
                                                                            true, true, false, false, false));
        benchmark::DoNotOptimize(reverse.get());
        state.PauseTiming();
        std::unique_ptr<UT_Command> redo(reverse->Execute());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * frames * 5);
}
BENCHMARK(BM_AddKeyFrameRange)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_TrimUndoHistory(benchmark::State& state)
{
    // Keys per function: about 20,000 bytes a command, so that 1,000 entries
    // reach the byte limit.
    const int keys = int(state.range(0));
    BenchScene bench;
    std::unique_ptr<CFunctionBase> keyed(bench.peg->GetPegRotationAngle()->Duplicate(true));
    keyed->clearAllPoints();
    for (int k = 0; k < keys; ++k)
        keyed->AddPoint(true, false, k, double(k % 11), false);
    const AS_DopeSheetId scene = bench.project.GetCurrentDopeSheet()->GetDopeSheetId();
    auto command = [&] {
        DC_UpdatePegCommand::stPegData_t data;
        data.function = keyed->Duplicate(true);
        return new DC_UpdatePegCommand(&bench.project, bench.peg->GetLevelId(),
                                       DC_UpdatePegCommand::ePegRotationNoSnap, data, scene);
    };
    UT_UndoRedoManager history;
    for (unsigned i = 0; i < UT_UndoRedoManager::kEntryLimit; ++i)
        history.AddUndo(command(), UT_String("Rotate"));
    for (auto _ : state) {
        state.PauseTiming();
        UT_Command* next = command();
        state.ResumeTiming();
        history.AddUndo(next, UT_String("Rotate"));
    }
    state.counters["entries"] = double(history.GetUndoCount());
    state.counters["commandBytes"] = double(std::unique_ptr<DC_UpdatePegCommand>(command())->GetSize());
}
BENCHMARK(BM_TrimUndoHistory)->Arg(620)->Unit(benchmark::kMicrosecond);

} // namespace

// The project reads its preferences through the application object.
int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
