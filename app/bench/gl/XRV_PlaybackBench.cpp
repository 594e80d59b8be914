// Interactive playback of a scene of many drawing elements (outlined
// squares in the default red) and a peg whose motion path runs above them,
// its current-frame mark moving every frame, at 24 frames a second with
// skip frames on, in the camera and the drawing view, through either back
// end:
// frames shown and frames skipped per second of playback (counters); the
// camera view also with onion skins one drawing either side, and with the
// peg current, showing the ghost of a child's path along its own. The
// drawings either stay all through, or change every frame: each element
// alternates two drawings (the second 20 units to the right), or shows a
// drawing of its own on every frame; the camera view then shows pictures its
// workers (8, or the machine's processors but one when fewer) draw ahead,
// first from an empty cache (cold), then once every frame is drawn (warm).
// Beside it, QPainter filling the same flattened paths once per frame into
// an image of the view's size. Arguments: elements, strokes per element.
// Needs an X server (the test command runs the smallest size under a
// virtual one).
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "C3DFunction.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDrawingView.h"
#include "CInteractivePlaybackControl.h"
#include "CM_PaletteList.h"
#include "CMainSceneView.h"
#include "CScrollDrawView.h"
#include "DT_DrawingToolManager.h"
#include "GLTestDriver.h"
#include "GR_LineStyle.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "SPO_SettingsMgr.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_StartUpLinks.h"
#include "UserSettings.h"
#include "VL_CameraView.h"
#include "VL_DrawingView.h"
#include "VL_StartUpLinks.h"
#include "VS_CanvasCG.h"
#include "VS_CanvasGL.h"
#include "VS_GLContextSetup.h"
#include "VectorModelTestUtil.h"
#include "XRVApplicationLink.h"
#include "XRVCanvasGL.h"
#include "XRVEditorEnvironment.h"
#include "XRV_CanvasTestKit.h"
#include "XRV_GLBenchmarkMain.h"
#include "XRV_PlaybackPictures.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFrames = 24;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
// Each run plays this long.
constexpr int kPlaybackMs = 500;

struct Square
{
    double x, y, size;
};

// Workers drawing the camera view's pictures ahead.
int const kWorkers = std::min(8, std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1));

// How the drawings of the elements change from frame to frame.
enum class Drawings { kStay, kAlternate, kAllDifferent };

// Small squares on a grid, none crossing another, shifted per element and
// by the offset.
std::vector<Square> Squares(int element, int strokes, double offset = 0.0)
{
    std::vector<Square> squares;
    int const side = 32;
    for (int i = 0; i < strokes; ++i)
        squares.push_back(
            {-1800.0 + (i % side) * 110.0 + element * 3.0 + offset, -1500.0 + (i / side) * 95.0, 60.0});
    return squares;
}

// The application as playback sees it: the camera view's pictures, and, to
// show onion skins one frame either side all through playback, their depth.
// The application hides them while it plays; kept on, they stand for the
// frames drawn with them (stepping through frames, scrubbing) at playback's
// rate.
class BenchApplication : public XRVApplicationLink
{
public:
    explicit BenchApplication(bool onionSkin) : m_onionSkin(onionSkin), m_scope(this) {}
    bool HasWorkingDocument() const override { return false; }
    bool DoesWidgetHaveSheets(QWidget const*) const override { return false; }
    IXRVLayoutManager* GetLayoutManager() const override { return nullptr; }
    int GetOnionSkinPreviousDrawings() const override { return m_onionSkin ? 1 : 0; }
    int GetOnionSkinNextDrawings() const override { return m_onionSkin ? 1 : 0; }
    XRV_PlaybackFrames* GetPlaybackFrames() const override { return pictures; }

    XRV_PlaybackPictures* pictures = nullptr;

private:
    bool m_onionSkin;
    UT_Link<XRVApplicationLink>::Scope m_scope;
};

// One drawing of an element: its squares shifted by the offset.
GR_VectorDrawingObj* SquaresDrawing(int element, int strokes, double offset)
{
    auto* drawing = new GR_VectorDrawingObj;
    GR_Layer& layer = vectortest::AddLayer(*drawing);
    for (Square const& square : Squares(element, strokes, offset)) {
        GR_StrokeData data = vectortest::Data(vectortest::Square(square.x, square.y, square.size));
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::ThickLine, CM_PaletteList::kDefaultColorId, 12.0f);
        auto* stroke = new GR_VectorStroke(data, &layer);
        if (!layer.Insert(stroke))
            delete stroke;
    }
    // As an editor's first look at a drawing would, its regions are found
    // here, outside the timing.
    drawing->GetBox();
    return drawing;
}

// A project whose scene holds the elements, and its camera or drawing
// editor.
class PlaybackScene
{
public:
    // With ghosts, the peg is the current level and shows the ghost of an
    // empty child element's path, along its own.
    PlaybackScene(int elements, int strokes, bool drawingView, bool ghosts = false,
                  Drawings drawings = Drawings::kStay)
    {
        UserSettings::SetStoreFolders(UT_String(m_store.filePath("user")),
                                      UT_String(m_store.filePath("machine")));
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        // Its path along the top of the view, clear of the squares.
        AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String("Peg"), scene->GetNextLevelId(), kFrames);
        scene->AddLevel(peg);
        scene->GetSPCompositionOrder()->SetSceneVisible(
            scene->GetSPCompositionOrder()->GetIdxFromLevelId(peg->GetLevelId()), true);
        short key = 0;
        peg->GetPegMotionPath()->MakeKeyPoint(C3DPoint(-1800.0f, 1750.0f, 0.0f), 0.0, key, false, false, 0.0);
        peg->GetPegMotionPath()->MakeKeyPoint(C3DPoint(1800.0f, 1750.0f, 0.0f), kFrames - 1.0, key, false,
                                              false, 0.0);
        peg->GetPegMotionPath()->MakeDirty();
        AS_VectorGraphicLevelObj* first = nullptr;
        for (int e = 0; e < elements; ++e) {
            auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), scene->GetNextLevelId());
            scene->AddLevel(level);
            scene->GetSPCompositionOrder()->SetSceneVisible(
                scene->GetSPCompositionOrder()->GetIdxFromLevelId(level->GetLevelId()), true);
            int const count = drawings == Drawings::kStay        ? 1
                              : drawings == Drawings::kAlternate ? 2
                                                                 : kFrames;
            std::vector<DopeSheetDrawingId> ids;
            for (int d = 0; d < count; ++d) {
                ids.push_back(level->CreateDrawing());
                level->GetDrawing(ids.back())->SetDrawingObj(SquaresDrawing(e, strokes, 20.0 * d));
            }
            for (int f = 0; f < kFrames; ++f)
                level->SetCellDrawingId(ids[static_cast<std::size_t>(f % count)], f, 1);
            if (!first)
                first = level;
        }
        AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
        AS_DopeSheetLevelObj* current = first;
        if (ghosts) {
            auto* child = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Child"), scene->GetNextLevelId());
            scene->AddLevel(child);
            int const childNode = order.GetIdxFromLevelId(child->GetLevelId());
            order.ChangeParent(childNode, order.GetIdxFromLevelId(peg->GetLevelId()));
            order.SetSceneVisible(childNode, true);
            current = peg;
        }
        AS_COVisIdx const row = order.GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, current->GetLevelId());
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, row);
        AS_GlobalCellIteratorObservable.SetSelection(0, row, 0, row);

        m_settings = std::make_unique<SPO_SettingsMgr>(&m_project);
        m_settings->SetDisplayPegGhosts(ghosts);
        m_settings->SetPlaybackFreeRange(true);
        m_settings->SetPlaybackStartFrame(0);
        m_settings->SetPlaybackEndFrame(kFrames - 1);
        m_drawing = SmPtr<DT_DrawingToolManager>(new DT_DrawingToolManager(&m_project));
        m_scene =
            SmPtr<SP_ScenePlanningToolManager>(new SP_ScenePlanningToolManager(&m_project, m_settings.get()));
        m_drawing->SetTwinToolManager(m_scene.get());
        m_scene->SetTwinToolManager(m_drawing.get());
        m_scene->SetCurrentToolManager(true);
        CCanvasView* view = nullptr;
        if (drawingView) {
            view = new CDrawingView(&m_project, "DrawingView");
            m_environment = std::make_unique<XRVEditorEnvironment>(UT_String("Drawing"), m_drawing,
                                                                   new VL_DrawingView, view);
            m_scene->SetCameraView(nullptr);
        } else {
            auto* camera = new CMainSceneView(&m_project, m_settings.get(), true, "CameraView");
            auto* geometry = new VL_CameraView;
            geometry->SetCamera(dynamic_cast<AS_CameraLevelObj*>(scene->GetCurrentCamera()));
            m_environment = std::make_unique<XRVEditorEnvironment>(UT_String("Camera"), m_drawing, m_scene,
                                                                   geometry, camera);
            m_scene->SetCameraView(camera);
            view = camera;
        }
        view->SetEnvironment(m_environment.get());
        m_window = std::make_unique<CScrollDrawView>(nullptr, "CameraViewWindow");
        m_window->resize(kViewWidth, kViewHeight);
        m_window->SetEditorEnvironment(m_environment.get());
        m_playback = std::make_unique<CInteractivePlaybackControl>(nullptr, m_settings.get());
    }
    ~PlaybackScene()
    {
        m_playback.reset();
        m_window.reset();
        m_environment.reset();
        m_drawing = SmPtr<DT_DrawingToolManager>();
        m_scene = SmPtr<SP_ScenePlanningToolManager>();
        m_settings.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        UserSettings::SetStoreFolders(UT_String(), UT_String());
    }

    bool Show()
    {
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get()) &&
               QTest::qWaitFor([this] { return m_environment->m_canvasView->IsReady(); }, 10000);
    }
    CInteractivePlaybackControl& Playback() { return *m_playback; }
    // The camera view's pictures; none in the drawing view.
    XRV_PlaybackPictures* Pictures() const
    {
        auto* camera = dynamic_cast<CMainSceneView*>(m_environment->m_canvasView);
        return camera ? camera->GetPictures() : nullptr;
    }
    // Layers the view's frames took from pictures so far.
    long PicturesDrawn() const
    {
        VS_Canvas* canvas = m_window->GetVisualCanvas();
        if (auto* cg = dynamic_cast<VS_CanvasCG*>(canvas))
            return cg->GetLayerPicturesDrawn();
        if (auto* gl = dynamic_cast<VS_CanvasGL*>(canvas))
            return gl->GetLayerPicturesDrawn();
        return 0;
    }
    // Pixels of the view in the strokes' colour, the default red.
    int StrokePixels() const
    {
        QImage const shown = m_window->grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                QColor const c = shown.pixelColor(x, y);
                count += c.red() > 120 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
            }
        return count;
    }

private:
    QTemporaryDir m_store;
    SP_StartUpLinks m_links;
    VL_StartUpLinks m_viewLinks;
    CAnimationSetObj m_project;
    std::unique_ptr<SPO_SettingsMgr> m_settings;
    SmPtr<DT_DrawingToolManager> m_drawing;
    SmPtr<SP_ScenePlanningToolManager> m_scene;
    std::unique_ptr<XRVEditorEnvironment> m_environment;
    std::unique_ptr<CScrollDrawView> m_window;
    std::unique_ptr<CInteractivePlaybackControl> m_playback;
};

// Plays for the time and counts what playback showed and skipped.
struct Run
{
    double seconds = 0.0;
    int shown = 0;
    int skipped = 0;
};

Run Play(CInteractivePlaybackControl& playback, int ms)
{
    QElapsedTimer clock;
    clock.start();
    playback.OnPlay();
    QTest::qWait(ms);
    playback.OnStop();
    // The playback's own count: a frame outlasting the run skips too.
    return {clock.elapsed() / 1000.0, playback.GetFramesShown(), playback.GetFramesSkipped()};
}

void Count(benchmark::State& state, char const* prefix, Run const& run)
{
    std::string const name(prefix);
    state.counters[name + "shown_per_s"] = run.seconds > 0.0 ? run.shown / run.seconds : 0.0;
    state.counters[name + "skipped_per_s"] = run.seconds > 0.0 ? run.skipped / run.seconds : 0.0;
}

void RunPlayback(benchmark::State& state, bool openGL, bool drawingView, bool onionSkin = false,
                 bool ghosts = false, Drawings drawings = Drawings::kStay)
{
    BenchApplication application(onionSkin);
    if (!canvastest::UseBackEnd(openGL)) {
        state.SkipWithError("no back end");
        return;
    }
    PlaybackScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), drawingView,
                        ghosts, drawings);
    XRV_PlaybackPictures* pictures = scene.Pictures();
    application.pictures = pictures;
    if (pictures)
        pictures->GetCache().SetWorkerCount(kWorkers);
    if (!scene.Show()) {
        state.SkipWithError("the view never painted");
        return;
    }
    // Once, outside the timing: what playback redraws is there to see.
    if (scene.StrokePixels() == 0) {
        state.SkipWithError("the view shows none of the strokes");
        return;
    }
    scene.Playback().On24FPS();
    scene.Playback().OnLoop();
    scene.Playback().OnSkipFrame();
    if (onionSkin) {
        // Outside the timing, a loop through the frames: the first frame
        // shows none before it, so the frames after it differ once.
        scene.Playback().OnPlay();
        QTest::qWaitFor([&] { return scene.Playback().GetFramesShown() >= kFrames; }, 30000);
        scene.Playback().OnStop();
    }
    // Changing drawings play a loop from an empty cache.
    bool const changing = drawings != Drawings::kStay;
    int const ms = changing ? kFrames * 1000 / 24 : kPlaybackMs;
    Run total;
    long const picturesBefore = scene.PicturesDrawn();
    for (auto _ : state) {
        if (pictures && changing)
            pictures->Clear();
        Run const run = Play(scene.Playback(), ms);
        total.seconds += run.seconds;
        total.shown += run.shown;
        total.skipped += run.skipped;
    }
    Count(state, "", total);
    state.counters["pictures_per_frame"] =
        total.shown > 0 ? double(scene.PicturesDrawn() - picturesBefore) / double(total.shown) : 0.0;
    if (!pictures)
        return;
    state.counters["workers"] = kWorkers;
    if (!changing)
        return;
    // Warm: once every frame of the loop is drawn.
    scene.Playback().OnPlay();
    QTest::qWaitFor([&] { return pictures->GetCache().GetPictureCount() >= kFrames; }, 120000);
    scene.Playback().OnStop();
    if (pictures->GetCache().GetPictureCount() < kFrames) {
        state.SkipWithError("the frames were never all drawn");
        return;
    }
    Count(state, "warm_", Play(scene.Playback(), ms));
}

void BM_PlaybackCameraViewQPainter(benchmark::State& state)
{
    RunPlayback(state, false, false);
}

void BM_PlaybackCameraViewOpenGL(benchmark::State& state)
{
    RunPlayback(state, true, false);
}

void BM_PlaybackCameraViewOnionSkinQPainter(benchmark::State& state)
{
    RunPlayback(state, false, false, true);
}

void BM_PlaybackCameraViewOnionSkinOpenGL(benchmark::State& state)
{
    RunPlayback(state, true, false, true);
}

// The current peg's ghost lies along its path and moves with it every frame.
void BM_PlaybackCameraViewPegGhostQPainter(benchmark::State& state)
{
    RunPlayback(state, false, false, false, true);
}

void BM_PlaybackCameraViewPegGhostOpenGL(benchmark::State& state)
{
    RunPlayback(state, true, false, false, true);
}

// Every element alternates two drawings, or shows a drawing of its own on
// every frame.
void BM_PlaybackAlternatingQPainter(benchmark::State& state)
{
    RunPlayback(state, false, false, false, false, Drawings::kAlternate);
}

void BM_PlaybackAlternatingOpenGL(benchmark::State& state)
{
    RunPlayback(state, true, false, false, false, Drawings::kAlternate);
}

void BM_PlaybackAllDifferentQPainter(benchmark::State& state)
{
    RunPlayback(state, false, false, false, false, Drawings::kAllDifferent);
}

void BM_PlaybackAllDifferentOpenGL(benchmark::State& state)
{
    RunPlayback(state, true, false, false, false, Drawings::kAllDifferent);
}

void BM_PlaybackDrawingViewQPainter(benchmark::State& state)
{
    RunPlayback(state, false, true);
}

void BM_PlaybackDrawingViewOpenGL(benchmark::State& state)
{
    RunPlayback(state, true, true);
}

// One frame's worth of the same squares, flattened, filled by QPainter.
void BM_QPainterFillFlattenedPaths(benchmark::State& state)
{
    std::vector<QPainterPath> paths;
    for (int e = 0; e < state.range(0); ++e)
        for (Square const& square : Squares(e, static_cast<int>(state.range(1)))) {
            QPainterPath path;
            path.addPolygon(QPolygonF({QPointF(square.x, square.y), QPointF(square.x + square.size, square.y),
                                       QPointF(square.x + square.size, square.y + square.size),
                                       QPointF(square.x, square.y + square.size)}));
            path.closeSubpath();
            paths.push_back(path);
        }
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(kViewWidth / 2.0, kViewHeight / 2.0);
        painter.scale(0.12, -0.12);
        for (QPainterPath const& path : paths)
            painter.fillPath(path, QColor(200, 40, 40));
    }
    state.SetItemsProcessed(state.iterations());
}

// The first size is the quick check the test command runs. The camera
// view's sizes (elements, strokes each), each played once:
void CameraViewSizes(benchmark::internal::Benchmark* b)
{
    b->Args({2, 10})->Args({10, 1000})->Args({50, 1000})->Args({100, 1000})->Iterations(1);
}
BENCHMARK(BM_PlaybackCameraViewQPainter)->Apply(CameraViewSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackCameraViewOpenGL)->Apply(CameraViewSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackCameraViewOnionSkinQPainter)->Apply(CameraViewSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackCameraViewOnionSkinOpenGL)->Apply(CameraViewSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackCameraViewPegGhostQPainter)->Apply(CameraViewSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackCameraViewPegGhostOpenGL)->Apply(CameraViewSizes)->Unit(benchmark::kMillisecond);
// The drawings changing every frame, at 10, 50 and 100 elements.
void ChangingSizes(benchmark::internal::Benchmark* b)
{
    b->Args({2, 10})->Args({10, 1000})->Args({50, 1000})->Args({100, 1000})->Iterations(1);
}
BENCHMARK(BM_PlaybackAlternatingQPainter)->Apply(ChangingSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackAlternatingOpenGL)->Apply(ChangingSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackAllDifferentQPainter)->Apply(ChangingSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackAllDifferentOpenGL)->Apply(ChangingSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackDrawingViewQPainter)
    ->Args({2, 10})
    ->Args({50, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackDrawingViewOpenGL)
    ->Args({2, 10})
    ->Args({50, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterFillFlattenedPaths)->Args({2, 10})->Args({50, 1000})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return XRV_RunGLBenchmarks(argc, argv);
}
