// World matrices of 200 levels under a chain of 50 nested pegs, every frame
// of a range: each level's own matrix after the parent chain, as the
// compositor and the scene-planning tools ask for them.

#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CDopeSheetObj.h"
#include "SP_Utils.h"
#include "VS_Matrix.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPegs = 50;
constexpr int kLevels = 200;
constexpr int kDuration = 100;

struct Scene
{
    Scene()
    {
        scene.Initialize(AS_DopeSheetId(1), UT_String("Bench"), nullptr);
        AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
        DopeSheetLevelId parent(-1);
        for (int i = 0; i < kPegs; ++i) {
            AS_PegLevelObj* peg =
                AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene.GetNextLevelId(), kDuration);
            peg->SetOffsetEW(1.0);
            peg->SetPegStaticRotation(2.0 * i);
            peg->GetPegRotationAngle()->AddPoint(true, false, kDuration / 2, 45.0, false);
            scene.AddLevel(peg);
            if (parent.GetValue() >= 0)
                order.ChangeParent(order.GetIdxFromLevelId(peg->GetLevelId()),
                                   order.GetIdxFromLevelId(parent));
            parent = peg->GetLevelId();
        }
        for (int i = 0; i < kLevels; ++i) {
            AS_PegLevelObj* level =
                AS_PegLevelObj::BuildPeg(UT_String("Level"), scene.GetNextLevelId(), kDuration);
            level->SetOffsetNS(0.5 * i);
            level->SetPegStaticScaleEW(1.5);
            scene.AddLevel(level);
            order.ChangeParent(order.GetIdxFromLevelId(level->GetLevelId()), order.GetIdxFromLevelId(parent));
            levels.push_back(level);
        }
    }

    CDopeSheetObj scene;
    std::vector<AS_PegLevelObj*> levels;
};

void BM_WorldMatrices(benchmark::State& state)
{
    Scene bench;
    const AS_SPCompositionOrder* order = bench.scene.GetSPCompositionOrder();
    const int frames = int(state.range(0));
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame)
            for (AS_PegLevelObj* level : bench.levels) {
                VS_Matrix own;
                VS_Matrix parents;
                level->GetMatrix(own, frame);
                SP_Utils::GetParentMatrix(order, frame, level->GetLevelId(), SP_Utils::kFullMatrix, parents,
                                          DopeSheetLevelId(-1));
                VS_Matrix world = own * parents;
                benchmark::DoNotOptimize(world);
            }
    }
    state.SetItemsProcessed(state.iterations() * frames * kLevels);
}
BENCHMARK(BM_WorldMatrices)->Arg(2)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

// The preferences the default motion reads live in the application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
