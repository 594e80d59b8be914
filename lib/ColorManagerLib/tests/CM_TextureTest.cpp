/*
 * Checks how textures share, copy, store and load their images. Small bitmaps go through style
 * duplication, palette cloning and a store and load round trip; comparing bitmap pointers tells
 * sharing from copying, and comparing bytes shows that nothing is lost. The remaining tests cover
 * images that cannot be used: a missing file and one over the memory preference.
 */
#include "CM_Texture.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CM_Palette.h"
#include "CM_TestSupport.h"
#include "DB_Exception.h"
#include "PL_FileSpec.h"
#include "PR_Preferences.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <tuple>

using cmtest::LoadBody;
using cmtest::StoreBody;

namespace {

// Every pixel has alpha 255, so any transparency a test finds does not come from this image.
BM_Bitmap* Opaque(std::uint32_t width, std::uint32_t height)
{
    auto* image = new BM_PixelMap<BM_PixelRgba32>(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            image->SetPixelAt(x, y, BM_PixelRgba32{10, 20, 30, 255});
    return image;
}

} // namespace

TEST(CM_Texture, styles_made_by_duplication_share_one_image_written_once)
{
    const CM_StyleId a, b;
    CM_Texture texture(a, UT_String("Wood"), Opaque(4, 4), true);
    texture.DuplicateStyle(a, b);
    EXPECT_EQ(texture.GetVersion(a).GetImage(), texture.GetVersion(b).GetImage());
    // Not opaque even though all pixels are: the answer for a texture does not follow from its
    // pixel content.
    EXPECT_FALSE(texture.IsOpaque(a));
    EXPECT_EQ(texture.GetKindOfColor(), 1);

    const auto bytes = StoreBody(texture);
    const auto single = StoreBody(CM_Texture(a, UT_String("Wood"), Opaque(4, 4), true));
    EXPECT_LT(bytes.size(), 2 * single.size()); // the second style refers to the first image

    CM_Texture read;
    LoadBody(read, bytes);
    // Sharing has to survive loading; two equal but separate images would pass a pixel comparison
    // and fail here.
    EXPECT_EQ(read.GetVersion(a).GetImage(), read.GetVersion(b).GetImage());
    ASSERT_NE(read.GetBitmap(b), nullptr);
    EXPECT_EQ(read.GetBitmap(b)->GetWidth(), 4u);
    EXPECT_TRUE(read.IsTile(a));
    EXPECT_EQ(StoreBody(read), bytes);
}

TEST(CM_Texture, a_missing_image_file_shows_the_red_and_transparent_checkerboard)
{
    PL_FileSpec missing(UT_String("/nonexistent/celvane/texture.png"));
    CM_Texture texture(CM_StyleId(), UT_String("Gone"), missing, false);
    const auto* image =
        dynamic_cast<const BM_PixelMap<BM_PixelRgba32>*>(texture.GetBitmap(texture.GetFirstStyle()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 32u);
    const auto at = [&](std::uint32_t x, std::uint32_t y) { return image->GetRowPixels(y)[x]; };
    EXPECT_EQ(at(3, 3).red, 255);
    EXPECT_EQ(at(3, 3).alpha, 255);
    EXPECT_EQ(at(20, 3).alpha, 0);
    // Transparent cells keep a full green channel, so they are not the all-zero pixel that a
    // cleared bitmap would have.
    EXPECT_EQ(at(20, 3).green, 255);
    EXPECT_EQ(at(20, 20).alpha, 255);
}

TEST(CM_Texture, palettes_clone_and_copy_textures_alongside_colours)
{
    CM_Palette palette(UT_String("P"), UT_String("A"));
    palette.AddColor(new CM_Texture(palette.GetCurrentStyleId(), UT_String("T"), Opaque(2, 2), false));
    // Adds a second style to the palette, and each entry must gain a value for it.
    palette.Clone(UT_String("B"));
    const auto& texture = static_cast<const CM_Texture&>(*palette.GetEntries()[0]);
    EXPECT_EQ(texture.GetStyles().size(), 2u);

    CM_Palette copy;
    copy.Copy(palette);
    ASSERT_EQ(copy.GetCount(), 1u);
    const auto& copied = static_cast<const CM_Texture&>(*copy.GetEntries()[0]);
    // Copying gives the entry a new id while its image stays shared, as the pointer comparison
    // below shows. That lookup uses the style ids of the original palette, so the copy has to keep
    // them.
    EXPECT_NE(copied.m_id, texture.m_id);
    EXPECT_EQ(copied.GetBitmap(palette.GetStyleFromNdx(1)), texture.GetBitmap(palette.GetStyleFromNdx(1)));

    const auto bytes = StoreBody(palette);
    CM_Palette read;
    LoadBody(read, bytes);
    EXPECT_EQ(StoreBody(read), bytes);
}

TEST(CM_Texture, an_image_larger_than_the_texture_memory_preference_is_refused)
{
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    // The preferences are one object for the whole process, so the old value is kept and put back
    // at the end.
    const int saved = preferences.m_textureMemory;
    preferences.m_textureMemory = 4 * 400; // 400 pixels
    const CM_StyleId a;
    // The limit counts pixels, not sides, and is inclusive: 20 x 20 and 400 x 1 are exactly 400
    // and load, while 21 x 20 = 420 and 1 x 401 = 401 are refused.
    for (const auto& [width, height, loads] : {std::tuple{20u, 20u, true}, std::tuple{21u, 20u, false},
                                               std::tuple{400u, 1u, true}, std::tuple{1u, 401u, false}}) {
        // Building and storing an oversized texture is still allowed; the limit applies when it is
        // loaded.
        const auto bytes = StoreBody(CM_Texture(a, UT_String("Wood"), Opaque(width, height), true));
        CM_Texture read;
        if (loads) {
            LoadBody(read, bytes);
            EXPECT_EQ(read.GetBitmap(a)->GetWidth(), width);
        } else {
            EXPECT_THROW(LoadBody(read, bytes), DB_Exception) << width << " x " << height;
        }
        // Chosen from an image file, it shows as a missing one.
        QTemporaryDir folder;
        const QString path = folder.filePath("wood.png");
        QImage file(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
        file.fill(Qt::blue);
        ASSERT_TRUE(file.save(path));
        const CM_Texture chosen(a, UT_String("Wood"), PL_FileSpec(UT_String(path)), false);
        // A refused file does not throw, unlike a refused record: the texture falls back to the
        // checkerboard, which is 32 wide.
        EXPECT_EQ(chosen.GetBitmap(chosen.GetFirstStyle())->GetWidth(), loads ? width : 32u)
            << width << " x " << height;
    }
    preferences.m_textureMemory = saved;
}
