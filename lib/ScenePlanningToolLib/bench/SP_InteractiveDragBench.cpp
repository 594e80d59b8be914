// One move of the interactive drags: a motion-point drag on a 500-point
// path (the path is copied back at every move), and dynamic and static
// transforms of 1, 10 and 50 selected pegs whose functions hold 200 keys.

#include "AS_CellIteratorObservable.h"
#include "AS_GuiBenchmarkMain.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_InteractiveSelectCommands.h"
#include "DC_InteractiveTransformCommand.h"
#include "SP_CameraBuilder.h"
#include "SP_ToolContext.h"
#include "UT_Link.h"

#include <vector>

namespace {

// Falls inside the keyed range: keys sit on frames 0 to keys - 1, so scenes of 200 and of 500 keys
// both have one exactly here.
constexpr int kBenchFrame = 101;

// The current project with pegs of keys keys on every function, all
// selected, the global position at frame 101.
class DragBenchScene
{
public:
    // The order matters: the levels are added before the global position is set up, since the
    // selection is given as indexes that the composition order works out from the level ids.
    DragBenchScene(int pegs, int keys)
    {
        project.InitializeEmptyAnim(UT_String("Bench"));
        CAnimationSetObj::MakeCurrent(&project);
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
        for (int i = 0; i < pegs; ++i) {
            AS_PegLevelObj* peg =
                AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene->GetNextLevelId(), keys + 100);
            scene->AddLevel(peg);
            // One key per frame, with values running from 1 to 7 and round again so that
            // neighbouring keys differ: frame 101 gets 1.0 + 101 % 7 = 4.0.
            for (CFunctionBase* f : {peg->GetPegRotationAngle(), peg->GetPegScaleEW(), peg->GetPegScaleNS(),
                                     peg->GetPegSkewingAngle()})
                for (int frame = 0; frame < keys; ++frame)
                    f->AddPoint(false, false, frame, 1.0 + frame % 7, true);
            C3DFunction* path = peg->GetPegMotionPath();
            // x rises by 3 a frame while y repeats every 13 frames: frame 101 lies at (303, 10,
            // 0).
            for (int frame = 0; frame < keys; ++frame) {
                short number = -1;
                path->MakeKeyPoint(C3DPoint(float(frame * 3), float(frame % 13), 0.f), frame, number, false,
                                   false, 0.0);
            }
            added.push_back(peg);
        }
        AS_GlobalCellIteratorObservable.Initialize(scene, order);
        AS_COVisIdxCol selected;
        for (AS_PegLevelObj* peg : added)
            selected.push_back(order->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, peg->GetLevelId()));
        AS_GlobalCellIteratorObservable.SetSelection(selected);
        AS_GlobalCellIteratorObservable.SetCurrentFrame(kBenchFrame);
        context.SetAnimationSet(&project);
        context.SetUndoRedoManager(project.GetUndoRedoManager());
    }
    // The body runs before the members are destroyed, so the global position lets go of the scene
    // while the project still exists.
    ~DragBenchScene()
    {
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
        CAnimationSetObj::MakeCurrent(nullptr);
    }

    // Declared ahead of the project so that the builder and its link exist before the project is
    // constructed and outlast it, members being destroyed in reverse order.
    SP_CameraBuilder cameras;
    UT_Link<AS_CameraBuilder>::Scope cameraLink{&cameras};
    CAnimationSetObj project;
    std::vector<AS_PegLevelObj*> added;
    SP_ToolContext context;
};

void BM_MotionPointChangePosition(benchmark::State& state)
{
    DragBenchScene bench(1, int(state.range(0)));
    AS_PegLevelObj* peg = bench.added.front();
    C3DFunction* path = peg->GetPegMotionPath();
    // Drags the key at frame 250, the middle of the 500-point path; an argument of 250 or less
    // would leave no key on that frame.
    DC_InteractiveSelectSplinePointCommand command(nullptr,
                                                   path->GetFunctionPoint(path->GetKeyPointNumber(250)));
    command.Initialize(&bench.project, peg);
    float x = 0.f;
    for (auto _ : state) {
        x += 0.5f;
        command.ChangePosition(C3DPoint(x, 2.f, 0.f));
    }
    // Asks the peg for its path again instead of using the pointer taken before the moves, so the
    // count describes the path the peg holds now.
    state.counters["points"] = double(peg->GetPegMotionPath()->GetPointList().size());
}
BENCHMARK(BM_MotionPointChangePosition)->Arg(500)->Unit(benchmark::kMicrosecond);

template <class Command> void ApplyPerMove(benchmark::State& state)
{
    DragBenchScene bench(int(state.range(0)), 200);
    Command command;
    // No pegs are passed in, so the bench scene and its selection have to be in place first.
    command.Initialize();
    float x = 0.f;
    for (auto _ : state) {
        // The offset grows from pass to pass: the third move translates by (1.5, 1, 0).
        x += 0.5f;
        VS_Matrix move = VS_Matrix::CreateTranslate(VS_Vector(x, 1.f, 0.f));
        command.ApplyTransform(bench.context, move, false, false, false, false);
    }
    state.counters["targets"] = double(command.GetRecords().size());
}

void BM_DynamicApplyTransform(benchmark::State& state)
{
    ApplyPerMove<DC_InteractiveDynamicTransformCommand>(state);
}
BENCHMARK(BM_DynamicApplyTransform)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_StaticApplyTransform(benchmark::State& state)
{
    ApplyPerMove<DC_InteractiveStaticTransformCommand>(state);
}
BENCHMARK(BM_StaticApplyTransform)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

// The project reads its preferences through the application object.
int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
