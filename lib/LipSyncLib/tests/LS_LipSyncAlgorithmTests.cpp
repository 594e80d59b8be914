/*
 * Runs the lip-sync engine on synthetic speech and checks the mouth codes left in each sound cell.
 * The helpers build the way up from samples to wave bytes, to a clip, to a cell that points at the
 * clip; after the run the codes are read back from the cell frame by frame. Since the run is modal
 * and blocks the test, its window is watched or cancelled from a zero-interval QTimer that fires
 * while the run processes events. Timers, message handlers and test streams therefore have to be
 * in place before ComputeLipSync is called.
 */
#include "AS_DopeSheetSoundCell.h"
#include "DozOduver.h"
#include "GUT_ProgressWnd.h"
#include "LS_SpeechCorpus.h"
#include "LS_TestSpeech.h"
#include "LS_TestStreams.h"
#include "LipSyncAlgorithm.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundData.h"
#include "PL_Window.h"
#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::string LipSyncWave(std::vector<short> const& samples, int rate)
{
    return lipsync::LS_WaveBytes(samples, rate);
}

// Dialogue of about `seconds`: vowels between pauses, at 8000 Hz.
std::vector<short> LipSyncDialogue(double seconds)
{
    // One round is 0.6 s of vowel and 0.3 s of pause, hence the 0.9 in the loop. Rounds are never
    // cut short, so the sound is at least as long as asked: 3.0 gives four rounds (0, 0.9, 1.8 and
    // 2.7 are below 3.0), or 3.6 s.
    std::vector<lipsync::LS_TestVowel> parts;
    double const vowels[][2] = {{700, 1200}, {300, 2300}, {500, 900}, {400, 1900}};
    for (int i = 0; i * 0.9 < seconds; ++i) {
        parts.push_back({vowels[i % 4][0], vowels[i % 4][1], 0.6, 90.0});
        parts.push_back({0, 0, 0.3, 0});
    }
    return lipsync::LS_SynthesiseSpeech(parts);
}

// The cell is built on a raw pointer to the clip. Members are destroyed in reverse order, so the
// cell goes first and does not outlive its clip; keep the clip declared above it.
struct LipSyncTestClip
{
    std::unique_ptr<MMX_SoundBuffer> clip;
    std::unique_ptr<AS_DopeSheetSoundCell> cell;
};

// A cell on frames start.. of a clip of the bytes' sound, in 0 .. out s.
LipSyncTestClip LipSyncClip(std::string const& bytes, float seconds, std::uint32_t start, double fps,
                            std::uint32_t loops = 1)
{
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    sound->ImportFile_priv(bytes.data(), static_cast<unsigned long>(bytes.size()), UT_String("dialogue.wav"));
    MMX_SoundBufferDesc desc;
    desc.in = 0.0f;
    desc.out = seconds;
    desc.start = start;
    // The product is cut to whole frames, and stop itself is not part of the cell: 3 s at 24 fps
    // from frame 10 gives 10 to 82, which is 72 frames.
    desc.stop = start + static_cast<std::uint32_t>(seconds * loops * fps);
    desc.loopCount = loops;
    LipSyncTestClip result;
    result.clip.reset(MMX_SoundBuffer::Create(sound, desc));
    result.cell = std::make_unique<AS_DopeSheetSoundCell>(result.clip.get());
    return result;
}

std::vector<int> LipSyncCodes(AS_DopeSheetSoundCell const& cell)
{
    // Frames without a code are left out, so the size of the result counts the frames that have
    // one, and an index into it is a frame offset only when there are no gaps.
    std::vector<int> codes;
    for (long f = cell.GetStartFrame(); f < cell.GetStopFrame(); ++f) {
        int code = -1;
        UT_String name;
        if (cell.GetLipSyncInfo(f, code, name))
            codes.push_back(code);
    }
    return codes;
}

// Records what is reported as "type text", the type as a number, and answers at once so that no
// message box holds up the test.
class LipSyncMessages : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType type, UT_String const&, UT_String const& text, UT_String const&,
                      UT_String const&, UT_String const&) override
    {
        messages.push_back(std::to_string(type) + " " + text.utf8());
        return 1;
    }
    std::vector<std::string> messages;
};

bool LipSyncWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<GUT_ProgressWnd*>(w) && w->isVisible())
            return true;
    return false;
}

TEST(LipSyncAlgorithm, an_empty_list_or_a_null_cell_returns_at_once_without_a_window)
{
    // The flag is only ever set, never cleared, so even a window that came and went between two
    // timer ticks of the same run stays noted.
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { shown = shown || LipSyncWindowShown(); });
    watch.start(0);
    std::vector<AS_DopeSheetSoundCell*> none;
    LipSyncAlgorithm::ComputeLipSync(none, 24.0, PL_Window());
    LipSyncAlgorithm::ComputeLipSync(static_cast<AS_DopeSheetSoundCell*>(nullptr), 24.0, PL_Window());
    // Gives the timer a chance to fire even if neither call processed any events.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(LipSyncAlgorithm::IsRunning());
}

TEST(LipSyncAlgorithm, the_steps_count_a_run_a_clip_and_each_16_s_beyond_the_first)
{
    // One second of silence serves for every case. The expected steps follow the length given in
    // the clip's description, up to 50 s here, not the amount of sound behind it.
    std::string const wave = LipSyncWave(std::vector<short>(8000, 0), 8000);
    struct Case
    {
        // The run is one step, and a clip adds one for each whole 16 s but at least one. So 40 s
        // gives 1 + 2 = 3, 50 s gives 1 + 3 = 4, and 20 s with 40 s gives 1 + 1 + 2 = 4.
        std::vector<std::pair<float, std::uint32_t>> clips; // seconds, loops
        int steps;
    } const cases[] = {
        {{}, 1},           {{{20.0f, 1}}, 2}, {{{40.0f, 1}}, 3},
        {{{16.0f, 1}}, 2}, {{{10.0f, 2}}, 2}, {{{20.0f, 1}, {40.0f, 1}}, 4},
        {{{50.0f, 1}}, 4},
    };
    for (Case const& c : cases) {
        std::vector<LipSyncTestClip> clips;
        std::vector<AS_DopeSheetSoundCell*> cells;
        // A cell without a clip is in every list and must add no step, which is why the first case
        // still expects 1.
        AS_DopeSheetSoundCell empty;
        cells.push_back(&empty);
        for (auto const& [seconds, loops] : c.clips) {
            // The cells live on the heap, so the raw pointers collected here stay good when the
            // vector of clips grows and moves its elements.
            clips.push_back(LipSyncClip(wave, seconds, 0, 24.0, loops));
            cells.push_back(clips.back().cell.get());
        }
        EXPECT_EQ(LipSyncAlgorithm::EstimateSteps(cells), c.steps) << c.clips.size();
    }
}

TEST(LipSyncAlgorithm, dialogue_gets_one_mouth_code_per_frame_of_its_cell)
{
    // Read at 22050 Hz, the clip is brought to 8000 Hz by the clip iterator.
    std::vector<short> const dialogue = LipSyncDialogue(3.0);
    // Each output sample takes the source sample at or before its time: 0, 1 and 2 read source 0,
    // and 3 reads 24000 / 22050 = 1. The sound keeps its duration at the higher rate.
    std::vector<short> resampled;
    for (std::size_t i = 0; i * 8000 < dialogue.size() * 22050; ++i)
        resampled.push_back(dialogue[std::min(dialogue.size() - 1, i * 8000 / 22050)]);
    LipSyncTestClip clip = LipSyncClip(LipSyncWave(resampled, 22050), 3.0f, 10, 24.0);
    clip.cell->SetLipSyncInfo(5, 3, false);
    LipSyncAlgorithm::ComputeLipSync(clip.cell.get(), 24.0, PL_Window());
    EXPECT_TRUE(clip.cell->LipSyncIsValid());
    std::vector<int> const codes = LipSyncCodes(*clip.cell);
    ASSERT_EQ(codes.size(), 72u);
    std::set<int> seen(codes.begin(), codes.end());
    for (int code : seen)
        EXPECT_TRUE(code >= 1 && code <= 8) << code;
    EXPECT_FALSE(LipSyncWindowShown());
    // The engine object must be gone once the run is over.
    EXPECT_FALSE(DozOduver::Exists());
}

TEST(LipSyncAlgorithm, cells_without_sound_or_with_unreadable_sound_end_invalid_and_the_rest_are_computed)
{
    AS_DopeSheetSoundCell silent;
    LipSyncTestClip broken = LipSyncClip(std::string("RIFF this is no wave at all"), 2.0f, 0, 24.0);
    // The clip can be made from the bad bytes, so the failure under test comes up during the run
    // and not while the cell is set up.
    ASSERT_NE(broken.clip, nullptr);
    LipSyncTestClip good = LipSyncClip(LipSyncWave(LipSyncDialogue(1.0), 8000), 1.0f, 0, 24.0);
    // The good cell stands last, so it gets its codes only if the two before it do not end the
    // run.
    std::vector<AS_DopeSheetSoundCell*> cells{&silent, broken.cell.get(), good.cell.get()};
    LipSyncAlgorithm::ComputeLipSync(cells, 24.0, PL_Window());
    EXPECT_FALSE(silent.LipSyncIsValid());
    EXPECT_FALSE(broken.cell->LipSyncIsValid());
    EXPECT_FALSE(broken.cell->LipSyncInfoExist());
    EXPECT_TRUE(good.cell->LipSyncIsValid());
    EXPECT_EQ(LipSyncCodes(*good.cell).size(), 24u);
}

TEST(LipSyncAlgorithm, a_cancel_in_the_second_chunk_clears_that_cell_and_leaves_the_others)
{
    std::string const wave = LipSyncWave(LipSyncDialogue(20.0), 8000);
    // Only the second clip is longer than 16 s, so it is the one with a second chunk to cancel in.
    LipSyncTestClip first = LipSyncClip(wave, 2.0f, 0, 12.0);
    LipSyncTestClip second = LipSyncClip(wave, 20.0f, 0, 12.0);
    LipSyncTestClip third = LipSyncClip(wave, 2.0f, 0, 12.0);
    third.cell->ClearLipSync(true);
    // A code set by hand marks the third cell; the snapshot after it shows whether the run touched
    // the cell.
    third.cell->SetLipSyncInfo(3, 2, false);
    std::vector<int> const thirdBefore = LipSyncCodes(*third.cell);
    QTimer canceller;
    // Stays -1 if the window is never found or never gets past 200, so the check on it also proves
    // that the cancel took place.
    int cancelledAt = -1;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<GUT_ProgressWnd*>(w); progress && progress->value() > 200) {
                cancelledAt = progress->value();
                progress->cancel();
            }
    });
    canceller.start(0);
    std::vector<AS_DopeSheetSoundCell*> cells{first.cell.get(), second.cell.get(), third.cell.get()};
    LipSyncAlgorithm::ComputeLipSync(cells, 12.0, PL_Window());
    EXPECT_GT(cancelledAt, 200);
    EXPECT_TRUE(first.cell->LipSyncIsValid());
    EXPECT_EQ(LipSyncCodes(*first.cell).size(), 24u);
    EXPECT_FALSE(second.cell->LipSyncIsValid());
    EXPECT_FALSE(second.cell->LipSyncInfoExist());
    EXPECT_EQ(LipSyncCodes(*third.cell), thirdBefore) << "cells after a cancel are not touched";
}

TEST(LipSyncAlgorithm, an_engine_failure_ends_the_run_reports_it_and_the_next_run_works)
{
    lipsync::LS_TestStreams damaged;
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one and be empty.
    damaged.Set("B", std::string("\x00\x00\x80\x3f", 4)); // <BeginHMM> and nothing more
    LipSyncMessages messages;
    UT_MsgHandlerSetter handler(&messages);
    std::string const wave = LipSyncWave(LipSyncDialogue(1.0), 8000);
    LipSyncTestClip first = LipSyncClip(wave, 1.0f, 0, 24.0);
    LipSyncTestClip second = LipSyncClip(wave, 1.0f, 0, 24.0);
    second.cell->ClearLipSync(true);
    second.cell->SetLipSyncInfo(0, 5, false);
    std::vector<AS_DopeSheetSoundCell*> cells{first.cell.get(), second.cell.get()};
    DozOduver::UseStreams(&damaged);
    LipSyncAlgorithm::ComputeLipSync(cells, 24.0, PL_Window());
    // The streams are a local of this test, so the engine must let go of them before it ends. The
    // second run below also depends on this.
    DozOduver::UseStreams(nullptr);
    EXPECT_FALSE(first.cell->LipSyncIsValid());
    EXPECT_FALSE(first.cell->LipSyncInfoExist());
    // A vector of one element with the value 5: the cell after the failure keeps just the code it
    // was given.
    EXPECT_EQ(LipSyncCodes(*second.cell), std::vector<int>(1, 5));
    // One report for the whole run, not one for each cell.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("0 The mouth shapes could not be detected: "), std::string::npos)
        << messages.messages[0];
    EXPECT_FALSE(lipsync::LipsyncMemoryManager::Current());
    LipSyncAlgorithm::ComputeLipSync(cells, 24.0, PL_Window());
    EXPECT_TRUE(first.cell->LipSyncIsValid());
    EXPECT_EQ(LipSyncCodes(*first.cell).size(), 24u);
}

TEST(LipSyncAlgorithm, the_installed_engine_computes_for_the_scene_model)
{
    LipSyncAlgorithm engine;
    // Declared after the engine, so the link is taken down before the engine it points to.
    UT_Link<AS_LipSyncEngine>::Scope link(&engine);
    LipSyncTestClip clip = LipSyncClip(LipSyncWave(LipSyncDialogue(1.0), 8000), 1.0f, 4, 24.0);
    UT_Link<AS_LipSyncEngine>::Get()->ComputeLipSync(clip.cell.get(), 24.0);
    EXPECT_TRUE(clip.cell->LipSyncIsValid());
    EXPECT_EQ(LipSyncCodes(*clip.cell).size(), 24u);
}

} // namespace
