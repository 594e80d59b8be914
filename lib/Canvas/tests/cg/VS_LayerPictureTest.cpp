// The pictures the QPainter back end keeps of layers between frames: every
// frame drawn from them matches the same frame drawn layer by layer, after a
// layer, its transform or its colours change as well, and only the layer
// that changed is drawn again.

#include "VS_CanvasCG.h"
#include "VS_LayerPictureScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two antialiased 96 x 96 canvases, one keeping pictures, one not, drawn the
// same frames through one context in a scene view's mode: a back drawing of
// a filled square, crossing see-through lines and a slanted thick line, and
// a front drawing of slanted lines over it.
class LayerPictures : public testing::Test
{
protected:
    LayerPictures() : kept(kSide, kSide, true), direct(kSide, kSide, true)
    {
        layerpicturetest::BuildScene(palettes, back, front);
        for (VS_CanvasCG* canvas : {&kept, &direct})
            canvas->SetBackground(VS_RGBA(230, 220, 200, 255));
        direct.SetKeepLayerPictures(false);
        layerpicturetest::SetView(palettes.ops, 0.0f);
    }

    // One frame on both canvases; each layer through its transform.
    void Frame(GR_GraphicOpsColorTransform* backColours, GR_GraphicOpsColorTransform* frontColours = nullptr)
    {
        for (VS_CanvasCG* canvas : {&kept, &direct}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            GR_GraphicOpsColorTransform* previous = palettes.ops.SetColorTransform(backColours);
            back.layer->Draw(palettes.ops);
            palettes.ops.SetColorTransform(frontColours ? frontColours : previous);
            front.layer->Draw(palettes.ops);
            palettes.ops.SetColorTransform(previous);
            canvas->EndDraw(true);
        }
    }

    // One frame on both canvases with between(ops) drawn between the
    // layers: it matches direct drawing, so many layers came from pictures
    // and so many pictures are kept.
    template <class Between>
    void CheckFrameAround(Between&& between, long fromPictures, std::size_t keptCount)
    {
        long const before = kept.GetLayerPicturesDrawn();
        for (VS_CanvasCG* canvas : {&kept, &direct}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            back.layer->Draw(palettes.ops);
            between(palettes.ops);
            front.layer->Draw(palettes.ops);
            canvas->EndDraw(true);
        }
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.GetLayerPicturesDrawn() - before, fromPictures);
        EXPECT_EQ(kept.GetLayerPictureCount(), keptCount);
    }
    // Checks a frame of the peg between the layers: (name, how many layers
    // come from pictures, pictures kept).
    template <class Peg> auto PegFrames(Peg& peg)
    {
        return [this, &peg](char const* name, long fromPictures, std::size_t keptCount) {
            SCOPED_TRACE(name);
            CheckFrameAround([&](CGraphicOps& ops) { peg.Draw(ops); }, fromPictures, keptCount);
        };
    }

    // The first pixel where the canvases differ, or "".
    std::string Difference()
    {
        for (unsigned y = 0; y < kSide; ++y)
            for (unsigned x = 0; x < kSide; ++x) {
                VS_RGBA const a = kept.GetPixel(x, y);
                VS_RGBA const b = direct.GetPixel(x, y);
                if (!(a == b))
                    return "at " + std::to_string(x) + ", " + std::to_string(y) + ": kept " +
                           std::to_string(a.r) + " " + std::to_string(a.g) + " " + std::to_string(a.b) + " " +
                           std::to_string(a.a) + ", direct " + std::to_string(b.r) + " " +
                           std::to_string(b.g) + " " + std::to_string(b.b) + " " + std::to_string(b.a);
            }
        return "";
    }

    static constexpr unsigned kSide = 96;
    VS_CanvasCG kept;
    VS_CanvasCG direct;
    palettetest::Palettes palettes;
    layerpicturetest::OneLayerDrawing back;
    layerpicturetest::OneLayerDrawing front;
};

} // namespace

TEST_F(LayerPictures, frames_from_kept_pictures_match_direct_drawing_as_layers_change)
{
    long drawnBefore = 0;
    // The frame matches direct drawing, and so many layers came from pictures.
    auto frame = [&](char const* name, GR_GraphicOpsColorTransform* transform, long fromPictures) {
        SCOPED_TRACE(name);
        Frame(transform);
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.GetLayerPicturesDrawn() - drawnBefore, fromPictures);
        drawnBefore = kept.GetLayerPicturesDrawn();
        EXPECT_EQ(kept.GetLayerPictureCount(), 2u);
        EXPECT_EQ(direct.GetLayerPicturesDrawn(), 0);
        EXPECT_EQ(direct.GetLayerPictureCount(), 0u);
    };
    layerpicturetest::PlayLayerChanges(
        back, front, frame, [&](float pixels) { layerpicturetest::SetView(palettes.ops, pixels); });
}

TEST_F(LayerPictures, onion_skins_come_from_pictures_until_their_colour_or_opacity_changes)
{
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    layerpicturetest::PlayOnionSkinChanges(
        [&](char const* name, GR_GraphicOpsColorTransform* onionSkin, long fromPictures) {
            SCOPED_TRACE(name);
            long const before = kept.GetLayerPicturesDrawn();
            Frame(identity, onionSkin);
            EXPECT_EQ(Difference(), "");
            EXPECT_EQ(kept.GetLayerPicturesDrawn() - before, fromPictures);
            EXPECT_EQ(kept.GetLayerPictureCount(), 2u);
        });
}

TEST_F(LayerPictures, a_layer_outline_comes_from_its_picture_until_its_strokes_or_colour_change)
{
    // Both layers, then the front drawing's outline over them, as outlined
    // onion skins show.
    struct Step
    {
        char const* name;
        VS_RGBA colour;
        bool changeFront;
        long fromPictures;
    };
    Step const steps[] = {
        {"first frame", VS_RGBA(40, 40, 200, 255), false, 0},
        {"all three from pictures", VS_RGBA(40, 40, 200, 255), false, 3},
        {"the outline's colour changed", VS_RGBA(200, 40, 40, 255), false, 2},
        {"from pictures in the new colour", VS_RGBA(200, 40, 40, 255), false, 3},
        {"the front layer changed: it and its outline drawn", VS_RGBA(200, 40, 40, 255), true, 1},
        {"from pictures with the change", VS_RGBA(200, 40, 40, 255), false, 3},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.changeFront)
            layerpicturetest::ChangeFront(front);
        long const before = kept.GetLayerPicturesDrawn();
        for (VS_CanvasCG* canvas : {&kept, &direct}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            back.layer->Draw(palettes.ops);
            front.layer->Draw(palettes.ops);
            front.object.DrawOutline(palettes.ops, step.colour);
            canvas->EndDraw(true);
        }
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.GetLayerPicturesDrawn() - before, step.fromPictures);
        EXPECT_EQ(kept.GetLayerPictureCount(), 3u);
    }
}

TEST_F(LayerPictures, frames_parting_at_a_layer_keep_the_pictures_of_each_way_round_a_loop)
{
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    layerpicturetest::PlayPartingFrames(
        [&](char const* name, GR_GraphicOpsColorTransform* front, long fromPictures, std::size_t keptCount) {
            SCOPED_TRACE(name);
            long const before = kept.GetLayerPicturesDrawn();
            Frame(identity, front);
            EXPECT_EQ(Difference(), "");
            EXPECT_EQ(kept.GetLayerPicturesDrawn() - before, fromPictures);
            EXPECT_EQ(kept.GetLayerPictureCount(), keptCount);
        });
}

TEST_F(LayerPictures, under_a_small_cap_branches_make_room_for_the_frame_being_drawn)
{
    using Chain = VS_LayerPictureChain<VS_CGPictureKey, VS_CGPicture>;
    // Room for three pictures beside those of other canvases.
    struct Cap
    {
        explicit Cap(std::size_t bytes) : before(Chain::Budget()) { Chain::SetBudget(bytes); }
        ~Cap() { Chain::SetBudget(before); }
        std::size_t before;
    } const cap(Chain::Bytes() + 3 * kSide * kSide * 4);
    GR_GraphicOpsColorWashColorTransform first(0.6f, 0xF05030ul, 0.75f);
    GR_GraphicOpsColorWashColorTransform other(0.6f, 0x3050F0ul, 0.75f);
    GR_GraphicOpsColorTransform* const plain = CGraphicOps::DefaultColorTransform();
    layerpicturetest::PartingStep const steps[] = {
        {"first frame", plain, 0, 2},
        {"alike", plain, 2, 2},
        {"parting with the first wash: the cap is reached", &first, 1, 2},
        {"parting with the other wash, changed again: no picture", &other, 1, 1},
        {"plain from its branch", plain, 2, 2},
        {"the first wash from its branch", &first, 2, 2},
        {"the other wash takes the place of the plain branch", &other, 1, 2},
        {"plain, changed again: no picture", plain, 1, 1},
        {"plain alike takes the place of the first wash's branch", plain, 1, 2},
        {"plain from pictures", plain, 2, 2},
    };
    for (layerpicturetest::PartingStep const& step : steps) {
        SCOPED_TRACE(step.name);
        long const before = kept.GetLayerPicturesDrawn();
        Frame(plain, step.front);
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.GetLayerPicturesDrawn() - before, step.fromPictures);
        EXPECT_EQ(kept.GetLayerPictureCount(), step.kept);
        EXPECT_LE(Chain::Bytes(), Chain::Budget());
    }
}

TEST_F(LayerPictures, a_layer_changing_frame_after_frame_takes_no_pictures_until_it_stands_still)
{
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    layerpicturetest::PlayChangingBackLayer(
        back, [&](char const* name, long fromPictures, std::size_t keptCount) {
            SCOPED_TRACE(name);
            long const before = kept.GetLayerPicturesDrawn();
            Frame(identity);
            EXPECT_EQ(Difference(), "");
            EXPECT_EQ(kept.GetLayerPicturesDrawn() - before, fromPictures);
            EXPECT_EQ(kept.GetLayerPictureCount(), keptCount);
        });
}

// A bitmap's outline, a peg's path and a text layer's outline between the
// layers, each kept by what it draws.
TEST_F(LayerPictures, drawing_on_the_fly_between_layers_is_kept_in_pictures_by_what_it_draws)
{
    layerpicturetest::DrawingsBetweenLayers between;
    for (auto const& c : between.cases) {
        SCOPED_TRACE(c.name);
        // Each case from a first frame of its own.
        kept.SetKeepLayerPictures(false);
        kept.SetKeepLayerPictures(true);
        layerpicturetest::PlayDrawingBetweenLayers(
            [&](char const* name, long fromPictures) {
                SCOPED_TRACE(name);
                CheckFrameAround(c.draw, fromPictures, 3u);
            },
            c.change);
    }
}

TEST_F(LayerPictures, a_peg_path_whose_mark_moves_keeps_itself_and_the_layers_over_it_in_pictures)
{
    layerpicturetest::PegPath peg;
    layerpicturetest::PlayMovingMark(peg, PegFrames(peg), true);
}

TEST_F(LayerPictures, a_peg_path_whose_ghosts_move_keeps_itself_and_the_layers_over_it_in_pictures)
{
    layerpicturetest::PegGhosts peg;
    layerpicturetest::PlayMovingGhosts(peg, PegFrames(peg), true);
}

TEST_F(LayerPictures, a_ghost_moving_along_the_peg_path_leaves_the_layers_over_it_in_their_pictures)
{
    layerpicturetest::PegGhosts peg;
    layerpicturetest::PlayGhostCrossingPath(peg, PegFrames(peg), true, [&] {
        kept.SetKeepLayerPictures(false);
        kept.SetKeepLayerPictures(true);
    });
}

TEST_F(LayerPictures, drawing_between_layers_is_kept_and_ends_the_pictures)
{
    // A line drawn straight onto the canvas between the layers (a peg, a
    // highlight): the front layer's picture would cover it, so the front
    // layer is drawn.
    GR_GraphicOpsColorTransform* identity = CGraphicOps::DefaultColorTransform();
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        long const before = kept.GetLayerPicturesDrawn();
        for (VS_CanvasCG* canvas : {&kept, &direct}) {
            palettes.ops.SetVisualCanvas(canvas);
            ASSERT_TRUE(canvas->BeginDraw(true, true, false));
            back.layer->Draw(palettes.ops);
            VS_CanvasObjBuilder& builder = canvas->GetBuilder();
            VS_Vector const line[2] = {VS_Vector(0.0f, 48.0f + run, 0.0f), VS_Vector(96.0f, 50.0f, 0.0f)};
            builder.SetModelMatrix(VS_Matrix::CreateIdentity());
            builder.SetArray(line, 2, VS_RGBA(250, 0, 250, 255));
            builder.RenderVertices(VS_CanvasObjBuilder::LineList, 2, 0, nullptr, nullptr);
            front.layer->Draw(palettes.ops);
            canvas->EndDraw(true);
        }
        EXPECT_EQ(Difference(), "");
        EXPECT_EQ(kept.GetLayerPicturesDrawn() - before, run == 0 ? 0 : 1) << "the back layer only";
    }
}
