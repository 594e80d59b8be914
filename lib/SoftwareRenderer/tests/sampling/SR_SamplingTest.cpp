/*
 * Exercises the software renderer's antialiasing from the bottom up: masks of 16 x 16 samples for
 * one pixel, lines of such masks, and the row sampler that turns painted masks into target values.
 * Shapes go into SR_Sampling front to back, so a sample taken by an earlier opaque shape hides
 * later ones, and Compose then blends the gathered row over what the target already holds. Colours
 * are premultiplied and on a 0 to 255 scale, whatever the target's type. Dithering moves on
 * between calls, so expectations about it count samples instead of naming them.
 */
#include "SR_Sampling.h"
#include "SR_DitherMasks.h"
#include "SR_SamplingMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

SR_SamplingMask Full()
{
    SR_SamplingMask m;
    m.SetFull();
    return m;
}

// Columns [from, to) of every row.
SR_SamplingMask Columns(int from, int to)
{
    // Builds the interval by subtraction: [0, to) first, then ClipWith takes away [0, from), since
    // clipping removes the given samples instead of keeping them. Columns(3, 16) starts full and
    // loses 3 columns, which leaves 13 * 16 = 208 samples. A from of 0 subtracts an empty mask and
    // changes nothing.
    SR_SamplingMask m;
    m.SetLastColumn(to);
    m.ClearLastColumnRight(to);
    SR_SamplingMask left;
    left.SetLastColumn(from);
    m.ClipWith(left);
    return m;
}

// SR_Colour takes blue, green, red, alpha in that order, so the 255 in third place is red.
SR_Colour const kSamplingRed(0, 0, 255, 1.0f);
SR_Colour const kGreen(0, 255, 0, 1.0f);

} // namespace

TEST(SR_SamplingMask, column_setters_cover_their_columns_and_treat_0_and_16_as_the_ends)
{
    SR_SamplingMask m;
    m.SetLastColumn(0);
    EXPECT_TRUE(m.IsEmpty());
    m.SetLastColumn(16);
    EXPECT_TRUE(m.IsFull());
    // Replaces what the mask held: the full mask becomes columns 4 to 15, or 192 samples. Bit
    // takes the row first and the column second, so the two probes lie on either side of the new
    // edge.
    m.SetLastColumnRight(4);
    EXPECT_EQ(m.Area(), 12 * 16);
    EXPECT_FALSE(m.Bit(7, 3));
    EXPECT_TRUE(m.Bit(7, 4));
    m.AddLastColumnRight(16);
    EXPECT_EQ(m.Area(), 12 * 16);
    // Columns 12 to 15 go and 4 to 11 stay. With a start of 0 the same calls reach the whole mask,
    // so adding fills it and clearing empties it.
    m.ClearLastColumnRight(12);
    EXPECT_EQ(m.Area(), 8 * 16);
    m.AddLastColumnRight(0);
    EXPECT_TRUE(m.IsFull());
    m.ClearLastColumnRight(0);
    EXPECT_TRUE(m.IsEmpty());
}

TEST(SR_SamplingMask, the_area_of_a_partial_mask_counts_every_set_sample)
{
    // Word patterns reaching every byte, both halves and the all-bits case
    // whose count no longer fits a byte.
    struct Case
    {
        std::uint32_t first;
        std::uint32_t step;
    };
    Case const cases[] = {{0x00000001u, 0}, {0x80000000u, 0},           {0xFFFFFFFFu, 0},
                          {0x0000FFFFu, 1}, {0x12345678u, 0x9E3779B9u}, {0xF0F0F0F0u, 0x0F0F0F0Fu}};
    // An only of -1 puts the pattern in all words; 0 and up put it in a single word and zero the
    // rest, so a word that is miscounted shows up by its index.
    for (Case const& c : cases)
        for (int only = -1; only < SR_SamplingMask::kWords; ++only) {
            SR_SamplingMask m;
            m.Expand();
            int expected = 0;
            std::uint32_t w = c.first;
            // w advances even when the word is left at zero, so word i gets the same value in both
            // modes. The sum wraps at 32 bits: 0xF0F0F0F0 plus the step gives 0xFFFFFFFF in word
            // 1, and the next step gives 0x0F0F0F0E.
            for (int i = 0; i < SR_SamplingMask::kWords; ++i, w += c.step) {
                m.Word(i) = only < 0 || only == i ? w : 0u;
                expected += std::popcount(m.Word(i));
            }
            EXPECT_EQ(m.Area(), expected) << std::hex << c.first << " word " << only;
        }
}

TEST(SR_SamplingMask, union_intersection_clipping_and_threshold_follow_the_states)
{
    SR_SamplingMask half = Columns(0, 8);
    SR_SamplingMask other = Columns(8, 16);
    SR_SamplingMask u = half;
    u.Add(other);
    // The halves together set all 256 samples. That has to be found from the samples themselves,
    // as neither operand was full.
    EXPECT_TRUE(u.MakeFullIfComplete());
    SR_SamplingMask i = half;
    i.Intersect(other);
    EXPECT_EQ(i.Area(), 0);
    SR_SamplingMask f = Full();
    f.ClipWith(half);
    EXPECT_EQ(f.Area(), 128);
    // Removes the remaining columns 8 to 15, after which the mask must report itself as empty.
    f.ClipWith(Full());
    EXPECT_TRUE(f.IsEmpty());
    SR_SamplingMask t = half;
    // The limit is inclusive and the result is all or nothing: 128 of 256 samples is exactly 0.5
    // and fills the mask, while the 7 columns below give 112 / 256 = 0.4375 and clear it.
    t.Threshold(0.5f);
    EXPECT_TRUE(t.IsFull());
    t = Columns(0, 7);
    t.Threshold(0.5f);
    EXPECT_TRUE(t.IsEmpty());
    SR_SamplingMask inverted = half;
    inverted.Invert();
    EXPECT_EQ(inverted.Area(), 128);
    EXPECT_TRUE(inverted.Bit(0, 8));
}

TEST(SR_SamplingMask, dither_levels_have_exactly_their_density_and_successive_calls_change_rows)
{
    for (int level = 0; level < 256; ++level) {
        int bits = 0;
        // A level is 16 row patterns, and level n sets n of the 256 samples between them. The
        // highest level, 255, is therefore still one sample short of a full mask.
        for (int row = 0; row < 16; ++row)
            bits += std::popcount(unsigned(SR_DitherMasks::Level(level)[row]));
        EXPECT_EQ(bits, level);
    }
    // Each number from 0 to 15 occurs once. The density check above cannot notice a reordered
    // table, so the first order is pinned entry by entry.
    std::uint8_t const first[16] = {9, 13, 5, 14, 12, 15, 4, 10, 0, 7, 6, 11, 1, 8, 2, 3};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(SR_DitherMasks::Order(0)[i], first[i]);
    // Both masks start equal and get the same alpha, so a difference between their words can only
    // come from state that moves on between the calls.
    SR_SamplingMask a = Full(), b = Full();
    a.SetTransparancy(0.5f);
    b.SetTransparancy(0.5f);
    EXPECT_EQ(a.Area(), 128);
    EXPECT_EQ(b.Area(), 128);
    bool differ = false;
    for (int w = 0; w < 8; ++w)
        differ = differ || a.Word(w) != b.Word(w);
    EXPECT_TRUE(differ);
}

TEST(SR_MaskLine, runs_of_full_pixels_are_the_pixels_thresholded_spans_fill)
{
    constexpr int kWidth = 6;
    // Sample column ranges of a row of 6 pixels (96 columns).
    struct Case
    {
        char const* name;
        std::vector<SR_ColumnRange> ranges;
        std::vector<SR_PixelRun> runs;
    };
    // Ranges are half-open in sample columns, 16 to a pixel; runs are inclusive in pixels. A pixel
    // is filled when the union of the ranges covers at least 8 of its columns. {9, 87} leaves 7
    // columns in pixel 0 (9 to 15) and 7 in pixel 5 (80 to 86), so only pixels 1 to 4 remain. {16,
    // 22} and {18, 23} hold 6 + 5 columns, but their union is 7, which is too few.
    std::vector<Case> cases = {
        {"whole row", {{0, 96}}, {{0, 5}}},
        {"pixel edges exactly", {{16, 48}}, {{1, 2}}},
        {"half pixels at both ends", {{8, 88}}, {{0, 5}}},
        {"just under half at both ends", {{9, 87}}, {{1, 4}}},
        {"two spans sharing a pixel add up", {{16, 20}, {24, 28}}, {{1, 1}}},
        {"overlapping spans count once", {{16, 22}, {18, 23}}, {}},
        {"out of order, touching", {{40, 96}, {0, 40}}, {{0, 5}}},
        {"a gap of one pixel splits the runs", {{0, 32}, {48, 96}}, {{0, 1}, {3, 5}}},
        {"spans meeting mid-pixel merge", {{0, 20}, {20, 40}}, {{0, 2}}},
        {"empty and reversed spans", {{30, 30}, {50, 40}}, {}},
        {"the last pixel alone", {{88, 96}}, {{5, 5}}},
        {"twenty one-column ranges in reverse order", {}, {{1, 2}}},
        {"ten two-column ranges shuffled", {}, {{3, 3}}},
    };
    // Longer lists than the short sort takes, and shorter, out of order.
    for (int column = 39; column >= 20; --column)
        cases[11].ranges.push_back({column, column + 1});
    // The ten ranges join to [48, 68): pixel 3 is covered whole and pixel 4 gets just 4 columns,
    // hence the single run {3, 3}. Indices 11 and 12 are positions in the list above, so a case
    // inserted before them means changing both.
    for (int column : {62, 48, 56, 50, 60, 52, 58, 54, 64, 66})
        cases[12].ranges.push_back({column, column + 2});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SR_ColumnRange> ranges = c.ranges;
        std::vector<SR_PixelRun> runs;
        SR_ThresholdedRuns(ranges, runs);
        // Stops the test on a size mismatch, before the loop would index past the end of the
        // shorter list.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, c.runs[i].first) << "run " << i;
            EXPECT_EQ(runs[i].last, c.runs[i].last) << "run " << i;
        }
        // Ranges kept in half the room give the same runs.
        std::vector<SR_ShortColumnRange> shortRanges;
        // The columns here go no higher than 96, so narrowing them to 16 bits loses nothing.
        for (SR_ColumnRange const& range : c.ranges)
            shortRanges.push_back({std::uint16_t(range.begin), std::uint16_t(range.end)});
        std::vector<SR_PixelRun> shortRuns;
        SR_ThresholdedRuns(shortRanges, shortRuns);
        ASSERT_EQ(shortRuns.size(), runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(shortRuns[i].first, runs[i].first) << "run " << i;
            EXPECT_EQ(shortRuns[i].last, runs[i].last) << "run " << i;
        }
        // The masks thresholded spans give hold the same pixels.
        SR_MaskLine line(kWidth);
        // Starts from a fresh copy, so the mask check does not depend on what the first call left
        // in ranges.
        ranges = c.ranges;
        line.AddThresholded(ranges);
        for (int x = 0; x < kWidth; ++x) {
            bool const inRun = std::any_of(runs.begin(), runs.end(),
                                           [x](SR_PixelRun const& r) { return x >= r.first && x <= r.last; });
            EXPECT_EQ(line[x].IsFull(), inRun) << "pixel " << x;
        }
    }
}

TEST(SR_Sampling, an_opaque_shape_in_front_keeps_its_colour_exactly)
{
    SR_Sampling s(1, 0, false, true, nullptr);
    // The first shape added is the front one. It takes all 256 samples, so green finds none free
    // and the stored colour must stay exactly as it was, which is why no tolerance is allowed
    // below.
    s.AddNoAlpha(0, Full(), kSamplingRed);
    s.AddNoAlpha(0, Full(), kGreen);
    EXPECT_TRUE(s.Full());
    EXPECT_EQ(s.GetSubPixel(0).colour.red, 255.0f);
    EXPECT_EQ(s.GetSubPixel(0).colour.green, 0.0f);
}

TEST(SR_Sampling, adding_a_line_paints_its_masks_and_leaves_it_empty_for_the_next_row)
{
    SR_Sampling s(4, 0, false, true, nullptr);
    SR_MaskLine line(4);
    line.Reset(0);
    line[1] = Columns(0, 8);
    line[2] = Full();
    // The range is inclusive and wider than what is painted: pixel 0 lies inside it with an empty
    // mask and must stay unpainted.
    line.Touch(0, 3);
    s.AddLine(line, kGreen);
    EXPECT_EQ(s.GetSubPixel(1).mask.Area(), 128);
    EXPECT_TRUE(s.GetSubPixel(2).mask.IsFull());
    EXPECT_TRUE(s.GetSubPixel(0).mask.IsEmpty());
    EXPECT_FALSE(line.IsTouched());
    for (int x = 0; x < 4; ++x)
        EXPECT_TRUE(line[x].IsEmpty()) << "pixel " << x;
}

TEST(SR_Sampling, opaque_pixels_compose_each_channel_clamped_and_truncated)
{
    // Channel values around the ends and the steps of the 8-bit scale, on
    // both sides of a row of several pixels, in the BGR and RGB orders.
    float const values[] = {-20.0f, -0.0f,   0.0f,     0.001f, 0.5f,     1.0f,  127.5f,
                            128.0f, 254.49f, 254.999f, 255.0f, 255.001f, 400.0f};
    constexpr int kCount = int(std::size(values));
    for (bool bgr : {true, false}) {
        SCOPED_TRACE(bgr ? "BGR" : "RGB");
        SR_Sampling s(kCount, 0, false, true, nullptr);
        // Offsets of 5 and 9 around the 13 values give the channels of a pixel three different
        // entries, so swapped channels show, and each value passes once through each channel.
        for (int x = 0; x < kCount; ++x)
            s.AddNoAlpha(x, Full(),
                         SR_Colour(values[x], values[(x + 5) % kCount], values[(x + 9) % kCount], 1.0f));
        std::vector<unsigned char> row(std::size_t(kCount) * 3, 7);
        int const red = bgr ? 2 : 0, blue = bgr ? 0 : 2;
        // An alpha offset of 255 stands for no alpha channel.
        s.Compose(SR_Options{}, row.data(), 3, red, 1, blue, 255);
        // The reference is the conversion of a single value, with 1 as full scale. This test ties
        // the row result to that function; tests with literal bytes, such as the one expecting
        // 255, 127, 127, pin the absolute results.
        auto const expected = [](float v) {
            return SR_SamplingDetail::ClampValue<unsigned char>(v / 255.0f);
        };
        for (int x = 0; x < kCount; ++x) {
            unsigned char const* p = row.data() + std::size_t(x) * 3;
            EXPECT_EQ(p[blue], expected(values[x])) << "pixel " << x;
            EXPECT_EQ(p[1], expected(values[(x + 5) % kCount])) << "pixel " << x;
            EXPECT_EQ(p[red], expected(values[(x + 9) % kCount])) << "pixel " << x;
        }
    }
}

TEST(SR_Sampling, a_row_composes_each_pixel_as_that_pixel_alone_would_whatever_its_neighbours)
{
    // Repeated colours next to pixels that blend over the target (partial
    // coverage, translucent colour), on a target that differs per pixel.
    struct Add
    {
        SR_SamplingMask mask;
        SR_Colour colour;
    };
    SR_Colour const translucent(10, 60, 20, 0.5f);
    std::vector<Add> const adds = {
        {Full(), kSamplingRed}, {Full(), kSamplingRed},   {Columns(0, 8), kSamplingRed},
        {Full(), kSamplingRed}, {Full(), kGreen},         {Columns(3, 16), kGreen},
        {Full(), kGreen},       {Full(), translucent},    {Full(), translucent},
        {Full(), kSamplingRed}, {Columns(0, 16), kGreen}, {Full(), kGreen},
    };
    int const width = int(adds.size());
    // The cast wraps: pixel 11, channel 3 gives 440 + 210 = 650, stored as 138. Both runs take
    // their target from here, so they start from equal bytes.
    auto const target = [](int x, int channel) { return std::uint8_t(40 * x + 70 * channel); };
    // Paints count additions beginning at from, with the first one landing in pixel 0, so one
    // addition can be composed in its place in the row or alone. Translucent entries are dithered,
    // perhaps with other samples in the second run, but alpha 0.5 sets 128 samples each time and
    // the bytes must still agree.
    auto const compose = [&](int from, int count, unsigned char* row) {
        SR_Sampling s(count, 0, false, true, nullptr);
        for (int x = 0; x < count; ++x) {
            Add const& a = adds[std::size_t(from + x)];
            if (a.colour.alpha >= 1.0f)
                s.AddNoAlpha(x, a.mask, a.colour);
            else
                s.AddWithAlpha(x, a.mask, a.colour);
        }
        s.Compose(SR_Options{}, row, 4, 2, 1, 0, 255);
    };
    std::vector<unsigned char> row(std::size_t(width) * 4);
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 4; ++c)
            row[std::size_t(x) * 4 + std::size_t(c)] = target(x, c);
    compose(0, width, row.data());
    for (int x = 0; x < width; ++x) {
        unsigned char alone[4];
        for (int c = 0; c < 4; ++c)
            alone[c] = target(x, c);
        compose(x, 1, alone);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(row[std::size_t(x) * 4 + std::size_t(c)], alone[c])
                << "pixel " << x << " channel " << c;
    }
}

TEST(SR_Sampling, half_a_pixel_of_opaque_red_over_white_composes_to_255_127_127)
{
    SR_Sampling s(1, 0, false, true, nullptr);
    s.AddNoAlpha(0, Columns(0, 8), kSamplingRed);
    unsigned char pixel[3] = {255, 255, 255};
    // Red gets 0.5 * 255 from the shape and 0.5 * 255 from the white target. Green and blue get
    // only the target's half, 127.5, which is truncated to 127.
    s.Compose(SR_Options{}, pixel, 3, 0, 1, 2, 255);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 127);
    EXPECT_EQ(pixel[2], 127);
}

TEST(SR_Sampling, with_exact_transparency_two_half_layers_over_an_opaque_one_compose_with_the_over_rule)
{
    // The sampler gets a raw pointer while the unique_ptr keeps ownership. Declaring the pool
    // first means it is destroyed after the sampler.
    std::unique_ptr<SR_TSP_MemoryPool> pool(SR_Sampling::CreatePool(1));
    SR_Sampling s(1, 0, true, true, pool.get());
    SR_Colour const front(0, 0, 100 * 0.5f, 0.5f);  // red 100 at 50%
    SR_Colour const middle(0, 200 * 0.5f, 0, 0.5f); // green 200 at 50%
    SR_Colour const back(40, 0, 0, 1.0f);           // blue 40, opaque
    s.AddWithAlpha(0, Full(), front);
    s.AddWithAlpha(0, Full(), middle);
    s.AddNoAlpha(0, Full(), back);
    // The front layer lets 0.5 through and the middle one half of that, so the back counts for
    // 0.25: blue is 0.25 * 40 = 10, and alpha is 0.5 + 0.25 + 0.25 = 1.
    SR_Colour const c = s.GetPixelColour(0);
    EXPECT_NEAR(c.red, 50.0f, 1e-3);
    EXPECT_NEAR(c.green, 0.5f * 100.0f, 1e-3);
    EXPECT_NEAR(c.blue, 0.25f * 40.0f, 1e-3);
    EXPECT_NEAR(c.alpha, 1.0f, 1e-6);
}

TEST(SR_Sampling, dithered_transparency_paints_a_matching_share_of_samples_opaque)
{
    SR_Sampling s(1, 0, false, true, nullptr);
    // A quarter of 256 samples is 64. The stored colour stays premultiplied, with red at 63.75, in
    // step with the covered share of the pixel.
    s.AddWithAlpha(0, Full(), SR_Colour(0, 0, 255 * 0.25f, 0.25f));
    EXPECT_EQ(s.GetSubPixel(0).mask.Area(), 64);
    EXPECT_NEAR(s.GetSubPixel(0).colour.red, 255.0f * 0.25f, 1e-3);
    EXPECT_NEAR(s.GetSubPixel(0).colour.alpha, 0.25f, 1e-6);
}

TEST(SR_Sampling, write_alpha_stores_coverage_as_alpha_and_the_straight_colour)
{
    SR_Sampling s(1, 0, false, true, nullptr);
    s.AddNoAlpha(0, Columns(0, 8), SR_Colour(0, 0, 200, 1.0f));
    unsigned char pixel[4] = {1, 2, 3, 4};
    SR_Options options;
    // With this option the old target is replaced, not blended: green goes from 2 to 0. Red is
    // 200, not the 100 that half coverage would leave in a premultiplied colour, and alpha is 0.5
    // * 255 truncated to 127.
    options.writeAlpha = true;
    s.Compose(options, pixel, 4, 0, 1, 2, 3);
    EXPECT_EQ(pixel[3], 127);
    EXPECT_EQ(pixel[0], 200);
    EXPECT_EQ(pixel[1], 0);
}

TEST(SR_Sampling, a_row_where_nothing_was_painted_leaves_the_target_alone)
{
    SR_Sampling s(2, 0, false, true, nullptr);
    s.AddNoAlpha(0, SR_SamplingMask(), kSamplingRed); // empty mask
    unsigned char row[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    s.Compose(SR_Options{}, row, 4, 0, 1, 2, 3);
    for (unsigned char c : row)
        EXPECT_EQ(c, 9);
}

TEST(SR_Sampling, sixteen_bit_targets_use_their_own_scale)
{
    SR_Sampling s(1, 0, false, true, nullptr);
    s.AddNoAlpha(0, Columns(0, 8), kSamplingRed);
    short pixel[4] = {32767, 32767, 32767, 32767};
    // Pixel size and channel offsets count shorts, not bytes. Half of the white target is 16383.5,
    // truncated to 16383.
    s.Compose(SR_Options{}, pixel, 4, 0, 1, 2, 3);
    EXPECT_EQ(pixel[0], 32767);
    EXPECT_EQ(pixel[1], 16383);
    // Two pixels of four shorts take 16 bytes, which is also the row stride; the stride is in
    // bytes although the pixel size of 4 is in channels. Blue 51 becomes 6553 by integer division,
    // and word 7 is the second pixel's alpha.
    unsigned char filled[2 * 8];
    SR_Sampling::FillBitmap<short>(filled, 2, 1, 16, 4, 0, 1, 2, 3, VS_RGBA(255, 0, 51, 255));
    short const* words = reinterpret_cast<short const*>(filled);
    EXPECT_EQ(words[0], 32767);
    EXPECT_EQ(words[2], 51 * 32767 / 255);
    EXPECT_EQ(words[7], 32767);
}

TEST(SR_Sampling, filling_a_bitmap_writes_its_channels_in_every_row_and_leaves_the_rest)
{
    // Rows padded past their pixels; 4-byte pixels without alpha keep their
    // fourth byte.
    struct Case
    {
        char const* name;
        int pixelSize;
        int red, green, blue, alpha;
    };
    Case const cases[] = {{"BGRA", 4, 2, 1, 0, 3},
                          {"ARGB", 4, 1, 2, 3, 0},
                          {"BGR", 3, 2, 1, 0, 255},
                          {"BGRX", 4, 2, 1, 0, 255},
                          {"XRGB", 4, 1, 2, 3, 255}};
    // Three pixels leave 4 spare bytes per row at 4 bytes each and 7 at 3 bytes each. Those must
    // keep the filler 99, a value that does not occur in the colour.
    constexpr int kWidth = 3, kHeight = 4, kRowBytes = 16;
    VS_RGBA const colour(10, 20, 30, 40);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> pixels(kRowBytes * kHeight, 99);
        SR_Sampling::FillBitmap<unsigned char>(pixels.data(), kWidth, kHeight, kRowBytes, c.pixelSize, c.red,
                                               c.green, c.blue, c.alpha, colour);
        for (int y = 0; y < kHeight; ++y)
            for (int i = 0; i < kRowBytes; ++i) {
                // An x of kWidth or more is row padding. An alpha offset of 255 matches no
                // channel, as channel is at most 3, so the unused byte of BGRX and XRGB is
                // expected to stay 99.
                int const x = i / c.pixelSize, channel = i % c.pixelSize;
                int expected = 99;
                if (x < kWidth) {
                    if (channel == c.red)
                        expected = colour.r;
                    else if (channel == c.green)
                        expected = colour.g;
                    else if (channel == c.blue)
                        expected = colour.b;
                    else if (channel == c.alpha)
                        expected = colour.a;
                }
                EXPECT_EQ(pixels[std::size_t(y * kRowBytes + i)], expected) << "row " << y << " byte " << i;
            }
    }
}

TEST(SR_Sampling, flatten_lets_the_front_most_part_of_a_group_own_each_sample)
{
    SR_Sampling s(1, 0, false, true, nullptr);
    // While flattening is on, the first part keeps the samples it covers even though it is half
    // transparent. The second covers the same ones and adds no green, where the over rule would
    // let 0.5 * 127.5 through.
    s.SetFlattenActive(true);
    s.AddWithAlpha(0, Full(), SR_Colour(0, 0, 127.5f, 0.5f));
    s.AddWithAlpha(0, Full(), SR_Colour(0, 127.5f, 0, 0.5f));
    s.SetFlattenActive(false);
    EXPECT_NEAR(s.GetSubPixel(0).colour.green, 0.0f, 1e-6);
}

TEST(SR_Sampling, pushed_masks_remove_their_samples_and_everything_outside_their_range)
{
    SR_Sampling s(4, 0, false, true, nullptr);
    SR_MaskLine clip(4);
    clip.Reset(0);
    clip.Touch(1, 2);
    clip[1] = Columns(0, 8);
    s.PushMask(&clip);
    SR_SamplingMask m = Full();
    // Pixel 1 loses the 128 samples set in the clip. Pixel 2 is inside the touched range with an
    // empty mask and loses nothing, while pixel 3 is outside the range and loses everything. An
    // untouched clip pixel thus means fully clipped, not unclipped.
    s.ClipWithClippingPlane(1, m);
    EXPECT_EQ(m.Area(), 128);
    m = Full();
    s.ClipWithClippingPlane(2, m);
    EXPECT_TRUE(m.IsFull());
    m = Full();
    s.ClipWithClippingPlane(3, m);
    EXPECT_TRUE(m.IsEmpty());
}
