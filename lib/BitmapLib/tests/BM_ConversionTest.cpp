/*
 * Checks the pixel conversions on three levels: single pixels against worked values, whole-row
 * kernels against the single-pixel rule, and the run-time dispatch of BM_Util::Convert against the
 * kernels. Converted supplies the single-pixel result that the row tests take as their reference,
 * so an error in that rule shows only in the tests with literal values. Padding is filled with
 * 0xAB or poisoned beforehand to expose writes outside the pixels. The narrowing kernels depend on
 * a switch that outlives a test, which is why the test using it sets it before each group of
 * checks.
 */
#include "BM_ConversionKernels.h"
#include "BM_PixelValueAnnotation.h"
#include "BM_RLECompressedGray8Bitmap.h"
#include "BM_TestImages.h"
#include "BM_Util.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Starts from a zeroed pixel, so a channel that the conversion fails to set shows up as 0 and not
// as a random value.
template <class D, class S> D Converted(const S& in)
{
    D out{};
    Sg_ConvertPixel(out, in);
    return out;
}

// Takes the fields at their stored width, so colours run from 0 to 31 and alpha is 0 or 1.
BM_PixelArgb16 Argb16(unsigned r, unsigned g, unsigned b, unsigned a)
{
    BM_PixelArgb16 p{};
    p.set(r, g, b, a);
    return p;
}

// One colour in both notations. The tests read it in either direction, and since rounding loses a
// little, a case that holds one way need not hold the other way.
struct HsvCase
{
    unsigned char r, g, b, h, s, v;
};

} // namespace

TEST(BM_ConversionKernels, colour_to_16_bit_keeps_top_bits_and_alpha_from_16_up)
{
    // The initialiser is in blue, green, red, alpha order: 200 >> 3 = 25 for red, 20 >> 3 = 2 for
    // green and 10 >> 3 = 1 for blue. Alpha 15 is the highest that still gives 0.
    const auto low = Converted<BM_PixelArgb16>(BM_PixelBgra32{10, 20, 200, 15});
    EXPECT_EQ(low.red(), 25u);
    EXPECT_EQ(low.green(), 2u);
    EXPECT_EQ(low.blue(), 1u);
    EXPECT_EQ(low.alpha(), 0u);
    EXPECT_EQ(Converted<BM_PixelArgb16>(BM_PixelBgra32{10, 20, 200, 16}).alpha(), 1u);
    const auto grey = Converted<BM_PixelArgb16>(BM_PixelGray8{200});
    EXPECT_EQ(grey.red(), 25u);
    EXPECT_EQ(grey.blue(), 25u);
    EXPECT_EQ(grey.alpha(), 1u);
}

TEST(BM_ConversionKernels, sixteen_bit_channels_widen_by_shifting_only)
{
    // Full intensity becomes 31 << 3 = 248 and not 255, because the low bits are not filled in.
    // Alpha is the exception and spreads to 0 or 255.
    const auto opaque = Converted<BM_PixelRgba32>(Argb16(31, 31, 31, 1));
    EXPECT_EQ(opaque.red, 248);
    EXPECT_EQ(opaque.green, 248);
    EXPECT_EQ(opaque.blue, 248);
    EXPECT_EQ(opaque.alpha, 255);
    EXPECT_EQ(Converted<BM_PixelRgba32>(Argb16(31, 31, 31, 0)).alpha, 0);
    EXPECT_EQ(Converted<BM_Pixel8>(Argb16(31, 31, 31, 1)).value, 0xFF);
    // The two 16-bit layouts copy their fields.
    const auto other = Converted<BM_PixelBgra16>(Argb16(1, 2, 3, 1));
    EXPECT_EQ(other.red(), 1u);
    EXPECT_EQ(other.green(), 2u);
    EXPECT_EQ(other.blue(), 3u);
    EXPECT_EQ(other.alpha(), 1u);
}

TEST(BM_ConversionKernels, grey_takes_the_brightest_channel_and_packed_colour_the_top_bits)
{
    EXPECT_EQ(Converted<BM_PixelGray8>(BM_PixelRgb24{18, 52, 86}).value, 86);
    // The packed byte holds blue in its top three bits, green in the next three and red in the low
    // two. For 18, 52, 86 these are 010, 001 and 00, which is 0x44.
    EXPECT_EQ(Converted<BM_Pixel8>(BM_PixelRgb24{18, 52, 86}).value, 0x44);
    EXPECT_EQ(Converted<BM_Pixel8>(BM_PixelRgb24{200, 100, 50}).value, 0x2F);
    // Unpacking puts each field back at the top of its channel: 0x12 is 000 100 10, so blue is 0,
    // green 4 << 5 = 128 and red 2 << 6 = 128.
    const auto a = Converted<BM_PixelRgb24>(BM_Pixel8{0x12});
    EXPECT_EQ((std::array<int, 3>{a.red, a.green, a.blue}), (std::array<int, 3>{128, 128, 0}));
    const auto b = Converted<BM_PixelRgb24>(BM_Pixel8{0xFF});
    EXPECT_EQ((std::array<int, 3>{b.red, b.green, b.blue}), (std::array<int, 3>{192, 224, 224}));
    // Between packed colour and grey the byte is copied as it stands, with no brightest channel
    // taken.
    EXPECT_EQ(Converted<BM_Pixel8>(BM_PixelGray8{200}).value, 200);
    EXPECT_EQ(Converted<BM_PixelGray8>(BM_Pixel8{200}).value, 200);
}

TEST(BM_ConversionKernels, hsv_to_rgb_follows_the_six_sectors)
{
    // Hue 85 gives a red of 1 beside full green, although pure green itself converts to hue 85 in
    // the next test. With zero saturation the hue of 123 has no effect.
    const HsvCase cases[] = {{255, 0, 0, 0, 255, 255}, {1, 255, 0, 85, 255, 255}, {77, 77, 77, 123, 0, 77}};
    for (const HsvCase& c : cases) {
        const auto rgb = Converted<BM_PixelRgb24>(BM_PixelHsv24{c.h, c.s, c.v});
        EXPECT_EQ((std::array<int, 3>{rgb.red, rgb.green, rgb.blue}), (std::array<int, 3>{c.r, c.g, c.b}))
            << int(c.h) << "," << int(c.s) << "," << int(c.v);
    }
}

TEST(BM_ConversionKernels, rgb_to_hsv_picks_red_before_green_before_blue)
{
    // Yellow and magenta tie red with another channel, and both are measured from red: 42 above
    // zero for yellow, and 42 below it for magenta, which wraps round to 256 - 42 = 214.
    const HsvCase cases[] = {{255, 255, 255, 0, 0, 255},  {0, 0, 0, 0, 0, 0},
                             {128, 128, 128, 0, 0, 128},  {0, 255, 0, 85, 255, 255},
                             {0, 0, 255, 170, 255, 255},  {255, 255, 0, 42, 255, 255},
                             {255, 0, 255, 214, 255, 255}};
    for (const HsvCase& c : cases) {
        // The alpha of 9 must pass through unchanged, as it takes no part in the hue.
        const auto hsv = Converted<BM_PixelHsva32>(BM_PixelRgba32{c.r, c.g, c.b, 9});
        EXPECT_EQ((std::array<int, 4>{hsv.hue, hsv.saturation, hsv.value, hsv.alpha}),
                  (std::array<int, 4>{c.h, c.s, c.v, 9}))
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(BM_ConversionKernels, grey_and_hsv_meet_through_the_value_alone)
{
    for (unsigned level = 0; level < 256; ++level) {
        const auto hsv = Converted<BM_PixelHsva32>(BM_PixelGray8{static_cast<unsigned char>(level)});
        EXPECT_EQ(hsv.hue, 0);
        EXPECT_EQ(hsv.saturation, 0);
        EXPECT_EQ(hsv.alpha, 255);
        EXPECT_EQ(Converted<BM_PixelGray8>(hsv).value, level);
    }
    // The value, not the brightest channel of the colour it stands for.
    EXPECT_EQ(Converted<BM_PixelGray8>(BM_PixelHsv24{40, 200, 90}).value, 90);
    EXPECT_EQ(Converted<BM_PixelHsva32>(BM_PixelHsv24{1, 2, 3}).alpha, 255);
}

TEST(BM_ConversionKernels, lossless_pairs_round_trip_every_value)
{
    // Unpacking leaves the low bits zero and packing keeps only the top bits, so each of the 256
    // codes must return exactly. ASSERT stops at the first that does not.
    for (unsigned v = 0; v < 256; ++v) {
        const BM_Pixel8 packed{static_cast<unsigned char>(v)};
        ASSERT_EQ(Converted<BM_Pixel8>(Converted<BM_PixelBgr24>(packed)).value, v);
    }
    // The whole 16-bit range is tried, alpha bit included: it widens to 0 or 255, and those fall
    // on either side of the threshold of 16 on the way back.
    for (unsigned v = 0; v < 65536; ++v) {
        const BM_PixelArgb16 p{static_cast<std::uint16_t>(v)};
        ASSERT_EQ(Converted<BM_PixelArgb16>(Converted<BM_PixelGbar32>(p)).bits, v);
    }
}

TEST(BM_ConversionKernels, sub_byte_rows_unpack_from_the_top_bits)
{
    BM_PixelMap<BM_Pixel1> one(8, 1);
    // 0xB1 is 10110001, 0x1B is 00 01 10 11 and 0x9A is the nibbles 9 and 10, so each byte shows
    // the order in which its pixels are taken.
    one.GetRow(0)[0] = 0xB1;
    BM_PixelMap<BM_Pixel2> two(4, 1);
    two.GetRow(0)[0] = 0x1B;
    BM_PixelMap<BM_Pixel4> four(2, 1);
    four.GetRow(0)[0] = 0x9A;
    BM_PixelMap<BM_PixelGray8> grey;
    // Reads grey by reference, so each call returns the result of the latest conversion, at the
    // width which that conversion gave the map.
    auto levels = [&]() {
        std::vector<int> out;
        for (std::uint32_t x = 0; x < grey.GetWidth(); ++x)
            out.push_back(grey.GetPixelAt(x, 0u).value);
        return out;
    };
    Sg_ConvertFromSubbyte(grey, one);
    EXPECT_EQ(levels(), (std::vector<int>{255, 0, 255, 255, 0, 0, 0, 255}));
    Sg_ConvertFromSubbyte(grey, two);
    // Two-bit and four-bit values are only shifted to the top, so 3 becomes 192 and 9 becomes 144.
    // A set one-bit pixel becomes the full 255.
    EXPECT_EQ(levels(), (std::vector<int>{0, 64, 128, 192}));
    Sg_ConvertFromSubbyte(grey, four);
    EXPECT_EQ(levels(), (std::vector<int>{144, 160}));

    BM_PixelMap<BM_PixelHsva32> hsv;
    Sg_ConvertFromSubbyte(hsv, two);
    EXPECT_EQ(hsv.GetPixelAt(2u, 0u).value, 128);
    EXPECT_EQ(hsv.GetPixelAt(2u, 0u).alpha, 255);
    BM_PixelMap<BM_PixelArgb16> sixteen;
    Sg_ConvertFromSubbyte(sixteen, two);
    // Level 3 counts as 192, and 192 >> 3 is 24. Sources without alpha come out opaque.
    EXPECT_EQ(sixteen.GetPixelAt(3u, 0u).red(), 24u);
    EXPECT_EQ(sixteen.GetPixelAt(3u, 0u).alpha(), 1u);
}

TEST(BM_ConversionKernels, a_conversion_writes_the_row_pixels_and_never_the_padding)
{
    // Source rows are set to ones throughout, their own padding included, so a loop that ran past
    // pixel 10 would write 255 over the marks.
    BM_PixelMap<BM_Pixel1> bits(10, 3);
    for (std::uint32_t y = 0; y < 3; ++y)
        std::memset(bits.GetRow(y), 0xFF, bits.GetRowBytes());
    // The destination has its final size from the start. A conversion that had to resize it would
    // replace the buffer and the marks with it.
    BM_PixelMap<BM_PixelRgb24> rgb(10, 3);
    for (std::uint32_t y = 0; y < 3; ++y)
        std::memset(rgb.GetRow(y) + 30, 0xAB, 2); // the padding of each 32-byte row
    Sg_ConvertFromSubbyte(rgb, bits);
    for (std::uint32_t y = 0; y < 3; ++y) {
        EXPECT_EQ(rgb.GetRow(y)[29], 255);
        EXPECT_EQ(rgb.GetRow(y)[30], 0xAB);
        EXPECT_EQ(rgb.GetRow(y)[31], 0xAB);
    }
}

// The word-at-a-time kernels (widening three-byte rows, narrowing four-byte
// colours): every width from one to a few groups of four, each pixel by the
// per-pixel rule, the padding untouched.
template <class D, class S> void ExpectKernelMatchesThePixelRule()
{
    // The widths reach 23 so that a loop taking four pixels at a time is tried with remainders 0
    // to 3 after several full groups, and with no full group at all.
    for (std::uint32_t width = 1; width <= 23; ++width) {
        // The whole source row is filled, padding too, with bytes that change with position, row
        // and width, so a pixel taken from the wrong place is likely to differ.
        BM_PixelMap<S> src(width, 2);
        for (std::uint32_t y = 0; y < 2; ++y)
            for (std::uint32_t i = 0; i < src.GetRowBytes(); ++i)
                src.GetRow(y)[i] = static_cast<unsigned char>(i * 37 + y * 101 + width);
        BM_PixelMap<D> dst(width, 2);
        // Bytes from here to the end of the row are padding. Four-byte destinations have none, so
        // the check of the marks has work only for narrower pixels.
        const std::uint32_t used = width * std::uint32_t(sizeof(D));
        for (std::uint32_t y = 0; y < 2; ++y)
            std::memset(dst.GetRow(y) + used, 0xAB, dst.GetRowBytes() - used);
        Sg_Convert(dst, src);
        for (std::uint32_t y = 0; y < 2; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                // The reference goes through the single-pixel conversion and is compared bytewise,
                // which covers the channel order as well as the values.
                const D expected = Converted<D>(src.GetPixelAt(x, y));
                ASSERT_EQ(std::memcmp(&dst.GetPixelAt(x, y), &expected, sizeof(D)), 0)
                    << "width " << width << " pixel " << x << "," << y;
            }
            for (std::uint32_t i = used; i < dst.GetRowBytes(); ++i)
                ASSERT_EQ(dst.GetRow(y)[i], 0xAB) << "width " << width;
        }
    }
}

TEST(BM_ConversionKernels, three_byte_rows_widen_to_opaque_four_byte_pixels_at_every_width)
{
    ExpectKernelMatchesThePixelRule<BM_PixelRgba32, BM_PixelRgb24>();
    ExpectKernelMatchesThePixelRule<BM_PixelBgra32, BM_PixelBgr24>();
    EXPECT_EQ(Converted<BM_PixelRgba32>(BM_PixelRgb24{1, 2, 3}).alpha, 255);
}

// Each order of the four channels into each order of three (a movie
// export's frames into its encoder's pictures).
TEST(BM_ConversionKernels, four_byte_colours_narrow_to_three_bytes_at_every_width)
{
    // By the word rule alone, then with the byte shuffles where there are.
    BM_Kernels::SetNarrowingShuffles(false);
    // Two pairs go through the word rule and five through the shuffles. The switch is global and
    // stays on when the test ends.
    ExpectKernelMatchesThePixelRule<BM_PixelRgb24, BM_PixelBgra32>();
    ExpectKernelMatchesThePixelRule<BM_PixelBgr24, BM_PixelGbar32>();
    BM_Kernels::SetNarrowingShuffles(true);
    ExpectKernelMatchesThePixelRule<BM_PixelRgb24, BM_PixelBgra32>();
    ExpectKernelMatchesThePixelRule<BM_PixelRgb24, BM_PixelRgba32>();
    ExpectKernelMatchesThePixelRule<BM_PixelRgb24, BM_PixelArgb32>();
    ExpectKernelMatchesThePixelRule<BM_PixelBgr24, BM_PixelGbar32>();
    ExpectKernelMatchesThePixelRule<BM_PixelBgr24, BM_PixelBgra32>();
}

// The paddings are bytes added after each row. They need not bring the row to a multiple of four,
// so later rows may start at odd addresses.
struct OpaqueWideningCase
{
    std::uint32_t width, inPadding, outPadding;
};

namespace {

// Rows of the widening in a buffer that ends with the last row's pixels, so
// that the address sanitizer reports a read or write past them; the row
// padding between them is poisoned too.
class WideningRows
{
public:
    // The members are initialised in the order of their declaration, and each size is computed
    // from the ones before it, so that order must be kept. Width 5 of 3 bytes with padding 13
    // gives 15 used bytes and rows of 28, and three rows take 2 * 28 + 15 = 71 bytes.
    WideningRows(std::uint32_t width, std::uint32_t height, std::uint32_t pixelBytes, std::uint32_t padding,
                 unsigned char fill)
        : m_used(std::size_t(width) * pixelBytes), m_rowBytes(m_used + padding), m_height(height),
          m_size(height == 0 ? 0 : (height - 1) * m_rowBytes + m_used), m_bytes(new unsigned char[m_size])
    {
        // A fill of 0 does not mean zero bytes: it selects a varying pattern, which the source
        // rows use. Any other value is written as it is.
        for (std::size_t i = 0; i < m_size; ++i)
            m_bytes[i] = fill == 0 ? static_cast<unsigned char>(i * 151 + 7) : fill;
        Poison(true);
    }
    // The destructor body runs before m_bytes is released, so the heap gets its block back without
    // poisoned parts.
    ~WideningRows() { Poison(false); }
    WideningRows(const WideningRows&) = delete;
    WideningRows& operator=(const WideningRows&) = delete;

    unsigned char* Row(std::uint32_t y) { return m_bytes.get() + y * m_rowBytes; }
    std::size_t RowBytes() const { return m_rowBytes; }
    // The padding after row y (none after the last).
    std::vector<unsigned char> Padding(std::uint32_t y)
    {
        // The padding can be read only while the poison is lifted, and it is restored before
        // returning. Row y must not be the last one, since the range would then run past the
        // buffer.
        Poison(false);
        std::vector<unsigned char> bytes(Row(y) + m_used, Row(y) + m_rowBytes);
        Poison(true);
        return bytes;
    }

private:
    void Poison([[maybe_unused]] bool on)
    {
#if defined(__SANITIZE_ADDRESS__)
        // Comparing y + 1 with the height leaves out the last row and also copes with a height of
        // 0, where m_height - 1 would wrap round to a huge count.
        for (std::uint32_t y = 0; y + 1 < m_height; ++y) {
            if (on)
                ASAN_POISON_MEMORY_REGION(Row(y) + m_used, m_rowBytes - m_used);
            else
                ASAN_UNPOISON_MEMORY_REGION(Row(y) + m_used, m_rowBytes - m_used);
        }
#endif
    }

    std::size_t m_used, m_rowBytes;
    std::uint32_t m_height;
    std::size_t m_size;
    std::unique_ptr<unsigned char[]> m_bytes;
};

std::vector<OpaqueWideningCase> OpaqueWideningCases()
{
    // Every step of the vector loops (4, 8, 16 and 32 pixels) with each kind
    // of remainder, and wider rows ending in each.
    std::vector<OpaqueWideningCase> cases;
    // Width 0 checks that nothing is written at all. Width 47 is 32 + 8 + 4 + 3, so it passes
    // through several step sizes and ends in single pixels. Three padding pairs for 18 widths make
    // 54 cases.
    for (std::uint32_t width :
         {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 11u, 15u, 16u, 17u, 31u, 33u, 47u, 255u, 256u, 257u})
        for (auto [in, out] : {std::pair{0u, 0u}, {1u, 4u}, {13u, 3u}})
            cases.push_back({width, in, out});
    return cases;
}

} // namespace

class BM_OpaqueWidening : public ::testing::TestWithParam<OpaqueWideningCase>
{
};

TEST_P(BM_OpaqueWidening, every_version_copies_the_channels_and_adds_an_opaque_alpha)
{
    const OpaqueWideningCase c = GetParam();
    constexpr std::uint32_t height = 3;
    // Three rows, so that two have padding to check and the last one ends exactly at the end of
    // the buffer.
    WideningRows in(c.width, height, 3, c.inPadding, 0);
    const auto paths = BM_Kernels::OpaqueWideningPaths();
    // The plain word loop must come first in the list on every machine. It is a fatal check
    // because the paths below are identified by name.
    ASSERT_STREQ(paths.front().name, "words");
    for (const BM_Kernels::OpaqueWidening& path : paths) {
        // Each version gets fresh output, so it cannot pass on pixels that the one before it left
        // behind.
        WideningRows out(c.width, height, 4, c.outPadding, 0xAB);
        path.widen(out.Row(0), out.RowBytes(), in.Row(0), in.RowBytes(), c.width, height);
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < c.width; ++x) {
                const unsigned char* p = in.Row(y) + 3 * x;
                const std::array<unsigned char, 4> expected{p[0], p[1], p[2], 255};
                std::array<unsigned char, 4> got;
                std::memcpy(got.data(), out.Row(y) + 4 * x, 4);
                ASSERT_EQ(got, expected) << path.name << " pixel " << x << "," << y;
            }
            // The last row has no padding in the buffer, and asking for it would read past the
            // end.
            if (y + 1 < height) {
                EXPECT_EQ(out.Padding(y), std::vector<unsigned char>(c.outPadding, 0xAB)) << path.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, BM_OpaqueWidening, ::testing::ValuesIn(OpaqueWideningCases()),
                         [](const ::testing::TestParamInfo<OpaqueWideningCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ from each other. The three numbers ensure that, as in
                             // width_5_padding_13_3.
                             return "width_" + std::to_string(info.param.width) + "_padding_" +
                                    std::to_string(info.param.inPadding) + "_" +
                                    std::to_string(info.param.outPadding);
                         });

TEST(BM_ConversionKernels, the_processor_runs_a_shuffling_version_where_it_has_ssse3)
{
    // The byte shuffles are the point of the widening on x86-64: a build or
    // dispatch that lost them would leave only the word loop.
    const auto paths = BM_Kernels::OpaqueWideningPaths();
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    // The comparison works in both directions: a missing shuffle version fails on a processor with
    // SSSE3, and an offered one fails on a processor without it.
    EXPECT_EQ(paths.size() > 1, __builtin_cpu_supports("ssse3") != 0);
    // Setting CELVANE_NO_AVX2 to any value, even an empty one, takes the AVX2 version out of the
    // expectation. Where present, that version must be last in the list.
    const bool avx2 = __builtin_cpu_supports("avx2") && std::getenv("CELVANE_NO_AVX2") == nullptr;
    EXPECT_EQ(std::string(paths.back().name) == "avx2", avx2);
#else
    EXPECT_EQ(paths.size(), 1u);
#endif
}

TEST(BM_ConversionKernels, a_destination_of_the_same_size_keeps_its_annotations)
{
    const auto src = MakePattern<BM_PixelRgb24>(4, 2);
    // A destination of matching size keeps its buffer, and so the block behind the pixels. The 3
    // by 2 map has to be rebuilt as 4 by 2, which drops the block.
    BM_PixelMap<BM_PixelGray8> same(4, 2);
    same.AppendAnnotation(BM_MinGrayAnnotation(9).GetBlock());
    BM_PixelMap<BM_PixelGray8> other(3, 2);
    other.AppendAnnotation(BM_MinGrayAnnotation(9).GetBlock());
    Sg_Convert(same, src);
    Sg_Convert(other, src);
    EXPECT_EQ(CountAnnotations(same), 1);
    EXPECT_EQ(CountAnnotations(other), 0);
    EXPECT_EQ(other.GetWidth(), 4u);
}

TEST(BM_ConversionKernels, alpha_transfers_clip_to_both_maps)
{
    auto src = MakePattern<BM_PixelRgba32>(5, 5);
    // Alpha runs from 100 to 144, different for each pixel and never 0, so the count of nonzero
    // values below is the count of pixels copied.
    for (std::uint32_t y = 0; y < 5; ++y)
        for (std::uint32_t x = 0; x < 5; ++x)
            src.GetPixelAt(x, y).alpha = static_cast<unsigned char>(100 + x + 10 * y);
    BM_PixelMap<BM_Pixel8> alpha(10, 10);
    // The corners are inclusive, so 0 to 4 asks for 5 by 5 pixels. Starting at 2, 2 the source has
    // only 3 by 3 left, which makes 9, the last one from source pixel 4, 4.
    BM_Util::GetAlpha(alpha, 0, 0, 4, 4, src, 2, 2);
    int copied = 0;
    for (std::uint32_t y = 0; y < 10; ++y)
        for (std::uint32_t x = 0; x < 10; ++x)
            copied += alpha.GetPixelAt(x, y).value != 0;
    EXPECT_EQ(copied, 9);
    EXPECT_EQ(alpha.GetPixelAt(2u, 2u).value, src.GetPixelAt(4u, 4u).alpha);

    // Corners outside a map copy nothing instead of wrapping round.
    BM_PixelMap<BM_Pixel8> untouched(4, 4);
    // The starting corner lies outside the source on the right, then outside the destination, then
    // below the source. An unsigned subtraction such as 5 - 6 would turn into a huge width here.
    BM_Util::GetAlpha(untouched, 0, 0, 4, 4, src, 6, 0);
    BM_Util::GetAlpha(untouched, 5, 0, 4, 4, src, 0, 0);
    BM_Util::GetAlpha(untouched, 0, 0, 4, 4, src, 0, 9);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(untouched.GetPixelAt(x, y).value, 0);

    BM_PixelMap<BM_PixelRgba32> colour(2, 2);
    colour.GetPixelAt(1u, 1u) = BM_PixelRgba32{1, 2, 3, 4};
    BM_PixelMap<BM_Pixel8> mask(2, 2);
    mask.GetPixelAt(0u, 0u).value = 77;
    // The rectangle from 1, 1 to 5, 5 meets the 2 by 2 map in one pixel, which takes mask pixel 0,
    // 0. Its colours must stay as they were.
    BM_Util::SetAlpha(colour, 1, 1, 5, 5, mask, 0, 0);
    const BM_PixelRgba32 p = colour.GetPixelAt(1u, 1u);
    EXPECT_EQ((std::array<int, 4>{p.red, p.green, p.blue, p.alpha}), (std::array<int, 4>{1, 2, 3, 77}));
    EXPECT_EQ(colour.GetPixelAt(0u, 0u).alpha, 0);
}

namespace {

// Carries a list of types as an ordinary argument, so that a function template can deduce the pack
// from it. It has no content of its own.
template <class... T> struct Types
{
};

using ByteAligned =
    Types<BM_Pixel8, BM_PixelGray8, BM_PixelArgb16, BM_PixelBgra16, BM_PixelRgb24, BM_PixelBgr24,
          BM_PixelHsv24, BM_PixelHsva32, BM_PixelGbar32, BM_PixelArgb32, BM_PixelRgba32, BM_PixelBgra32>;
using Sources = Types<BM_Pixel8, BM_PixelGray8, BM_PixelArgb16, BM_PixelBgra16, BM_PixelRgb24, BM_PixelBgr24,
                      BM_PixelHsv24, BM_PixelHsva32, BM_PixelGbar32, BM_PixelArgb32, BM_PixelRgba32,
                      BM_PixelBgra32, BM_Pixel1, BM_Pixel2, BM_Pixel4>;

// Converts a 7 by 3 pattern of every source type to D in two ways. A failed ASSERT leaves only the
// lambda, so that pair goes uncounted and the total checked at the end falls short as well.
template <class D, class... S> void CheckEverySource(Types<S...>, int& pairs)
{
    auto one = [&]<class T>() {
        const auto src = MakePattern<T>(7, 3);
        BM_PixelMap<D> generic;
        // Through the base class reference the call goes to the general Convert, which has to find
        // the pixel types at run time.
        BM_Bitmap& asBitmap = generic;
        ASSERT_TRUE(BM_Util::Convert(asBitmap, src));
        ASSERT_EQ(generic.GetWidth(), 7u);
        ASSERT_EQ(generic.GetHeight(), 3u);
        // The generic dispatch and the kernel of the pair agree pixel for pixel.
        BM_PixelMap<D> direct;
        if constexpr (BM_IsSubbytePixel<T>)
            Sg_ConvertFromSubbyte(direct, src);
        else
            Sg_Convert(direct, src);
        for (std::uint32_t y = 0; y < 3; ++y)
            ASSERT_EQ(std::memcmp(generic.GetRow(y), direct.GetRow(y), 7 * sizeof(D)), 0);
        ++pairs;
    };
    (one.template operator()<S>(), ...);
}

// Expands over the destination types, and each call in turn expands over the source types, sharing
// one counter.
template <class... D> int CheckEveryPair(Types<D...>)
{
    int pairs = 0;
    (CheckEverySource<D>(Sources(), pairs), ...);
    return pairs;
}

} // namespace

TEST(BM_Util, the_conversion_dispatch_accepts_all_180_pairs)
{
    // The 12 byte-aligned destinations times 15 sources, the same 12 plus the three sub-byte
    // types, make 180. A type added to either list changes this number.
    EXPECT_EQ(CheckEveryPair(ByteAligned()), 180);
}

TEST(BM_Util, conversion_refuses_sub_byte_destinations_and_run_length_sources)
{
    const auto src = MakePattern<BM_PixelRgba32>(3, 3);
    BM_PixelMap<BM_Pixel1> bits(2, 2);
    // A mark in the destination: a refused conversion must return false before it resizes or
    // writes anything.
    bits.GetRow(0)[0] = 0x80;
    BM_Bitmap& asBitmap = bits;
    EXPECT_FALSE(BM_Util::Convert(asBitmap, src));
    EXPECT_EQ(bits.GetWidth(), 2u);
    EXPECT_EQ(bits.GetRow(0)[0], 0x80);

    BM_PixelMap<BM_PixelGray8> grey(1, 1);
    const std::unique_ptr<BM_RLECompressedGray8Bitmap> runs(BM_RLECompressedGray8Bitmap::Encode(grey));
    BM_PixelMap<BM_PixelRgba32> rgba(5, 5);
    BM_Bitmap& rgbaBitmap = rgba;
    const BM_Bitmap& runsBitmap = *runs;
    EXPECT_FALSE(BM_Util::Convert(rgbaBitmap, runsBitmap));
    EXPECT_EQ(rgba.GetWidth(), 5u);
    // A 64-bit source is refused too, as it is not among the 15 source types.
    BM_PixelMap<BM_PixelRgba64> deep(1, 1);
    EXPECT_FALSE(BM_Util::Convert(rgbaBitmap, deep));
}

TEST(BM_Util, converting_into_the_same_type_copies_the_source)
{
    const auto src = MakePattern<BM_PixelRgba32>(3, 2);
    BM_PixelMap<BM_PixelRgba32> dst;
    BM_Bitmap& asBitmap = dst;
    EXPECT_TRUE(BM_Util::Convert(asBitmap, src));
    EXPECT_EQ(dst.GetSize(), src.GetSize());
    EXPECT_EQ(std::memcmp(dst.GetBuffer(), src.GetBuffer(), src.GetSize()), 0);
    // Source and destination are now the same object, so a copy that released or resized the
    // destination first would lose the pixels.
    EXPECT_TRUE(BM_Util::Convert(asBitmap, dst)); // onto itself
    EXPECT_EQ(std::memcmp(dst.GetBuffer(), src.GetBuffer(), src.GetSize()), 0);
}
