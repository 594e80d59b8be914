/*
 * Tests the feature-frame code: sample kind names, frame storage, conversion between parameter
 * kinds, and the splitting of frames into streams. A typical test fills a DataFile through
 * SpCreate and PutSample, converts it with SpOp or with ConvertHMMData, and reads it back with
 * GetSample. ConvertHMMData takes its target from the shared variable hcoerce, so tests assign
 * that just before the call. Frames are numbered from 0 and held in plain float arrays, while
 * Vector components and streams count from 1. Tests that allocate frame data or vectors do so
 * under a LipsyncMemoryManager declared before them.
 */
#include "LS_Error.h"
#include "LS_ParamData.h"
#include "LS_TestReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace lipsync;

TEST(LipsyncSampKind, names_and_codes_convert_both_ways)
{
    LipsyncMemoryManager scope;
    // A code is the base kind plus one bit per qualifier: _E 64, _N 128, _D 256, _A 512.
    // MFCC_E_D_A is 6 + 64 + 256 + 512 = 838. Qualifiers may be read in another order, but the
    // name given back has a fixed one, and the alias LPDELCEP (3 + 256) comes back as LPCEPSTRA_D.
    struct Case
    {
        char const* name;
        short code;
        char const* back; // the name the code gives
    } const cases[] = {
        {"WAVEFORM", 0, "WAVEFORM"},
        {"LPC", 1, "LPC"},
        {"LPREFC", 2, "LPREFC"},
        {"LPCEPSTRA", 3, "LPCEPSTRA"},
        {"LPDELCEP", 259, "LPCEPSTRA_D"},
        {"IREFC", 5, "IREFC"},
        {"MFCC", 6, "MFCC"},
        {"FBANK", 7, "FBANK"},
        {"MELSPEC", 8, "MELSPEC"},
        {"ANON", 9, "ANON"},
        {"MFCC_E", 70, "MFCC_E"},
        {"MFCC_E_D_A", 838, "MFCC_E_D_A"},
        {"MFCC_A_D_E", 838, "MFCC_E_D_A"},
        {"FBANK_E_N_D", 7 + 64 + 128 + 256, "FBANK_E_N_D"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(Str2SampKind(c.name), c.code) << c.name;
        EXPECT_EQ(SampKind2Str(c.code), c.back) << c.name;
    }
}

TEST(LipsyncSampKind, unknown_names_and_qualifiers_are_fatal)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    // An unknown letter after the underscore gives 18 and names just that qualifier. A digit
    // there, or a qualifier with no kind before it, counts as an unknown kind instead: code 1,
    // with the whole name in the message.
    struct Case
    {
        char const* name;
        int code;
        char const* text;
    } const cases[] = {
        {"MFCC_Q", 18, "Str2SampKind: unknown sampkind qualifier _Q"},
        {"MFCC_E_Z", 18, "Str2SampKind: unknown sampkind qualifier _Z"},
        {"PLP", 1, "Str2SampKind: Unknown Sample Kind PLP"},
        {"MFCC_1", 1, "Str2SampKind: Unknown Sample Kind MFCC_1"},
        {"_E", 1, "Str2SampKind: Unknown Sample Kind _E"},
    };
    for (Case const& c : cases) {
        std::string text;
        EXPECT_EQ(LS_ErrorCode([&] { Str2SampKind(c.name); }, &text), c.code) << c.name;
        EXPECT_EQ(text, c.text);
    }
}

TEST(LipsyncDataFile, component_counts_follow_the_kind)
{
    DataFile f;
    // The columns n, b and d are all components, one static block with its energy, and that block
    // without energy. For 108 bytes, 108 / 4 = 27, 27 / 3 = 9 and 9 - 1 = 8. With _N the absolute
    // energy is absent from the frame, so 26 floats still give 9 and 8. IREFC components take two
    // bytes, hence 20 / 2 = 10.
    struct Case
    {
        short kind;
        int sampSize;
        int n, b, d;
    } const cases[] = {
        {kKindMFCC_E, 36, 9, 9, 8},      {kKindMFCC_E_D_A, 108, 27, 9, 8},
        {MFCC | HASDELTA, 64, 16, 8, 8}, {MFCC | HASENERGY | HASNULLE | HASDELTA | HASACCS, 104, 26, 9, 8},
        {IREFC, 20, 10, 10, 10},
    };
    for (Case const& c : cases) {
        f.kind = c.kind;
        f.sampSize = c.sampSize;
        EXPECT_EQ(SampNComp(&f), c.n) << c.kind;
        EXPECT_EQ(SampBComp(&f), c.b) << c.kind;
        EXPECT_EQ(SampDimen(&f), c.d) << c.kind;
    }
}

TEST(LipsyncDataFile, grows_by_ten_thousand_bytes_or_what_a_frame_needs)
{
    LipsyncMemoryManager scope;
    DataFile f;
    SpCreate(100000, 36, kKindMFCC_E, &f);
    EXPECT_EQ(f.nSamples, 0);
    EXPECT_EQ(f.allocSize, 10000u);
    EXPECT_EQ(f.hdrSize, 12);
    EXPECT_EQ(f.format, kFormatEngine);
    float frame[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Frame 300 ends at byte 301 * 36 = 10836, past the first 10000, so one more step of 10000 is
    // enough. The sample count becomes the highest index plus one, although a single frame was
    // written.
    PutSample(&f, 300, frame);
    EXPECT_EQ(f.nSamples, 301);
    EXPECT_EQ(f.allocSize, 20000u);
    float back[9] = {};
    GetSample(&f, 300, back);
    EXPECT_EQ(back[8], 9.0f);
    // A single frame far beyond: the room is what it needs.
    std::vector<float> wide(1000, 1.0f);
    DataFile g;
    SpCreate(100000, 4000, ANON, &g);
    // Frame 9 ends at 10 * 4000 = 40000 bytes. One step would reach only 20000, so the allocation
    // goes straight to the size needed.
    PutSample(&g, 9, wide.data());
    EXPECT_EQ(g.allocSize, 40000u);
    SpClose(&g);
    EXPECT_EQ(g.data, nullptr);
}

namespace {

// Frames of MFCC_E with distinct, non-linear values.
void FillMfccE(DataFile* f, int frames)
{
    SpCreate(100000, 36, kKindMFCC_E, f);
    for (int t = 0; t < frames; ++t) {
        float frame[9];
        // The sine and the squared term keep deltas and accelerations from being constant or zero,
        // and the factor j + 1 sets the components apart, so a mixed-up column or frame shows.
        for (int j = 0; j < 9; ++j)
            frame[j] = std::sin(0.3f * t + j) * (j + 1) + 0.01f * t * t;
        PutSample(f, t, frame);
    }
}

// The regression of one component sequence, in long double, the rules
// applied in order.
std::vector<long double> Regression(std::vector<long double> const& x)
{
    int const n = static_cast<int>(x.size());
    std::vector<long double> d(x.size());
    // The first two frames take the forward difference. The test on t + 1 keeps a single frame at
    // 0 and stops two frames from reading past the end.
    for (int t = 0; t < 2 && t + 1 < n; ++t)
        d[t] = x[t + 1] - x[t];
    // Slope over two frames on each side: the divisor 10 is 2 * (1 * 1 + 2 * 2). It needs at least
    // five frames; with fewer the loop does not run.
    for (int t = 2; t < n - 2; ++t)
        d[t] = (1 * (x[t + 1] - x[t - 1]) + 2 * (x[t + 2] - x[t - 2])) / 10.0L;
    // The last two frames take the backward difference. This loop must come last: with three
    // frames it overlaps the forward loop at t = 1 and has to overwrite that value. Starting no
    // lower than 1 keeps x[t - 1] inside the data.
    for (int t = std::max(n - 2, 1); t < n; ++t)
        d[t] = x[t] - x[t - 1];
    return d;
}

} // namespace

TEST(LipsyncDataFile, opening_mfcc_e_appends_deltas_and_accelerations_by_regression)
{
    // 98 frames exercise mostly the central formula, 5 leave exactly one central frame, and 3
    // leave none and make the two edge rules overlap.
    for (int frames : {98, 3, 5}) {
        LipsyncMemoryManager scope;
        DataFile f;
        FillMfccE(&f, frames);
        std::vector<std::vector<long double>> statics(9);
        // The statics are saved before SpOp, because it widens each frame in the file from 9 to 27
        // floats.
        for (int t = 0; t < frames; ++t) {
            float frame[9];
            GetSample(&f, t, frame);
            for (int j = 0; j < 9; ++j)
                statics[j].push_back(frame[j]);
        }
        SpOp(&f);
        EXPECT_EQ(f.nSamples, frames);
        EXPECT_EQ(f.kind, 838);
        EXPECT_EQ(f.sampSize, 108);
        EXPECT_EQ(SampNComp(&f), 27);
        for (int j = 0; j < 9; ++j) {
            std::vector<long double> const delta = Regression(statics[j]);
            // Accelerations are the same regression applied to the deltas, edge rules included,
            // not a second difference of the statics.
            std::vector<long double> const accs = Regression(delta);
            for (int t = 0; t < frames; ++t) {
                float frame[27];
                GetSample(&f, t, frame);
                EXPECT_FLOAT_EQ(frame[j], static_cast<float>(statics[j][t]));
                EXPECT_NEAR(frame[9 + j], static_cast<double>(delta[t]), 1e-4)
                    << frames << " " << t << " " << j;
                EXPECT_NEAR(frame[18 + j], static_cast<double>(accs[t]), 1e-4)
                    << frames << " " << t << " " << j;
            }
        }
    }
}

TEST(LipsyncDataFile, with_three_frames_the_middle_one_takes_the_backward_difference)
{
    LipsyncMemoryManager scope;
    DataFile f;
    SpCreate(100000, 4, MFCC, &f);
    float const x[3] = {1, 4, 10};
    for (int t = 0; t < 3; ++t)
        PutSample(&f, t, &x[t]);
    DoRegression(&f, 0, 0, 2);
    float frame[2];
    GetSample(&f, 1, frame);
    // The backward difference is 4 - 1 = 3; the forward one would be 10 - 4 = 6, so the value
    // tells which rule won.
    EXPECT_EQ(frame[1], 3.0f);
    GetSample(&f, 0, frame);
    EXPECT_EQ(frame[1], 3.0f);
    GetSample(&f, 2, frame);
    EXPECT_EQ(frame[1], 6.0f);
    // One or two frames read nothing outside them.
    DataFile one;
    SpCreate(100000, 4, MFCC, &one);
    PutSample(&one, 0, &x[0]);
    DoRegression(&one, 0, 0, 2);
    GetSample(&one, 0, frame);
    EXPECT_EQ(frame[1], 0.0f);
}

TEST(LipsyncDataFile, bad_headers_and_impossible_targets_are_fatal)
{
    LS_CapturedReports reports;
    struct Case
    {
        int sampPeriod, sampSize;
        short kind;
        short target; // 0: SpOp's own
        int code;
        char const* text;
    } const cases[] = {
        {0, 36, kKindMFCC_E, 0, 19, "GetHMMHeaderInfo: Bad Numbers in HMM format header"},
        {1000001, 36, kKindMFCC_E, 0, 19, "GetHMMHeaderInfo: Bad Numbers in HMM format header"},
        {100000, 0, kKindMFCC_E, 0, 19, "GetHMMHeaderInfo: Bad Numbers in HMM format header"},
        {100000, 36, ANON, 0, 19, "GetHMMHeaderInfo: Bad Numbers in HMM format header"},
        {100000, 32, MFCC, 0, 18, "ConvertHMMData: Cannot create energy data"},
        {100000, 36, kKindMFCC_E, MFCC | HASENERGY | HASACCS, 18,
         "ConvertHMMData: Accs _A only possible when _D set"},
        {100000, 36, kKindMFCC_E, MFCC | HASENERGY | HASNULLE, 18,
         "ConvertHMMData: Null E only possible when _E_D set"},
        {100000, 36, kKindMFCC_E, LPC | HASENERGY, 20,
         "XformParms: Auto Transform from MFCC_E to LPC_E not possible"},
        {100000, 104, MFCC | HASENERGY | HASNULLE | HASDELTA | HASACCS, FBANK, 20,
         "XformParms: Auto Transform with _N not implemented"},
    };
    for (Case const& c : cases) {
        LipsyncMemoryManager scope;
        DataFile f;
        SpCreate(c.sampPeriod, c.sampSize, c.kind, &f);
        // The extra element keeps the buffer non-empty for the case with a sample size of 0, so
        // data() still points at a real float.
        std::vector<float> frame(static_cast<std::size_t>(c.sampSize / 4) + 1, 1.0f);
        PutSample(&f, 0, frame.data());
        PutSample(&f, 1, frame.data());
        std::string text;
        int const code = LS_ErrorCode(
            [&] {
                // Header faults and the missing energy are reached through SpOp, which picks its
                // own target. The other cases need a target that SpOp would not ask for, so they
                // set hcoerce and convert directly.
                if (c.target) {
                    hcoerce = c.target;
                    ConvertHMMData(&f);
                } else {
                    SpOp(&f);
                }
            },
            &text);
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(LipsyncDataFile, conversions_drop_what_the_target_does_not_keep)
{
    LipsyncMemoryManager scope;
    DataFile f;
    FillMfccE(&f, 6);
    hcoerce = kKindMFCC_E_D_A;
    ConvertHMMData(&f);
    float full[27];
    GetSample(&f, 4, full);
    // To MFCC_D: accelerations, then the energy and its delta go.
    hcoerce = MFCC | HASDELTA;
    ConvertHMMData(&f);
    EXPECT_EQ(f.kind, MFCC | HASDELTA);
    // GetSample is given no buffer length, so the test stops here on a wrong size instead of
    // letting a wider frame run past the 16 floats below.
    ASSERT_EQ(f.sampSize, 64);
    float frame[16];
    GetSample(&f, 4, frame);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(frame[j], full[j]);
        // The source index skips the energy at full[8], so the deltas start at 9. Exact equality
        // holds because the kept values are moved, not computed again.
        EXPECT_EQ(frame[8 + j], full[9 + j]);
    }
    // Log filterbank to cepstra.
    DataFile fb;
    SpCreate(100000, 16, FBANK, &fb);
    float const channels[4] = {1, 2, 3, 4};
    PutSample(&fb, 0, channels);
    hcoerce = MFCC;
    ConvertHMMData(&fb);
    // Eight cepstra come out whatever the channel count, here from only four channels.
    ASSERT_EQ(fb.sampSize, 8 * 4);
    float cepstra[8];
    GetSample(&fb, 0, cepstra);
    // Cosine transform scaled by sqrt(2 / channels). For j = 1 the sum is 0.924 * 1 + 0.383 * 2 -
    // 0.383 * 3 - 0.924 * 4 = -3.154, and times 0.707 that gives about -2.230. For j = 4 each
    // cosine falls on a zero, so the cepstrum is 0 within rounding.
    for (int j = 1; j <= 8; ++j) {
        long double sum = 0;
        for (int i = 1; i <= 4; ++i)
            sum += channels[i - 1] * std::cos(j * M_PI / 4 * (i - 0.5L));
        EXPECT_NEAR(cepstra[j - 1], static_cast<double>(std::sqrt(2.0L / 4) * sum), 1e-5) << j;
    }
}

TEST(LipsyncStreams, four_streams_take_statics_deltas_accelerations_and_the_energies)
{
    LipsyncMemoryManager scope;
    Streams o;
    // The first entry is the number of streams and the rest are their widths: 8 + 8 + 8 + 3 = 27,
    // the size of the frame.
    short const widths[] = {4, 8, 8, 8, 3};
    MakeStreams(&o, widths);
    DataFile f;
    SpCreate(100000, 108, kKindMFCC_E_D_A, &f);
    // c1..c8 E, dc1..dc8 dE, ddc1..ddc8 ddE as 1..27.
    float frame[27];
    for (int i = 0; i < 27; ++i)
        frame[i] = static_cast<float>(i + 1);
    PutSample(&f, 0, frame);
    GetStreams(&f, 0, o);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ((*o.fv[1])[i], static_cast<float>(i));
        EXPECT_EQ((*o.fv[2])[i], static_cast<float>(9 + i));
        EXPECT_EQ((*o.fv[3])[i], static_cast<float>(18 + i));
    }
    // The energies sit at the end of each block of nine, so they are taken out of the first three
    // streams and gathered here in the order E, dE, ddE.
    EXPECT_EQ((*o.fv[4])[1], 9.0f);
    EXPECT_EQ((*o.fv[4])[2], 18.0f);
    EXPECT_EQ((*o.fv[4])[3], 27.0f);
}

TEST(LipsyncStreams, one_stream_keeps_the_frame_and_mismatches_are_fatal)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    Streams one;
    short const widths[] = {1, 27};
    MakeStreams(&one, widths);
    Vector v(27);
    for (int i = 1; i <= 27; ++i)
        v[i] = static_cast<float>(i);
    // With a single stream nothing is regrouped: the energies stay at 9, 18 and 27.
    V2Streams(v, one, kKindMFCC_E_D_A);
    for (int i = 1; i <= 27; ++i)
        EXPECT_EQ((*one.fv[1])[i], static_cast<float>(i));
    Streams wrong;
    // The widths add up to 10 + 10 = 20 against a vector of 27. MakeStreams accepts them, and the
    // mismatch is found only when a vector is split.
    short const narrow[] = {2, 10, 10};
    MakeStreams(&wrong, narrow);
    std::string text;
    EXPECT_EQ(LS_ErrorCode([&] { V2Streams(v, wrong, kKindMFCC_E_D_A); }, &text), 999);
    EXPECT_EQ(text, "Vec2Streams: vec size=27, total stream size=20");
    Streams many;
    short const five[] = {5, 1, 1, 1, 1, 1};
    EXPECT_EQ(LS_ErrorCode([&] { MakeStreams(&many, five); }, &text), 1000);
    EXPECT_EQ(text, "MakeStreams: 5 streams requested (Max is 4)");
}

TEST(LipsyncStreams, eshift_moves_one_value_to_the_end_of_a_range)
{
    LipsyncMemoryManager scope;
    Vector v(5);
    for (int i = 1; i <= 5; ++i)
        v[i] = static_cast<float>(i);
    // The value at position 2 goes to position 4, and those at 3 and 4 each move down one.
    // Positions 1 and 5 lie outside the range and keep their values.
    EShift(v, 2, 4);
    float const expected[] = {1, 3, 4, 2, 5};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(v[i], expected[i - 1]);
}

TEST(LipsyncDataFile, predictor_reflection_and_cepstral_forms_convert_and_return)
{
    LipsyncMemoryManager scope;
    // A stable predictor of order 8 (nParms cepstra make the inverse exact).
    float const lpc[8] = {-0.9f, 0.4f, -0.2f, 0.1f, -0.05f, 0.03f, -0.02f, 0.01f};
    struct Step
    {
        short to;
        // Starting from LPC, the six steps cover each ordered pair of the three forms once and end
        // at LPC again, so the result can be compared with the input.
        int width;
    } const steps[] = {{LPREFC, 8}, {LPCEPSTRA, 8}, {LPC, 8}, {LPCEPSTRA, 8}, {LPREFC, 8}, {LPC, 8}};
    DataFile f;
    SpCreate(100000, 32, LPC, &f);
    PutSample(&f, 0, lpc);
    for (Step const& step : steps) {
        hcoerce = step.to;
        ConvertHMMData(&f);
        EXPECT_EQ(f.kind, step.to);
        EXPECT_EQ(f.sampSize, step.width * 4);
    }
    float back[8];
    GetSample(&f, 0, back);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(back[i], lpc[i], 1e-4) << i;

    // The first cepstrum of a predictor is minus its first coefficient.
    DataFile g;
    SpCreate(100000, 32, LPC, &g);
    PutSample(&g, 0, lpc);
    hcoerce = LPCEPSTRA;
    ConvertHMMData(&g);
    float cepstra[8];
    GetSample(&g, 0, cepstra);
    EXPECT_FLOAT_EQ(cepstra[0], 0.9f);
    // The second cepstrum follows from the first: -(a2 + a1 * c1 / 2) = -(0.4 - 0.405) = 0.005.
    // The terms nearly cancel, so an absolute tolerance is used instead of a relative one.
    EXPECT_NEAR(cepstra[1], -(0.4 + 0.5 * -0.9 * 0.9), 1e-6);

    // Mel spectra become log filterbanks, never below ln 1.
    DataFile m;
    SpCreate(100000, 12, MELSPEC | HASENERGY, &m);
    // Two channels and an energy. 0.5 is raised to 1 before the logarithm and gives 0, 20 gives
    // about 2.996, and the energy 7 passes through without a logarithm.
    float const mel[3] = {0.5f, 20.0f, 7.0f};
    PutSample(&m, 0, mel);
    hcoerce = FBANK | HASENERGY;
    ConvertHMMData(&m);
    float fbank[3];
    GetSample(&m, 0, fbank);
    EXPECT_EQ(fbank[0], 0.0f);
    EXPECT_FLOAT_EQ(fbank[1], std::log(20.0f));
    EXPECT_EQ(fbank[2], 7.0f);
}
