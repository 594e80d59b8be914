// A region filled with a texture whose image is missing draws the red and
// transparent checkerboard through the QPainter back end, whether the image
// file could not be read or the value was read without an image.

#include "VS_CanvasCG.h"

#include "CGraphicOps.h"
#include "CM_ShareTextureData.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_Matrix2x3.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "PL_FileSpec.h"
#include "PaletteTestUtil.h"
#include "UT_NodePosition.h"
#include "VS_CanvasObjManager.h"
#include "VS_ColorModelLinks.h"
#include "VS_FrameworkCG.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

VS_RGBA const kMissingBackground(255, 255, 255, 255);
VS_RGBA const kMissingRed(255, 0, 0, 255);
CM_ColorId_t const kWithoutImage(201);
CM_ColorId_t const kUnreadableFile(202);

// A 64 x 64 picture of one layer holding the square (0, 0)-(32, 32) in world
// units, which are pixels; world y grows upwards, so the square covers the
// lower left quarter (rows 32..63 from the top).
class MissingTexture : public testing::Test
{
protected:
    MissingTexture() : canvas(kSide, kSide, false)
    {
        VS_FrameworkCG::Install();
        links = std::make_unique<VS_ColorModelLinks>();
        palettes = std::make_unique<palettetest::Palettes>();

        auto* none = new CM_Texture();
        none->SetTiling(palettes->style, false); // a value without an image
        none->m_id = kWithoutImage;
        palettes->palette->AddColor(none);
        auto* unreadable = new CM_Texture(palettes->style, UT_String("Gone"),
                                          PL_FileSpec(UT_String("/nonexistent/celvane/gone.png")), false);
        unreadable->m_id = kUnreadableFile;
        palettes->palette->AddColor(unreadable);

        layer = new GR_Layer(&drawing, GR_Layer::Default);
        UT_NodePosition position(0);
        position.Append(0);
        drawing.InsertNodeAt(position, *new GR_LayerNode(layer));
        GR_StrokeData data;
        for (GR_Point2d const& p : {GR_Point2d{0, 0}, {32, 0}, {32, 32}, {0, 32}, {0, 0}})
            data.m_path.Append(p, true);
        data.m_lineStyle = GR_LineStyle();
        auto* stroke = new GR_VectorStroke(data, layer);
        if (!layer->Insert(stroke))
            delete stroke;

        canvas.SetBackground(kMissingBackground);
        CGraphicOps& ops = palettes->ops;
        ops.SetVisualCanvas(&canvas);
        VS_Matrix view = VS_Matrix::CreateIdentity();
        view.Scale(1.0f / 32.0f, 1.0f / 32.0f, 1.0f);
        view.Translate(-1.0f, -1.0f, 0.0f);
        ops.SetViewMatrix(view);
    }
    ~MissingTexture() override
    {
        VS_CanvasObjManager::Instance().DestroyAllCanvasObj(
            static_cast<VS_CanvasObjId>(CM_ShareTextureData::GetPlaceholder().GetCanvasId()));
        palettes.reset();
        links.reset();
        VS_Framework::SetInstance(nullptr);
    }

    // The square filled with the colour, the texture's unit square stretched
    // over it; the picture's pixels. The layer is recorded afresh unless the
    // frame replays the last recording.
    std::vector<VS_RGBA> Fill(CM_ColorId_t const& colour, bool replay = false)
    {
        if (!replay)
            VS_CanvasObjManager::Instance().DestroyAllCanvasObj(layer->GetCanvasObjId());
        GR_Contour* square = layer->FindContainingContour({16, 16});
        EXPECT_NE(square, nullptr);
        if (!square)
            return {};
        square->SetContourColor(GR_Color::CreateWith(colour, GR_Matrix2x3::CreateScale(GR_Vector2d(32, 32))));
        EXPECT_TRUE(canvas.BeginDraw(true, true, false));
        layer->Draw(palettes->ops);
        canvas.EndDraw(true);
        std::vector<VS_RGBA> pixels;
        for (unsigned y = 0; y < kSide; ++y)
            for (unsigned x = 0; x < kSide; ++x)
                pixels.push_back(canvas.GetPixel(x, y));
        return pixels;
    }
    static VS_RGBA At(std::vector<VS_RGBA> const& pixels, unsigned x, unsigned y)
    {
        return pixels[y * kSide + x];
    }

    static constexpr unsigned kSide = 64;
    VS_CanvasCG canvas;
    std::unique_ptr<VS_ColorModelLinks> links;
    std::unique_ptr<palettetest::Palettes> palettes;
    GR_VectorDrawingObj drawing;
    GR_Layer* layer = nullptr;
};

} // namespace

TEST_F(MissingTexture, fills_show_the_red_and_transparent_checkerboard_and_the_same_on_every_frame)
{
    for (CM_ColorId_t const& colour : {kWithoutImage, kUnreadableFile}) {
        SCOPED_TRACE(colour == kWithoutImage ? "a value without an image" : "an unreadable image file");
        std::vector<VS_RGBA> const first = Fill(colour);
        ASSERT_EQ(first.size(), kSide * kSide);
        // The centres of the four 16 x 16 cells of the square.
        std::array<VS_RGBA, 4> const cells{At(first, 8, 40), At(first, 24, 40), At(first, 8, 56),
                                           At(first, 24, 56)};
        EXPECT_EQ(cells[0], cells[3]) << "diagonal cells alike";
        EXPECT_EQ(cells[1], cells[2]);
        EXPECT_TRUE((cells[0] == kMissingRed && cells[1] == kMissingBackground) ||
                    (cells[1] == kMissingRed && cells[0] == kMissingBackground))
            << "one diagonal opaque red, the other transparent";
        int red = 0;
        for (unsigned y = 0; y < kSide; ++y)
            for (unsigned x = 0; x < kSide; ++x) {
                bool const inside = x < 32 && y >= 32;
                if (!inside)
                    EXPECT_EQ(At(first, x, y), kMissingBackground) << x << "," << y;
                red += At(first, x, y) == kMissingRed;
            }
        EXPECT_NEAR(red, 2 * 16 * 16, 2 * 32) << "half the square is red";
        EXPECT_EQ(Fill(colour, true), first) << "a stable picture";
        EXPECT_EQ(Fill(colour), first) << "recorded again, the same";
    }
}
