// The motion-point and peg panels refreshed at a change of the program's
// position, as at every frame of playback while they are shown, over a peg
// whose path has that many points; beside it, the same texts set into plain
// line edits. Then a change of selection that switches the property bar to
// another level's panel and refreshes it, beside a stack of plain pages
// switched and given texts.

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPegTabDlg.h"
#include "CPropertyBar.h"
#include "CSplineTabDlg.h"
#include "GUT_Document.h"
#include "SP_CameraBuilder.h"
#include "SUI_WidgetClasses.h"
#include "UI_WidgetFactory.h"
#include "UT_Link.h"

#include "UI_WidgetBenchmarkMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class PanelBenchScene
{
public:
    explicit PanelBenchScene(int points)
    {
        project.InitializeEmptyAnim(UT_String("Bench"));
        CAnimationSetObj::MakeCurrent(&project);
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene->GetNextLevelId(), points * 2);
        scene->AddLevel(peg);
        C3DFunction* path = peg->GetPegMotionPath();
        for (int i = 1; i < points - 1; ++i) {
            short number = -1;
            path->AddPoint(false, C3DPoint(float(i * 10), float(i % 7), 0.f), i * 2, number, true, false,
                           0.0);
        }
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
        AS_GlobalCellIteratorObservable.SelectSplinePoint(peg, points / 2);
        document.SetAnimationSet(&project);
        SUI_RegisterWidgetClasses();
        spline = Load<CSplineTabDlg>("forms/SplineTabDlgForm.ui");
        pegPanel = Load<CPegTabDlg>("forms/PegTabDlgForm.ui");
        host.show();
        QApplication::processEvents();
    }
    ~PanelBenchScene()
    {
        spline->Initialize(nullptr);
        pegPanel->Initialize(nullptr);
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
        CAnimationSetObj::MakeCurrent(nullptr);
    }
    template <class Panel> Panel* Load(const char* form)
    {
        auto* panel = qobject_cast<Panel*>(UI_WidgetFactory::LoadForm(form, &host));
        panel->FinishCreate();
        panel->Initialize(&document);
        return panel;
    }

    SP_CameraBuilder cameras;
    UT_Link<AS_CameraBuilder>::Scope cameraLink{&cameras};
    CAnimationSetObj project;
    AS_PegLevelObj* peg = nullptr;
    GUT_Document document;
    QWidget host;
    CSplineTabDlg* spline = nullptr;
    CPegTabDlg* pegPanel = nullptr;
};

void BM_SplinePanelRefresh(benchmark::State& state)
{
    PanelBenchScene bench(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % int(state.range(0));
        AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
        bench.spline->Refresh();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplinePanelRefresh)->Arg(3)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_PegPanelRefresh(benchmark::State& state)
{
    PanelBenchScene bench(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % int(state.range(0));
        AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
        bench.pegPanel->Refresh();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PegPanelRefresh)->Arg(3)->Arg(300)->Unit(benchmark::kMicrosecond);

// Twelve plain line edits given texts like the motion-point panel's.
void BM_PlainLineEdits(benchmark::State& state)
{
    QWidget host;
    std::vector<std::unique_ptr<QLineEdit>> fields;
    for (int i = 0; i < 12; ++i)
        fields.push_back(std::make_unique<QLineEdit>(&host));
    host.show();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i]->setText(QString::number(double(n % 100) + 0.25 * double(i)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainLineEdits)->Arg(3)->Unit(benchmark::kMicrosecond);

// The selection goes round count levels (a peg, an element, a camera): each
// change shows another page of the bar, whose panel reads its level.
void BM_PropertyBarSelectionChange(benchmark::State& state)
{
    PanelBenchScene bench(3);
    CDopeSheetObj* scene = bench.project.GetCurrentDopeSheet();
    std::vector<AS_DopeSheetLevelObj*> levels{bench.peg};
    auto* element = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Element"), scene->GetNextLevelId());
    scene->AddLevel(element);
    levels.push_back(element);
    AS_DopeSheetLevelObj* camera =
        bench.cameras.BuildCamera(UT_String("Camera"), scene->GetNextLevelId(), 10, 640, 480);
    scene->AddLevel(camera);
    levels.push_back(camera);
    levels.resize(std::size_t(state.range(0)));
    CPropertyBar bar(nullptr, "bar");
    bar.Initialize(&bench.document);
    bar.show();
    QApplication::processEvents();
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    std::size_t next = 0;
    for (auto _ : state) {
        AS_GlobalCellIteratorObservable.SetSelection(levels[next]);
        next = (next + 1) % levels.size();
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
        QApplication::processEvents();
    }
    bar.Initialize(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PropertyBarSelectionChange)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Seven plain pages of twelve line edits in a stack: the next page made
// current and its fields given texts.
void BM_PlainStackedPages(benchmark::State& state)
{
    QStackedWidget stack;
    std::vector<std::vector<QLineEdit*>> pages(7);
    for (auto& fields : pages) {
        auto* page = new QWidget(&stack);
        for (int i = 0; i < 12; ++i)
            fields.push_back(new QLineEdit(page));
        stack.addWidget(page);
    }
    stack.show();
    QApplication::processEvents();
    const int count = int(state.range(0));
    int n = 0;
    for (auto _ : state) {
        ++n;
        const int page = n % count;
        stack.setCurrentIndex(page);
        for (std::size_t i = 0; i < pages[std::size_t(page)].size(); ++i)
            pages[std::size_t(page)][i]->setText(QString::number(double(n % 100) + 0.25 * double(i)));
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainStackedPages)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
