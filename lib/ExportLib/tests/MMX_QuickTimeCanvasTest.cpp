/*
 * Draws into small canvases and reads single pixels back from the world's memory, so the results
 * rest on the stored bytes. PixelAt turns either depth into the same four numbers, which lets one
 * set of expectations serve both. A canvas needs a successful Create before BeginDraw succeeds,
 * and the background must be set before the clearing BeginDraw that paints it. The second case
 * covers refused depths, resizing and the depth-test settings.
 */
#include "MMX_QuickTimeCanvas.h"
#include "QT_Exception.h"
#include "SR_TestRender.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The bytes of pixel (x, y) as red, green, blue and alpha, wherever the
// world keeps them.
std::vector<int> PixelAt(MMX_QuickTimeCanvas& canvas, int x, int y)
{
    unsigned char bytes = 0, r = 0, g = 0, b = 0, a = 0;
    // The format call gives the bytes per pixel and each channel's offset within a pixel, so no
    // channel order is assumed here.
    canvas.GetWorld()->GetPixelFormat(bytes, r, g, b, a);
    const unsigned char* pixel = canvas.GetWorld()->GetPixelLine(static_cast<unsigned>(y)) + x * bytes;
    // With three bytes per pixel there is no alpha to read, so -1 stands in, a value no byte can
    // have.
    return {pixel[r], pixel[g], pixel[b], bytes == 4 ? pixel[a] : -1};
}

} // namespace

// A frame drawn by the software renderer lands in the world's own pixels,
// at 24 bits without alpha and at 32 bits with it.
TEST(MMX_QuickTimeCanvas, renders_into_its_world_at_24_and_32_bits)
{
    for (unsigned depth : {24u, 32u}) {
        SCOPED_TRACE(depth);
        MMX_QuickTimeCanvas canvas;
        ASSERT_TRUE(canvas.Create(8, 6, depth));
        EXPECT_EQ(canvas.GetPixDepth(), long(depth));
        canvas.SetWindowPos(0, 0, 8, 6);
        canvas.SetBackground(VS_RGBA(10, 20, 30, 40));
        ASSERT_TRUE(canvas.BeginDraw(false, true, false));
        const int alpha = depth == 32 ? 40 : -1;
        EXPECT_EQ(PixelAt(canvas, 7, 5), (std::vector<int>{10, 20, 30, alpha}));

        // The rectangle spans (2, 1) to (6, 4), so (3, 2) lies inside it while (0, 0) and (7, 5)
        // keep the background. The colour's third argument comes out as red.
        std::unique_ptr<SR_Layer> root(
            srtest::LayerOf({srtest::MakeRect(2, 1, 6, 4, SR_Colour(0, 0, 255, 255))}));
        SR_Options options;
        options.writeAlpha = depth == 32;
        SR_BitMapRenderer::Rasterise(*root, canvas, options, false, true);
        EXPECT_EQ(PixelAt(canvas, 3, 2), (std::vector<int>{255, 0, 0, depth == 32 ? 255 : -1}));
        EXPECT_EQ(PixelAt(canvas, 0, 0), (std::vector<int>{10, 20, 30, alpha}));
        EXPECT_EQ(PixelAt(canvas, 7, 5), (std::vector<int>{10, 20, 30, alpha}));

        QT_Rect bounds;
        canvas.GetBounds(bounds);
        // Bottom is the height, 6, and right the width, 8.
        EXPECT_EQ(std::vector<int>({bounds.top, bounds.left, bounds.bottom, bounds.right}),
                  std::vector<int>({0, 0, 6, 8}));
    }
}

TEST(MMX_QuickTimeCanvas, a_new_size_keeps_the_world_and_another_depth_makes_none)
{
    MMX_QuickTimeCanvas none;
    EXPECT_FALSE(none.Create(4, 4, 16));
    EXPECT_EQ(none.GetWorld(), nullptr);
    EXPECT_EQ(none.GetPixMap(), nullptr);
    EXPECT_EQ(none.GetPixDepth(), 0);
    EXPECT_FALSE(none.BeginDraw(false, true, false));
    // Without a world GetBounds leaves the caller's rectangle as it was.
    QT_Rect untouched{1, 2, 3, 4};
    none.GetBounds(untouched);
    EXPECT_EQ(untouched.right, 4);

    MMX_QuickTimeCanvas canvas;
    ASSERT_TRUE(canvas.Create(4, 4, 32));
    canvas.SetBackground(VS_RGBA(1, 2, 3, 4));
    canvas.BeginDraw(false, true, false);
    QT_GWorld* world = canvas.GetWorld();
    // 4 x 4 and 6 x 2 share columns 0 to 3 and rows 0 to 1, so (3, 1) is the far corner of what
    // must survive.
    ASSERT_TRUE(canvas.Create(6, 2, 32));
    EXPECT_EQ(canvas.GetWorld(), world);
    // The pixels inside both sizes stay.
    EXPECT_EQ(PixelAt(canvas, 3, 1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(canvas.GetPixMap()->image.width(), 6);
    // Without clearing, drawing begins on what is there.
    EXPECT_TRUE(canvas.BeginDraw(false, false, false));
    // A zero width throws, whereas an unsupported depth only returns false.
    EXPECT_THROW(canvas.Create(0, 2, 32), QT_Exception);

    canvas.SetDepthMode(true, true);
    canvas.SetDepthTestImpl(VS_CanvasObjBuilder::Farther);
    EXPECT_TRUE(canvas.IsDepthModeEnabled());
    EXPECT_TRUE(canvas.IsDepthClippingEnabled());
    EXPECT_EQ(canvas.GetDepthTest(), VS_CanvasObjBuilder::Farther);
}
