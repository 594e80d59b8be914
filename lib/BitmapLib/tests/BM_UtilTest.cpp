/*
 * Runs the BM_Util image operations on small maps built in memory and compares the results pixel
 * by pixel or byte by byte. Position-dependent patterns expose misplaced pixels in the copy,
 * invert and flip tests, while evenly filled grey maps with a few black pixels let the threshold
 * tests state the exact shape of the ink. Operations that work in place are checked against a copy
 * taken beforehand. The last test looks only at map sizes and leaves stray memory accesses to the
 * sanitizer.
 */
#include "BM_Util.h"
#include "BM_TestImages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One BitBlt call: the first row of fields holds its arguments, the second the size of the block
// that should arrive after clipping.
struct BlitCase
{
    std::uint32_t dx, dy, width, height, sx, sy;
    std::uint32_t copiedColumns, copiedRows;
};

// Grey map whose pixels are all value.
BM_PixelMap<BM_PixelGray8> Filled(std::uint32_t width, std::uint32_t height, unsigned char value)
{
    BM_PixelMap<BM_PixelGray8> map(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        std::memset(map.GetRow(y), value, width);
    return map;
}

// In these 1-bit results 0 is ink and 1 is paper, which is why the tests count zeros.
int Bit(const BM_PixelMap<BM_Pixel1>& map, std::uint32_t x, std::uint32_t y)
{
    return map.GetPixelAt(x, y).value;
}

} // namespace

TEST(BM_Util, bit_blt_copies_whole_rows_clipped_to_both_maps)
{
    // The copied size is the smallest of the request and what either map has left. In the first
    // case the 10 x 10 source has 10 - 8 = 2 columns and rows from its corner; in the second the 5
    // x 5 destination has 5 - 3 = 2 columns and 5 - 4 = 1 row.
    const BlitCase cases[] = {
        {0, 0, 5, 5, 8, 8, 2, 2},  // source runs out
        {3, 4, 5, 5, 0, 0, 2, 1},  // destination runs out
        {0, 0, 3, 2, 1, 1, 3, 2},  // fits
        {0, 0, 5, 5, 10, 0, 0, 0}, // source corner outside
        {5, 0, 5, 5, 0, 0, 0, 0},  // destination corner outside
        {0, 9, 5, 5, 0, 0, 0, 0},
    };
    const auto src = MakePattern<BM_PixelRgb24>(10, 10);
    for (const BlitCase& c : cases) {
        // A new map for each case, because the pixels outside the copied block are expected to be
        // still zero.
        BM_PixelMap<BM_PixelRgb24> dst(5, 5);
        BM_Util::BitBlt(dst, c.dx, c.dy, c.width, c.height, src, c.sx, c.sy);
        for (std::uint32_t y = 0; y < 5; ++y) {
            for (std::uint32_t x = 0; x < 5; ++x) {
                const bool inside =
                    x >= c.dx && x < c.dx + c.copiedColumns && y >= c.dy && y < c.dy + c.copiedRows;
                // The source position is worked out only for inside pixels, where x >= dx and y >=
                // dy keep the unsigned result in range. In the second case x = 4 gives source
                // column 0 + 4 - 3 = 1.
                const BM_PixelRgb24 expected =
                    inside ? src.GetPixelAt(c.sx + x - c.dx, c.sy + y - c.dy) : BM_PixelRgb24{0, 0, 0};
                EXPECT_EQ(std::memcmp(&dst.GetPixelAt(x, y), &expected, 3), 0)
                    << "case dx " << c.dx << " sx " << c.sx << " at " << x << "," << y;
            }
        }
    }
}

TEST(BM_Util, bit_blt_within_one_map_moves_overlapping_rows_intact)
{
    auto map = MakePattern<BM_PixelGray8>(4, 6);
    const auto before = map;
    // Source rows 0..4 land on rows 1..5 of the same map. A plain top-down copy would overwrite
    // row 1 before reading it and spread row 0 over the whole map.
    BM_Util::BitBlt(map, 0, 1, 4, 5, map, 0, 0);
    for (std::uint32_t y = 1; y < 6; ++y)
        EXPECT_EQ(std::memcmp(map.GetRow(y), before.GetRow(y - 1), 4), 0) << y;
}

TEST(BM_Util, invert_complements_image_bytes_but_not_annotations)
{
    auto map = MakePattern<BM_PixelGray8>(3, 2);
    map.AppendAnnotation(MakeBlock(BM_Bitmap::kMinGrayLevel, 12, 5).data());
    const auto before = map;
    BM_Util::Invert(map);
    for (std::uint32_t i = 0; i < map.GetImageSize(); ++i)
        EXPECT_EQ(map.GetBuffer()[i], static_cast<unsigned char>(~before.GetBuffer()[i]));
    // Two rows of three pixels, padded to four bytes each, make 8 image bytes, so the 12-byte
    // block starts at offset 8.
    EXPECT_EQ(std::memcmp(map.GetBuffer() + 8, before.GetBuffer() + 8, 12), 0);
}

TEST(BM_Util, flipping_swaps_rows_and_keeps_the_middle_row)
{
    // A single row, an even height without a middle row, and an odd height whose row 2 must stay
    // in place.
    for (std::uint32_t height : {1u, 2u, 5u}) {
        auto map = MakePattern<BM_PixelBgr24>(3, height);
        const auto before = map;
        BM_Util::HorizontalFlipBitmap(map);
        for (std::uint32_t y = 0; y < height; ++y)
            EXPECT_EQ(std::memcmp(map.GetRow(y), before.GetRow(height - 1 - y), map.GetRowBytes()), 0);
    }
}

TEST(BM_Util, adjust_min_max_scale_stretches_through_a_table)
{
    struct Case
    {
        unsigned char inMin, inMax, level, result;
    };
    // Range 50..200 onto 0..255 is 1.7 per level: 125 gives 127.5 and is expected as 128, 199
    // gives 253.3 and is expected as 254, so results are not rounded to the nearest level. Empty
    // or reversed ranges have fixed answers: a lower bound of 255 turns every tested level to 0,
    // even 255 itself, and 0..0 turns them to 255.
    const Case cases[] = {{50, 200, 49, 0},    {50, 200, 50, 0},    {50, 200, 125, 128}, {50, 200, 199, 254},
                          {50, 200, 200, 255}, {50, 200, 255, 255}, {255, 255, 255, 0},  {255, 0, 40, 0},
                          {0, 0, 0, 255},      {0, 0, 17, 255}};
    for (const Case& c : cases) {
        auto map = Filled(3, 2, c.level);
        BM_Util::AdjustMinMaxScale(&map, c.inMin, c.inMax, 0, 255);
        EXPECT_EQ(map.GetPixelAt(2u, 1u).value, c.result)
            << int(c.inMin) << ".." << int(c.inMax) << " level " << int(c.level);
    }
    // A null map must be accepted; the test passes if the call returns.
    BM_Util::AdjustMinMaxScale(nullptr, 0, 255, 0, 255);
}

TEST(BM_Util, thresholding_two_levels_marks_ink_as_zero_bits)
{
    // Black (ink) on the diagonal of white paper.
    auto grey = Filled(6, 4, 255);
    for (std::uint32_t i = 0; i < 4; ++i)
        grey.GetPixelAt(i, i).value = 0;
    BM_PixelMap<BM_Pixel1> out(6, 4);
    EXPECT_TRUE(BM_Util::ThresholdImage(&grey, &out, 128, 0, 0));
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 6; ++x)
            EXPECT_EQ(Bit(out, x, y), x == y ? 0 : 1) << x << "," << y;
    // The input is changed too: black 0 at this pixel has become 255. A caller that still needs
    // the grey image must keep a copy.
    EXPECT_EQ(grey.GetPixelAt(0u, 0u).value, 255); // left inverted

    auto three = Filled(3, 1, 255);
    three.GetPixelAt(1u, 0u).value = 100;
    three.GetPixelAt(2u, 0u).value = 0;
    BM_PixelMap<BM_Pixel1> out3(3, 1);
    // The result tells whether the grey image held just black and white; the single pixel of level
    // 100 makes it false.
    EXPECT_FALSE(BM_Util::ThresholdImage(&three, &out3, 128, 0, 0));
}

TEST(BM_Util, thresholding_with_radius_three_grows_ink_into_a_disc)
{
    // One black pixel at (5, 5) and one at the corner, where the disc is clipped.
    auto grey = Filled(12, 12, 255);
    grey.GetPixelAt(5u, 5u).value = 0;
    BM_PixelMap<BM_Pixel1> out(12, 12);
    // With equal radii the growth stays, whereas a second radius of 0 has it taken back, as in the
    // closing test below.
    EXPECT_TRUE(BM_Util::ThresholdImage(&grey, &out, 128, 3, 3));
    int ink = 0;
    for (std::uint32_t y = 0; y < 12; ++y)
        for (std::uint32_t x = 0; x < 12; ++x) {
            const int dx = int(x) - 5, dy = int(y) - 5;
            EXPECT_EQ(Bit(out, x, y), dx * dx + dy * dy <= 9 ? 0 : 1) << x << "," << y;
            ink += Bit(out, x, y) == 0;
        }
    // Rows of the disc from top to bottom: 1 + 5 + 5 + 7 + 5 + 5 + 1 = 29.
    EXPECT_EQ(ink, 29);

    auto corner = Filled(12, 12, 255);
    corner.GetPixelAt(0u, 0u).value = 0;
    BM_PixelMap<BM_Pixel1> clipped(12, 12);
    BM_Util::ThresholdImage(&corner, &clipped, 128, 3, 3);
    int cornerInk = 0;
    for (std::uint32_t y = 0; y < 12; ++y)
        for (std::uint32_t x = 0; x < 12; ++x)
            cornerInk += Bit(clipped, x, y) == 0;
    EXPECT_EQ(cornerInk, 11); // the quarter of the disc inside the image
}

TEST(BM_Util, radii_above_fifteen_act_as_fifteen)
{
    // Two equal inputs are needed because thresholding alters the grey map it is given.
    auto a = Filled(40, 40, 255), b = Filled(40, 40, 255);
    a.GetPixelAt(20u, 20u).value = b.GetPixelAt(20u, 20u).value = 0;
    BM_PixelMap<BM_Pixel1> outA(40, 40), outB(40, 40);
    BM_Util::ThresholdImage(&a, &outA, 128, 15, 15);
    BM_Util::ThresholdImage(&b, &outB, 128, 400, 99);
    EXPECT_EQ(std::memcmp(outA.GetBuffer(), outB.GetBuffer(), outA.GetSize()), 0);
    // Row 5 is 15 pixels above the black one and just inside the disc; row 4 is 16 away and
    // outside.
    EXPECT_EQ(Bit(outA, 20, 5), 0);
    EXPECT_EQ(Bit(outA, 20, 4), 1);
}

TEST(BM_Util, closing_bridges_a_gap_without_growing_the_strokes)
{
    // Two strokes five pixels thick with a 2-pixel gap between them:
    //   rows 5..9:  ...######..######...
    auto grey = Filled(20, 15, 255);
    for (std::uint32_t y = 5; y < 10; ++y)
        for (std::uint32_t x = 3; x < 17; ++x)
            if (x != 9 && x != 10)
                grey.GetPixelAt(x, y).value = 0;
    BM_PixelMap<BM_Pixel1> out(20, 15);
    // Radius 2 grows the strokes, which end at column 8 and start again at column 11, across
    // columns 9 and 10.
    BM_Util::ThresholdImage(&grey, &out, 128, 2, 0);
    EXPECT_EQ(Bit(out, 9, 7), 0); // the gap is closed
    EXPECT_EQ(Bit(out, 10, 7), 0);
    EXPECT_EQ(Bit(out, 6, 3), 1); // grown by the dilation, taken back by the erosion
    EXPECT_EQ(Bit(out, 1, 7), 1);
    EXPECT_EQ(Bit(out, 6, 7), 0);
}

TEST(BM_Util, thresholding_gives_the_output_the_grey_images_size)
{
    auto grey = Filled(5, 3, 0);
    // Deliberately too small: the pixel (4, 2) read below exists only once the output has been
    // resized to 5 x 3.
    BM_PixelMap<BM_Pixel1> out(2, 2);
    EXPECT_TRUE(BM_Util::ThresholdImage(&grey, &out, 10, 0, 0));
    EXPECT_EQ(out.GetWidth(), 5u);
    EXPECT_EQ(Bit(out, 4, 2), 0);
    EXPECT_FALSE(BM_Util::ThresholdImage(nullptr, &out, 10, 0, 0));
}

TEST(BM_Util, every_operation_stays_inside_small_images)
{
    // Run under the address sanitizer: any access outside a buffer shows.
    for (std::uint32_t w = 1; w <= 5; ++w) {
        for (std::uint32_t h = 1; h <= 5; ++h) {
            auto grey = MakePattern<BM_PixelGray8>(w, h);
            BM_PixelMap<BM_Pixel1> out(w, h);
            BM_Util::ThresholdImage(&grey, &out, 100, 4, 1);
            BM_Util::AdjustMinMaxScale(&grey, 10, 20, 5, 250);
            BM_Util::HorizontalFlipBitmap(grey);
            BM_Util::Invert(out);
            auto rgba = MakePattern<BM_PixelRgba32>(w, h);
            // The destination corner is the last pixel, so of the 9 x 9 request just one pixel
            // fits.
            BM_Util::BitBlt(rgba, w - 1, h - 1, 9, 9, MakePattern<BM_PixelRgba32>(h, w), 0, 0);
            // Width and height are swapped so that the two maps run out on different sides.
            BM_PixelMap<BM_Pixel8> alpha(h, w);
            BM_Util::GetAlpha(alpha, 0, 0, 9, 9, rgba, w / 2, h / 2);
            // The start can lie outside alpha altogether: with w = 1 and h = 5 alpha is one row
            // tall and the copy would begin at row 2.
            BM_Util::SetAlpha(rgba, w / 2, 0, 9, 9, alpha, 0, h / 2);
            // Clipped, not resized.
            EXPECT_EQ(out.GetWidth(), w);
            EXPECT_EQ(out.GetHeight(), h);
            EXPECT_EQ(rgba.GetWidth(), w);
            EXPECT_EQ(rgba.GetHeight(), h);
            EXPECT_EQ(alpha.GetWidth(), h);
            EXPECT_EQ(alpha.GetHeight(), w);
        }
    }
}
