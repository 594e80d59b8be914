/*
 * Draws a bitmap through the image renderer onto a canvas that records primitives, and checks what
 * is recorded. The recorded primitives are the extras around the image, such as the veil, the
 * stipple cells, the outline and the flat picking shape; the plain image leaves none. Some tests
 * go through the default renderer of the graphic ops and others call the image renderer directly.
 */
#include "GR_RendererAdaptorObj.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "CGraphicOps.h"
#include "CanvasTestUtil.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "GR_ImageRenderer.h"
#include "GR_LayerRenderer.h"
#include "VS_ZQVBitmapHook.h"

#include <gtest/gtest.h>

using canvastest::RecordingCanvas;

namespace {

// Stands for a hook that the image renderer did not make. It reports its deletion through the
// flag, which therefore has to outlive it.
class ForeignHook : public BM_ZQVBitmapHook
{
public:
    explicit ForeignHook(bool* deleted) : m_deleted(deleted) {}
    ~ForeignHook() override { *m_deleted = true; }
    void NotifyChange() override {}

private:
    bool* m_deleted;
};

class Image : public ::testing::Test
{
protected:
    Image() : m_bitmap(new BM_PixelMap<BM_PixelRgba32>(640, 480)) { m_ops.SetVisualCanvas(&m_canvas); }

    RecordingCanvas m_canvas;
    CGraphicOps m_ops{CGraphicOps::DefaultRenderer()};
    BM_ZQVBitmap m_bitmap;
    GR_ImageRenderer m_images;
};

} // namespace

TEST(DefaultRenderer, is_one_adaptor_over_one_layer_and_one_image_renderer)
{
    using Default = GR_RendererAdaptorObj<GR_LayerRenderer, GR_ImageRenderer>;
    auto* renderer = dynamic_cast<Default*>(CGraphicOps::DefaultRenderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(CGraphicOps::DefaultRenderer(), renderer);
    EXPECT_NE(renderer->GetLayerRenderer(), nullptr);
    EXPECT_NE(renderer->GetImageRenderer(), nullptr);
}

TEST_F(Image, a_640_by_480_bitmap_covers_the_world_width_at_its_aspect)
{
    // The width is 5000 world units, so the height is 5000 * 480 / 640 = 3750, or 1875 to each
    // side of zero.
    GR_Box2d const rect = GR_ImageRenderer::ImageRectangle(m_bitmap);
    EXPECT_DOUBLE_EQ(rect.GetMin().x, -2500);
    EXPECT_DOUBLE_EQ(rect.GetMax().x, 2500);
    EXPECT_DOUBLE_EQ(rect.GetMin().y, -1875);
    EXPECT_DOUBLE_EQ(rect.GetMax().y, 1875);
}

TEST_F(Image, while_picking_an_image_is_one_flat_rectangle)
{
    // The wash is set to show that picking adds no veil: there is one strip, not two.
    GR_GraphicOpsWashColorTransform wash(0.5f);
    m_ops.SetColorTransform(&wash);
    m_ops.m_pickingMode = 2;
    m_ops.GetRenderer()->DrawImage(m_ops, &m_bitmap);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    EXPECT_EQ(m_canvas.primitives[0].kind, "strip");
    EXPECT_EQ(m_canvas.primitives[0].vertices.size(), 4u);
    EXPECT_EQ(m_bitmap.GetHook(), nullptr) << "no texture is looked for";
}

TEST_F(Image, the_identity_transform_draws_no_veil_and_a_foreign_hook_gives_way)
{
    bool deleted = false;
    // The bitmap keeps one hook. Draw finds one that is not a VS_ZQVBitmapHook and puts its own in
    // place, which deletes this one.
    m_bitmap.SetHook(new ForeignHook(&deleted));
    m_images.Draw(m_ops, &m_bitmap);
    EXPECT_TRUE(m_canvas.primitives.empty());
    EXPECT_TRUE(deleted);
    EXPECT_NE(dynamic_cast<VS_ZQVBitmapHook*>(m_bitmap.GetHook()), nullptr);
}

TEST_F(Image, a_transform_veils_the_image_half_transparently)
{
    GR_GraphicOpsWashColorTransform wash(1.0f);
    m_ops.SetColorTransform(&wash);
    m_images.Draw(m_ops, &m_bitmap);
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    // The wash at full strength gives white; 128 of 255 is the half transparency.
    EXPECT_EQ(m_canvas.primitives[0].colour, VS_RGBA(255, 255, 255, 128));
}

TEST_F(Image, without_transparency_a_scene_view_stipples_the_image)
{
    GR_GraphicOpsWashColorTransform wash(1.0f);
    m_ops.SetColorTransform(&wash);
    m_ops.SetRenderMode(false);
    m_canvas.Builder().SetTransparency(false);
    m_images.Draw(m_ops, &m_bitmap);
    // 25 columns by 19 rows of lattice cells, every other one filled.
    EXPECT_EQ(m_canvas.primitives.size(), (25u * 19u + 1u) / 2u);
    EXPECT_EQ(m_canvas.primitives[0].colour, VS_RGBA(255, 255, 255, 255));
    // Drawing has to leave the canvas setting as it found it.
    EXPECT_FALSE(m_canvas.Builder().GetTransparency());
}

TEST_F(Image, the_bounding_box_is_a_closed_outline_in_the_colour_given)
{
    GR_GraphicOpsWashColorTransform wash(1.0f);
    m_ops.SetColorTransform(&wash);
    m_ops.GetRenderer()->DrawImageBoundingBox(m_ops, &m_bitmap, VS_RGBA(1, 2, 3, 255));
    ASSERT_EQ(m_canvas.primitives.size(), 1u);
    EXPECT_EQ(m_canvas.primitives[0].kind, "polyline");
    // Four corners and the first one again, which closes the line.
    ASSERT_EQ(m_canvas.primitives[0].vertices.size(), 5u);
    // The wash is set, yet the colour passed in arrives unchanged.
    EXPECT_EQ(m_canvas.primitives[0].colour, VS_RGBA(1, 2, 3, 255));
    EXPECT_EQ(m_canvas.primitives[0].vertices.front().x, m_canvas.primitives[0].vertices.back().x);
}
