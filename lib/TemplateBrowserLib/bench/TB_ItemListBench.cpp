// The Library window's item list in icon mode: rebuilding the list of an
// element's drawings with a 96 x 96 render each (the pixmap cache emptied
// first), beside QImage::scaled of pictures of the same drawings; and the
// one-second tick over drawings none of which changed.

#include "EX_TestProject.h"
#include "TB_ItemCol.h"
#include "TB_PreviewCtrl.h"
#include "TB_RightListCtrl.h"
#include "UI_WidgetBenchmarkMain.h"

#include <QImage>
#include <QPixmapCache>

#include <memory>
#include <vector>

namespace {

// A project whose first scene's element has that many drawings, listed.
struct ListedElement
{
    explicit ListedElement(int drawings)
    {
        QPixmapCache::setCacheLimit(256 * 1024);
        for (int d = 10; d < drawings; ++d) {
            const DopeSheetDrawingId id = scenes.firstLevel->CreateDrawing();
            scenes.firstLevel->GetDrawing(id)->SetDrawingObj(
                extest::SquareDrawing(50.0 * (d % 10), extest::kFrameRed));
        }
        list.ConnectToAnimationSet(&scenes.project);
        preview.SetAnimationSet(&scenes.project);
        list.setMode(UI_MultipleListView::Icons);
        id = items.Add(TB_ItemElem(&scenes.project, scenes.first->GetDopeSheetId(),
                                   scenes.firstLevel->GetCommonLevelId()));
        list.Update(id);
    }
    extest::TestProject scenes;
    TB_ItemCol items;
    TB_PreviewCtrl preview{items, nullptr};
    TB_RightListCtrl list{items, preview, nullptr};
    TB_ItemId id = 0;
};

void BM_RebuildIconModeList(benchmark::State& state)
{
    ListedElement listed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QPixmapCache::clear();
        listed.list.RefreshAllItem(false);
    }
    state.counters["rendered"] = listed.list.GetRenderCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RebuildIconModeList)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ScaleTheSamePictures(benchmark::State& state)
{
    ListedElement listed(static_cast<int>(state.range(0)));
    // Camera-sized pictures of the listed drawings.
    std::vector<QImage> pictures;
    for (int i = 0; i < listed.list.count(); ++i)
        pictures.push_back(listed.list.GetItem(i)->largePixmap().toImage().scaled(640, 480));
    for (auto _ : state)
        for (const QImage& picture : pictures)
            benchmark::DoNotOptimize(picture.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScaleTheSamePictures)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_TickOverUnchangedDrawings(benchmark::State& state)
{
    ListedElement listed(static_cast<int>(state.range(0)));
    const int rendered = listed.list.GetRenderCount();
    for (auto _ : state)
        listed.list.UpdateDrawingThumbnails();
    if (listed.list.GetRenderCount() != rendered)
        state.SkipWithError("the tick rendered unchanged drawings");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickOverUnchangedDrawings)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
