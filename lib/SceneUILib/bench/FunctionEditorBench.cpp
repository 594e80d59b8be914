// The function editor in its window over a peg whose rotation has 2,000
// keys: one move of a key drag (the live function through the adapter, the
// canvas repainted, the fields filled), the commit of the drag (the backup
// swapped back, the peg command executed and recorded, a new backup), beside
// QPainter drawing the same polyline; and a change of the program's
// position on the same level, as at every frame of playback.

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "CFunctionEditor2.h"
#include "CViewArea.h"
#include "SP_CameraBuilder.h"
#include "SUI_FunctionEditorWnd.h"
#include "UT_Link.h"
#include "UT_UndoRedoManager.h"

#include "UI_WidgetBenchmarkMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

class EditorBenchScene
{
public:
    explicit EditorBenchScene(int keys)
    {
        project.InitializeEmptyAnim(UT_String("Bench"));
        CAnimationSetObj::MakeCurrent(&project);
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene->GetNextLevelId(), keys);
        scene->AddLevel(peg);
        CFunctionBase* rotation = peg->GetPegRotationAngle();
        for (int frame = 0; frame < keys; ++frame)
            rotation->AddPoint(false, false, frame, 100.0 * std::sin(frame * 0.1), true);
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
        AS_GlobalCellIteratorObservable.SetSelection(peg);
        window = std::make_unique<SUI_FunctionEditorWnd>(&project, nullptr, nullptr);
        window->resize(1920, 1080);
        window->show();
        QApplication::processEvents();
        window->editor()->AddObservers();
        window->editor()->OnCurveChanged(SP_ROTATION);
        window->editor()->OnToolBtnClicked(SUI_FECommon::kFit);
    }
    ~EditorBenchScene()
    {
        window->editor()->RemoveObservers();
        window.reset();
        AS_GlobalCellIteratorObservable.InitializeOnlyCompOrder(nullptr, nullptr);
        CAnimationSetObj::MakeCurrent(nullptr);
    }
    EditorBenchScene(const EditorBenchScene&) = delete;
    EditorBenchScene& operator=(const EditorBenchScene&) = delete;

    CFunctionEditor2* Editor() const { return window->editor(); }
    CViewArea* Canvas() const { return Editor()->GetCanvas(); }

    SP_CameraBuilder cameras;
    UT_Link<AS_CameraBuilder>::Scope cameraLink{&cameras};
    CAnimationSetObj project;
    AS_PegLevelObj* peg = nullptr;
    std::unique_ptr<SUI_FunctionEditorWnd> window;
};

// One step of a drag: the key moved in the live function, the controls
// filled, the canvas repainted.
void BM_KeyDragMove(benchmark::State& state)
{
    EditorBenchScene bench(int(state.range(0)));
    CFunctionBase* adapter = bench.Editor()->GetWorkingAdapter();
    const short key = short(state.range(0) / 2);
    QImage image(bench.Canvas()->size(), QImage::Format_RGB32);
    double value = 0.0;
    for (auto _ : state) {
        value = value > 50.0 ? -50.0 : value + 1.0;
        double v = value;
        double frame = 0.0;
        bench.Editor()->ViewAreaSelectionWillMove(true);
        adapter->MovePoint(key, v, frame);
        bench.Editor()->ViewAreaSelectionHasMoved(true);
        bench.Canvas()->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyDragMove)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The end of a drag: one undo step recorded and the function backed up again.
void BM_KeyDragCommit(benchmark::State& state)
{
    EditorBenchScene bench(int(state.range(0)));
    CFunctionBase* adapter = bench.Editor()->GetWorkingAdapter();
    const short key = short(state.range(0) / 2);
    double value = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        value = value > 50.0 ? -50.0 : value + 1.0;
        double v = value;
        double frame = 0.0;
        adapter->MovePoint(key, v, frame);
        state.ResumeTiming();
        bench.Editor()->ApplyChanges(true);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyDragCommit)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same keys drawn as one polyline straight into an image.
void BM_EditorPolylineOnly(benchmark::State& state)
{
    EditorBenchScene bench(int(state.range(0)));
    QPolygon polygon;
    for (const CFunctionPoint* key : bench.Editor()->GetWorkingAdapter()->GetPointList()) {
        const VS_Vector d = bench.Canvas()->WtoD(key->GetFrame(), key->GetValue());
        polygon.append(QPoint(int(d.x), int(d.y)));
    }
    QImage image(bench.Canvas()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(0, 192, 0), 2));
        painter.drawPolyline(polygon);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EditorPolylineOnly)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The program's position moved on the level shown, as playback does.
void BM_PositionChangeOnSameLevel(benchmark::State& state)
{
    EditorBenchScene bench(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % int(state.range(0));
        AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
        AS_CellIteratorObserverData data;
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PositionChangeOnSameLevel)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
