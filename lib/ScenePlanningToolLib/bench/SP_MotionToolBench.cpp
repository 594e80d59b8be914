// The motion tool's hit test at each move: the nearest place on a drawn
// motion path of 500 and 5,000 sampled points under the pointer.

#include "AS_CellIteratorObservable.h"
#include "AS_GuiBenchmarkMain.h"
#include "AS_PegLevelObj.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDiscretized3DCurve.h"
#include "CDopeSheetObj.h"
#include "SP_CanvasControlPointTool.h"
#include "SP_ToolContext.h"

#include <cmath>

namespace {

double WaveY(int i)
{
    return 75.0 + 40.0 * std::sin(i * 0.05);
}

void BM_FindInDiscretizedCurve(benchmark::State& state)
{
    int const count = int(state.range(0));
    CAnimationSetObj project;
    project.InitializeEmptyAnim(UT_String("Bench"));
    CAnimationSetObj::MakeCurrent(&project);
    CDopeSheetObj* scene = project.GetCurrentDopeSheet();
    AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene->GetNextLevelId(), count);
    scene->AddLevel(peg);
    AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
    // A wave across the view, sampled at count points; device and path
    // coordinates coincide without a drawing context.
    C3DFunction* path = peg->GetPegMotionPath();
    path->DiscretizeCurve(true);
    CDiscretized3DCurve& curve = path->GetDiscretizedCurve();
    curve.ClearAll();
    curve.Prepare(count, 0);
    double const step = 1000.0 / count;
    for (int i = 0; i < count; ++i)
        curve.AppendCurvePoint(
            C3DCurvePoint{C3DPoint(float(i * step), float(WaveY(i)), 0.f), double(i), false});
    SP_ToolContext context;
    context.SetAnimationSet(&project);
    SP_CanvasControlPointTool tool;
    tool.SetSelectedPeg(peg);
    tool.SetMatrices(context);
    int const middle = count / 2;
    UT_Point const at(int(std::lround(middle * step)), int(std::lround(WaveY(middle))));
    C3DPoint found;
    double parameter = 0.0;
    if (!tool.FindInDiscretizedCurve(at, found, parameter))
        state.SkipWithError("the pointer is not on the path");
    for (auto _ : state) {
        bool const hit = tool.FindInDiscretizedCurve(at, found, parameter);
        benchmark::DoNotOptimize(hit);
        benchmark::DoNotOptimize(parameter);
    }
    state.counters["points"] = count;
    AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
    CAnimationSetObj::MakeCurrent(nullptr);
}
BENCHMARK(BM_FindInDiscretizedCurve)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

// The project reads its preferences through the application object.
int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
