/*
 * Checks pixel decoding, nearest and bilinear sampling, the sharing of textures between shaders
 * and the manager's byte accounting. In the small ramps a sampled colour names its texel, red
 * giving the column and green the row. Textures from CreateUnfiltered arrive referenced, while
 * those built with new and added to the manager are referenced by hand; both are released before
 * the manager goes. Bitmaps are made on demand, so the memory checks follow a sample or a call to
 * ReCreateBitmap.
 */
#include "BM_PixelMap.h"
#include "BM_PixelValueAnnotation.h"
#include "SR_BitMapShader.h"
#include "SR_PixelReader.h"
#include "SR_TextureFiltered.h"
#include "SR_TextureInterpolated.h"
#include "SR_TextureManager.h"

#include <gtest/gtest.h>

namespace {

// A width x height RGBA image whose red is 10 x column and green 10 x row.
std::unique_ptr<BM_PixelMap<BM_PixelRgba32>> Ramp(std::uint32_t width, std::uint32_t height)
{
    auto map = std::make_unique<BM_PixelMap<BM_PixelRgba32>>(width, height);
    // The casts to 8 bits wrap from column or row 26 on, where 260 becomes 4, so exact colours are
    // compared only on small ramps.
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            map->SetPixelAt(x, y, BM_PixelRgba32{std::uint8_t(10 * x), std::uint8_t(10 * y), 0, 255});
    return map;
}

SR_TextureKey Key(int id)
{
    return SR_TextureKey{nullptr, UT_Id(id)};
}

} // namespace

TEST(SR_Texture, readers_give_straight_colours_of_every_pixel_type)
{
    // Three of the images hold the same red 10, green 20 and blue 30 in different byte orders. 51
    // / 255 gives the alpha of 0.2, and the 24-bit type, which stores no alpha, reads as 1.
    BM_PixelMap<BM_PixelArgb32> argb(1, 1);
    argb.SetPixelAt(0u, 0u, BM_PixelArgb32{51, 10, 20, 30});
    BM_PixelMap<BM_PixelGbar32> gbar(1, 1);
    gbar.SetPixelAt(0u, 0u, BM_PixelGbar32{20, 30, 51, 10});
    BM_PixelMap<BM_PixelBgr24> bgr(1, 1);
    bgr.SetPixelAt(0u, 0u, BM_PixelBgr24{30, 20, 10});
    BM_PixelMap<BM_PixelArgb16> argb16(1, 1);
    BM_PixelArgb16 p16{};
    // Five-bit 31 expands to 248 | 7 = 255 and 16 to 128 | 4 = 132; the 132 is blue, the first
    // member of the expected colour.
    p16.set(31, 0, 16, 1);
    argb16.SetPixelAt(0u, 0u, p16);
    struct Case
    {
        BM_UncompressedBitmap const* image;
        SR_ColourNonPreMul expected;
    };
    Case const cases[] = {
        {&argb, {30, 20, 10, 0.2f}},
        {&gbar, {30, 20, 10, 0.2f}},
        {&bgr, {30, 20, 10, 1.0f}},
        {&argb16, {132, 0, 255, 1.0f}},
    };
    for (Case const& c : cases) {
        SR_PixelReader const reader(c.image);
        // Read leaves its output untouched for an unreadable format, so the test stops here
        // instead of comparing it.
        ASSERT_TRUE(reader.IsValid());
        SR_ColourNonPreMul out;
        reader.Read(0, 0, out);
        EXPECT_FLOAT_EQ(out.red, c.expected.red);
        EXPECT_FLOAT_EQ(out.green, c.expected.green);
        EXPECT_FLOAT_EQ(out.blue, c.expected.blue);
        EXPECT_FLOAT_EQ(out.alpha, c.expected.alpha);
    }
}

TEST(SR_Texture, sampling_at_u_one_reads_the_last_column)
{
    auto image = Ramp(4, 2);
    SR_TextureManager manager;
    SR_Texture* texture = SR_Texture::CreateUnfiltered(Key(1), image.get(), false, manager);
    SR_ColourNonPreMul out;
    // 1.0 x 4 is column 4, one past the end, so the sampler has to hold it at column 3, whose red
    // is 30.
    texture->Sample(1.0f, 0.0f, out);
    EXPECT_FLOAT_EQ(out.red, 30.0f);
    texture->Sample(0.49f, 0.99f, out);
    EXPECT_FLOAT_EQ(out.red, 10.0f);
    EXPECT_FLOAT_EQ(out.green, 10.0f);
    texture->Release();
}

TEST(SR_Texture, bilinear_sampling_interpolates_and_wraps_tiled_borders)
{
    auto image = Ramp(4, 1);
    SR_TextureManager manager;
    // Both textures keep a reference to the manager, so they are declared after it and destroyed
    // before it. They are not added to it, as it would then own stack objects.
    SR_TextureInterpolated clamped(manager, Key(1), image.get(), false);
    SR_TextureInterpolated tiled(manager, Key(2), image.get(), true);
    SR_ColourNonPreMul out;
    clamped.Sample(0.25f, 0.5f, out); // halfway between texels 0 and 1
    EXPECT_FLOAT_EQ(out.red, 5.0f);
    clamped.Sample(0.0f, 0.5f, out); // clamped to texel 0
    EXPECT_FLOAT_EQ(out.red, 0.0f);
    // 4 x 0 - 0.5 = -0.5 floors to -1, which wraps to column 3: (30 + 0) / 2 = 15.
    tiled.Sample(0.0f, 0.5f, out); // halfway between texel 3 and texel 0
    EXPECT_FLOAT_EQ(out.red, 15.0f);
}

TEST(SR_Texture, a_second_shader_at_the_same_scale_reuses_the_filtered_texture)
{
    auto image = Ramp(64, 64);
    SR_TextureManager manager;
    manager.AdjustMemory(1 << 20);
    SR_Matrix halfSize; // two texels a pixel: 32 x 32
    // trunc(1 / 0.03125) = 32 differs from the image's 64, so the shaders get a filtered texture
    // and not an interpolated one.
    halfSize[0] = halfSize[5] = 2.0 / 64.0;
    SR_BitMapShader first(GR_Matrix2x3(), halfSize, Key(7), image.get(), false, true, manager);
    SR_BitMapShader second(GR_Matrix2x3(), halfSize, Key(7), image.get(), false, true, manager);
    ASSERT_EQ(first.GetTexture(), second.GetTexture());
    auto* filtered = dynamic_cast<SR_TextureFiltered*>(first.GetTexture());
    ASSERT_NE(filtered, nullptr);
    EXPECT_EQ(filtered->GetTargetWidth(), 32u);
    SR_Colour c;
    first.Shade(GR_Point2d(1, 1), c);
    EXPECT_TRUE(filtered->HasResizedBitmap());
    std::size_t const used = manager.GetUsedMemory();
    EXPECT_EQ(used, 32u * 32u * 4u);
    second.Shade(GR_Point2d(2, 2), c);
    EXPECT_EQ(manager.GetUsedMemory(), used);
    EXPECT_EQ(manager.GetTextureCount(), 2u); // the filtered one and its source
}

TEST(SR_Texture, lowering_the_budget_frees_unlocked_bitmaps_oldest_first_and_keeps_locked_ones)
{
    auto image = Ramp(64, 64);
    SR_TextureManager manager;
    manager.AdjustMemory(1 << 20);
    auto* unfilteredA =
        static_cast<SR_TextureUnfiltered*>(SR_Texture::CreateUnfiltered(Key(1), image.get(), false, manager));
    auto* unfilteredB =
        static_cast<SR_TextureUnfiltered*>(SR_Texture::CreateUnfiltered(Key(2), image.get(), false, manager));
    // Each filtered texture takes its own reference on its unfiltered source, besides the one
    // CreateUnfiltered gave the test, which is released separately at the end.
    auto* a = new SR_TextureFiltered(manager, Key(1), image.get(), false, unfilteredA, 16, 16);
    auto* b = new SR_TextureFiltered(manager, Key(2), image.get(), false, unfilteredB, 16, 16);
    manager.Add(a);
    manager.Add(b);
    a->AddReference();
    b->AddReference();
    ASSERT_TRUE(a->ReCreateBitmap());
    ASSERT_TRUE(b->ReCreateBitmap());
    a->Lock();
    // Each copy takes 16 x 16 x 4 = 1024 bytes. The new budget fits neither, yet the locked one
    // stays, so usage remains above the budget.
    manager.AdjustMemory(100);
    EXPECT_TRUE(a->HasResizedBitmap());
    EXPECT_FALSE(b->HasResizedBitmap());
    EXPECT_EQ(manager.GetUsedMemory(), 16u * 16u * 4u);
    a->Unlock();
    a->Release();
    b->Release();
    unfilteredA->Release();
    unfilteredB->Release();
}

TEST(SR_Texture, with_a_budget_of_zero_each_resize_frees_the_others_and_still_proceeds)
{
    auto image = Ramp(64, 64);
    SR_TextureManager manager;
    auto* unfiltered =
        static_cast<SR_TextureUnfiltered*>(SR_Texture::CreateUnfiltered(Key(1), image.get(), false, manager));
    // Key and source are shared but the target sizes differ, so these are two textures, of 8 x 8 x
    // 4 = 256 and 4 x 4 x 4 = 64 bytes.
    auto* a = new SR_TextureFiltered(manager, Key(1), image.get(), false, unfiltered, 8, 8);
    auto* b = new SR_TextureFiltered(manager, Key(1), image.get(), false, unfiltered, 4, 4);
    manager.Add(a);
    manager.Add(b);
    a->AddReference();
    b->AddReference();
    SR_ColourNonPreMul out;
    a->Sample(0.5f, 0.5f, out);
    EXPECT_TRUE(a->HasResizedBitmap());
    // Reserving b's 64 bytes frees a's 256, and the resize goes ahead although 64 bytes are
    // themselves over the budget.
    b->Sample(0.5f, 0.5f, out);
    EXPECT_TRUE(b->HasResizedBitmap());
    EXPECT_FALSE(a->HasResizedBitmap());
    EXPECT_EQ(manager.GetUsedMemory(), 4u * 4u * 4u);
    a->Release();
    b->Release();
    unfiltered->Release();
    manager.ClearUnused();
    EXPECT_EQ(manager.GetTextureCount(), 2u); // b holds memory, and its source for it
    manager.Purge();
    EXPECT_EQ(manager.GetTextureCount(), 0u);
    EXPECT_EQ(manager.GetUsedMemory(), 0u);
}

TEST(SR_Texture, unreferenced_textures_without_memory_are_cleared)
{
    auto image = Ramp(8, 8);
    SR_TextureManager manager;
    SR_Texture* texture = SR_Texture::CreateUnfiltered(Key(3), image.get(), false, manager);
    // Key and kind match, so the cached object comes back with a second reference, and each of the
    // two calls needs its own Release.
    EXPECT_EQ(SR_Texture::CreateUnfiltered(Key(3), image.get(), false, manager), texture);
    EXPECT_EQ(texture->GetReferenceCount(), 2);
    texture->Release();
    manager.ClearUnused();
    EXPECT_EQ(manager.GetTextureCount(), 1u);
    texture->Release();
    manager.ClearUnused();
    EXPECT_EQ(manager.GetTextureCount(), 0u);
}

TEST(SR_Texture, grey_images_of_a_narrow_range_are_stretched_to_full_range)
{
    BM_PixelMap<BM_PixelGray8> grey(2, 1);
    grey.SetPixelAt(0u, 0u, BM_PixelGray8{100});
    grey.SetPixelAt(1u, 0u, BM_PixelGray8{200});
    // The annotations carry the range 100 to 200, which the texture maps onto 0 to 255, so the two
    // pixels come out near black and near white.
    grey.AppendAnnotation(BM_PixelValueAnnotation<unsigned char, BM_Bitmap::kMinGrayLevel>(100).GetBlock());
    grey.AppendAnnotation(BM_PixelValueAnnotation<unsigned char, BM_Bitmap::kMaxGrayLevel>(200).GetBlock());
    SR_TextureManager manager;
    SR_TextureUnfiltered texture(manager, Key(1), &grey, false);
    SR_ColourNonPreMul out;
    texture.Sample(0.0f, 0.0f, out);
    EXPECT_LE(out.red, 1.0f);
    texture.Sample(0.9f, 0.0f, out);
    EXPECT_GE(out.red, 254.0f);
    EXPECT_GT(manager.GetUsedMemory(), 0u); // the stretched copy is booked
    // FreeMemory reports the bytes it freed but does not book them; the caller passes them to the
    // manager so that its count drops.
    manager.ReturnMemory(texture.FreeMemory());
    EXPECT_EQ(manager.GetUsedMemory(), 0u);
}

TEST(SR_Texture, bitmap_shader_is_transparent_outside_the_unit_square_unless_tiled)
{
    auto image = Ramp(4, 4);
    SR_TextureManager manager;
    SR_Matrix toUnit; // 4 pixels span the texture
    toUnit[0] = toUnit[5] = 0.25;
    SR_BitMapShader plain(GR_Matrix2x3(), toUnit, Key(1), image.get(), false, false, manager);
    SR_BitMapShader tiled(GR_Matrix2x3(), toUnit, Key(2), image.get(), true, false, manager);
    SR_Colour c;
    plain.Shade(GR_Point2d(5.0, 1.0), c);
    EXPECT_EQ(c.alpha, 0.0f);
    tiled.Shade(GR_Point2d(5.0, 1.0), c); // u = 0.25 after wrapping: texel 1
    EXPECT_FLOAT_EQ(c.red, 10.0f);
    // u = 0.5 is column 2, red 20. v runs against the row order, so 0.125 becomes 0.875, and 0.875
    // x 4 = 3.5 is row 3, green 30.
    plain.Shade(GR_Point2d(2.0, 0.5), c); // v = 0.125 is the bottom row
    EXPECT_FLOAT_EQ(c.red, 20.0f);
    EXPECT_FLOAT_EQ(c.green, 30.0f);
}
