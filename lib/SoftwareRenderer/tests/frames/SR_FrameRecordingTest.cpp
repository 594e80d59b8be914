// Frames recorded on the GUI thread and drawn from their recording: the
// pictures are the renderer's own to the byte, recordings tell apart exactly
// the frames that differ, layers drawn again keep their geometry, the
// workers draw what one thread draws; and the cache of frames' pictures:
// alike frames share, the budget drops what a run needs last, jobs not
// started are dropped.

#include "SR_FrameRecording.h"

#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_GraphicNormalColorTransform.h"
#include "GR_LineStyle.h"
#include "GR_VectorDrawingObj.h"
#include "PaletteTestUtil.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "SR_FrameCache.h"
#include "SR_FrameRenderPool.h"
#include "SR_LayerGeometryCache.h"
#include "SR_RecordingCanvas.h"
#include "SR_RecordingRenderer.h"
#include "VectorModelTestUtil.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace palettetest;
using namespace vectortest;

namespace {

// The canvases, PlaceFrame and the cache tests' byte counts share this size: 48 x 36 pixels of 4
// bytes are 6912 bytes a picture.
constexpr int kFrameWidth = 48;
constexpr int kFrameHeight = 36;

// Halves alpha and adds to blue.
class AlphaHalvedBlueRaised : public GR_GraphicNormalColorTransform
{
public:
    AlphaHalvedBlueRaised()
    {
        float const multipliers[4] = {1.0f, 1.0f, 1.0f, 0.5f};
        float const offsets[4] = {0.0f, 0.0f, 51.0f, 0.0f};
        SetChannelTransform(multipliers, offsets);
    }
};

// Model units are pixels times the zoom, the origin at the lower left.
void PlaceFrame(CGraphicOps& ops, VS_Canvas& canvas, float zoom, float panX = 0.0f)
{
    ops.SetWindowCoord(0, 0, kFrameWidth, kFrameHeight);
    VS_Matrix projection;
    // The projection maps to -1 to 1: at zoom 1, x = 24 gives 24 * 2 / 48 - 1 = 0, the middle. The
    // pan is added after the scale, so it does not depend on the zoom: 0.25 moves the picture by
    // 0.25 * 24 = 6 pixels.
    projection.ScaleMatrix(2.0f * zoom / kFrameWidth, 2.0f * zoom / kFrameHeight, 1.0f);
    projection.Translate(-1.0f + panX, -1.0f, 0.0f);
    ops.SetProjectionMatrix(projection);
    ops.SetVisualCanvas(&canvas);
}

// What a frame draws through a renderer and its context.
using Scene = std::function<void(GR_RendererAdaptor&, CGraphicOps&)>;

// Draws one Scene in two ways, straight through SR_BitMapRenderer (Direct) or by way of a
// recording (Record, then Drawn), so that tests can compare the results. Two layers are at hand:
// m_shapes with fills, a hole, gradients and lines, and m_cover, a half blue sheet over the frame.
class Frames : public testing::Test
{
protected:
    Frames()
    {
        GR_Layer& shapes = AddLayer(m_drawing);
        GR_LineStyle const thick(GR_LineStyle::ThickLine, kRed, 1.5f);
        GR_LineStyle const hairline(GR_LineStyle::DeviceWidthLine, kHalfBlue, 0.0f);
        Styled(shapes, Square(3, 3, 20), hairline);
        Styled(shapes, Square(8, 8, 8), thick);
        // A curved stroke, flattened by the scale.
        GR_BezierPath2d curve;
        // The two points flagged false bow the path out to the right; the last point returns to
        // the start, so the path encloses a region that can be filled at (30, 15).
        curve.Append(GR_Point2d(26, 4), true);
        curve.Append(GR_Point2d(46, 4), false);
        curve.Append(GR_Point2d(46, 30), false);
        curve.Append(GR_Point2d(26, 30), true);
        curve.Append(GR_Point2d(26, 4), true);
        Styled(shapes, curve, thick);
        // The point picks the region: (4, 4) lies in the ring between the outer square, 3 to 23,
        // and the inner one, 8 to 16, while (12, 12) lies in the inner one. The matrix stretches
        // the gradient over x = 3 to 23, the outer square's width.
        shapes.FindContainingContour({4, 4})->SetContourColor(
            GR_Color::CreateWith(kLinear, GR_Matrix2x3::CreateScale(GR_Vector2d(20, 1)) *
                                              GR_Matrix2x3::CreateTranslate(GR_Vector2d(3, 0))));
        shapes.FindContainingContour({12, 12})->SetContourColor(GR_Color::CreateWith(kHalfBlue));
        shapes.FindContainingContour({30, 15})->SetContourColor(
            GR_Color::CreateWith(kCircular, GR_Matrix2x3::CreateScale(GR_Vector2d(10, 10)) *
                                                GR_Matrix2x3::CreateTranslate(GR_Vector2d(32, 17))));
        m_shapes = &shapes;
        GR_Layer& cover = AddLayer(m_drawing);
        // Reaches to 60 both ways, past the 48 x 36 frame, so at zoom 1 without a pan it covers
        // each pixel.
        AddStroke(cover, Square(0, 0, 60));
        cover.FindContainingContour({1, 1})->SetContourColor(GR_Color::CreateWith(kHalfBlue));
        m_cover = &cover;
    }

    GR_VectorStroke* Styled(GR_Layer& layer, GR_BezierPath2d const& path, GR_LineStyle const& style)
    {
        GR_VectorStroke* stroke = AddStroke(layer, path);
        if (stroke)
            stroke->SetLineStyle(style);
        return stroke;
    }

    // The frame drawn by the renderer itself.
    QImage Direct(Scene const& scene, bool antialias, float zoom = 1.0f, float pan = 0.0f)
    {
        // Size, placement, background and antialiasing have to match those in Record; a difference
        // in one of them would show up as differing bytes in the comparison with the replayed
        // frame.
        SR_BitMapRenderer renderer(false, true, false, false, antialias, antialias, false);
        Palettes palettes(&renderer);
        SR_BitMapCanvasQImage canvas;
        canvas.Create(kFrameWidth, kFrameHeight, 32);
        PlaceFrame(palettes.ops, canvas, zoom, pan);
        canvas.SetBackground(VS_RGBA(250, 240, 230, 255));
        canvas.BeginDraw(false, true, false);
        renderer.StartNewImage();
        scene(renderer, palettes.ops);
        renderer.FinishImage();
        return *canvas.GetImage();
    }

    // Runs the scene between StartNewImage and FinishImage on a recorder and takes the recording
    // after that. The change, if given, edits the palettes before the scene runs, so the recording
    // sees it. The recorders of one test share m_geometries, so what one recording flattened can
    // serve the next; withGeometry = false records without flattening anything new.
    std::shared_ptr<SR_FrameRecording const> Record(Scene const& scene, bool antialias, float zoom = 1.0f,
                                                    float pan = 0.0f,
                                                    std::function<void(Palettes&)> const& change = {},
                                                    bool withGeometry = true)
    {
        SR_RecordingRenderer recorder(m_geometries);
        recorder.SetSwitches(true, antialias);
        recorder.SetWithGeometry(withGeometry);
        Palettes palettes(&recorder);
        if (change)
            change(palettes);
        SR_RecordingCanvas canvas;
        canvas.Create(kFrameWidth, kFrameHeight, 32);
        PlaceFrame(palettes.ops, canvas, zoom, pan);
        canvas.SetBackground(VS_RGBA(250, 240, 230, 255));
        recorder.StartNewImage();
        scene(recorder, palettes.ops);
        recorder.FinishImage();
        return recorder.TakeRecording();
    }

    static QImage Drawn(SR_FrameRecording const& recording)
    {
        // The recording makes a renderer to suit itself, so no switches are passed in here that
        // could disagree with those it was recorded with.
        std::unique_ptr<SR_BitMapRenderer> renderer = recording.MakeRenderer();
        return recording.Render(*renderer);
    }

    Scene Layers() const
    {
        // Captures the fixture, not the layer: m_shapes is looked up when the scene runs, so a
        // stroke added in between shows in the next recording. The scene must not outlive the
        // fixture.
        return [this](GR_RendererAdaptor& r, CGraphicOps& ops) { r.DrawVector(ops, m_shapes); };
    }

    GR_VectorDrawingObj m_drawing;
    // Bare pointers to layers that the constructor adds to m_drawing.
    GR_Layer* m_shapes = nullptr;
    GR_Layer* m_cover = nullptr;
    // Lives as long as the test's fixture, and GoogleTest makes a new fixture for each test, so
    // GetBuilt counts from 0 in each.
    SR_LayerGeometryCache m_geometries;
};

} // namespace

TEST_F(Frames, a_recorded_frame_draws_what_the_renderer_draws_to_the_byte)
{
    AlphaHalvedBlueRaised halfAlpha;
    struct Case
    {
        std::string name;
        Scene scene;
    };
    std::vector<Case> const cases = {
        {"fills, holes, gradients and lines", Layers()},
        {"a colour transform",
         [&](GR_RendererAdaptor& r, CGraphicOps& ops) {
             // The transform is taken off again before FinishImage, so the picture shows it only
             // if DrawVector captured it at the time of the call. The flag of the flat gradients
             // below works the same way.
             GR_GraphicOpsColorTransform* previous = ops.SetColorTransform(&halfAlpha);
             r.DrawVector(ops, m_shapes);
             ops.SetColorTransform(previous);
         }},
        {"a clip",
         [&](GR_RendererAdaptor& r, CGraphicOps& ops) {
             // The shapes are the mask here, the cover is what shows through it, and after
             // ClearStencil the shapes are drawn once more without a clip.
             r.BeginStencil(true);
             r.DrawVector(ops, m_shapes);
             r.EndStencil();
             r.DrawVector(ops, m_cover);
             r.ClearStencil();
             r.DrawVector(ops, m_shapes);
         }},
        {"a flattened group",
         [&](GR_RendererAdaptor& r, CGraphicOps& ops) {
             // The shapes lie over the cover inside the group, and the group ends with a wholly
             // transparent colour.
             r.BeginFlatten(ops, false);
             r.DrawVector(ops, m_cover);
             r.DrawVector(ops, m_shapes);
             r.EndFlatten(ops, false, VS_RGBA(0, 0, 0, 0));
         }},
        {"gradients drawn flat",
         [&](GR_RendererAdaptor& r, CGraphicOps& ops) {
             ops.m_gradientsAndTextures = false;
             r.DrawVector(ops, m_shapes);
             ops.m_gradientsAndTextures = true;
         }},
    };
    for (Case const& c : cases)
        for (bool const antialias : {true, false}) {
            std::shared_ptr<SR_FrameRecording const> recording = Record(c.scene, antialias);
            ASSERT_NE(recording, nullptr) << c.name;
            // Nothing in these scenes needs the model at drawing time, so the recording alone is
            // enough for the replay.
            EXPECT_FALSE(recording->readsModel) << c.name;
            QImage const direct = Direct(c.scene, antialias);
            // Drawn from the recording alone; the scene does not run a second time.
            QImage const replayed = Drawn(*recording);
            ASSERT_EQ(replayed.size(), direct.size()) << c.name;
            EXPECT_TRUE(replayed == direct) << c.name << (antialias ? ", antialiased" : ", aliased");
        }
}

TEST_F(Frames, recordings_of_one_frame_are_equal_and_each_change_of_the_picture_makes_them_differ)
{
    std::shared_ptr<SR_FrameRecording const> const first = Record(Layers(), true);
    // Two separate recordings of the same scene, so equality has to come from their content and
    // not from their being one object.
    EXPECT_TRUE(*Record(Layers(), true) == *first) << "nothing changed";
    EXPECT_TRUE(first->WithoutGeometry() == *first) << "the geometry is not compared";

    struct Case
    {
        std::string name;
        std::function<std::shared_ptr<SR_FrameRecording const>()> record;
    };
    // The cases run in this order against the one recording made first. The added stroke has to
    // come last: it changes m_shapes for the rest of the test, and a case after it would differ
    // for that reason alone.
    std::vector<Case> const cases = {
        {"moved", [&] { return Record(Layers(), true, 1.0f, 0.25f); }},
        {"zoomed", [&] { return Record(Layers(), true, 2.0f); }},
        {"aliased", [&] { return Record(Layers(), false); }},
        {"a palette colour changed",
         [&] {
             // Copies the first marker of the colour, alters its colour only and writes it back.
             // The inner square's fill and the outer square's hairline use kHalfBlue, so the
             // change reaches the picture.
             return Record(Layers(), true, 1.0f, 0.0f, [](Palettes& p) {
                 auto* colour = dynamic_cast<CM_Color*>(p.ops.GetColor(kHalfBlue).m_color);
                 CM_GradientData marker = *colour->Begin(p.style);
                 marker.m_color = CM_Rgba(0, 0, 255, 200);
                 colour->ModifyColorMarker(p.style, marker, true);
             });
         }},
        {"another layer",
         [&] {
             return Record([&](GR_RendererAdaptor& r, CGraphicOps& ops) { r.DrawVector(ops, m_cover); },
                           true);
         }},
        {"a clip around it",
         [&] {
             return Record(
                 [&](GR_RendererAdaptor& r, CGraphicOps& ops) {
                     // The shapes are drawn as a mask and nothing is drawn through it, yet the
                     // same layer under a clip must not pass for the plain frame.
                     r.BeginStencil(true);
                     r.DrawVector(ops, m_shapes);
                     r.EndStencil();
                 },
                 true);
         }},
        {"a stroke added",
         [&] {
             AddStroke(*m_shapes, Square(30, 30, 3));
             return Record(Layers(), true);
         }},
    };
    for (Case const& c : cases)
        EXPECT_FALSE(*c.record() == *first) << c.name;
}

TEST_F(Frames, a_recording_made_without_geometry_tells_frames_apart_but_is_never_drawn)
{
    // The last argument turns the geometry off. Such a recording serves to ask whether a frame
    // changed without paying for the flattening.
    std::shared_ptr<SR_FrameRecording const> const light = Record(Layers(), true, 1.0f, 0.0f, {}, false);
    EXPECT_FALSE(light->HasGeometry());
    EXPECT_EQ(m_geometries.GetBuilt(), 0) << "nothing flattened";
    std::shared_ptr<SR_FrameRecording const> const full = Record(Layers(), true);
    EXPECT_TRUE(full->HasGeometry());
    EXPECT_TRUE(*light == *full);
    // Equal recordings need equal hashes, or a lookup by hash would miss the picture of an equal
    // frame.
    EXPECT_EQ(light->Hash(), full->Hash());
    EXPECT_FALSE(*Record(Layers(), true, 2.0f, 0.0f, {}, false) == *full);
    // Asked for without geometry, but the full recording above has left a fitting one in
    // m_geometries, and the recorder attaches it.
    EXPECT_TRUE(Record(Layers(), true, 1.0f, 0.0f, {}, false)->HasGeometry()) << "the geometry kept by then";
    SR_FrameCache cache(std::size_t(64) << 20, 1);
    // Zoom 2 needs a finer flattening than zoom 1, scale 4 in place of 2, and nobody has built it.
    // This recording therefore stays without geometry and the cache refuses it.
    EXPECT_FALSE(cache.Assign(0, Record(Layers(), true, 2.0f, 0.0f, {}, false)));
    EXPECT_FALSE(cache.Has(0)) << "not queued without its geometry";
}

TEST_F(Frames, a_layer_is_flattened_once_for_every_frame_that_shows_it_until_it_changes)
{
    // The return values are ignored in this test: recording is what flattens, and only the counter
    // GetBuilt matters.
    Record(Layers(), true);
    Record(Layers(), true, 1.0f, 0.25f);
    Record(Layers(), true, 1.0f, 0.5f);
    EXPECT_EQ(m_geometries.GetBuilt(), 1) << "moved, the same geometry";
    // The context's scale is 1.25 zoom, at most 4; the geometry's the power
    // of two above.
    Record(Layers(), true, 1.5f);
    // 1.25 * 1.5 = 1.875 still rounds up to 2, the scale zoom 1 used with 1.25.
    EXPECT_EQ(m_geometries.GetBuilt(), 1) << "zoomed within the same power of two";
    Record(Layers(), true, 2.0f);
    // 1.25 * 2 = 2.5 rounds up to 4; zoom 3 gives 3.75 and so finds this same geometry.
    EXPECT_EQ(m_geometries.GetBuilt(), 2) << "zoomed past a power of two: flattened again";
    Record(Layers(), true, 3.0f);
    EXPECT_EQ(m_geometries.GetBuilt(), 2);
    AddStroke(*m_shapes, Square(30, 30, 3));
    Record(Layers(), true);
    // Back at zoom 1, whose geometry was built first, but the added stroke has made it out of
    // date, so a third one is built.
    EXPECT_EQ(m_geometries.GetBuilt(), 3);

    // A budget below one geometry keeps the newest only.
    m_geometries.SetBudget(1);
    EXPECT_EQ(m_geometries.GetCount(), 0u);
    Record(Layers(), true);
    EXPECT_LE(m_geometries.GetCount(), 1u);
    EXPECT_EQ(m_geometries.GetBuilt(), 4);
}

TEST_F(Frames, a_textured_fill_reads_the_model_and_is_never_given_to_the_workers)
{
    // Only the cover gets the texture, so the scene has to draw the cover for the recording to be
    // marked as reading the model.
    m_cover->FindContainingContour({1, 1})->SetContourColor(GR_Color::CreateWith(kTexture));
    std::shared_ptr<SR_FrameRecording const> const recording =
        Record([&](GR_RendererAdaptor& r, CGraphicOps& ops) { r.DrawVector(ops, m_cover); }, true);
    EXPECT_TRUE(recording->readsModel);
    SR_FrameRenderPool pool(2);
    // Ticket 0 means the pool did not take the recording; nothing is queued and nothing will come
    // back for it.
    EXPECT_EQ(pool.Submit(recording), 0u);
    EXPECT_EQ(pool.GetPending(), 0);
}

TEST_F(Frames, the_workers_draw_every_frame_as_one_thread_does)
{
    std::vector<std::shared_ptr<SR_FrameRecording const>> recordings;
    // Antialiased and aliased frames take turns while the zoom runs from 1 to 2.15. The scale 1.25
    // * zoom passes 2 on the way, so frames flattened at scale 2 and at scale 4 are mixed in the
    // queue.
    for (int f = 0; f < 24; ++f)
        recordings.push_back(Record(Layers(), f % 2 == 0, 1.0f + 0.05f * f, 0.02f * f));
    SR_FrameRenderPool pool(4);
    // Four workers may finish in any order, so a result is traced back to its frame by its ticket.
    std::map<std::uint64_t, std::size_t> frameOf;
    for (std::size_t f = 0; f < recordings.size(); ++f) {
        std::uint64_t const ticket = pool.Submit(recordings[f]);
        ASSERT_NE(ticket, 0u);
        EXPECT_TRUE(frameOf.emplace(ticket, f).second) << "tickets are unique";
    }
    std::vector<SR_FrameRenderPool::Result> results;
    QElapsedTimer clock;
    clock.start();
    // The time limit turns a stuck pool into a failed size check below instead of a test that
    // hangs. TakeFinished has to append to the results, since the loop counts what has gathered
    // over its rounds.
    while (results.size() < recordings.size() && clock.elapsed() < 60000) {
        pool.WaitForFinished(100);
        pool.TakeFinished(results);
    }
    ASSERT_EQ(results.size(), recordings.size());
    EXPECT_EQ(pool.GetPending(), 0);
    for (SR_FrameRenderPool::Result const& result : results) {
        std::size_t const f = frameOf.at(result.ticket);
        // Compares the pointers: the result must carry the very recording that was submitted, not
        // an equal one.
        EXPECT_EQ(result.recording, recordings[f]);
        EXPECT_TRUE(result.image == Drawn(*recordings[f])) << "frame " << f;
    }
}

TEST_F(Frames, jobs_dropped_or_left_waiting_give_nothing_and_the_pool_still_ends)
{
    std::shared_ptr<SR_FrameRecording const> const recording = Record(Layers(), true, 4.0f);
    {
        SR_FrameRenderPool pool(1);
        std::vector<std::uint64_t> submitted;
        for (int i = 0; i < 40; ++i)
            submitted.push_back(pool.Submit(recording));
        std::vector<std::uint64_t> const dropped = pool.CancelWaiting();
        // With one worker at most one of the 40 jobs is expected to have started by now, which
        // leaves at least 39 to drop.
        EXPECT_GE(dropped.size(), 39u);
        // std::includes needs both ranges sorted, so this also relies on tickets rising in the
        // order of submission and on the dropped ones being listed in that order.
        EXPECT_TRUE(std::includes(submitted.begin(), submitted.end(), dropped.begin(), dropped.end()));
        EXPECT_LE(pool.GetPending(), 1) << "only the one being drawn";
        std::vector<SR_FrameRenderPool::Result> results;
        QElapsedTimer clock;
        clock.start();
        // GetPending has to fall when a job is done, not when its result is taken, as nothing is
        // taken until after the loop.
        while (pool.GetPending() > 0 && clock.elapsed() < 30000)
            pool.WaitForFinished(50);
        pool.TakeFinished(results);
        // Each job that was not dropped gives one result, and the check below makes sure that no
        // dropped ticket is among them.
        EXPECT_EQ(results.size(), 40u - dropped.size());
        for (SR_FrameRenderPool::Result const& result : results)
            EXPECT_EQ(std::count(dropped.begin(), dropped.end(), result.ticket), 0);
        // Fills the queue again just before the pool goes out of scope; the test ends only if the
        // destructor returns without every result having been taken.
        for (int i = 0; i < 40; ++i)
            pool.Submit(recording);
    } // ends with jobs waiting
}

namespace {

// Until the cache has no frame waiting (a minute at most).
bool DrawAll(SR_FrameCache& cache)
{
    QElapsedTimer clock;
    clock.start();
    // A frame counts as pending until Collect has taken its picture into the cache, so waiting
    // alone would not end the loop. On a timeout the result is false, which the callers assert on.
    while (cache.GetPendingCount() > 0 && clock.elapsed() < 60000) {
        cache.WaitForPicture(50);
        cache.Collect();
    }
    return cache.GetPendingCount() == 0;
}

} // namespace

TEST_F(Frames, frames_that_look_alike_share_one_picture_and_one_job)
{
    // A budget of 64 MiB is far more than these few small pictures need, so nothing is dropped for
    // space in this test.
    SR_FrameCache cache(std::size_t(64) << 20, 2);
    std::shared_ptr<SR_FrameRecording const> const a = Record(Layers(), true);
    std::shared_ptr<SR_FrameRecording const> const b = Record(Layers(), true, 1.0f, 0.25f);
    // Assign gives false while the frame's picture is still to be drawn, and true when nothing is
    // left for the workers to do.
    EXPECT_FALSE(cache.Assign(0, a)) << "queued";
    EXPECT_FALSE(cache.Assign(1, Record(Layers(), true))) << "the same job";
    EXPECT_FALSE(cache.Assign(2, b));
    // Counts frames and not jobs: frames 0 and 1 wait for the same picture, so three frames are
    // pending but only two pictures get drawn.
    EXPECT_EQ(cache.GetPendingCount(), 3);
    ASSERT_TRUE(DrawAll(cache));
    EXPECT_EQ(cache.GetPicturesDrawn(), 2);
    ASSERT_NE(cache.GetPicture(0), nullptr);
    ASSERT_NE(cache.GetPicture(1), nullptr);
    // QImage's cacheKey is the same for copies that share their data, so this shows one shared
    // image and not two equal ones.
    EXPECT_EQ(cache.GetPicture(0)->cacheKey(), cache.GetPicture(1)->cacheKey()) << "one picture";
    EXPECT_TRUE(*cache.GetPicture(0) == Drawn(*a));
    EXPECT_TRUE(*cache.GetPicture(2) == Drawn(*b));
    EXPECT_TRUE(cache.Shows(1, *a));
    EXPECT_FALSE(cache.Shows(1, *b));
    // Frame 3 takes over the picture that frame 2 already has, so the byte count below still
    // stands for two pictures: at least 13824 and less than 20736.
    EXPECT_TRUE(cache.Assign(3, b)) << "alike a drawn frame: ready at once";
    std::size_t const picture = std::size_t(kFrameWidth) * kFrameHeight * 4;
    EXPECT_GE(cache.GetBytes(), 2 * picture);
    EXPECT_LT(cache.GetBytes(), 3 * picture) << "a shared picture counted once";
    // A frame that reads the model is the caller's to draw.
    m_cover->FindContainingContour({1, 1})->SetContourColor(GR_Color::CreateWith(kTexture));
    EXPECT_TRUE(cache.Assign(
        4, Record([&](GR_RendererAdaptor& r, CGraphicOps& ops) { r.DrawVector(ops, m_cover); }, true)));
    // Has is true although there is no picture: the cache keeps the frame, so its answer for a
    // frame with nothing to show differs from that for an unknown one.
    EXPECT_EQ(cache.GetPicture(4), nullptr);
    EXPECT_TRUE(cache.Has(4));
    EXPECT_EQ(cache.GetJobs(), 0);
}

TEST_F(Frames, the_budget_drops_the_pictures_a_run_needs_last)
{
    std::size_t const picture = std::size_t(kFrameWidth) * kFrameHeight * 4;
    // Room for three and a half pictures: the half leaves some slack above the three pictures'
    // bytes, but a fourth does not fit.
    SR_FrameCache cache(picture * 3 + picture / 2, 2);
    SR_FrameCache::Order const loop{0, 9, true};
    struct Case
    {
        int frame;
        int head;
        int distance;
    };
    // Distance counts the steps from the head to the frame in playing order. From 1, frame 3 is 2
    // steps away; frame 0 is 8 steps to the end at 9 and one more round the loop, so 9. Frame 12
    // lies outside the run and gets INT_MAX.
    for (Case const& c : {Case{3, 1, 2}, Case{0, 1, 9}, Case{1, 1, 0}, Case{12, 1, INT_MAX}})
        EXPECT_EQ(SR_FrameCache::Distance(c.frame, c.head, loop), c.distance) << c.frame;
    // A frame the head has passed ranks one below a frame outside the run, so of the two the
    // outside one is the farther.
    EXPECT_EQ(SR_FrameCache::Distance(0, 1, {0, 9, false}), INT_MAX - 1) << "never again without a loop";

    // Each frame is panned 0.03 * 24 = 0.72 pixels further than the one before, so no two are
    // alike and share a picture, which would upset the count of bytes.
    auto const recordOf = [&](int frame) { return Record(Layers(), true, 1.0f, 0.03f * frame); };
    for (int frame = 1; frame <= 3; ++frame) {
        // Room is made before each Assign. The frames count against the budget from then on,
        // whether or not their pictures are drawn yet.
        ASSERT_TRUE(cache.MakeRoom(frame, picture, 0, loop)) << frame;
        cache.Assign(frame, recordOf(frame));
    }
    // With the head at 0 the kept frames are 1, 2 and 3 steps away and frame 4 is 4 away, so
    // dropping one of them for it would be a loss.
    EXPECT_FALSE(cache.MakeRoom(4, picture, 0, loop)) << "every kept frame is needed sooner";
    ASSERT_TRUE(DrawAll(cache));
    // The play head at 2: frame 1 comes round last.
    ASSERT_TRUE(cache.MakeRoom(4, picture, 2, loop));
    EXPECT_FALSE(cache.Has(1));
    cache.Assign(4, recordOf(4));
    ASSERT_TRUE(DrawAll(cache));
    EXPECT_LE(cache.GetBytes(), cache.GetBudget());
    for (int frame : {2, 3, 4})
        EXPECT_NE(cache.GetPicture(frame), nullptr) << frame;
}

TEST_F(Frames, frames_whose_jobs_no_worker_started_are_dropped_and_the_cache_ends_with_jobs_left)
{
    std::shared_ptr<SR_FrameRecording const> const heavy = Record(Layers(), true, 4.0f);
    {
        SR_FrameCache cache(std::size_t(64) << 20, 1);
        std::vector<std::shared_ptr<SR_FrameRecording const>> recordings;
        // The recordings are made up front, so that the worker gets as little time as possible
        // between the first Assign and CancelWaiting. The small pans make 30 different pictures
        // and so 30 jobs.
        for (int frame = 0; frame < 30; ++frame)
            recordings.push_back(Record(Layers(), true, 4.0f, 0.01f * frame));
        for (int frame = 0; frame < 30; ++frame)
            cache.Assign(frame, recordings[static_cast<std::size_t>(frame)]);
        cache.CancelWaiting();
        // What is left is the frame being drawn and those drawn but not yet
        // taken: how many the one worker finished while the frames were
        // assigned depends on the machine, but far from all of them.
        int const left = cache.GetPendingCount();
        EXPECT_LT(left, 30) << "the frames no worker started are dropped";
        // Pictures arrive only with Collect, which has not run yet, so even a frame the worker has
        // finished does not count here.
        EXPECT_EQ(cache.GetPictureCount(), 0);
        ASSERT_TRUE(DrawAll(cache));
        // Whatever was still pending after the cancel must end as a picture, and the cancelled
        // frames must not come back.
        EXPECT_EQ(cache.GetPictureCount(), left) << "the dropped frames are gone";
        for (int frame = 0; frame < 30; ++frame)
            cache.Assign(frame, recordings[static_cast<std::size_t>(frame)]);
    } // ends with jobs queued and drawn
    SR_FrameCache cache(std::size_t(64) << 20, 3);
    cache.Assign(0, heavy);
    // A new number of workers drops the frames queued with the old ones, so the caller has to
    // assign them again, as the next lines do.
    cache.SetWorkerCount(2);
    EXPECT_FALSE(cache.Has(0)) << "dropped with its workers";
    cache.Assign(0, heavy);
    ASSERT_TRUE(DrawAll(cache));
    EXPECT_NE(cache.GetPicture(0), nullptr);
}
