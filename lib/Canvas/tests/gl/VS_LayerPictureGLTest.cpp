// The pictures the OpenGL back end keeps of layers between frames: every
// frame drawn from them matches the same frame drawn layer by layer, after a
// layer, its transform or its colours change as well, with and without
// multisampling, and what a later layer's depth test meets is that of the
// layers drawn.

#include "PL_Window.h"
#include "VS_CanvasGLQt.h"
#include "VS_LayerPictureScene.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTest>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A shown GL widget of the fixture's size and samples with a canvas on it.
struct GLPictureWindow
{
    explicit GLPictureWindow(int samples)
    {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setSamples(samples);
        widget.setFormat(format);
        widget.setUpdateBehavior(QOpenGLWidget::PartialUpdate);
        widget.resize(kGLPictureSide, kGLPictureSide);
        widget.show();
        exposed = QTest::qWaitForWindowExposed(&widget) && widget.context();
        canvas.Create(PL_Window(&widget));
        canvas.SetWindowPos(0, 0, kGLPictureSide, kGLPictureSide);
    }
    // The samples of the framebuffer the canvas draws into.
    int Samples()
    {
        widget.makeCurrent();
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        return samples;
    }

    static constexpr unsigned kGLPictureSide = 96;
    QOpenGLWidget widget;
    VS_CanvasGLQt canvas;
    bool exposed = false;
};

// Two canvases, one keeping pictures, one not, drawn the same frames of the
// two-layer scene through one context. The parameter is the framebuffers'
// samples.
class GLLayerPictures : public testing::TestWithParam<int>
{
protected:
    GLLayerPictures() : kept(GetParam()), direct(GetParam())
    {
        layerpicturetest::BuildScene(palettes, back, front);
        for (VS_CanvasGLQt* canvas : {&kept.canvas, &direct.canvas}) {
            canvas->SetBackground(VS_RGBA(230, 220, 200, 255));
            canvas->SetSmoothing(true);
        }
        direct.canvas.SetKeepLayerPictures(false);
    }
    void SetUp() override
    {
        ASSERT_TRUE(kept.exposed && direct.exposed) << "no OpenGL window";
        ASSERT_EQ(kept.Samples(), GetParam());
        ASSERT_EQ(direct.Samples(), GetParam());
    }

    // One frame on both canvases; each layer through its transform, the
    // front one behind the back one when depth is on.
    void Frame(GR_GraphicOpsColorTransform* backColours, GR_GraphicOpsColorTransform* frontColours = nullptr)
    {
        for (VS_CanvasGLQt* canvas : {&kept.canvas, &direct.canvas}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            if (clearDepthFirst)
                canvas->ClearDepthBuffer();
            layerpicturetest::SetView(palettes.ops, shift, depth ? -0.5f : 0.0f);
            GR_GraphicOpsColorTransform* previous = palettes.ops.SetColorTransform(backColours);
            back.layer->Draw(palettes.ops);
            palettes.ops.SetColorTransform(previous);
            if (clearDepthBetween)
                canvas->ClearDepthBuffer();
            layerpicturetest::SetView(palettes.ops, shift, depth ? 0.5f : 0.0f);
            palettes.ops.SetColorTransform(frontColours ? frontColours : previous);
            front.layer->Draw(palettes.ops);
            palettes.ops.SetColorTransform(previous);
            canvas->EndDraw(true);
        }
    }

    // One frame on both canvases, with between(canvas) drawn between the
    // layers.
    template <class Between> void FrameAround(Between&& between)
    {
        for (VS_CanvasGLQt* canvas : {&kept.canvas, &direct.canvas}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            layerpicturetest::SetView(palettes.ops, 0.0f);
            back.layer->Draw(palettes.ops);
            between(*canvas);
            front.layer->Draw(palettes.ops);
            canvas->EndDraw(true);
        }
    }

    // Checks a frame of the peg drawn between the layers on both canvases:
    // (name, how many layers come from pictures, pictures kept).
    template <class Peg> auto PegFrames(Peg& peg)
    {
        return [this, &peg](char const* name, long fromPictures, std::size_t keptCount) {
            SCOPED_TRACE(name);
            long const before = kept.canvas.GetLayerPicturesDrawn();
            FrameAround([&](VS_CanvasGLQt&) { peg.Draw(palettes.ops); });
            EXPECT_EQ(Difference(), "");
            EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn() - before, fromPictures);
            EXPECT_EQ(kept.canvas.GetLayerPictureCount(), keptCount);
        };
    }

    // The first pixel where the canvases' frames differ, or "".
    std::string Difference()
    {
        QImage const a = kept.widget.grabFramebuffer().convertToFormat(QImage::Format_RGBA8888);
        QImage const b = direct.widget.grabFramebuffer().convertToFormat(QImage::Format_RGBA8888);
        if (a.size() != b.size() || a.isNull())
            return "no frames to compare";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return "at " + std::to_string(x) + ", " + std::to_string(y) + ": kept " +
                           std::to_string(a.pixel(x, y)) + ", direct " + std::to_string(b.pixel(x, y));
        return "";
    }

    GLPictureWindow kept;
    GLPictureWindow direct;
    palettetest::Palettes palettes;
    layerpicturetest::OneLayerDrawing back;
    layerpicturetest::OneLayerDrawing front;
    float shift = 0.0f;
    bool depth = false;
    // Depth clears before the layers, as the scene's renderer does, and
    // between them.
    bool clearDepthFirst = false;
    bool clearDepthBetween = false;
};

} // namespace

TEST_P(GLLayerPictures, frames_from_kept_pictures_match_direct_drawing_as_layers_change)
{
    long drawnBefore = 0;
    // The frame matches direct drawing, and so many layers came from pictures.
    auto frame = [&](char const* name, GR_GraphicOpsColorTransform* transform, long fromPictures) {
        SCOPED_TRACE(name);
        Frame(transform);
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn() - drawnBefore, fromPictures);
        drawnBefore = kept.canvas.GetLayerPicturesDrawn();
        EXPECT_EQ(kept.canvas.GetLayerPictureCount(), 2u);
        EXPECT_EQ(direct.canvas.GetLayerPicturesDrawn(), 0);
        EXPECT_EQ(direct.canvas.GetLayerPictureCount(), 0u);
    };
    layerpicturetest::PlayLayerChanges(back, front, frame, [&](float pixels) { shift = pixels; });
}

TEST_P(GLLayerPictures, a_layer_behind_meets_the_depths_of_the_layers_from_pictures)
{
    // The front drawing lies behind the back one: where the back one drew,
    // the depth test hides it, also when the back one comes from its
    // picture; a depth clear between them shows it whole.
    for (VS_CanvasGLQt* canvas : {&kept.canvas, &direct.canvas})
        canvas->SetDepthMode(true, true);
    depth = true;
    clearDepthFirst = true;
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    struct Step
    {
        char const* name;
        bool clearBetween;
        bool changeFront;
        long fromPictures;
    };
    Step const steps[] = {
        {"first frame", false, false, 0},
        {"both from pictures", false, false, 2},
        {"both from pictures again", false, false, 2},
        {"the front layer changed", false, true, 1},
        {"both from pictures after the change", false, false, 2},
        {"a depth clear between the layers", true, false, 1},
        {"both from pictures with the clear", true, false, 2},
        {"the clear gone, from the pictures kept without it", false, false, 2},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        clearDepthBetween = step.clearBetween;
        if (step.changeFront)
            layerpicturetest::ChangeFront(front);
        long const before = kept.canvas.GetLayerPicturesDrawn();
        Frame(identity);
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn() - before, step.fromPictures);
    }
}

TEST_P(GLLayerPictures, onion_skins_come_from_pictures_until_their_colour_or_opacity_changes)
{
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    layerpicturetest::PlayOnionSkinChanges(
        [&](char const* name, GR_GraphicOpsColorTransform* onionSkin, long fromPictures) {
            SCOPED_TRACE(name);
            long const before = kept.canvas.GetLayerPicturesDrawn();
            Frame(identity, onionSkin);
            EXPECT_EQ(Difference(), "");
            EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn() - before, fromPictures);
            EXPECT_EQ(kept.canvas.GetLayerPictureCount(), 2u);
        });
}

TEST_P(GLLayerPictures, frames_parting_at_a_layer_keep_the_pictures_of_each_way_round_a_loop)
{
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    layerpicturetest::PlayPartingFrames(
        [&](char const* name, GR_GraphicOpsColorTransform* front, long fromPictures, std::size_t keptCount) {
            SCOPED_TRACE(name);
            long const before = kept.canvas.GetLayerPicturesDrawn();
            Frame(identity, front);
            EXPECT_EQ(Difference(), "");
            EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn() - before, fromPictures);
            EXPECT_EQ(kept.canvas.GetLayerPictureCount(), keptCount);
        });
}

TEST_P(GLLayerPictures, a_layer_changing_frame_after_frame_takes_no_pictures_until_it_stands_still)
{
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    layerpicturetest::PlayChangingBackLayer(
        back, [&](char const* name, long fromPictures, std::size_t keptCount) {
            SCOPED_TRACE(name);
            long const before = kept.canvas.GetLayerPicturesDrawn();
            Frame(identity);
            EXPECT_EQ(Difference(), "");
            EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn() - before, fromPictures);
            EXPECT_EQ(kept.canvas.GetLayerPictureCount(), keptCount);
        });
}

// A bitmap's outline, a peg's path and a text layer's outline between the
// layers, each kept by what it draws.
TEST_P(GLLayerPictures, drawing_on_the_fly_between_layers_is_kept_in_pictures_by_what_it_draws)
{
    layerpicturetest::DrawingsBetweenLayers between;
    for (auto const& c : between.cases) {
        SCOPED_TRACE(c.name);
        // Each case from a first frame of its own.
        kept.canvas.SetKeepLayerPictures(false);
        kept.canvas.SetKeepLayerPictures(true);
        layerpicturetest::PlayDrawingBetweenLayers(
            [&](char const* name, long fromPictures) {
                SCOPED_TRACE(name);
                long const before = kept.canvas.GetLayerPicturesDrawn();
                FrameAround([&](VS_CanvasGLQt&) { c.draw(palettes.ops); });
                EXPECT_EQ(Difference(), "");
                EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn() - before, fromPictures);
                EXPECT_EQ(kept.canvas.GetLayerPictureCount(), 3u);
            },
            c.change);
    }
}

TEST_P(GLLayerPictures, a_peg_path_whose_mark_moves_keeps_itself_and_the_layers_over_it_in_pictures)
{
    layerpicturetest::PegPath peg;
    layerpicturetest::PlayMovingMark(peg, PegFrames(peg), false);
}

TEST_P(GLLayerPictures, a_peg_path_whose_ghosts_move_keeps_itself_and_the_layers_over_it_in_pictures)
{
    layerpicturetest::PegGhosts peg;
    layerpicturetest::PlayMovingGhosts(peg, PegFrames(peg), false);
}

TEST_P(GLLayerPictures, a_ghost_moving_along_the_peg_path_leaves_the_layers_over_it_in_their_pictures)
{
    layerpicturetest::PegGhosts peg;
    layerpicturetest::PlayGhostCrossingPath(peg, PegFrames(peg), false, [&] {
        kept.canvas.SetKeepLayerPictures(false);
        kept.canvas.SetKeepLayerPictures(true);
    });
}

TEST_P(GLLayerPictures, drawing_between_layers_is_kept_and_ends_the_pictures)
{
    // A line drawn straight onto the canvas between the layers (a peg, a
    // highlight): the front layer's picture would cover it, so the front
    // layer is drawn.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        long const before = kept.canvas.GetLayerPicturesDrawn();
        FrameAround([&](VS_CanvasGLQt& canvas) {
            VS_CanvasObjBuilder& builder = canvas.GetBuilder();
            VS_Vector const line[2] = {VS_Vector(-1.0f, 0.0f + run / 48.0f, 0.0f),
                                       VS_Vector(1.0f, 0.04f, 0.0f)};
            builder.SetModelMatrix(VS_Matrix::CreateIdentity());
            builder.SetArray(line, 2, VS_RGBA(250, 0, 250, 255));
            builder.RenderVertices(VS_CanvasObjBuilder::LineList, 2, 0, nullptr, nullptr);
        });
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn() - before, run == 0 ? 0 : 1) << "the back layer only";
    }
}

TEST_P(GLLayerPictures, pictures_cover_what_their_layers_draw_as_they_reach_the_edges_move_and_grow)
{
    // Four layers over one another: lines past the view's edges, a layer
    // with no strokes, one wholly outside the view, a small square moved by
    // its own transform and a short line that grows; with depth on, so that
    // depth comes back from the pictures too.
    layerpicturetest::OneLayerDrawing edges;
    edges.Line({{-20, 47}, {120, 52}}, GR_LineStyle(GR_LineStyle::ThickLine, layerpicturetest::kGreen, 6.0f));
    edges.Line({{47, -20}, {52, 120}}, GR_LineStyle(GR_LineStyle::ThickLine, layerpicturetest::kBlue, 3.0f));
    layerpicturetest::OneLayerDrawing empty;
    layerpicturetest::OneLayerDrawing outside;
    outside.Line({{-60, -60}, {-30, -40}},
                 GR_LineStyle(GR_LineStyle::ThickLine, layerpicturetest::kBlue, 2.0f));
    layerpicturetest::OneLayerDrawing mover;
    mover.Line({{10, 10}, {22, 10}, {22, 22}, {10, 22}, {10, 10}},
               GR_LineStyle(GR_LineStyle::ThickLine, layerpicturetest::kBlue, 2.5f));
    layerpicturetest::OneLayerDrawing grower;
    grower.Line({{60, 70}, {66, 74}}, GR_LineStyle(GR_LineStyle::ThickLine, layerpicturetest::kGreen, 3.5f));
    for (VS_CanvasGLQt* canvas : {&kept.canvas, &direct.canvas})
        canvas->SetDepthMode(true, true);
    float moved = 0.0f;
    auto frame = [&] {
        for (VS_CanvasGLQt* canvas : {&kept.canvas, &direct.canvas}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            float depthOf = -0.6f;
            for (layerpicturetest::OneLayerDrawing* drawing : {&edges, &empty, &outside, &mover, &grower}) {
                layerpicturetest::SetView(palettes.ops, drawing == &mover ? moved : 0.0f, depthOf);
                depthOf += 0.2f;
                drawing->layer->Draw(palettes.ops);
            }
            canvas->EndDraw(true);
        }
    };
    struct Step
    {
        char const* name;
        float move;
        bool grow;
        long fromPictures;
    };
    Step const steps[] = {
        {"first frame", 0.0f, false, 0},
        {"all from pictures", 0.0f, false, 5},
        {"the square moved: the layers under it from pictures", 30.0f, false, 3},
        {"all from pictures at its new place", 30.0f, false, 5},
        {"the short line grew across the view", 30.0f, true, 4},
        {"all from pictures after it grew", 30.0f, true, 5},
        {"the square moved onto the view's edge", 83.0f, true, 3},
        {"all from pictures on the edge", 83.0f, true, 5},
    };
    bool grown = false;
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        moved = step.move;
        if (step.grow && !grown) {
            grower.Line({{2, 94}, {94, 3}},
                        GR_LineStyle(GR_LineStyle::ThickLine, layerpicturetest::kBlue, 1.5f));
            grown = true;
        }
        long const before = kept.canvas.GetLayerPicturesDrawn();
        frame();
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn() - before, step.fromPictures);
        EXPECT_EQ(kept.canvas.GetLayerPictureCount(), 5u);
    }
}

TEST_P(GLLayerPictures, a_layer_drawing_a_small_part_of_the_view_keeps_a_picture_of_that_part)
{
    // A short line alone, without depth: colour only, of its bounds.
    layerpicturetest::OneLayerDrawing small;
    small.Line({{40, 40}, {50, 44}}, GR_LineStyle(GR_LineStyle::ThickLine, layerpicturetest::kBlue, 2.0f));
    std::size_t const view = std::size_t(GLPictureWindow::kGLPictureSide) * GLPictureWindow::kGLPictureSide *
                             std::size_t(std::max(1, GetParam()));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::size_t const before = VS_CanvasGL::GetLayerPictureBytes();
        for (VS_CanvasGLQt* canvas : {&kept.canvas, &direct.canvas}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            layerpicturetest::SetView(palettes.ops, 0.0f);
            small.layer->Draw(palettes.ops);
            canvas->EndDraw(true);
        }
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.canvas.GetLayerPictureCount(), 1u);
        if (run == 0) {
            // The line's 10 x 4 pixels and its margins, 4 bytes each.
            std::size_t const taken = VS_CanvasGL::GetLayerPictureBytes() - before;
            EXPECT_GT(taken, 0u);
            EXPECT_LT(taken, view * 4 / 16);
        } else {
            EXPECT_EQ(kept.canvas.GetLayerPicturesDrawn(), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, GLLayerPictures, testing::Values(0, 4));
