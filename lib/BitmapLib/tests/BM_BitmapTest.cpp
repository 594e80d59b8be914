/*
 * Checks the memory layout and buffer handling of BM_PixelMap, one property to a test, mostly on
 * maps small enough to work out by hand. The tests write through the map's setters or straight
 * into its buffer, then compare sizes, raw bytes and annotation walks with literal values. A
 * buffer holds the padded rows first and the annotation blocks after them, so many expected sizes
 * are row bytes times height plus 12 for a block. No state passes from one test to another.
 */
#include "BM_PixelMap.h"
#include "BM_PixelValueAnnotation.h"
#include "BM_TestImages.h"

#include <gtest/gtest.h>

#include <new>

namespace {

struct RowBytesCase
{
    unsigned bits;
    std::uint32_t width;
    std::uint32_t rowBytes;
};

// Any depth not listed falls to the 64-bit map, so a new depth in the table needs its own case
// here.
std::uint32_t RowBytesOf(unsigned bits, std::uint32_t width)
{
    switch (bits) {
    case 1:
        return BM_PixelMap<BM_Pixel1>(width, 1).GetRowBytes();
    case 2:
        return BM_PixelMap<BM_Pixel2>(width, 1).GetRowBytes();
    case 8:
        return BM_PixelMap<BM_PixelGray8>(width, 1).GetRowBytes();
    case 16:
        return BM_PixelMap<BM_PixelArgb16>(width, 1).GetRowBytes();
    case 24:
        return BM_PixelMap<BM_PixelRgb24>(width, 1).GetRowBytes();
    case 32:
        return BM_PixelMap<BM_PixelRgba32>(width, 1).GetRowBytes();
    default:
        return BM_PixelMap<BM_PixelRgba64>(width, 1).GetRowBytes();
    }
}

} // namespace

TEST(BM_PixelMap, rows_start_on_four_byte_boundaries_and_32_bit_rows_are_exact)
{
    // Bits are rounded up to bytes and then to a multiple of four: 17 pixels of 2 bits are 34
    // bits, 5 bytes, so 8. The 32-bit row of 5 pixels is 20 bytes already and gets no padding.
    const RowBytesCase cases[] = {{1, 9, 4},  {24, 5, 16}, {32, 5, 20}, {8, 5, 8},
                                  {2, 17, 8}, {16, 3, 8},  {64, 3, 24}, {1, 32, 4}};
    for (const RowBytesCase& c : cases)
        EXPECT_EQ(RowBytesOf(c.bits, c.width), c.rowBytes) << c.bits << " bits, width " << c.width;
}

TEST(BM_PixelMap, each_pixel_type_reports_its_format_value_and_depth)
{
    // In these values the low byte equals the bits per pixel: 0x1918 ends in 0x18, the 24 that
    // GetDepth reports below.
    EXPECT_EQ(BM_PixelMap<BM_Pixel1>().GetPixelFormat(), 0x101u);
    EXPECT_EQ(BM_PixelMap<BM_Pixel2>().GetPixelFormat(), 0x202u);
    EXPECT_EQ(BM_PixelMap<BM_Pixel8>().GetPixelFormat(), 0x808u);
    EXPECT_EQ(BM_PixelMap<BM_PixelGray8>().GetPixelFormat(), 0x8u);
    EXPECT_EQ(BM_PixelMap<BM_PixelArgb16>().GetPixelFormat(), 0x1310u);
    EXPECT_EQ(BM_PixelMap<BM_PixelRgb24>().GetPixelFormat(), 0x1818u);
    EXPECT_EQ(BM_PixelMap<BM_PixelBgr24>().GetPixelFormat(), 0x1918u);
    EXPECT_EQ(BM_PixelMap<BM_PixelArgb32>().GetPixelFormat(), 0x2020u);
    EXPECT_EQ(BM_PixelMap<BM_PixelBgra32>().GetPixelFormat(), 0x2120u);
    EXPECT_EQ(BM_PixelMap<BM_PixelRgba32>().GetPixelFormat(), 0x2320u);
    EXPECT_EQ(BM_PixelMap<BM_PixelGray8>().GetDepth(), 8u);
    EXPECT_EQ(BM_PixelMap<BM_PixelBgr24>().GetDepth(), 24u);
}

TEST(BM_PixelMap, an_empty_map_has_no_buffer_and_no_annotations)
{
    // One zero dimension is enough to make a map empty, whatever the other one is.
    const BM_PixelMap<BM_PixelRgba32> zeroWide(0, 7);
    const BM_PixelMap<BM_PixelGray8> zeroHigh(5, 0);
    for (const BM_Bitmap* map :
         {static_cast<const BM_Bitmap*>(&zeroWide), static_cast<const BM_Bitmap*>(&zeroHigh)}) {
        EXPECT_EQ(map->GetBuffer(), nullptr);
        EXPECT_EQ(map->GetSize(), 0u);
        EXPECT_EQ(map->AnnotationBegin(), nullptr);
        EXPECT_EQ(map->AnnotationEnd(), nullptr);
    }
    EXPECT_EQ(CountAnnotations(zeroWide), 0);
}

TEST(BM_PixelMap, a_map_whose_buffer_does_not_fit_32_bits_is_refused)
{
    // 70000 * 70000 * 4 is about 19.6 billion bytes, well past 32 bits. In the next case a single
    // row overflows already, so checking only the product with the height would come too late.
    EXPECT_THROW(BM_PixelMap<BM_PixelRgba32>(70000, 70000), std::bad_alloc);
    EXPECT_THROW(BM_PixelMap<BM_PixelRgb24>(0xFFFFFFFFu, 1), std::bad_alloc);
    BM_PixelMap<BM_PixelRgb24> kept(2, 2);
    // A refused Reconstruct must leave the old map whole: still 2 by 2, with rows of 6 bytes
    // padded to 8, 16 in all.
    EXPECT_THROW(kept.Reconstruct(100000, 100000), std::bad_alloc);
    EXPECT_EQ(kept.GetWidth(), 2u);
    EXPECT_EQ(kept.GetSize(), 16u);
}

TEST(BM_PixelMap, annotation_blocks_follow_the_image_and_the_last_of_a_kind_wins)
{
    BM_PixelMap<BM_PixelGray8> map(4, 4);
    EXPECT_EQ(map.GetSize(), 16u);
    // The block takes 12 bytes after the 16 of pixels. GetSize counts it and GetImageSize does
    // not.
    map.AppendAnnotation(BM_MinGrayAnnotation(40).GetBlock());
    EXPECT_EQ(map.GetSize(), 28u);
    EXPECT_EQ(map.GetImageSize(), 16u);
    EXPECT_EQ(BM_MinGrayAnnotation(map, 0).GetValue(), 40);
    EXPECT_EQ(BM_MaxGrayAnnotation(map, 255).GetValue(), 255); // default: no block of kind 2

    // Appending does not replace a block of the same kind: both stay in the buffer and are
    // counted, and the lookup returns the later value.
    map.AppendAnnotation(MakeBlock(BM_Bitmap::kMaxGrayLevel, 12, 200).data());
    map.AppendAnnotation(MakeBlock(BM_Bitmap::kMaxGrayLevel, 12, 180).data());
    EXPECT_EQ(BM_MaxGrayAnnotation(map, 255).GetValue(), 180);
    EXPECT_EQ(CountAnnotations(map), 3);
    EXPECT_TRUE(map.OwnsBuffer());
}

TEST(BM_PixelMap, blocks_shorter_than_twelve_bytes_are_not_appended)
{
    BM_PixelMap<BM_PixelGray8> map(4, 4);
    map.GetPixelAt(1u, 1u).value = 9;
    // An unchanged address shows that a refused block does not even cause a reallocation.
    const unsigned char* before = map.GetBuffer();
    map.AppendAnnotation(MakeBlock(BM_Bitmap::kMinGrayLevel, 11, 1).data());
    map.AppendAnnotation(nullptr);
    EXPECT_EQ(map.GetBuffer(), before);
    EXPECT_EQ(map.GetSize(), 16u);
}

TEST(BM_PixelMap, a_damaged_block_ends_the_annotation_walk_inside_the_buffer)
{
    BM_PixelMap<BM_PixelGray8> map(4, 4);
    map.AppendAnnotation(MakeBlock(BM_Bitmap::kMinGrayLevel, 12, 1).data());
    // Give the block a size that reaches past the buffer, then one of zero.
    for (std::uint32_t bad : {1000u, 0u}) {
        // The block starts at byte 16, right after the pixels, and its size field lies 4 bytes in.
        // A size of zero matters because a walk that advanced by it would stay on the same block
        // for ever.
        std::memcpy(map.GetBuffer() + 16 + 4, &bad, 4);
        // The walk still visits the damaged block once and then stops, while the lookup below
        // refuses it and the annotation falls back to its default.
        EXPECT_EQ(CountAnnotations(map), 1);
        std::uint32_t size = 1;
        EXPECT_EQ(map.FindAnnotation(BM_Bitmap::kMinGrayLevel, size), nullptr);
        EXPECT_EQ(BM_MinGrayAnnotation(map, 7).GetValue(), 7);
    }
}

TEST(BM_PixelMap, copies_count_annotation_blocks_as_image_data)
{
    BM_PixelMap<BM_PixelGray8> map(4, 4);
    map.AppendAnnotation(BM_MinGrayAnnotation(3).GetBlock());
    // Copy constructor, assignment and Duplicate must agree: all 28 bytes are carried over, but
    // the boundary between pixels and blocks is not, so the copy's annotation range is empty.
    const BM_PixelMap<BM_PixelGray8> copy(map);
    BM_PixelMap<BM_PixelGray8> assigned;
    assigned = map;
    const std::unique_ptr<BM_Bitmap> duplicate(map.Duplicate());
    for (const BM_Bitmap* image :
         {static_cast<const BM_Bitmap*>(&copy), static_cast<const BM_Bitmap*>(&assigned),
          static_cast<const BM_Bitmap*>(duplicate.get())}) {
        EXPECT_EQ(image->GetSize(), 28u);
        EXPECT_EQ(image->GetImageSize(), image->GetSize());
        EXPECT_EQ(image->AnnotationBegin(), image->AnnotationEnd());
        EXPECT_EQ(std::memcmp(image->GetBuffer(), map.GetBuffer(), 28), 0);
    }
    // Assigning a map to itself must not release the buffer it is about to read.
    assigned = assigned;
    EXPECT_EQ(assigned.GetSize(), 28u);
}

TEST(BM_PixelMap, a_wrapped_buffer_is_left_to_its_owner)
{
    unsigned char pixels[2 * 12] = {};
    {
        // The last argument leaves ownership with the caller. The array is on the stack, so a map
        // that freed it at the end of this scope would corrupt the program.
        BM_PixelMap<BM_PixelRgb24> map(pixels, 3, 2, 12, false);
        map.GetPixelAt(2u, 1u) = BM_PixelRgb24{1, 2, 3};
        EXPECT_EQ(map.GetSize(), 24u);
    }
    // Row 1 starts at byte 12, the row size passed in, and pixel 2 lies 6 bytes further on, with
    // red first and blue last.
    EXPECT_EQ(pixels[12 + 6], 1);
    EXPECT_EQ(pixels[12 + 8], 3);
}

TEST(BM_PixelMap, the_colour_setter_of_16_bit_maps_keeps_the_top_five_bits)
{
    BM_PixelMap<BM_PixelArgb16> map(1, 1);
    // BM_PixelBgra32 lists blue first, so red is 255 and blue 7. Dropping the low three bits gives
    // 255 >> 3 = 31, 128 >> 3 = 16 and 7 >> 3 = 0.
    map.SetPixelAt(0, 0, BM_PixelBgra32{7, 128, 255, 0});
    const BM_PixelArgb16 pixel = map.GetPixelAt(0u, 0u);
    EXPECT_EQ(pixel.alpha(), 0u);
    EXPECT_EQ(pixel.red(), 31u);
    EXPECT_EQ(pixel.green(), 16u);
    EXPECT_EQ(pixel.blue(), 0u);
    // An alpha of 1 already sets the bit here, unlike in the conversion kernels, where it takes
    // 16.
    map.SetPixelAt(0, 0, BM_PixelBgra32{0, 0, 0, 1});
    EXPECT_EQ(map.GetPixelAt(0u, 0u).alpha(), 1u);
}

TEST(BM_PixelMap, the_colour_setter_of_1_bit_maps_sets_every_colour_but_black)
{
    BM_PixelMap<BM_Pixel1> map(3, 1);
    // Alpha plays no part: opaque black stays 0, and a green of 1 with zero alpha gives 1. Pixel 1
    // is the second bit from the top, hence 0x40 for the row.
    map.SetPixelAt(0, 0, BM_PixelBgra32{0, 0, 0, 255});
    map.SetPixelAt(1, 0, BM_PixelBgra32{0, 1, 0, 0});
    map.SetPixelAt(2, 0, BM_PixelBgra32{0, 0, 0, 0});
    EXPECT_EQ(map.GetPixelAt(0u, 0u).value, 0);
    EXPECT_EQ(map.GetPixelAt(1u, 0u).value, 1);
    EXPECT_EQ(map.GetPixelAt(2u, 0u).value, 0);
    EXPECT_EQ(map.GetRow(0)[0], 0x40);
}

TEST(BM_PixelMap, the_colour_setter_stores_channels_in_each_types_byte_order)
{
    const BM_PixelBgra32 colour{10, 20, 30, 40};
    BM_PixelMap<BM_PixelRgba32> rgba(1, 1);
    BM_PixelMap<BM_PixelArgb32> argb(1, 1);
    BM_PixelMap<BM_PixelBgr24> bgr(1, 1);
    BM_PixelMap<BM_PixelGray8> grey(1, 1);
    rgba.SetPixelAt(0, 0, colour);
    argb.SetPixelAt(0, 0, colour);
    bgr.SetPixelAt(0, 0, colour);
    grey.SetPixelAt(0, 0, colour);
    const unsigned char rgbaBytes[] = {30, 20, 10, 40}, argbBytes[] = {40, 30, 20, 10},
                        bgrBytes[] = {10, 20, 30};
    EXPECT_EQ(std::memcmp(rgba.GetBuffer(), rgbaBytes, 4), 0);
    EXPECT_EQ(std::memcmp(argb.GetBuffer(), argbBytes, 4), 0);
    EXPECT_EQ(std::memcmp(bgr.GetBuffer(), bgrBytes, 3), 0);
    EXPECT_EQ(grey.GetPixelAt(0u, 0u).value, 30); // the brightest channel
}

TEST(BM_PixelMap, set_bit_in_bitmap_counts_bits_from_the_top_of_each_byte)
{
    BM_PixelMap<BM_Pixel1> map(16, 2);
    // Column 10 is bit 2 of byte 1, and 0x80 >> 2 is 0x20.
    SetBitInBitmap(10, 1, map);
    EXPECT_EQ(map.GetRow(1)[1], 0x20);
    EXPECT_EQ(map.GetRow(1)[0], 0);
    EXPECT_EQ(map.GetRow(0)[1], 0);
}

TEST(BM_PixelMap, sub_byte_pixels_are_set_and_read_in_place)
{
    BM_PixelMap<BM_Pixel2> map(5, 1);
    // Four pixels share a byte, the first in the top bits. Pixel 1 is written as 3 and later as 1,
    // so the setter must clear the old bits: merging them would leave 0x30 instead of 0x10.
    map.SetPixelAt(1u, 0u, BM_Pixel2{3});
    map.SetPixelAt(4u, 0u, BM_Pixel2{2});
    map.SetPixelAt(1u, 0u, BM_Pixel2{1});
    EXPECT_EQ(map.GetRow(0)[0], 0x10);
    EXPECT_EQ(map.GetRow(0)[1], 0x80);
    EXPECT_EQ(map.GetPixelAt(4u, 0u).value, 2);
    // The address of a sub-byte pixel is that of the byte holding it: pixel 4 opens the second
    // byte.
    EXPECT_EQ(map.GetPixelAddressAt(4, 0), map.GetRow(0) + 1);
}

TEST(BM_PixelMap, reconstruct_replaces_the_buffer_and_drops_annotations)
{
    BM_PixelMap<BM_PixelRgb24> map(2, 2);
    map.AppendAnnotation(BM_MinGrayAnnotation(1).GetBlock());
    // Rows of 15 bytes are padded to 16, and three of them make 48, with nothing left of the old
    // block.
    map.Reconstruct(5, 3);
    EXPECT_EQ(map.GetRowBytes(), 16u);
    EXPECT_EQ(map.GetSize(), 48u);
    EXPECT_EQ(map.GetImageSize(), 48u);
    EXPECT_EQ(CountAnnotations(map), 0);
    map.Reconstruct(0, 0);
    EXPECT_EQ(map.GetBuffer(), nullptr);
}
