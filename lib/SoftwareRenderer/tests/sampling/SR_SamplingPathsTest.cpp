// The row's quick paths (opaque adds without translucency or flatten groups,
// runs of full pixels, the opaque-range test, composition into 4-byte
// blue-green-red pixels) against what the general paths give.

#include "SR_DitherMasks.h"
#include "SR_MaskLine.h"
#include "SR_Sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Cases of the fixture below, outside the unnamed namespace as it is.
struct QuickAdd
{
    // Index of the pixel in the row. QuickApply uses it as it stands to index the sampling and the
    // mask line, so it has to lie in 0 to width - 1 of the case that holds it.
    int x;
    SR_SamplingMask mask;
    SR_Colour colour;
};

struct PaintCase
{
    // Shown in failures and also turned into the test's name, with punctuation and spaces replaced
    // by underscores. Names therefore have to stay unique after that replacement, since GoogleTest
    // rejects duplicate parameter names.
    char const* name;
    int width;
    // Applied in the order listed, which matters: an add meets whatever samples the earlier ones
    // have already covered.
    std::vector<QuickAdd> adds;
};

namespace {

SR_SamplingMask QuickFull()
{
    SR_SamplingMask m;
    m.SetFull();
    return m;
}

// Columns [from, to) of sample rows [bottom, top).
SR_SamplingMask QuickBlock(int from, int to, int bottom, int top)
{
    // Expand comes first because the loop sets bits in the words of a partial mask. Two sample
    // rows share a 32-bit word, the even row in the low 16 bits and the odd one in the high 16.
    // For the single sample at column 5, row 5, that is word 2, bit 16 + 5 = 21. Bounds may not go
    // beyond 16, which keeps the word index within 0 to 7. The mask stays partial even with every
    // bit set, as nothing here turns it into the full state.
    SR_SamplingMask m;
    m.Expand();
    for (int row = bottom; row < top; ++row)
        for (int column = from; column < to; ++column)
            m.Word(row >> 1) |= 1u << ((row & 1) * 16 + column);
    return m;
}

// A partial mask of every bit but one.
SR_SamplingMask QuickAllButOne()
{
    SR_SamplingMask m = QuickBlock(0, 16, 0, 16);
    // Bit 31 of word 7 is column 15 of sample row 15, exactly the sample that QuickBlock(15, 16,
    // 15, 16) sets. The cases that complete such a pixel with its last sample depend on the two
    // matching.
    m.Word(7) &= ~0x80000000u;
    return m;
}

// A partial mask without bits.
SR_SamplingMask QuickNoBits()
{
    SR_SamplingMask m;
    // Expanding is what makes this differ from a default-constructed mask: the state is partial
    // although no sample is set. The cases use both forms, because code that looks at the state
    // alone would treat them differently.
    m.Expand();
    return m;
}

// Arguments run blue, green, red, alpha, with the channels on a scale of 0 to 255 and alpha on 0
// to 1.
SR_Colour const kQuickRed(0, 0, 255, 1.0f);
SR_Colour const kQuickBlue(255, 0, 0, 1.0f);
// Fractional channels make differences in the order or precision of the float arithmetic show up
// in the bitwise comparison, where 0 and 255 might hide them.
SR_Colour const kQuickOdd(17.25f, 200.5f, 3.0f, 1.0f);

std::vector<PaintCase> PaintCases()
{
    // In the overlapping case the first block covers 100 samples, the second adds 108 new ones
    // (144 less the 36 shared) and the third adds 24. That makes 232 of 256, so the pixel ends
    // partial. The last case has an alpha below one and reaches the sampling through AddNoAlpha
    // alone; QuickApply skips it in the other two ways, which leaves both rows empty there.
    return {
        {"full over empty, at both row ends", 5, {{0, QuickFull(), kQuickRed}, {4, QuickFull(), kQuickBlue}}},
        {"full over partial completes the pixel",
         3,
         {{1, QuickBlock(0, 5, 0, 16), kQuickRed}, {1, QuickFull(), kQuickBlue}}},
        {"partial over empty then the complement",
         2,
         {{0, QuickBlock(0, 8, 0, 16), kQuickOdd}, {0, QuickBlock(8, 16, 0, 16), kQuickRed}}},
        {"overlapping partials share nothing",
         1,
         {{0, QuickBlock(0, 10, 0, 10), kQuickRed},
          {0, QuickBlock(4, 16, 4, 16), kQuickBlue},
          {0, QuickBlock(0, 16, 0, 6), kQuickOdd}}},
        {"every bit but one, then the last one",
         2,
         {{1, QuickAllButOne(), kQuickOdd},
          {1, QuickBlock(15, 16, 15, 16), kQuickBlue},
          {1, QuickFull(), kQuickRed}}},
        {"every bit but one, then a full mask",
         1,
         {{0, QuickAllButOne(), kQuickRed}, {0, QuickFull(), kQuickOdd}}},
        {"a partial mask of all bits",
         1,
         {{0, QuickBlock(0, 16, 0, 16), kQuickOdd}, {0, QuickFull(), kQuickRed}}},
        {"a mask without bits and an empty one",
         2,
         {{0, QuickNoBits(), kQuickRed}, {1, SR_SamplingMask(), kQuickRed}}},
        {"a mask without bits over a partial pixel",
         1,
         {{0, QuickBlock(0, 3, 0, 3), kQuickRed},
          {0, QuickNoBits(), kQuickBlue},
          {0, QuickBlock(0, 3, 0, 3), kQuickBlue}}},
        {"nothing changes a full pixel",
         1,
         {{0, QuickFull(), kQuickRed}, {0, QuickBlock(0, 4, 0, 4), kQuickBlue}}},
        {"a translucent colour added as opaque",
         1,
         {{0, QuickBlock(2, 9, 0, 16), SR_Colour(10, 20, 30, 0.5f)}}},
    };
}

// The sampling after the adds, through AddNoAlpha, AddWithAlpha or a line;
// a flatten group over the fresh row takes the general path and paints the
// same samples, since nothing outside the group is painted.
enum class QuickWay { kNoAlpha, kWithAlpha, kLine };

// Does not choose between quick and general path itself: the caller decides that by switching the
// flatten group on before the call. The same adds then go to both rows through the same entry
// point.
void QuickApply(SR_Sampling& s, PaintCase const& c, QuickWay way)
{
    if (way != QuickWay::kLine) {
        for (QuickAdd const& a : c.adds) {
            if (way == QuickWay::kNoAlpha)
                s.AddNoAlpha(a.x, a.mask, a.colour);
            else if (a.colour.alpha >= 1.0f)
                s.AddWithAlpha(a.x, a.mask, a.colour);
        }
        return;
    }
    // The line is as wide as the row, so the x of an add indexes both alike.
    SR_MaskLine line(c.width);
    line.Reset(0);
    for (QuickAdd const& a : c.adds) {
        if (a.colour.alpha < 1.0f)
            continue;
        // A line is added with a single colour, so every add needs its own AddLine call. The mask
        // has to be stored and its pixel touched before that call; both bounds given to Touch are
        // inclusive.
        line[a.x] = a.mask;
        line.Touch(a.x, a.x);
        s.AddLine(line, a.colour);
    }
}

// Compares the stored samples themselves, not composed bytes, so a difference too small to change
// an output byte still fails.
void ExpectSamePixels(SR_Sampling const& quick, SR_Sampling const& general)
{
    EXPECT_EQ(quick.IsRowEmpty(), general.IsRowEmpty());
    for (int x = 0; x < quick.GetWidth(); ++x) {
        SCOPED_TRACE(testing::Message() << "pixel " << x);
        SR_SubPixel const& a = quick.GetSubPixel(x);
        SR_SubPixel const& b = general.GetSubPixel(x);
        // The states have to agree before the words are worth comparing, hence the ASSERT. It
        // returns from this helper only; the calling test carries on with its next check.
        ASSERT_EQ(a.mask.GetState(), b.mask.GetState());
        // Fullness is asked for in two ways, through the row's query and through the pixel's mask,
        // and the two have to agree in both rows.
        EXPECT_EQ(quick.IsPixelFull(x), a.mask.IsFull());
        EXPECT_EQ(general.IsPixelFull(x), b.mask.IsFull());
        // Words are compared for partial masks only, as the full and empty states say everything
        // by themselves.
        if (a.mask.IsPartial()) {
            for (int i = 0; i < SR_SamplingMask::kWords; ++i)
                EXPECT_EQ(a.mask.Word(i), b.mask.Word(i)) << "word " << i;
        }
        // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different, and
        // so do values that differ in the last bit.
        EXPECT_EQ(std::memcmp(&a.colour, &b.colour, sizeof(SR_Colour)), 0)
            << a.colour.blue << " " << a.colour.green << " " << a.colour.red << " " << a.colour.alpha << " / "
            << b.colour.blue << " " << b.colour.green << " " << b.colour.red << " " << b.colour.alpha;
    }
}

} // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PaintCase. Without it a failing case would be printed as raw bytes.
void PrintTo(PaintCase const& c, std::ostream* out)
{
    *out << c.name;
}

// The plain tests further down use the same suite name without a clash, because the parameterised
// suite is registered with the prefix Cases/ in front of it.
class SR_SamplingQuickAdd : public testing::TestWithParam<PaintCase>
{
};

TEST_P(SR_SamplingQuickAdd, paints_what_the_general_add_paints)
{
    PaintCase const& c = GetParam();
    for (QuickWay way : {QuickWay::kNoAlpha, QuickWay::kWithAlpha, QuickWay::kLine}) {
        SCOPED_TRACE(testing::Message() << "way " << int(way));
        SR_Sampling quick(c.width, 0, false, true, nullptr);
        SR_Sampling general(c.width, 0, false, true, nullptr);
        // The group is opened before the first add and closed after the last one, so the whole
        // case goes down the general path and the rows are compared with no group open.
        general.SetFlattenActive(true);
        QuickApply(quick, c, way);
        QuickApply(general, c, way);
        general.SetFlattenActive(false);
        ExpectSamePixels(quick, general);
        // Full() counts the pixels as they fill.
        bool all = true;
        // The expected answer is rebuilt pixel by pixel from the general row, independently of the
        // quick row's count. With pixels 0 and 4 of five painted it is false; with the only pixel
        // of a one-pixel row painted full it is true.
        for (int x = 0; x < c.width; ++x)
            all = all && general.IsPixelFull(x);
        EXPECT_EQ(quick.Full(), all);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SR_SamplingQuickAdd, testing::ValuesIn(PaintCases()),
                         [](testing::TestParamInfo<PaintCase> const& info) {
                             // Test names may hold only letters, digits and underscores, so "full
                             // over empty, at both row ends" becomes
                             // full_over_empty__at_both_row_ends. The cast is needed because
                             // isalnum is undefined for negative char values.
                             std::string name;
                             for (char const* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(SR_SamplingQuickAdd, runs_of_full_pixels_paint_what_full_masks_one_by_one_paint)
{
    // Runs over empty, partial and full pixels, at the row's ends and across
    // each other.
    int const width = 20;
    // Both ends of a run are inclusive, so {5, 5} is one pixel and {0, 2} is three.
    std::vector<SR_PixelRun> const runs = {{0, 2}, {5, 5}, {7, 12}, {19, 19}};
    // Every pixel prepared here lies inside one of the runs: 1, 9 and 19 are partial and 8 is
    // full. The runs thus have to complete some pixels, skip one and fill the others from empty.
    auto const prepare = [](SR_Sampling& s) {
        s.AddNoAlpha(1, QuickBlock(0, 4, 0, 16), kQuickOdd);
        s.AddNoAlpha(8, QuickFull(), kQuickBlue);
        s.AddNoAlpha(9, QuickAllButOne(), kQuickBlue);
        s.AddNoAlpha(19, QuickBlock(3, 16, 2, 9), kQuickBlue);
    };
    SR_Sampling quick(width, 0, false, true, nullptr);
    prepare(quick);
    quick.AddRuns(runs, kQuickRed);
    // Overlaps the earlier run on pixels 10 to 12 and adds 13 and 14, so 7 to 14 end up full
    // without a gap.
    quick.AddRuns({{10, 14}}, kQuickOdd);
    SR_Sampling general(width, 0, false, true, nullptr);
    prepare(general);
    general.SetFlattenActive(true);
    general.AddRuns(runs, kQuickRed);
    general.AddRuns({{10, 14}}, kQuickOdd);
    general.SetFlattenActive(false);
    ExpectSamePixels(quick, general);
    for (int x = 0; x < width; ++x) {
        // 13 of the 20 pixels are full at this point: three, one, eight and one. Pixels 3, 4, 6
        // and 15 to 18 stay open.
        bool const inRun = x <= 2 || x == 5 || (x >= 7 && x <= 14) || x == 19;
        EXPECT_EQ(quick.IsPixelFull(x), inRun) << "pixel " << x;
    }
    // A run over the whole row, most of it full already, counts each pixel
    // once as it fills: the row is full then, and not before.
    EXPECT_FALSE(quick.Full());
    // Only the seven open pixels may add to the count, 13 + 7 = 20. Counting the length of the run
    // instead would give 33.
    quick.AddRuns({{0, width - 1}}, kQuickBlue);
    general.AddRuns({{0, width - 1}}, kQuickBlue);
    ExpectSamePixels(quick, general);
    EXPECT_TRUE(quick.Full());
}

TEST(SR_SamplingQuickAdd, a_range_is_opaque_only_when_every_pixel_in_it_is)
{
    // Widths around the eight flags read at once; the open pixel at each
    // place of the range, and none.
    for (int width : {1, 7, 8, 9, 17, 64, 70}) {
        for (int first = 0; first < width; first += 3)
            for (int last = first; last < width; last += 5)
                for (int open = first - 1; open <= last; ++open) {
                    // The row is built anew for each combination, with every pixel full except the
                    // open one. An open pixel at first - 1 lies just before the range and must not
                    // affect the answer; for first 0 it is -1, which matches no pixel. With width
                    // 9 and range 3 to 8, open 2 expects true and 3 to 8 expect false.
                    SR_Sampling s(width, 0, false, true, nullptr);
                    for (int x = 0; x < width; ++x)
                        if (x != open)
                            s.AddNoAlpha(x, QuickFull(), kQuickRed);
                    EXPECT_EQ(s.ArePixelsFull(first, last), open < first)
                        << "width " << width << " range " << first << " to " << last << " open " << open;
                }
        // A fresh row has no opaque pixel; a reset forgets them.
        SR_Sampling s(width, 0, false, true, nullptr);
        EXPECT_FALSE(s.ArePixelsFull(0, width - 1));
        for (int x = 0; x < width; ++x)
            s.AddNoAlpha(x, QuickFull(), kQuickRed);
        EXPECT_TRUE(s.ArePixelsFull(0, width - 1));
        // Checked on a row that was just entirely full, so a flag left over from before the reset
        // would show.
        s.Reset(1);
        EXPECT_FALSE(s.ArePixelsFull(0, width - 1));
        EXPECT_FALSE(s.IsPixelFull(width - 1));
    }
}

TEST(SR_SamplingQuickAdd, the_next_open_and_full_pixels_are_found_eight_flags_at_a_time)
{
    // Rows of opaque pixels in patterns around the eight flags read at
    // once, searched from every pixel to every end.
    struct Pattern
    {
        char const* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        bool (*full)(int x);
    };
    Pattern const patterns[] = {
        {"none", [](int) { return false; }},
        {"all", [](int) { return true; }},
        {"every third", [](int x) { return x % 3 == 0; }},
        {"runs of nine", [](int x) { return (x / 9) % 2 == 1; }},
        {"one in the middle", [](int x) { return x == 13; }},
        {"all but one", [](int x) { return x != 17; }},
    };
    // Three groups of eight flags and three pixels more, so searches also end in an incomplete
    // group. The run of nine covers pixels 9 to 17 and crosses from one group into the next.
    int const width = 27;
    for (Pattern const& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        SR_Sampling s(width, 0, false, true, nullptr);
        for (int x = 0; x < width; ++x)
            if (pattern.full(x))
                s.AddNoAlpha(x, QuickFull(), kQuickRed);
        // Starting last at from - 1 includes the empty range, and from may be one past the last
        // pixel. In both situations the expected answer is from itself.
        for (int from = 0; from <= width; ++from)
            for (int last = from - 1; last < width; ++last) {
                // A plain scan gives the expected values: the first match, or last + 1 when there
                // is none. With only pixel 13 full, a search for a full pixel from 0 to 20 gives
                // 13, and from 0 to 10 gives 11.
                int open = from, full = from;
                while (open <= last && s.IsPixelFull(open))
                    ++open;
                while (full <= last && !s.IsPixelFull(full))
                    ++full;
                EXPECT_EQ(s.NextOpenPixel(from, last), open) << from << " to " << last;
                EXPECT_EQ(s.NextFullPixel(from, last), full) << from << " to " << last;
            }
    }
}

namespace {

struct ComposeCase
{
    char const* name;
    SR_SamplingMask mask;
    SR_Colour colour;
};

// A row's pixels: full and partial coverage, opaque, translucent, empty and
// out of range colours, repeated and alternating.
std::vector<ComposeCase> ComposeCases()
{
    // The index of a case is its pixel in the row, so the order of the list is part of the test:
    // it puts equal colours side by side and an opaque colour right after a translucent one with
    // the same channels. New cases are best added where they do not split such pairs.
    return {
        {"opaque", QuickFull(), SR_Colour(10, 128, 254.6f, 1.0f)},
        {"the same again", QuickFull(), SR_Colour(10, 128, 254.6f, 1.0f)},
        {"negative zero", QuickFull(), SR_Colour(-0.0f, 128, 254.6f, 1.0f)},
        {"out of range", QuickFull(), SR_Colour(-3, 255.5f, 900, 1.0f)},
        {"half covered", QuickBlock(0, 8, 0, 16), SR_Colour(200, 100, 50, 1.0f)},
        {"one sample", QuickBlock(5, 6, 5, 6), SR_Colour(255, 255, 255, 1.0f)},
        {"all but one sample", QuickAllButOne(), SR_Colour(0, 0, 0, 1.0f)},
        {"translucent full", QuickFull(), SR_Colour(40, 60, 80, 0.4f)},
        {"translucent again", QuickFull(), SR_Colour(40, 60, 80, 0.4f)},
        {"opaque after translucent", QuickFull(), SR_Colour(40, 60, 80, 1.0f)},
        {"barely visible", QuickFull(), SR_Colour(0.01f, 0.02f, 0.03f, 0.0001f)},
        {"invisible", QuickFull(), SR_Colour(0, 0, 0, 0.0f)},
        {"nothing", SR_SamplingMask(), SR_Colour()},
        {"over-bright translucent", QuickFull(), SR_Colour(250, 250, 250, 0.5f)},
        {"opaque at the row end", QuickFull(), SR_Colour(1, 2, 3, 1.0f)},
    };
}

// Takes a channel scaled to 0 to 1. The library's own conversion is used, so the test checks that
// composing agrees with it and does not pin down the rounding rule separately.
unsigned char QuickReference(float value)
{
    return SR_SamplingDetail::ClampValue<unsigned char>(value);
}

} // namespace

TEST(SR_SamplingCompose, blue_green_red_words_compose_as_each_channel_alone_would)
{
    std::vector<ComposeCase> const cases = ComposeCases();
    int const width = int(cases.size());
    SR_Sampling s(width, 0, false, true, nullptr);
    for (int x = 0; x < width; ++x) {
        ComposeCase const& c = cases[std::size_t(x)];
        if (c.colour.alpha >= 1.0f)
            s.AddNoAlpha(x, c.mask, c.colour);
        else
            s.AddWithAlpha(x, c.mask, c.colour);
    }
    // Targets around the ends of the scale, a fourth byte to keep.
    for (std::uint8_t background : {0, 1, 128, 254, 255}) {
        SCOPED_TRACE(testing::Message() << "background " << int(background));
        // Sums above 255 wrap around in the cast: background 255 at pixel 1, channel 1 gives 262,
        // stored as 6. The fourth byte depends on the pixel alone, so a byte written to the wrong
        // pixel is noticed.
        auto const target = [&](int x, int channel) {
            return static_cast<unsigned char>(channel == 3 ? 200 - x : background + 7 * x * channel);
        };
        // Blue, green, red and a fourth byte; red, green, blue and the
        // fourth one, which the general path writes.
        std::vector<unsigned char> bgra(std::size_t(width) * 4), rgba(std::size_t(width) * 4);
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                bgra[std::size_t(x) * 4 + std::size_t(channel)] = target(x, channel);
                // Mirrors the colour channels, 0 to 2 and 2 to 0, while channel 1 and the fourth
                // byte keep their place. Both buffers thus start from the same colours and need
                // the same results.
                rgba[std::size_t(x) * 4 + std::size_t(channel == 3 ? 3 : 2 - channel)] = target(x, channel);
            }
        // The three numbers after the pixel size are the byte offsets of red, green and blue. The
        // same sampling is composed ten times, two layouts for each of five backgrounds, so the
        // test also relies on Compose leaving the pixels unchanged.
        s.Compose(SR_Options{}, bgra.data(), 4, 2, 1, 0, 255);
        s.Compose(SR_Options{}, rgba.data(), 4, 0, 1, 2, 255);
        for (int x = 0; x < width; ++x) {
            SCOPED_TRACE(cases[std::size_t(x)].name);
            SR_SubPixel const& pixel = s.GetSubPixel(x);
            // Read as an array of three floats, which holds as long as blue, green and red follow
            // each other in that order in SR_Colour.
            float const* colour = &pixel.colour.blue;
            bool const whole = pixel.mask.IsFull() || pixel.colour.alpha >= 1.0f;
            for (int channel = 0; channel < 3; ++channel) {
                unsigned char expected = target(x, channel);
                // A whole pixel replaces the background and one with zero alpha leaves it alone.
                // In between, the stored colour is added as it is, already weighted by coverage
                // and alpha: a stored blue of 100 with alpha 0.5 over a background of 128 gives 64
                // + 100, about 164.
                if (whole)
                    expected = QuickReference(colour[channel] / 255.0f);
                else if (pixel.colour.alpha > 0.0f)
                    expected = QuickReference(expected / 255.0f * (1.0f - pixel.colour.alpha) +
                                              colour[channel] / 255.0f);
                EXPECT_EQ(bgra[std::size_t(x) * 4 + std::size_t(channel)], expected) << "channel " << channel;
                EXPECT_EQ(rgba[std::size_t(x) * 4 + std::size_t(2 - channel)], expected)
                    << "channel " << channel;
            }
            EXPECT_EQ(bgra[std::size_t(x) * 4 + 3], target(x, 3));
            EXPECT_EQ(rgba[std::size_t(x) * 4 + 3], target(x, 3));
        }
    }
}

namespace {

// One add to a row: masks over pixels first to last one by one (as opaque
// or as maybe translucent), full runs over them, a line holding them, or a
// shaded span of full pixels, its colour brightening pixel by pixel.
struct DirectStep
{
    enum Kind { kNoAlpha, kWithAlpha, kRuns, kLine, kFullSpan } kind;
    // First and last are both inclusive, for every kind of step.
    int first;
    int last;
    // Not used by kRuns and kFullSpan, which cover whole pixels by definition; the cases leave it
    // empty there.
    SR_SamplingMask mask;
    SR_Colour colour;
};

struct DirectCase
{
    char const* name;
    int width;
    std::vector<DirectStep> steps;
    // When set, all steps of the case are painted inside one flatten group, in both samplings. The
    // default lets the other cases leave it out of their braces.
    bool flatten = false;
};

std::vector<DirectCase> DirectCases()
{
    using S = DirectStep;
    SR_Colour const translucent(40, 60, 80, 0.4f);
    // None of the widths is a multiple of four, so pixels are left over at the row end after
    // groups of four. Because the steps also run in reverse, a case should make sense both ways:
    // what lies in front in one row lies behind in the other.
    return {
        {"full masks over the whole row", 13, {{S::kNoAlpha, 0, 12, QuickFull(), kQuickOdd}}},
        {"runs at both ends, then behind them",
         13,
         {{S::kRuns, 0, 2, {}, kQuickRed},
          {S::kRuns, 11, 12, {}, kQuickBlue},
          {S::kRuns, 0, 12, {}, kQuickOdd}}},
        {"partial pixels completed by a run",
         13,
         {{S::kNoAlpha, 3, 5, QuickBlock(0, 8, 0, 16), kQuickBlue}, {S::kRuns, 1, 9, {}, kQuickRed}}},
        {"direct and partial pixels in one group of four",
         9,
         {{S::kNoAlpha, 0, 0, QuickFull(), kQuickRed},
          {S::kNoAlpha, 1, 1, QuickAllButOne(), kQuickBlue},
          {S::kNoAlpha, 2, 3, QuickFull(), kQuickOdd},
          {S::kNoAlpha, 1, 1, QuickBlock(15, 16, 15, 16), kQuickRed}}},
        {"a line of full and partial masks",
         13,
         {{S::kLine, 2, 6, QuickFull(), kQuickRed},
          {S::kLine, 4, 10, QuickBlock(2, 9, 0, 16), kQuickBlue},
          {S::kLine, 0, 12, QuickFull(), kQuickOdd}}},
        {"translucent colours, then an opaque one",
         13,
         {{S::kWithAlpha, 2, 8, QuickFull(), translucent},
          {S::kWithAlpha, 5, 11, QuickBlock(0, 16, 0, 9), SR_Colour(200, 10, 10, 0.75f)},
          {S::kRuns, 0, 12, {}, kQuickBlue}}},
        {"an opaque colour, then a translucent one behind",
         13,
         {{S::kNoAlpha, 4, 7, QuickFull(), kQuickRed}, {S::kWithAlpha, 0, 12, QuickFull(), translucent}}},
        {"shaded spans over open, partial and full pixels",
         14,
         {{S::kNoAlpha, 5, 5, QuickBlock(0, 8, 0, 16), kQuickRed},
          {S::kRuns, 9, 9, {}, kQuickBlue},
          {S::kFullSpan, 0, 3, {}, kQuickOdd},
          {S::kFullSpan, 4, 13, {}, SR_Colour(30, 40, 50, 1.0f)}}},
        {"a shaded span behind a run, to the row end",
         11,
         {{S::kRuns, 2, 4, {}, kQuickRed},
          {S::kFullSpan, 5, 10, {}, kQuickOdd},
          {S::kFullSpan, 0, 10, {}, kQuickBlue}}},
        {"out of range channels", 5, {{S::kNoAlpha, 0, 4, QuickFull(), SR_Colour(-3, 255.5f, 900, 1.0f)}}},
        {"inside a flatten group",
         13,
         {{S::kRuns, 0, 5, {}, kQuickRed}, {S::kNoAlpha, 3, 9, QuickFull(), kQuickBlue}},
         true},
    };
}

// The steps in order, or last first.
void DirectApply(SR_Sampling& s, DirectCase const& c, bool reversed)
{
    SR_MaskLine line(c.width);
    // Taken from the sampling because the caller paints more than one row with it.
    line.Reset(s.GetRow());
    // A copy, since reversing must not alter the case that both samplings are painted from.
    std::vector<DirectStep> steps = c.steps;
    if (reversed)
        std::reverse(steps.begin(), steps.end());
    for (DirectStep const& step : steps) {
        if (step.kind == DirectStep::kRuns) {
            s.AddRuns({{step.first, step.last}}, step.colour);
            continue;
        }
        if (step.kind == DirectStep::kFullSpan) {
            // Indexed by pixel from the start of the row, not from the start of the span, hence
            // the full width.
            std::vector<SR_Colour> colours(std::size_t(c.width));
            for (int x = step.first; x <= step.last; ++x) {
                SR_Colour& colour = colours[std::size_t(x)];
                colour = step.colour;
                // The slope gives every pixel its own colour, so a colour taken from a
                // neighbouring pixel changes the result. At pixel 13 a red of 50 becomes 173.5 and
                // a green of 40 becomes 82.25.
                colour.red += 9.5f * float(x);
                colour.green += 3.25f * float(x);
            }
            // The end is exclusive here, unlike in the runs and in Touch, hence the + 1.
            s.AddFullSpan(step.first, step.last + 1, colours.data());
            continue;
        }
        for (int x = step.first; x <= step.last; ++x) {
            if (step.kind == DirectStep::kNoAlpha)
                s.AddNoAlpha(x, step.mask, step.colour);
            else if (step.kind == DirectStep::kWithAlpha)
                s.AddWithAlpha(x, step.mask, step.colour);
            else
                line[x] = step.mask;
        }
        // For a line the loop above has only stored masks; they are painted here in one call,
        // after the touched range is known.
        if (step.kind == DirectStep::kLine) {
            line.Touch(step.first, step.last);
            s.AddLine(line, step.colour);
        }
    }
}

} // namespace

TEST(SR_SamplingCompose, a_direct_row_gets_the_bytes_compose_writes_without_one)
{
    for (DirectCase const& c : DirectCases())
        for (bool exact : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (exact ? ", exact transparency" : ""));
            // A pool is made for exact transparency only. Both samplings borrow it, so it is
            // declared before them and is destroyed after them.
            std::unique_ptr<SR_TSP_MemoryPool> pool(exact ? SR_Sampling::CreatePool(c.width) : nullptr);
            SR_Sampling direct(c.width, 0, exact, false, pool.get());
            SR_Sampling kept(c.width, 0, exact, false, pool.get());
            // Two rows, the second painted last step first: the reset
            // between them forgets which pixels went to the direct row and
            // which were written.
            for (int row = 0; row < 2; ++row) {
                // Made anew for every row, which is why the direct row is set again each time
                // round. The buffer must not be resized while the sampling may still write to it.
                std::vector<unsigned char> a(std::size_t(c.width) * 4), b;
                for (std::size_t i = 0; i < a.size(); ++i)
                    a[i] = static_cast<unsigned char>(i % 4 == 3 ? 200 - i : 50 + 3 * i + 90 * row);
                // Copied before any painting, because the direct sampling may write into its
                // buffer as soon as steps are applied.
                b = a;
                direct.Reset(row);
                kept.Reset(row);
                direct.SetDirectRow(a.data());
                direct.SetFlattenActive(c.flatten);
                kept.SetFlattenActive(c.flatten);
                // Both rows dither translucent colours alike.
                SR_DitherMasks::ResetOrder();
                DirectApply(direct, c, row == 1);
                // Reset a second time because the order is shared by all samplings: the first pass
                // may have moved it on, and the kept row would then get other masks for the same
                // translucent colours.
                SR_DitherMasks::ResetOrder();
                DirectApply(kept, c, row == 1);
                direct.SetFlattenActive(false);
                kept.SetFlattenActive(false);
                // Checked before composing: a pixel already written to the direct row still has to
                // count as full, or later steps would paint over it.
                for (int x = 0; x < c.width; ++x)
                    EXPECT_EQ(direct.IsPixelFull(x), kept.IsPixelFull(x)) << "row " << row << " pixel " << x;
                EXPECT_EQ(direct.Full(), kept.Full());
                // The direct row is composed as well, since pixels left partial or translucent
                // still have to be blended with the bytes beneath them, while those already
                // written have to survive.
                direct.Compose(SR_Options{}, a.data(), 4, 2, 1, 0, 255);
                kept.Compose(SR_Options{}, b.data(), 4, 2, 1, 0, 255);
                for (std::size_t i = 0; i < a.size(); ++i)
                    EXPECT_EQ(int(a[i]), int(b[i]))
                        << "row " << row << " pixel " << i / 4 << " byte " << i % 4;
            }
        }
}
