#include "DozOduver.h"
#include "LS_Decoder.h"
#include "LS_Error.h"
#include "LS_TestReport.h"
#include "LS_TestSpeech.h"
#include "LS_TestStreams.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace lipsync {
namespace {

using Mouths = std::vector<DozOduver::OneMouth_t>;

// A model of `emitting` states whose statics sit at c1 = level: variances 1
// on the statics, wide on the deltas and accelerations.
std::string TwoLetterModel(float level, int emitting, float stay = 0.6f)
{
    std::vector<LS_TestState> states;
    for (int j = 0; j < emitting; ++j) {
        LS_TestMix mix{1.0f, std::vector<float>(27, 0.0f), std::vector<float>(27, 1.0f)};
        mix.mean[0] = level;
        for (int i = 9; i < 27; ++i)
            mix.cov[static_cast<std::size_t>(i)] = 400.0f;
        states.push_back({mix});
    }
    return LS_EncodeModel(27, states, false, LS_LeftToRight(emitting + 2, stay));
}

std::string Bigram(std::vector<char> const& letters, std::vector<std::vector<float>> const& rows)
{
    LS_TokenEncoder out;
    out << static_cast<float>(letters.size());
    for (std::size_t r = 0; r < letters.size(); ++r) {
        out << static_cast<float>(letters[r]);
        out.Values(rows[r]);
    }
    return out.Bytes();
}

// The hand-made set: mouths A (c1 = +5) and X (c1 = -5).
LS_TestStreams TwoLetterSet(int emitting = 1)
{
    LS_TestStreams streams(false);
    streams.Set("reclist", "A\nX\n");
    streams.Set("network", "$vsm = A | X;\n(<$vsm>)\n");
    streams.Set("bigram", Bigram({'A', 'X'}, {{0.5f, 0.5f}, {0.5f, 0.5f}}));
    streams.Set("A", TwoLetterModel(5.0f, emitting));
    streams.Set("X", TwoLetterModel(-5.0f, emitting));
    return streams;
}

// MFCC_E frames whose c1 follows `levels`, one per 10 ms frame.
void LevelFrames(std::vector<float> const& levels, DataFile* data)
{
    SpCreate(100000, 36, kKindMFCC_E, data);
    for (std::size_t t = 0; t < levels.size(); ++t) {
        float frame[9] = {levels[t], 0, 0, 0, 0, 0, 0, 0, 1.0f};
        PutSample(data, static_cast<int>(t), frame);
    }
}

std::vector<float> Runs(std::vector<std::pair<float, int>> const& runs)
{
    std::vector<float> levels;
    for (auto const& [level, count] : runs)
        levels.insert(levels.end(), static_cast<std::size_t>(count), level);
    return levels;
}

std::string Letters(Mouths const& mouths)
{
    std::string text;
    for (auto const& m : mouths)
        text += static_cast<char>(m.letter) + std::to_string(m.duration / 100000) + " ";
    return text;
}

class StopAt : public CLipSyncProgressCallBack
{
public:
    explicit StopAt(int stop) : m_stop(stop) {}
    void SetMax(int n) override { max.push_back(n); }
    bool StepTo(int i) override
    {
        last = i;
        return i != m_stop;
    }
    std::vector<int> max;
    int last = 0;

private:
    int m_stop;
};

TEST(LipsyncDecoder, the_two_letter_set_finds_its_segments_covering_the_chunk)
{
    struct Case
    {
        std::vector<std::pair<float, int>> runs;
        std::string expected;
    } const cases[] = {
        {{{5, 20}, {-5, 30}}, "A20 X30 "},
        {{{-5, 7}, {5, 9}, {-5, 12}, {5, 4}}, "X7 A9 X12 A4 "},
        {{{5, 1}}, "A1 "},
        {{{-5, 3}}, "X3 "},
    };
    for (Case const& c : cases) {
        LipsyncMemoryManager scope;
        LS_TestStreams streams = TwoLetterSet();
        InitLabel();
        Initialise("reclist", "network", "bigram", streams);
        DataFile data;
        std::vector<float> const levels = Runs(c.runs);
        LevelFrames(levels, &data);
        Mouths mouths;
        StopAt progress(-1);
        EXPECT_EQ(MatchData(&data, mouths, &progress), 0);
        EXPECT_EQ(Letters(mouths), c.expected);
        long long total = 0;
        for (auto const& m : mouths)
            total += m.duration;
        EXPECT_EQ(total, static_cast<long long>(levels.size()) * 100000);
        EXPECT_EQ(progress.max, std::vector<int>{static_cast<int>(levels.size())});
        EXPECT_EQ(progress.last, static_cast<int>(levels.size()));
        DisposePLR();
    }
}

TEST(LipsyncDecoder, long_chunks_recycle_path_records_and_keep_every_segment)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams = TwoLetterSet();
    InitLabel();
    Initialise("reclist", "network", "bigram", streams);
    std::vector<std::pair<float, int>> runs;
    std::string expected;
    for (int i = 0; i < 150; ++i) {
        int const length = 5 + (i * 7) % 13;
        runs.push_back({i % 2 ? -5.0f : 5.0f, length});
        expected += (i % 2 ? "X" : "A") + std::to_string(length) + " ";
    }
    DataFile data;
    LevelFrames(Runs(runs), &data);
    std::size_t const before = scope.BlockCount();
    Mouths mouths;
    ASSERT_EQ(MatchData(&data, mouths, nullptr), 0);
    EXPECT_EQ(Letters(mouths), expected);
    DisposePLR();
    EXPECT_LE(scope.BlockCount(), before) << "the chunk's records and data are freed";
    // A second chunk on the same decoder gives the same answer.
    DataFile again;
    LevelFrames(Runs(runs), &again);
    Mouths second;
    ASSERT_EQ(MatchData(&again, second, nullptr), 0);
    EXPECT_EQ(Letters(second), expected);
    DisposePLR();
}

TEST(LipsyncDecoder, no_surviving_token_warns_and_yields_no_segment)
{
    LS_CapturedReports reports;
    LipsyncMemoryManager scope;
    char name[] = "nul";
    char* argv[] = {name, nullptr};
    InitShell(1, argv);
    // Three emitting states strictly in order cannot reach the exit in 2 frames.
    LS_TestStreams streams = TwoLetterSet(3);
    InitLabel();
    Initialise("reclist", "network", "bigram", streams);
    DataFile data;
    LevelFrames({5, 5}, &data);
    Mouths mouths;
    EXPECT_EQ(MatchData(&data, mouths, nullptr), 0);
    EXPECT_TRUE(mouths.empty());
    EXPECT_EQ(reports.Out(), "nul: WARNING No tokens survived to end of input for nil\n");
    DisposePLR();
    // Three frames do reach it.
    DataFile longer;
    LevelFrames({5, 5, 5}, &longer);
    EXPECT_EQ(MatchData(&longer, mouths, nullptr), 0);
    EXPECT_EQ(Letters(mouths), "A3 ");
    DisposePLR();
}

TEST(LipsyncDecoder, the_progress_cancels_the_chunk_and_sees_every_frame)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams = TwoLetterSet();
    InitLabel();
    Initialise("reclist", "network", "bigram", streams);
    DataFile data;
    LevelFrames(Runs({{5, 10}, {-5, 10}}), &data);
    Mouths mouths;
    StopAt progress(6);
    EXPECT_EQ(MatchData(&data, mouths, &progress), -1);
    EXPECT_EQ(progress.last, 6);
    EXPECT_TRUE(mouths.empty());
    DisposePLR();
}

TEST(LipsyncDecoder, the_bigram_weights_the_steps_and_a_zero_step_is_never_taken)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams = TwoLetterSet();
    // A never follows X: after X the path stays in X.
    streams.Set("bigram", Bigram({'A', 'X'}, {{0.5f, 0.5f}, {0.0f, 1.0f}}));
    InitLabel();
    Initialise("reclist", "network", "bigram", streams);
    DataFile data;
    LevelFrames(Runs({{5, 10}, {-5, 10}, {5, 10}}), &data);
    Mouths mouths;
    ASSERT_EQ(MatchData(&data, mouths, nullptr), 0);
    ASSERT_FALSE(mouths.empty());
    bool sawX = false;
    for (auto const& m : mouths) {
        EXPECT_FALSE(sawX && m.letter == 'A') << Letters(mouths);
        sawX = sawX || m.letter == 'X';
    }
    EXPECT_EQ(mouths.front().letter, 'A');
    DisposePLR();
}

TEST(LipsyncDecoder, the_set_up_refuses_unknown_models_and_mismatched_data)
{
    {
        LipsyncMemoryManager scope;
        LS_TestStreams streams = TwoLetterSet();
        streams.Set("network", "(A | Q)\n");
        streams.Set("reclist", "A\nX\n");
        InitLabel();
        std::string text;
        EXPECT_EQ(LS_ErrorCode([&] { Initialise("reclist", "network", "bigram", streams); }, &text), 340);
        EXPECT_EQ(text, "AttachDefinition: Cannot find def Q to attach");
    }
    {
        LipsyncMemoryManager scope;
        LS_TestStreams streams = TwoLetterSet();
        InitLabel();
        Initialise("reclist", "network", "bigram", streams);
        DataFile data;
        SpCreate(100000, 36, kKindMFCC_E_D_A, &data);
        std::string text;
        EXPECT_EQ(LS_ErrorCode([&] { CheckData(&data, "dummy"); }, &text), 24);
        EXPECT_EQ(text, "CheckData: Incompatible Vec Size in file dummy");
        data.sampSize = 27 * 4;
        data.kind = kKindMFCC_E;
        EXPECT_EQ(LS_ErrorCode([&] { CheckData(&data, "dummy"); }, &text), 24);
        EXPECT_EQ(text, "CheckData: Incompatible Sample Kind in file dummy");
    }
}

TEST(LipsyncDecoder, the_built_in_set_decodes_speech_into_letters_covering_the_sound)
{
    LipsyncMemoryManager scope;
    std::vector<short> speech = LS_SynthesiseSpeech(
        {{0, 0, 0.3, 0}, {700, 1200, 0.4, 80}, {300, 2300, 0.3, 80}, {0, 0, 0.2, 0}, {500, 900, 0.3, 120}});
    Mouths mouths;
    ASSERT_EQ(DozOduver::DecodeSound(speech.data(), speech.size() * 2, mouths, nullptr), 0);
    ASSERT_FALSE(mouths.empty());
    long long total = 0;
    for (auto const& m : mouths) {
        EXPECT_NE(std::string("ABCDEFGX").find(static_cast<char>(m.letter)), std::string::npos);
        total += m.duration;
    }
    int const frames = (static_cast<int>(speech.size()) - 200) / 80 + 1;
    EXPECT_EQ(total, frames * 100000LL);
    EXPECT_TRUE(DozOduver::Exists());
    DozOduver::Dispose();
}

TEST(LipsyncDecoder, segments_become_one_code_per_frame)
{
    struct Case
    {
        Mouths mouths;
        float fps;
        std::vector<int> expected;
    };
    auto repeat = [](int n, int code) { return std::vector<int>(static_cast<std::size_t>(n), code); };
    auto join = [](std::vector<int> a, std::vector<int> const& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    Case const cases[] = {
        {{{'A', 5000000}, {'X', 5000000}}, 24.0f, join(repeat(12, 1), repeat(12, 8))},
        {{{'A', 100000}, {'B', 100000}, {'C', 5000000}}, 24.0f, repeat(12, 3)},
        {{{'G', 10000000}}, 25.0f, repeat(25, 7)},
        {{{'Z', 10000000}}, 10.0f, repeat(10, 0)},
        {{{'X', 833334}, {'D', 833334}}, 12.0f, {8, 4}},
        {{}, 24.0f, {}},
    };
    for (Case const& c : cases) {
        std::vector<int> frames{42};
        DozOduver::TimeList2FrameList(c.mouths, c.fps, frames);
        EXPECT_EQ(frames, join({42}, c.expected)) << Letters(c.mouths);
    }
}

} // namespace
} // namespace lipsync
