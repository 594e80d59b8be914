/*
 * Checks what textures show on screen and what they tell the drawing canvas. Swatch tests build a
 * half red, half transparent image and sample pixels of the scaled pixmaps; others show that a
 * value without a usable image falls back to a checkerboard. A recording canvas turns each call it
 * receives into a string, so the tests can compare the exact order of registration, tiling and
 * removal. Tiling is also checked without any canvas set up by the test.
 */
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "CM_TestSupport.h"
#include "CM_Texture.h"
#include "CM_TextureCanvasLink.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cmtest::LoadBody;
using cmtest::StoreBody;

namespace {

// Left half opaque red, right half fully transparent black.
BM_Bitmap* HalfRed(std::uint32_t width, std::uint32_t height)
{
    // Returned as a bare pointer that the tests hand straight to a texture or texture value and do
    // not delete.
    auto* image = new BM_PixelMap<BM_PixelRgba32>(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            image->SetPixelAt(x, y,
                              x < width / 2 ? BM_PixelRgba32{255, 0, 0, 255} : BM_PixelRgba32{0, 0, 0, 0});
    return image;
}

// Converts the whole pixmap to an image for each sample, which is fine for a few pixels but slow
// in a loop.
QRgb At(const PL_Bitmap& bitmap, int x, int y)
{
    return bitmap.GetQPixmap()->toImage().pixel(x, y);
}

// Two neighbouring corners that differ and two opposite ones that match are enough to show the
// alternating cells. A failed ASSERT leaves only this helper, and the calling test carries on.
void ExpectCheckerboard(const BM_Bitmap* bitmap)
{
    const auto* image = dynamic_cast<const BM_PixelMap<BM_PixelRgba32>*>(bitmap);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), 32u);
    ASSERT_EQ(image->GetHeight(), 32u);
    EXPECT_EQ(image->GetPixelAt(0, 0).alpha, 255);
    EXPECT_EQ(image->GetPixelAt(0, 0).red, 255);
    EXPECT_EQ(image->GetPixelAt(31, 0).alpha, 0);
    EXPECT_EQ(image->GetPixelAt(31, 31).alpha, 255);
}

// Records what the shared images ask of the canvas.
class RecordingCanvas : public CM_TextureCanvasLink
{
public:
    // Installing itself here means a canvas must be created before the textures whose calls it
    // should record.
    RecordingCanvas() { UT_Link<CM_TextureCanvasLink>::Install(this); }
    ~RecordingCanvas() override = default;

    void AddTextureShader(CanvasObjId id, const BM_Bitmap& image) override
    {
        calls.push_back("add " + std::to_string(id) + " " + std::to_string(image.GetWidth()));
    }
    void SetTile(CanvasObjId id, bool tile) override
    {
        calls.push_back("tile " + std::to_string(id) + (tile ? " on" : " off"));
    }
    void DestroyAllCanvasObj(CanvasObjId id) override { calls.push_back("destroy " + std::to_string(id)); }

    std::vector<std::string> calls;
};

} // namespace

TEST(CM_TextureDisplay, a_100_by_50_image_gives_stretched_swatches_with_transparency_shown_white)
{
    CM_Texture texture(CM_StyleId(), UT_String("Half"), HalfRed(100, 50), false);
    const CM_StyleId style = texture.GetFirstStyle();
    const PL_Bitmap large = texture.GetDisplayBmp64x64(style);
    const PL_Bitmap small = texture.GetDisplayBmp16x16(style);
    ASSERT_TRUE(large.IsValid());
    ASSERT_TRUE(small.IsValid());
    EXPECT_EQ(large.GetQPixmap()->width(), 64);
    EXPECT_EQ(large.GetQPixmap()->height(), 64);
    // The small swatch is 32 pixels wide and high, despite the 16x16 in the method name.
    EXPECT_EQ(small.GetQPixmap()->width(), 32);
    EXPECT_EQ(small.GetQPixmap()->height(), 32);
    // Stretched over the whole height, not letterboxed.
    EXPECT_EQ(At(large, 5, 0), qRgb(255, 0, 0));
    // Fitting 100 by 50 into 64 with its proportions kept would give 32 rows, at 16 to 47; red in
    // rows 0 and 63 rules that out.
    EXPECT_EQ(At(large, 5, 63), qRgb(255, 0, 0));
    // Column 60 of 64 falls at about column 93 of the 100 in the source, well inside the
    // transparent half, which has to appear white and not black.
    EXPECT_EQ(At(large, 60, 60), qRgb(255, 255, 255));
    EXPECT_EQ(At(small, 2, 30), qRgb(255, 0, 0));
    EXPECT_EQ(At(small, 30, 2), qRgb(255, 255, 255));
}

TEST(CM_TextureDisplay, swatches_are_built_once_and_shared_by_every_value_of_the_image)
{
    const CM_StyleId a, b;
    CM_Texture texture(a, UT_String("T"), HalfRed(8, 8), false);
    texture.DuplicateStyle(a, b);
    const PL_Bitmap first = texture.GetDisplayBmp64x64(a);
    // Compares the shared data itself, not the pixels, so a swatch rebuilt with equal content
    // would fail.
    EXPECT_EQ(texture.GetDisplayBmp64x64(b).GetShared(), first.GetShared());
    EXPECT_EQ(texture.GetDisplayBmp64x64(a).GetShared(), first.GetShared());
    EXPECT_NE(texture.GetDisplayBmp16x16(a).GetShared(), first.GetShared());
}

TEST(CM_TextureDisplay, values_without_a_readable_image_show_the_checkerboard_never_null)
{
    // A value whose image reference resolved to nothing.
    const CM_TextureData none;
    ExpectCheckerboard(none.GetBitmap());
    EXPECT_TRUE(none.GetDisplayBmp64x64().IsValid());
    EXPECT_EQ(At(none.GetDisplayBmp64x64(), 0, 0), qRgb(255, 0, 0));
    // The 32 pixel pattern is doubled to 64, so column 63 shows source column 31, a transparent
    // cell that the swatch paints white.
    EXPECT_EQ(At(none.GetDisplayBmp64x64(), 63, 0), qRgb(255, 255, 255));

    // An image whose record is empty: shown as the checkerboard, written back empty.
    cmtest::Writer empty;
    BM_ZQVBitmap().Store(*empty);
    CM_ShareTextureData read;
    LoadBody(read, empty.Bytes());
    ExpectCheckerboard(read.GetBitmap());
    // The checkerboard is for display only. If it were written out, loading and saving would turn
    // an empty record into a real image.
    EXPECT_EQ(StoreBody(read), empty.Bytes());

    // A bitmap given as null.
    CM_Texture texture(CM_StyleId(), UT_String("Null"), nullptr, true);
    ExpectCheckerboard(texture.GetBitmap(texture.GetFirstStyle()));
    EXPECT_TRUE(texture.GetDisplayBmp16x16(texture.GetFirstStyle()).IsValid());
}

TEST(CM_TextureDisplay, tiling_a_value_without_an_image_records_the_flag_only)
{
    RecordingCanvas canvas;
    CM_TextureData none;
    none.SetTiling(true);
    EXPECT_TRUE(none.IsTile());
    // The placeholder is reached through a static call, so a flag stored on it would reach beyond
    // this one value.
    EXPECT_FALSE(CM_ShareTextureData::GetPlaceholder().IsTile());
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(CM_TextureDisplay, images_register_their_shader_with_the_canvas_and_remove_it_when_they_go)
{
    RecordingCanvas canvas;
    // Both outlive the inner block, because the id and the stored bytes are needed after the
    // texture has been destroyed.
    std::string id;
    std::vector<unsigned char> bytes;
    {
        CM_Texture texture(CM_StyleId(), UT_String("T"), HalfRed(4, 2), true);
        const CM_StyleId style = texture.GetFirstStyle();
        id = std::to_string(texture.GetCanvasObjId(style));
        texture.SetTiling(style, false);
        bytes = StoreBody(texture);
        // The image is added first, then set to off, then to on for the constructor's true, and to
        // off again for SetTiling. StoreBody ran before this check, so writing makes no canvas
        // call.
        EXPECT_EQ(canvas.calls, (std::vector<std::string>{"add " + id + " 4", "tile " + id + " off",
                                                          "tile " + id + " on", "tile " + id + " off"}));
        canvas.calls.clear();
    }
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"destroy " + id});

    // A loaded image registers with its own id and the flag of its value.
    canvas.calls.clear();
    CM_Texture read;
    LoadBody(read, bytes);
    const std::string readId = std::to_string(read.GetCanvasObjId(read.GetFirstStyle()));
    // The canvas id is not part of the stored data: the same bytes give a new one.
    EXPECT_NE(readId, id);
    // Fatal on purpose, since the lines below index into the calls.
    ASSERT_EQ(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[0], "add " + readId + " 4");
    EXPECT_EQ(canvas.calls[2], "tile " + readId + " off");
}

TEST(CM_TextureDisplay, without_a_canvas_images_keep_their_tiling_flag)
{
    CM_TextureData value(HalfRed(2, 2), false);
    value.SetTiling(true);
    EXPECT_TRUE(value.IsTile());
    // With an image present the flag also reaches the image itself, unlike the value without an
    // image above.
    EXPECT_TRUE(value.GetImage()->IsTile());
}
