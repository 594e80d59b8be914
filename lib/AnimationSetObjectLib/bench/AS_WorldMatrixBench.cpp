// World matrices of 200 drawing elements under a chain of 50 nested pegs,
// every frame of a range: each element's own matrix after the parent chain,
// as the compositor and the scene-planning tools ask for them.

#include "AS_GuiBenchmarkMain.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDopeSheetObj.h"
#include "SP_Utils.h"
#include "VS_Matrix.h"

#include <vector>

namespace {

constexpr int kPegs = 50;
constexpr int kLevels = 200;
// Length of each peg, not the number of frames measured: with the argument 1000, frames 100 to 999
// lie beyond it.
constexpr int kDuration = 100;

struct Scene
{
    Scene()
    {
        scene.Initialize(AS_DopeSheetId(1), UT_String("Bench"), nullptr);
        AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
        // The id -1 marks that there is no peg yet to serve as parent.
        DopeSheetLevelId parent(-1);
        for (int i = 0; i < kPegs; ++i) {
            AS_PegLevelObj* peg =
                AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene.GetNextLevelId(), kDuration);
            peg->SetOffsetEW(1.0);
            peg->SetPegStaticRotation(2.0 * i);
            // A key of 45 in the middle, at frame 50, gives each peg a rotation function to
            // evaluate besides its static rotation.
            peg->GetPegRotationAngle()->AddPoint(true, false, kDuration / 2, 45.0, false);
            // The peg has to be in the scene before ChangeParent, which finds it in the order by
            // its id.
            scene.AddLevel(peg);
            // The first peg stays where AddLevel put it; each later one goes under the peg before
            // it, which makes a single chain.
            if (parent.GetValue() >= 0)
                order.ChangeParent(order.GetIdxFromLevelId(peg->GetLevelId()),
                                   order.GetIdxFromLevelId(parent));
            // The id is kept rather than the index, and indices are looked up afresh for each
            // move, since adding and moving levels can shift them.
            parent = peg->GetLevelId();
        }
        for (int i = 0; i < kLevels; ++i) {
            AS_VectorGraphicLevelObj* level =
                AS_VectorGraphicLevelObj::BuildLevel(UT_String("Level"), scene.GetNextLevelId());
            level->SetElementOffsetNS(0.5 * i);
            level->SetElementScaleEW(1.5);
            level->SetRotationPivot(C3DPoint(1, 1, 0));
            scene.AddLevel(level);
            // After the first loop, parent is the innermost peg, so each drawing element has all
            // 50 pegs above it.
            order.ChangeParent(order.GetIdxFromLevelId(level->GetLevelId()), order.GetIdxFromLevelId(parent));
            levels.push_back(level);
        }
    }

    CDopeSheetObj scene;
    // Plain pointers to levels handed to the scene, kept so that the timed loop needs no lookup by
    // id.
    std::vector<AS_VectorGraphicLevelObj*> levels;
};

void BM_WorldMatrices(benchmark::State& state)
{
    Scene bench;
    const AS_SPCompositionOrder* order = bench.scene.GetSPCompositionOrder();
    const int frames = int(state.range(0));
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame)
            for (AS_VectorGraphicLevelObj* level : bench.levels) {
                VS_Matrix own;
                VS_Matrix parents;
                level->GetMatrix(own, frame);
                SP_Utils::GetParentMatrix(order, frame, level->GetLevelId(), SP_Utils::kFullMatrix, parents,
                                          DopeSheetLevelId(-1));
                // The product is formed with the element's own matrix on the left and the parent
                // chain on the right; swapping them would give another matrix.
                VS_Matrix world = own * parents;
                benchmark::DoNotOptimize(world);
            }
    }
    // One item is one element at one frame: 2 frames make 400 items per pass, 1000 frames make
    // 200000.
    state.SetItemsProcessed(state.iterations() * frames * kLevels);
}
BENCHMARK(BM_WorldMatrices)->Arg(2)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

// The model reads its preferences through the application object.
int main(int argc, char** argv)
{
    return AS_RunBenchmarksWithGui(argc, argv);
}
