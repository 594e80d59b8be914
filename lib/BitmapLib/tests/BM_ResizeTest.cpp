/*
 * Checks the image scaling of BM_Util against results worked out by hand or in plain, slow code.
 * Resize applies a filter, while FastResize averages boxes of pixels for colour reductions and
 * otherwise hands the work to that filter. For the box average, BoxSource makes the pixels,
 * ReferenceBoxAverage computes the expected means over the cells from ReferenceCells, and
 * ExpectBoxAverageOfEveryCase compares the bytes. For the filter, the entries of FilteredVersions
 * are compared with the first one, and Resize with the last.
 */
#include "BM_TestImages.h"
#include "BM_Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

BM_PixelMap<BM_PixelRgba32> Row(std::initializer_list<BM_PixelRgba32> pixels)
{
    BM_PixelMap<BM_PixelRgba32> map(static_cast<std::uint32_t>(pixels.size()), 1);
    std::uint32_t x = 0;
    for (const BM_PixelRgba32& p : pixels)
        map.GetPixelAt(x++, 0u) = p;
    return map;
}

template <class T> BM_PixelMap<T> Uniform(std::uint32_t width, std::uint32_t height, const T& pixel)
{
    BM_PixelMap<T> map(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            map.GetPixelAt(x, y) = pixel;
    return map;
}

// Widening to int makes gtest print a failing pixel as numbers rather than characters, and lets
// one comparison cover all four channels.
std::array<int, 4> Channels(const BM_PixelRgba32& p)
{
    return {p.red, p.green, p.blue, p.alpha};
}

// Where each box-average cell starts along one axis, and the source size at
// the end: boundaries every source / cells pixels in steps of 1/512 pixel,
// held back so that every later cell keeps a pixel, and never two cells on
// one pixel.
std::vector<std::uint32_t> ReferenceCells(std::uint32_t source, std::uint32_t cells)
{
    // For 7 pixels in 3 cells the factor is 2.33, whole is 2 and step is 2 * 512 + 171 = 1195.
    // Cell 1 starts at 2, cell 2 at 2390 >> 9 = 4, and the closing 7 gives widths of 2, 2 and 3.
    const float factor = float(source) / float(cells);
    const float whole = std::floor(factor);
    const std::uint64_t step = std::uint64_t(whole) * 512 + std::uint64_t((factor - whole) * 512.0f + 0.5f);
    std::vector<std::uint32_t> starts{0};
    for (std::uint32_t k = 1; k < cells; ++k) {
        // The first boundary takes the whole part of the factor, not step >> 9. The two differ
        // when the fraction rounds up to a full 512: 2047 pixels in 1024 cells give a step of
        // 1024, which would start cell 1 at 2, while whole starts it at 1.
        const std::uint64_t natural = k == 1 ? std::uint64_t(whole) : (k * step) >> 9;
        // Leaves one pixel for each cell from k on. With 4006 pixels in 4000 cells the step is
        // 513, so cell 3999 would start at 4006, past the last pixel; the limit of 4006 - 1 holds
        // it at 4005. The subtraction is unsigned, so source must not be smaller than cells.
        const std::uint64_t held = std::min<std::uint64_t>(natural, source - (cells - k));
        starts.push_back(std::max<std::uint32_t>(std::uint32_t(held), starts.back() + 1));
    }
    starts.push_back(source);
    return starts;
}

// The box average pixel by pixel: 64-bit sums, truncating division, the
// same means written as RGBA and as BGRA.
template <class Src> struct ReferenceBoxAverage
{
    ReferenceBoxAverage(const BM_PixelMap<Src>& src, std::uint32_t width, std::uint32_t height)
        : rgba(width, height), bgra(width, height)
    {
        const auto columns = ReferenceCells(src.GetWidth(), width),
                   rows = ReferenceCells(src.GetHeight(), height);
        for (std::uint32_t r = 0; r < height; ++r) {
            const std::uint32_t top = rows[r], bottom = rows[r + 1];
            for (std::uint32_t c = 0; c < width; ++c) {
                const std::uint32_t left = columns[c], right = columns[c + 1];
                std::uint64_t sum[4] = {};
                for (std::uint32_t y = top; y < bottom; ++y) {
                    const Src* row = src.GetRowPixels(y);
                    for (std::uint32_t x = left; x < right; ++x) {
                        const Src& p = row[x];
                        sum[0] += p.red;
                        sum[1] += p.green;
                        sum[2] += p.blue;
                        // Decided at compile time, so a 3-byte pixel type needs no alpha member.
                        // Its sum then stays 0, and the alpha written below is 255 instead.
                        if constexpr (sizeof(Src) == 4)
                            sum[3] += p.alpha;
                    }
                }
                // Not zero, because the starts from ReferenceCells strictly rise and a cell
                // therefore has at least one column and one row.
                const std::uint64_t count = std::uint64_t(right - left) * (bottom - top);
                const unsigned char red = static_cast<unsigned char>(sum[0] / count);
                const unsigned char green = static_cast<unsigned char>(sum[1] / count);
                const unsigned char blue = static_cast<unsigned char>(sum[2] / count);
                const unsigned char alpha =
                    sizeof(Src) == 4 ? static_cast<unsigned char>(sum[3] / count) : 255;
                BM_PixelRgba32& a = rgba.GetPixelAt(c, r);
                a.red = red;
                a.green = green;
                a.blue = blue;
                a.alpha = alpha;
                BM_PixelBgra32& b = bgra.GetPixelAt(c, r);
                b.red = red;
                b.green = green;
                b.blue = blue;
                b.alpha = alpha;
            }
        }
    }
    BM_PixelMap<BM_PixelRgba32> rgba;
    BM_PixelMap<BM_PixelBgra32> bgra;
};

struct BoxCase
{
    std::uint32_t sw, sh, width, height;
    std::uint32_t padding = 0; // bytes after each source row
};

enum class Fill { noise, white, level };

// The pixels of a source, in a buffer of padded rows.
template <class Src> struct BoxSource
{
    // The seed is built from the case, so the noise is the same on every run. The fill covers the
    // padding as well, so reading past the pixels of a row would bring foreign noise bytes into a
    // cell's sum.
    BoxSource(const BoxCase& c, Fill fill)
        : rowBytes(std::uint32_t(BM_PixelMap<Src>::ComputeRowBytes(c.sw)) + c.padding),
          bytes(Bytes(std::size_t(rowBytes) * c.sh, c.sw * 7919u + c.sh * 131u + c.width, fill)),
          map(bytes.data(), c.sw, c.sh, rowBytes, false)
    {
    }
    static std::vector<unsigned char> Bytes(std::size_t size, std::uint32_t seed, Fill fill)
    {
        std::vector<unsigned char> bytes(size, fill == Fill::white ? 255 : 103);
        if (fill == Fill::noise) {
            unsigned char* b = bytes.data();
            for (std::size_t i = 0; i < size; ++i) {
                // Unsigned wrap-around is part of this linear congruential generator. The top byte
                // is taken because the low bits of such a sequence repeat after short periods.
                seed = seed * 1664525u + 1013904223u;
                b[i] = static_cast<unsigned char>(seed >> 24);
            }
        }
        return bytes;
    }
    // Members are initialised in declaration order and each needs the one before it: bytes is
    // sized from rowBytes, and map is given the buffer of bytes. Another order would read a member
    // before it is set.
    std::uint32_t rowBytes;
    std::vector<unsigned char> bytes;
    BM_PixelMap<Src> map;
};

template <class Src> void ExpectBoxAverageOfEveryCase(const std::vector<BoxCase>& cases)
{
    for (const BoxCase& c : cases) {
        for (const Fill fill : {Fill::noise, Fill::white, Fill::level}) {
            const BoxSource<Src> src(c, fill);
            const ReferenceBoxAverage<Src> reference(src.map, c.width, c.height);
            const auto& rgba = reference.rgba;
            const auto& bgra = reference.bgra;
            BM_PixelMap<BM_PixelRgba32> toRgba;
            BM_PixelMap<BM_PixelBgra32> toBgra(c.width, c.height); // already of the size: kept, written over
            BM_Util::FastResize(src.map, c.width, c.height, toRgba);
            BM_Util::FastResize(src.map, c.width, c.height, toBgra);
            // The sizes must agree before memcmp reads that many bytes from both maps. toRgba
            // starts empty, so this also shows that FastResize sized it.
            ASSERT_EQ(toRgba.GetImageSize(), rgba.GetImageSize());
            EXPECT_EQ(std::memcmp(toRgba.GetBuffer(), rgba.GetBuffer(), rgba.GetImageSize()), 0)
                << sizeof(Src) << "-byte " << c.sw << "x" << c.sh << " -> " << c.width << "x" << c.height
                << " fill " << int(fill);
            EXPECT_EQ(std::memcmp(toBgra.GetBuffer(), bgra.GetBuffer(), bgra.GetImageSize()), 0)
                << sizeof(Src) << "-byte " << c.sw << "x" << c.sh << " -> " << c.width << "x" << c.height
                << " fill " << int(fill);
        }
    }
}

} // namespace

TEST(BM_Resize, resizing_to_the_same_size_copies_exactly)
{
    const auto src = MakePattern<BM_PixelRgba32>(7, 5);
    BM_PixelMap<BM_PixelRgba32> dst;
    BM_Util::Resize(&src, 7, 5, &dst);
    EXPECT_EQ(std::memcmp(dst.GetBuffer(), src.GetBuffer(), src.GetSize()), 0);
}

TEST(BM_Resize, enlarging_two_pixels_to_four_copies_each_source_pixel)
{
    const auto src = Row({{0, 0, 0, 0}, {255, 0, 0, 0}});
    BM_PixelMap<BM_PixelRgba32> dst;
    BM_Util::Resize(&src, 4, 1, &dst);
    const int reds[] = {0, 0, 255, 255};
    for (std::uint32_t x = 0; x < 4; ++x)
        EXPECT_EQ(Channels(dst.GetPixelAt(x, 0u)), (std::array<int, 4>{reds[x], 0, 0, 0})) << x;
}

TEST(BM_Resize, halving_averages_pairs_plus_the_channel_bias)
{
    const auto src = Row({{10, 10, 10, 10}, {11, 11, 11, 11}, {10, 10, 10, 10}, {11, 11, 11, 11}});
    BM_PixelMap<BM_PixelRgba32> dst;
    BM_Util::Resize(&src, 2, 1, &dst);
    // The mean of 10 and 11 is 10.5. Red and blue drop the half while green and alpha round it up,
    // so the bias belongs to the channel and not to the pixel position: both result pixels agree.
    EXPECT_EQ(Channels(dst.GetPixelAt(0u, 0u)), (std::array<int, 4>{10, 11, 10, 11}));
    EXPECT_EQ(Channels(dst.GetPixelAt(1u, 0u)), (std::array<int, 4>{10, 11, 10, 11}));
}

TEST(BM_Resize, a_uniform_image_stays_uniform_at_every_size)
{
    // Every destination pixel must be reached and take only source pixels.
    const BM_PixelRgba32 colour{200, 100, 50, 255};
    for (std::uint32_t sw = 1; sw <= 9; ++sw) {
        for (std::uint32_t nw = 1; nw <= 13; ++nw) {
            // The heights run against the widths, so one sweep of 117 size pairs covers growing on
            // one side while shrinking on the other, such as 1x9 to 13x1, and growing on both,
            // such as 5x5 to 7x7.
            const std::uint32_t sh = 10 - sw, nh = 14 - nw;
            const auto src = Uniform<BM_PixelRgba32>(sw, sh, colour);
            BM_PixelMap<BM_PixelRgba32> filtered, boxed;
            BM_Util::Resize(&src, nw, nh, &filtered);
            BM_Util::FastResize(src, nw, nh, boxed);
            for (std::uint32_t y = 0; y < nh; ++y) {
                for (std::uint32_t x = 0; x < nw; ++x) {
                    const auto f = Channels(filtered.GetPixelAt(x, y)), b = Channels(boxed.GetPixelAt(x, y));
                    ASSERT_EQ(f, Channels(colour))
                        << sw << "x" << sh << " -> " << nw << "x" << nh << " at " << x;
                    ASSERT_EQ(b, Channels(colour))
                        << sw << "x" << sh << " -> " << nw << "x" << nh << " at " << x;
                }
            }
        }
    }
}

TEST(BM_Resize, the_box_average_reaches_every_cell_of_awkward_reductions)
{
    // Steps that round up in 1/512 pixel leave the last cells empty unless held back.
    const BM_PixelBgr24 colour{9, 99, 199};
    // For 2003 pixels in 3 cells the step is 667 * 512 + 341, so the cells start at 0, 667 and
    // 1335 and are 667, 668 and 668 pixels wide.
    for (const auto& [sw, w] : {std::pair{4006u, 4000u}, std::pair{1001u, 1000u}, std::pair{2003u, 3u}}) {
        const auto src = Uniform<BM_PixelBgr24>(sw, 2, colour);
        BM_PixelMap<BM_PixelBgra32> dst;
        BM_Util::FastResize(src, w, 1, dst);
        for (std::uint32_t x = 0; x < w; ++x) {
            const BM_PixelBgra32 p = dst.GetPixelAt(x, 0u);
            ASSERT_EQ((std::array<int, 4>{p.blue, p.green, p.red, p.alpha}),
                      (std::array<int, 4>{9, 99, 199, 255}))
                << sw << " -> " << w << " at " << x;
        }
    }
}

TEST(BM_Resize, fast_resize_averages_blocks_with_truncation)
{
    BM_PixelMap<BM_PixelRgb24> src(4, 4);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 4; ++x)
            src.GetPixelAt(x, y) = BM_PixelRgb24{static_cast<unsigned char>(x + 4 * y), 0, 255};
    BM_PixelMap<BM_PixelRgba32> dst;
    BM_Util::FastResize(src, 2, 2, dst);
    // Top-left block 0, 1, 4, 5 averages to 2 (10 / 4, truncated).
    EXPECT_EQ(Channels(dst.GetPixelAt(0u, 0u)), (std::array<int, 4>{2, 0, 255, 255}));
    // The bottom-right block 10, 11, 14, 15 sums to 50, and 50 / 4 truncates to 12.
    EXPECT_EQ(Channels(dst.GetPixelAt(1u, 1u)), (std::array<int, 4>{12, 0, 255, 255}));

    BM_PixelMap<BM_PixelBgra32> alpha(2, 1);
    alpha.GetPixelAt(0u, 0u) = BM_PixelBgra32{0, 0, 0, 10};
    alpha.GetPixelAt(1u, 0u) = BM_PixelBgra32{0, 0, 0, 13};
    BM_PixelMap<BM_PixelGray8> grey; // not a box destination: through a temporary
    BM_PixelMap<BM_PixelBgra32> one;
    BM_Util::FastResize(alpha, 1, 1, one);
    // Alpha is averaged like the colours: 23 / 2 truncates to 11.
    EXPECT_EQ(one.GetPixelAt(0u, 0u).alpha, 11);
    BM_Util::FastResize(src, 2, 2, grey);
    // The averaged cell is red 2, green 0, blue 255. The expected grey equals the largest channel;
    // a mean of the three would be far lower.
    EXPECT_EQ(grey.GetPixelAt(0u, 0u).value, 255);
}

TEST(BM_Resize, fast_resize_hands_enlargements_to_the_filter)
{
    const auto src = MakePattern<BM_PixelRgba32>(5, 4);
    // One growing side is enough: 9x4 keeps the height and 3x7 shrinks the width, yet both must
    // match the filter byte for byte.
    for (const auto& [w, h] : {std::pair{9u, 4u}, std::pair{3u, 7u}}) {
        BM_PixelMap<BM_PixelRgba32> fast, filtered;
        BM_Util::FastResize(src, w, h, fast);
        BM_Util::Resize(&src, w, h, &filtered);
        EXPECT_EQ(std::memcmp(fast.GetBuffer(), filtered.GetBuffer(), fast.GetSize()), 0);
    }
}

TEST(BM_Resize, any_pixel_types_go_through_rgba)
{
    const auto src = Uniform<BM_PixelGray8>(6, 6, BM_PixelGray8{80});
    BM_PixelMap<BM_PixelBgr24> dst;
    BM_Util::Resize(src, 3, 2, dst);
    EXPECT_EQ(dst.GetWidth(), 3u);
    EXPECT_EQ(dst.GetPixelAt(2u, 1u).green, 80);
    BM_PixelMap<BM_PixelGray8> grey;
    BM_Util::FastResize(src, 2, 2, grey); // a grey source takes the filter
    EXPECT_EQ(grey.GetPixelAt(1u, 1u).value, 80);
}

TEST(BM_Resize, empty_sources_and_sizes_give_cleared_or_empty_images)
{
    const BM_PixelMap<BM_PixelRgba32> empty;
    // Starts with pattern pixels, so the zeros read below show that an empty source clears the
    // target instead of leaving it as it was.
    BM_PixelMap<BM_PixelRgba32> dst = MakePattern<BM_PixelRgba32>(3, 3);
    BM_Util::Resize(&empty, 3, 3, &dst);
    EXPECT_EQ(Channels(dst.GetPixelAt(1u, 1u)), (std::array<int, 4>{0, 0, 0, 0}));
    const auto src = MakePattern<BM_PixelRgba32>(4, 4);
    BM_Util::Resize(&src, 0, 5, &dst);
    EXPECT_EQ(dst.GetSize(), 0u);
    BM_PixelMap<BM_PixelBgr24> fast;
    BM_Util::FastResize(src, 2, 0, fast);
    // The requested width is kept even though a height of 0 leaves no pixel bytes.
    EXPECT_EQ(fast.GetWidth(), 2u);
    EXPECT_EQ(fast.GetSize(), 0u);
}

TEST(BM_Resize, a_map_resized_into_itself_reads_its_old_pixels)
{
    auto map = Uniform<BM_PixelRgba32>(8, 8, BM_PixelRgba32{1, 2, 3, 4});
    // Source and destination are one object, so the old pixels have to be read before the 3x5
    // result takes their place. The FastResize call below repeats this on the box path, as 3x5 to
    // 2x2 shrinks both sides.
    BM_Util::Resize(&map, 3, 5, &map);
    EXPECT_EQ(Channels(map.GetPixelAt(2u, 4u)), (std::array<int, 4>{1, 2, 3, 4}));
    BM_Util::FastResize(map, 2, 2, map);
    EXPECT_EQ(map.GetWidth(), 2u);
    EXPECT_EQ(Channels(map.GetPixelAt(1u, 1u)), (std::array<int, 4>{1, 2, 3, 4}));
}

// Some sizes sit right at a limit. 91x90 into one cell is 8190 pixels, just under 8192, and 130x70
// is 9100, over it. 5x514 into 5x2 gives cells of 1x257, whose white sum 257 * 255 = 65535 is the
// largest 16-bit value. 5x82 into 5x2 gives cells of 41 pixels, whose level sum 41 * 103 = 4223
// must divide back to 103, not 102. A fifth number in a case is the row padding.
TEST(BM_Resize, the_box_average_is_the_exact_truncated_mean_of_each_cell)
{
    // Rows of every length against the vector widths, cells of one pixel and
    // of a whole image, cells 12 to 17 pixels wide (16 x 16 being the largest
    // whose sum fits 16 bits), cells past the 16-bit band (257 rows) and the
    // small cell limit (8192 pixels), rows wider than 65536 pixels, padded rows;
    // cells of 7 and 8 pixels wide (the widest read by two loads of four);
    // white sources give the largest sums, level ones whole quotients (which
    // a product by a rounded reciprocal of 41 can leave one short).
    const std::vector<BoxCase> cases = {
        {2, 1, 1, 1},     {1, 7, 1, 2},         {7, 1, 3, 1},       {13, 11, 4, 5},
        {33, 17, 32, 16}, {64, 48, 16, 12},     {17, 9, 16, 8, 12}, {91, 90, 1, 1},
        {130, 70, 1, 1},  {3, 600, 2, 1},       {257, 300, 3, 1},   {5, 514, 5, 2},
        {5, 82, 5, 2},    {4006, 5, 4000, 2},   {1001, 9, 1000, 3}, {517, 263, 129, 65, 36},
        {66000, 2, 1, 1}, {66000, 3, 2, 2},     {300, 200, 299, 7}, {1283, 771, 1000, 700},
        {150, 40, 12, 5}, {64, 32, 4, 2},       {17, 15, 1, 1},     {40, 24, 5, 3},
        {23, 20, 3, 4},   {4096, 64, 1000, 11},
    };
    ExpectBoxAverageOfEveryCase<BM_PixelRgba32>(cases);
    ExpectBoxAverageOfEveryCase<BM_PixelBgra32>(cases);
    ExpectBoxAverageOfEveryCase<BM_PixelRgb24>(cases);
    ExpectBoxAverageOfEveryCase<BM_PixelBgr24>(cases);
}

// Every version of the filter against the rule in plain doubles, on pixels
// of every value, enlarging, reducing and both, at sizes whose spans do not
// divide evenly.
TEST(BM_Resize, every_version_of_the_filter_gives_the_pixels_of_the_rule)
{
    // The list must not be empty, as front() and back() are used below. The first entry is the
    // reference that the others must equal byte for byte.
    const auto versions = BM_ResizeKernels::FilteredVersions();
    ASSERT_FALSE(versions.empty());
    EXPECT_STREQ(versions.front().name, "rule");
    struct Case
    {
        std::uint32_t sw, sh, w, h;
    };
    const Case cases[] = {{37, 23, 11, 7},    {16, 16, 41, 29}, {64, 9, 17, 30}, {5, 50, 13, 3},
                          {200, 150, 63, 47}, {3, 3, 1, 1},     {1, 7, 9, 2},    {128, 96, 128, 31}};
    for (const Case& c : cases) {
        BM_PixelMap<BM_PixelRgba32> src(c.sw, c.sh);
        // The inner index counts bytes, not pixels, so each channel gets a value of its own. The
        // products wrap at 32 bits, and the shift picks middle bits before the cast keeps eight of
        // them.
        for (std::uint32_t y = 0; y < c.sh; ++y)
            for (std::uint32_t i = 0; i < c.sw * 4; ++i)
                src.GetRow(y)[i] = static_cast<unsigned char>((i * 2654435761u + y * 40503u) >> 13);
        BM_PixelMap<BM_PixelRgba32> expected;
        versions.front().resize(&src, c.w, c.h, &expected);
        for (const auto& version : versions) {
            SCOPED_TRACE(testing::Message()
                         << version.name << " " << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h);
            BM_PixelMap<BM_PixelRgba32> out;
            version.resize(&src, c.w, c.h, &out);
            // Width and height are checked first so that the row comparison stays within both
            // maps. Rows are fetched one at a time, so any bytes between them are left out of the
            // comparison.
            ASSERT_EQ(out.GetWidth(), c.w);
            ASSERT_EQ(out.GetHeight(), c.h);
            for (std::uint32_t y = 0; y < c.h; ++y)
                ASSERT_EQ(std::memcmp(out.GetRow(y), expected.GetRow(y), c.w * 4), 0) << "row " << y;
        }
    }
    // The public entry runs the processor's own version.
    BM_PixelMap<BM_PixelRgba32> src(37, 23), viaResize, viaLast;
    for (std::uint32_t i = 0; i < src.GetImageSize(); ++i)
        src.GetBuffer()[i] = static_cast<unsigned char>(i * 7);
    BM_Util::Resize(&src, 11, 7, &viaResize);
    versions.back().resize(&src, 11, 7, &viaLast);
    EXPECT_EQ(std::memcmp(viaResize.GetBuffer(), viaLast.GetBuffer(), viaLast.GetImageSize()), 0);
}
