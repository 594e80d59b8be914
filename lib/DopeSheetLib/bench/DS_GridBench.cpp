// Full repaints of the exposure grid in a 1,600 x 1,000 viewport (drawing
// columns with a sound column in every ten), with and without cached
// thumbnails and waveforms, beside a QTableView over a QStandardItemModel
// holding the same texts; drawing thumbnails rendered from 100, 1,000 and
// 10,000 strokes; cache hits among 10,000 thumbnail keys; and the thumbnail
// refresh list: filled over a 40 x 60 region (alone, and by the dope-sheet
// controller over a shown grid of stale vector cells), every stale entry of
// 100,000 queued, one entry of 100,000 taken off.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CThumbnail.h"
#include "DS_BenchSound.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_RefreshThumbSys.h"
#include "GR_VectorDrawingObj.h"
#include "MMX_TestWave.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "UserSettings.h"
#include "VectorModelTestUtil.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The application is a function-local static: the first call builds it, later calls do nothing,
// and it lives until the process exits. argc and argv are static too because QApplication keeps
// referring to them.
void EnsureApplication()
{
    // Has to happen before the application is built, since Qt picks its platform plugin then. A
    // platform already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "DS_Bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// A project with one scene for a single benchmark run. It sets the process-wide current project
// and settings folders, so only one may be alive at a time.
struct BenchProject
{
    BenchProject()
    {
        EnsureApplication();
        // Sends the user settings to the temporary folder before the project is initialised, so
        // that the benchmark does not work on the settings of whoever runs it.
        UserSettings::SetStoreFolders(UT_String(folder.filePath("user")),
                                      UT_String(folder.filePath("machine")));
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
    }
    ~BenchProject()
    {
        // Runs before the members are destroyed, so the current project pointer is cleared while
        // the project still exists. The folder is declared first and therefore removed last, after
        // the project.
        CAnimationSetObj::MakeCurrent(nullptr);
        UserSettings::SetStoreFolders(UT_String(), UT_String());
    }
    // A vector drawing of that many small squares.
    static GR_VectorDrawingObj* Strokes(int count)
    {
        auto* drawing = new GR_VectorDrawingObj();
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        // Lays the squares out in rows of 100 at a pitch of 10, so squares of size 8 do not touch.
        // Stroke 250, for example, goes to x = 500, y = 20.
        for (int i = 0; i < count; ++i)
            vectortest::AddStroke(layer, vectortest::Square((i % 100) * 10.0, (i / 100) * 10.0, 8.0));
        return drawing;
    }
    // Columns of drawings held two frames each, every drawing with a few
    // strokes; every tenth column a sound of two seconds placed end to end.
    void Fill(int columns, int frames)
    {
        // One sound is shared by all the sound columns, so its wave is generated once per fill.
        const UT_SharedPtr<MMX_SoundData> sound = DS_BenchVoice(project);
        for (int c = 0; c < columns; ++c) {
            // Columns 9, 19, 29 and so on carry sound: 20 columns give 18 of drawings and 2 of
            // sound.
            if (c % 10 == 9) {
                DS_BenchAddSoundColumn(*scene, sound, frames);
                continue;
            }
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Column"), scene->GetNextLevelId());
            scene->AddLevel(level);
            for (int f = 0; f < frames; f += 2) {
                const DopeSheetDrawingId id = level->CreateDrawing();
                level->GetDrawing(id)->SetDrawingObj(Strokes(4));
                // With an odd frame count the last drawing is held for one frame only, so the
                // column does not run past the end. Five frames give drawings at 0, 2 and 4, held
                // 2, 2 and 1.
                level->SetCellDrawingId(id, unsigned(f), frames - f < 2 ? 1u : 2u);
            }
        }
    }

    QTemporaryDir folder;
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
};

// The arguments are columns, frames and whether thumbnails are shown (0 or 1).
void BM_GridRepaint(benchmark::State& state)
{
    const int columns = int(state.range(0));
    const int frames = int(state.range(1));
    const bool thumbnails = state.range(2) != 0;
    BenchProject bench;
    bench.Fill(columns, frames);
    CThumbnailDrawingMgr cache;
    // The grid receives the cache's address and the cache is then initialised with the grid. The
    // cache is declared first, so it outlives the grid that points to it.
    DS_DopeSheetGrid grid(frames, columns, &cache);
    cache.Initialize(&grid);
    grid.SetScene(bench.scene);
    grid.SetNumRows(frames);
    // The column count comes from the scene's composition order, so the grid shows what the scene
    // holds as visible in the exposure sheet, whatever number was asked of Fill.
    grid.SetNumCols(bench.scene->GetSPCompositionOrder()->GetVisibleSize(AS_COVisIdx::eDopeSheet));
    grid.SetShowThumbnail(thumbnails);
    grid.AdjustAllRows();
    grid.resize(1600, 1000);
    QImage target(grid.size(), QImage::Format_RGB32);
    grid.render(&target); // fills the thumbnail cache
    // The untimed render above has already paid for first-time work, so the loop measures repaints
    // with the cache warm.
    for (auto _ : state) {
        grid.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    state.counters["thumbnails"] = double(cache.GetCount());
}
// 160 frames already fill the viewport: the quick check's size.
BENCHMARK(BM_GridRepaint)
    ->Args({20, 160, 0})
    ->Args({20, 1600, 0})
    ->Args({20, 1600, 1})
    ->Args({200, 16000, 0})
    ->Args({200, 16000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_StandardItemTableRepaint(benchmark::State& state)
{
    // No BenchProject is made here, so the application that widgets need must be ensured directly.
    EnsureApplication();
    const int columns = int(state.range(0));
    const int frames = int(state.range(1));
    QStandardItemModel model(frames, columns);
    // Repeats the grid's pattern of drawings held two frames: row 0 reads Column-1, row 1 a bar,
    // row 2 Column-2. The model takes ownership of the items.
    for (int c = 0; c < columns; ++c)
        for (int f = 0; f < frames; ++f)
            model.setItem(
                f, c,
                new QStandardItem(f % 2 ? QStringLiteral("|") : QStringLiteral("Column-%1").arg(f / 2 + 1)));
    // Declared after the model it displays, so the view is destroyed first; setModel does not take
    // ownership.
    QTableView table;
    table.setModel(&model);
    table.verticalHeader()->setDefaultSectionSize(20);
    table.horizontalHeader()->setDefaultSectionSize(100);
    table.resize(1600, 1000);
    QImage target(table.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        table.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_StandardItemTableRepaint)
    ->Args({20, 160})
    ->Args({20, 1600})
    ->Args({200, 16000})
    ->Unit(benchmark::kMillisecond);

// Renders one drawing over and over into the same thumbnail. The canvas and renderer are built
// once outside the loop, so their construction is not timed.
void BM_CreateThumbnail(benchmark::State& state)
{
    BenchProject bench;
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), bench.scene->GetNextLevelId());
    bench.scene->AddLevel(level);
    AS_DopeSheetDrawingObj* drawing = level->GetDrawing(level->CreateDrawing());
    drawing->SetDrawingObj(BenchProject::Strokes(int(state.range(0))));
    SR_BitMapCanvasQImage canvas;
    SR_BitMapRenderer renderer(false, false, false, false, true, true, false);
    CThumbnail thumbnail;
    for (auto _ : state)
        thumbnail.CreateThumbnail(&canvas, &renderer, drawing, bench.scene, 0xFFFFFF, 50, 50, nullptr);
    // Counts strokes as items, which makes the reported rate strokes per second and lets the three
    // sizes be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateThumbnail)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ThumbnailCacheHits(benchmark::State& state)
{
    BenchProject bench;
    const int keys = int(state.range(0));
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), bench.scene->GetNextLevelId());
    bench.scene->AddLevel(level);
    std::vector<AS_DopeSheetDrawingObj*> drawings;
    CThumbnailDrawingMgr cache;
    // Each drawing is put through the cache once before timing starts. The drawings are empty,
    // which keeps this preparation short even for 10,000 keys.
    for (int i = 0; i < keys; ++i) {
        AS_DopeSheetDrawingObj* drawing = level->GetDrawing(level->CreateDrawing());
        drawing->SetDrawingObj(new GR_VectorDrawingObj());
        drawings.push_back(drawing);
        cache.UpdateThumbnail(bench.scene, level->GetCommonLevelId(), drawing, nullptr);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cache.UpdateThumbnail(bench.scene, level->GetCommonLevelId(), drawings[next], nullptr));
        // 7919 shares no factor with 100, 1,000 or 10,000, so the walk visits every drawing once
        // before repeating, in a scattered order. With 100 keys the effective step is 19: 0, 19,
        // 38, 57 and so on.
        next = (next + 7919) % drawings.size();
    }
    // Includes the renders of the preparation, so a figure well above the number of keys would
    // show that the timed loop was rendering and not hitting the cache.
    state.counters["renders"] = double(cache.GetRenderCount());
}
BENCHMARK(BM_ThumbnailCacheHits)->Arg(100)->Arg(1000)->Arg(10000);

// The refresh list filled over a region of columns x frames from its middle.
void BM_RefreshListOrder(benchmark::State& state)
{
    const int columns = int(state.range(0));
    const int frames = int(state.range(1));
    for (auto _ : state) {
        // A new list for each iteration, so every pass fills an empty one; its construction and
        // destruction are part of the time.
        DS_RefreshThumbSys refresh;
        // Rows and columns are inclusive and count from 0, while level ids here start at 1. For 40
        // x 60 the region has 2,400 cells and the order starts from column 20, frame 30.
        for (const auto& [column, frame] :
             DS_ThumbnailRefreshOrder(0, 0, frames - 1, columns - 1, columns / 2, frames / 2))
            refresh.UpdateCurrent(DopeSheetLevelId(column + 1), frame, false, false);
        benchmark::DoNotOptimize(refresh.GetQueue().size());
    }
}
BENCHMARK(BM_RefreshListOrder)->Args({40, 60});

// The controller's refresh list over a shown grid of columns x frames of
// stale vector cells, the whole sheet selected, from its middle cell.
void BM_UpdateRefreshList(benchmark::State& state)
{
    const int columns = int(state.range(0));
    const int frames = int(state.range(1));
    BenchProject bench;
    // Kept so that the cells can be marked stale by level id once the controller exists.
    std::vector<AS_VectorGraphicLevelObj*> levels;
    for (int c = 0; c < columns; ++c) {
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(u"V") + UT_String(std::to_string(c)),
                                                           bench.scene->GetNextLevelId());
        bench.scene->AddLevel(level);
        for (int f = 0; f < frames; ++f) {
            // Every frame gets a drawing of its own, so no two cells share one: 40 x 60 makes
            // 2,400 drawings.
            const DopeSheetDrawingId id = level->CreateDrawing();
            level->GetDrawing(id)->SetDrawingObj(new GR_VectorDrawingObj);
            level->SetCellDrawingId(id, unsigned(f));
        }
        levels.push_back(level);
    }
    // The selection and position set further down go through this global object, so it is given
    // the benchmark's scene first.
    AS_GlobalCellIteratorObservable.Initialize(bench.scene, bench.scene->GetSPCompositionOrder());
    // Declared before the controller that is given its address, so the window is still there when
    // the controller is destroyed.
    QMainWindow window;
    DS_DopeSheetViewImpl controller;
    controller.SetMainWindow(&window);
    controller.CreateDopeSheetView();
    controller.DopeSheetShowBmp();
    controller.SetEnableRefreshThumb(false);
    DS_DopeSheetGrid& grid = *controller.GetGrid();
    // Sized from the cell counts, 100 pixels a column and the grid's own row height, plus 400 each
    // way for what surrounds the cells. 40 columns give a width of 4,400.
    window.resize(columns * 100 + 400, frames * grid.RowHeight() + 400);
    // Laid out as shown, without a window of the platform's.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    // Lets the pending show and layout events run now, so they fall neither between the selection
    // steps nor into the timed loop.
    QApplication::processEvents();
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx::eDopeSheet, 0, 0, frames - 1, columns - 1);
    AS_GlobalCellIteratorObservable.SetCurrentPos(frames / 2,
                                                  AS_COVisIdx(AS_COVisIdx::eDopeSheet, columns / 2));
    controller.UpdateSelection(false);
    // Marks every cell as out of date once, before timing. The loop below then measures only how
    // the controller builds its queue from these entries.
    for (const AS_VectorGraphicLevelObj* level : levels)
        for (int f = 0; f < frames; ++f)
            controller.GetRefreshList()->UpdateGlobal(level->GetLevelId(), f, false);
    for (auto _ : state) {
        controller.UpdateRefreshList(DS_DopeSheetViewImpl::eElementsChanged, CM_ColorId_t());
        benchmark::DoNotOptimize(controller.GetRefreshList()->GetQueue().size());
    }
    // The queue's size after the last pass, to be read against the number of cells: 96 for 8 x 12
    // and 2,400 for 40 x 60.
    state.counters["queued"] = double(controller.GetRefreshList()->GetQueue().size());
}
BENCHMARK(BM_UpdateRefreshList)->Args({8, 12})->Args({40, 60})->Unit(benchmark::kMillisecond);

// Every stale entry of the table queued (100,000; 1,000 first for the quick
// check), and entries taken off the queue.
void BM_RefreshListMakeAllunSynchCurrent(benchmark::State& state)
{
    const int entries = int(state.range(0));
    DS_RefreshThumbSys refresh;
    // Spreads the entries over 100 levels so that no level and frame pair occurs twice. Entry 250
    // becomes level 51, frame 2; 100,000 entries cover 1,000 frames.
    for (int i = 0; i < entries; ++i)
        refresh.UpdateGlobal(DopeSheetLevelId(i % 100 + 1), i / 100, false);
    for (auto _ : state) {
        // Empties what the previous pass queued, so each pass queues the full set again. Its cost
        // is part of the measured time.
        refresh.ResetCurrent();
        refresh.MakeAllunSynchCurrent();
        benchmark::DoNotOptimize(refresh.GetQueue().size());
    }
}
BENCHMARK(BM_RefreshListMakeAllunSynchCurrent)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RefreshListRemoveCurrent(benchmark::State& state)
{
    const int entries = int(state.range(0));
    DS_RefreshThumbSys refresh;
    for (int i = 0; i < entries; ++i)
        refresh.UpdateCurrent(DopeSheetLevelId(i % 100 + 1), i / 100, false, false);
    int next = 0;
    for (auto _ : state) {
        // Removes one entry and queues it again at the end.
        refresh.RemoveCurrent(DopeSheetLevelId(next % 100 + 1), next / 100);
        // Queuing the entry again keeps the list at its full length, so each iteration removes
        // from a list of the same size. The measured time is thus one removal plus one insertion.
        refresh.UpdateCurrent(DopeSheetLevelId(next % 100 + 1), next / 100, false, false);
        // The step has no factor in common with 100,000, so all entries are taken in turn before
        // one repeats: 0, 7919, 15838 and so on. Removals thus hit scattered places, not just the
        // front of the queue.
        next = (next + 7919) % entries;
    }
    benchmark::DoNotOptimize(refresh.GetQueue().size());
}
BENCHMARK(BM_RefreshListRemoveCurrent)->Arg(100000);

} // namespace
