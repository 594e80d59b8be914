// Players on a recording output with a simulated clock: they end by
// themselves, ignore seeks while playing, and the clip table survives
// players that end on their own thread.

#include "MMX_SoundPlayer.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundMixer.h"
#include "MMX_SoundOutput.h"
#include "MMX_TestCountingSource.h"
#include "MMX_TestWave.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

class PlayerRecordingOutput : public MMX_ClockSoundOutput
{
public:
    std::uint64_t Now() const override { return clock.load(); }
    void Silence() override
    {
        ++silences;
        MMX_ClockSoundOutput::Silence();
    }
    std::vector<std::int16_t> Recorded()
    {
        std::lock_guard<std::mutex> guard(lock);
        return recorded;
    }

    std::atomic<std::uint64_t> clock{1000};
    std::atomic<int> silences{0};
    std::mutex lock;
    std::vector<std::int16_t> recorded;

protected:
    void Played(const std::int16_t* frames, unsigned long count) override
    {
        std::lock_guard<std::mutex> guard(lock);
        recorded.insert(recorded.end(), frames, frames + 2 * count);
    }
};

template <class Done> bool PlayerWaitFor(Done done, int milliseconds = 2000)
{
    for (int i = 0; i < milliseconds; ++i) {
        QCoreApplication::processEvents();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

constexpr std::uint64_t kSecond = 1000000000ull;

} // namespace

TEST(MMX_SoundPlayer, a_player_ends_by_itself_after_its_last_buffer)
{
    for (unsigned long count : {100ul, 16384ul, 20000ul}) {
        auto* output = new PlayerRecordingOutput;
        std::unique_ptr<MMX_SoundPlayer> player(
            MMX_SoundPlayer::CreateSoundPlayer(new MMX_CountingSource(count), output));
        player->Play();
        EXPECT_TRUE(player->IsPlaying());
        // Nothing ends while the clock stands still.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(player->IsPlaying()) << count;
        for (int second = 0; second < 20 && player->IsPlaying(); ++second) {
            output->clock += kSecond;
            PlayerWaitFor([&] { return !player->IsPlaying(); }, 100);
        }
        EXPECT_FALSE(player->IsPlaying()) << count;
        EXPECT_EQ(player->GetCurrentPlayTime(), -1.0f);
        const std::vector<std::int16_t> recorded = output->Recorded();
        ASSERT_EQ(recorded.size(), 2 * count);
        for (unsigned long frame = 0; frame < count; frame += 997)
            EXPECT_EQ(recorded[2 * frame], static_cast<std::int16_t>(frame % 30000));
    }
}

TEST(MMX_SoundPlayer, seeks_wait_until_the_player_stops_and_the_time_counts_from_there)
{
    auto* output = new PlayerRecordingOutput;
    std::unique_ptr<MMX_SoundPlayer> player(
        MMX_SoundPlayer::CreateSoundPlayer(new MMX_CountingSource(22050 * 10), output));
    // The player's thread hands the output its first two buffers (0.74 s)
    // in its own time: the clock counts only what the output holds.
    const auto holds = [&output](std::size_t frames) {
        return PlayerWaitFor([&] { return output->Recorded().size() >= 2 * frames; });
    };
    player->Play();
    EXPECT_EQ(player->GetCurrentPlayTime(), 0.0f);
    ASSERT_TRUE(holds(8192 * 2));
    // Past the first buffer's end: the time counts from when it finished,
    // whenever the player's thread sees it.
    output->clock += kSecond / 2;
    EXPECT_NEAR(player->GetCurrentPlayTime(), 0.5f, 1e-3);
    player->Seek(2.0f);
    EXPECT_NEAR(player->GetCurrentPlayTime(), 0.5f, 1e-3) << "ignored while playing";
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    // The first buffer ended at 0.37 s: the thread may have queued a third
    // before the stop.
    std::size_t const before = output->Recorded().size() / 2;
    player->Seek(2.0f);
    player->Play();
    ASSERT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetCurrentPlayTime(), 2.0f);
    ASSERT_TRUE(holds(before + 8192 * 2));
    output->clock += kSecond / 4;
    EXPECT_NEAR(player->GetCurrentPlayTime(), 2.25f, 1e-3);
    const std::vector<std::int16_t> recorded = output->Recorded();
    ASSERT_GE(recorded.size(), 2u * (before + 1));
    EXPECT_EQ(recorded[2 * before], static_cast<std::int16_t>(44100 % 30000)) << "played on from 2 seconds";
    player.reset(); // stops and joins its thread
}

TEST(MMX_SoundPlayer, the_play_time_counts_from_when_a_buffer_finished_not_from_when_it_was_seen)
{
    auto* output = new PlayerRecordingOutput;
    std::unique_ptr<MMX_SoundPlayer> player(
        MMX_SoundPlayer::CreateSoundPlayer(new MMX_CountingSource(22050 * 10), output));
    player->Play();
    ASSERT_TRUE(PlayerWaitFor([&] { return output->Recorded().size() >= 2u * 8192 * 2; }));
    // The first buffer ends at 0.37 s; the player's thread sees it at 0.5 s
    // at the earliest, and refills it.
    output->clock += kSecond / 2;
    ASSERT_TRUE(PlayerWaitFor([&] { return output->Recorded().size() >= 2u * 8192 * 3; }));
    EXPECT_NEAR(player->GetCurrentPlayTime(), 0.5f, 1e-3) << "no step back";
    output->clock += kSecond / 10;
    EXPECT_NEAR(player->GetCurrentPlayTime(), 0.6f, 1e-3);
    player.reset();
}

TEST(MMX_SoundPlayer, a_source_without_frames_leaves_the_player_idle)
{
    std::unique_ptr<MMX_SoundPlayer> player(
        MMX_SoundPlayer::CreateSoundPlayer(new MMX_CountingSource(0), new PlayerRecordingOutput));
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->GetCurrentPlayTime(), -1.0f);
}

TEST(MMX_SoundPlayer, clips_play_once_each_and_leave_the_table_when_they_end)
{
    auto shortSound = MMX_SoundOf(MMX_MakeWave(0.01, 22050, 2));
    auto longSound = MMX_SoundOf(MMX_MakeWave(3.0, 22050, 2));
    std::unique_ptr<MMX_SoundBuffer> shortClip(MMX_SoundBuffer::Create(shortSound, 24));
    std::unique_ptr<MMX_SoundBuffer> longClip(MMX_SoundBuffer::Create(longSound, 24));
    ASSERT_TRUE(shortClip && longClip);

    MMX_SoundPlayer::PlayerStop(longClip.get()); // none: nothing happens
    MMX_SoundPlayer::PlayerStart(nullptr, -1, 24, 0.0f);
    MMX_SoundPlayer::PlayerStart(shortClip.get(), -1, 24, 0.0f);
    // The short clip ends by itself on the real clock; its player leaves the
    // table on this thread, and the clip can play again.
    EXPECT_TRUE(PlayerWaitFor([&] { return !MMX_SoundPlayer::PlayerIsPlaying(shortClip.get()); }));
    QCoreApplication::processEvents();
    MMX_SoundPlayer::PlayerStart(shortClip.get(), -1, 24, 0.0f);
    EXPECT_TRUE(PlayerWaitFor([&] { return !MMX_SoundPlayer::PlayerIsPlaying(shortClip.get()); }));

    // A stopped player's late end never takes the newer player of the clip.
    MMX_SoundPlayer::PlayerStart(longClip.get(), -1, 24, 0.0f);
    EXPECT_TRUE(MMX_SoundPlayer::PlayerIsPlaying(longClip.get()));
    MMX_SoundPlayer::PlayerStop(longClip.get());
    EXPECT_FALSE(MMX_SoundPlayer::PlayerIsPlaying(longClip.get()));
    MMX_SoundPlayer::PlayerStart(longClip.get(), -1, 24, 0.0f);
    MMX_SoundPlayer::PlayerStart(longClip.get(), -1, 24, 1.0f); // already playing: one player
    QCoreApplication::processEvents();
    EXPECT_TRUE(MMX_SoundPlayer::PlayerIsPlaying(longClip.get()));
    MMX_SoundPlayer::PlayerStopAll();
    EXPECT_FALSE(MMX_SoundPlayer::PlayerIsPlaying(longClip.get()));
    QCoreApplication::processEvents();
}

TEST(MMX_SoundPlayer, frame_mode_plays_one_frame_of_sound_per_frame_shown)
{
    auto* output = new PlayerRecordingOutput;
    std::unique_ptr<MMX_SoundPlayer> player(
        MMX_SoundPlayer::CreateSoundPlayer(new MMX_CountingSource(22050 * 4), output));
    player->StartFrameMode();
    for (int frame : {10, 11, 12}) {
        player->DoFrameMode(frame, 25.0f);
        output->clock += kSecond / 25; // the frame's sound has played
    }
    EXPECT_EQ(output->silences.load(), 1) << "only the first frame, which follows none";
    std::vector<std::int16_t> recorded = output->Recorded();
    ASSERT_EQ(recorded.size(), 2u * 882 * 3);
    // Frames 10, 11, 12 at 25 a second: one unbroken stretch from 0.4 s.
    for (std::size_t k = 0; k < 882 * 3; k += 101)
        EXPECT_EQ(recorded[2 * k], static_cast<std::int16_t>((8820 + k) % 30000));
    player->DoFrameMode(20, 25.0f);
    EXPECT_EQ(output->silences.load(), 2) << "a jump drops what was queued";
    recorded = output->Recorded();
    ASSERT_EQ(recorded.size(), 2u * 882 * 4);
    EXPECT_EQ(recorded[2 * 882 * 3], static_cast<std::int16_t>(17640));
    player->StopFrameMode();
    EXPECT_EQ(output->silences.load(), 3);
    player->DoFrameMode(21, 25.0f);
    EXPECT_EQ(output->Recorded().size(), 2u * 882 * 4) << "outside frame mode nothing is queued";
}

namespace {

// The left sample of frame k of a recording.
std::int16_t PlayerLeftAt(const std::vector<std::int16_t>& recorded, std::size_t frame)
{
    return recorded.at(2 * frame);
}

// The counting source's frame under a gain, as the loop filler scales it.
std::int16_t PlayerFaded(unsigned long frame, double gain)
{
    return static_cast<std::int16_t>(static_cast<std::int16_t>(frame % 30000) * gain);
}

// One buffer's time on the recording output's clock, then the refill.
void PlayerAdvanceOneBuffer(PlayerRecordingOutput& output)
{
    const std::size_t before = output.Recorded().size();
    output.clock += 371519275ull; // 8192 frames at 22050 Hz, rounded up
    PlayerWaitFor([&] { return output.Recorded().size() >= before + 2 * 8192; });
}

} // namespace

TEST(MMX_SoundPlayer, a_scrub_pass_fades_in_and_out_and_a_moved_target_cuts_it_short)
{
    MMX_CountingSource source(100000);
    source.Begin(22050, 16, 2);
    std::vector<std::int16_t> out(2 * 8192);

    // A pass of 2000 frames from frame 1000, read in two fills: the second
    // runs into the last 400 frames and fades out there.
    source.Seek(1000ul);
    MMX_SoundPlayer::LoopFiller pass(&source, 2000);
    ASSERT_EQ(pass.FillBuffer(out.data(), 1000), 1000u);
    for (unsigned long k : {0ul, 1ul, 200ul, 399ul})
        EXPECT_EQ(out[2 * k], PlayerFaded(1000 + k, k * 0.0025)) << k;
    EXPECT_EQ(out[2 * 400], 1400);
    ASSERT_EQ(pass.FillBuffer(out.data(), 8192), 1000u) << "up to the end of the pass";
    EXPECT_EQ(out[2 * 599], 2599) << "pass frame 1599";
    for (unsigned long p : {1600ul, 1601ul, 1800ul, 1999ul})
        EXPECT_EQ(out[2 * (p - 1000)], PlayerFaded(1000 + p, 1.0 - (p + 400 - 2000) * 0.0025)) << p;
    EXPECT_EQ(pass.FillBuffer(out.data(), 8192), 0u);

    // A change right after the last one ends the pass within 4410 frames, a
    // change after a while within 400.
    for (const auto& [played, cut] :
         {std::pair{1000ul, 4410ul}, std::pair{4410ul, 4410ul}, std::pair{5000ul, 400ul}}) {
        source.Seek(0ul);
        MMX_SoundPlayer::LoopFiller filler(&source, 44100);
        ASSERT_EQ(filler.FillBuffer(out.data(), played), played);
        filler.Abort();
        EXPECT_TRUE(filler.IsAborted());
        EXPECT_EQ(filler.GetEnd(), played + cut) << played;
        ASSERT_EQ(filler.FillBuffer(out.data(), 8192), cut) << played;
        EXPECT_EQ(out[2 * (cut - 1)], PlayerFaded(played + cut - 1, 0.0025)) << "faded out by the last frame";
        filler.Restart(44100);
        EXPECT_EQ(filler.GetPlayed(), 0u) << "counted from the change";
        EXPECT_FALSE(filler.IsAborted());
    }
}

TEST(MMX_SoundPlayer, scrubbing_loops_at_most_3_seconds_and_restarts_at_a_moved_target)
{
    auto* output = new PlayerRecordingOutput;
    std::unique_ptr<MMX_SoundPlayer> player(
        MMX_SoundPlayer::CreateSoundPlayer(new MMX_CountingSource(22050 * 10), output));
    player->StartScrubbing(1.0f, 5.0f);
    ASSERT_TRUE(player->IsScrubbing());
    EXPECT_FALSE(player->IsPlaying()) << "scrubbing is not playing";
    EXPECT_EQ(player->GetCurrentPlayTime(), 1.0f);
    player->Stop(); // ignored while scrubbing
    player->Seek(4.0f);
    player->StartScrubbing(6.0f, 1.0f); // already scrubbing
    EXPECT_EQ(player->GetCurrentPlayTime(), 1.0f);

    // Passes of 3 seconds (66150 frames) from 1 second, each faded in.
    while (output->Recorded().size() < 2u * (66150 + 1001))
        PlayerAdvanceOneBuffer(*output);
    std::vector<std::int16_t> recorded = output->Recorded();
    EXPECT_EQ(PlayerLeftAt(recorded, 0), 0);
    EXPECT_EQ(PlayerLeftAt(recorded, 1000), 23050);
    EXPECT_EQ(PlayerLeftAt(recorded, 66149), PlayerFaded(22050 + 66149, 0.0025));
    EXPECT_EQ(PlayerLeftAt(recorded, 66150), 0) << "the next pass starts at the target";
    EXPECT_EQ(PlayerLeftAt(recorded, 66150 + 1000), 23050);

    // The same target keeps the pass going; a new one cuts it within 400
    // frames at the next refill, and the next pass starts there.
    player->DoScrubbing(1.0f);
    std::size_t before = output->Recorded().size() / 2;
    PlayerAdvanceOneBuffer(*output);
    recorded = output->Recorded();
    const unsigned long passFrame = (before % 66150); // where the refill began in its pass
    EXPECT_EQ(PlayerLeftAt(recorded, before + 500), PlayerFaded(22050 + passFrame + 500, 1.0));
    player->DoScrubbing(2.0f);
    EXPECT_EQ(player->GetCurrentPlayTime(), 2.0f);
    before = output->Recorded().size() / 2;
    PlayerAdvanceOneBuffer(*output);
    recorded = output->Recorded();
    EXPECT_EQ(PlayerLeftAt(recorded, before + 399), PlayerFaded(22050 + (before % 66150) + 399, 0.0025));
    EXPECT_EQ(PlayerLeftAt(recorded, before + 400), 0);
    EXPECT_EQ(PlayerLeftAt(recorded, before + 400 + 1000), static_cast<std::int16_t>((44100 + 1000) % 30000));

    // Past the end the target is the end; stopping ends the loop.
    player->DoScrubbing(100.0f);
    EXPECT_EQ(player->GetCurrentPlayTime(), 10.0f);
    const int silences = output->silences.load();
    player->StopScrubbing();
    EXPECT_FALSE(player->IsScrubbing());
    EXPECT_EQ(output->silences.load(), silences + 1);
    EXPECT_EQ(player->GetCurrentPlayTime(), -1.0f);

    // Playing is ignored by scrubbing: a playing player does not scrub.
    player->Seek(0.0f);
    player->Play();
    ASSERT_TRUE(player->IsPlaying());
    player->StartScrubbing(1.0f, 2.0f);
    EXPECT_FALSE(player->IsScrubbing());
    player.reset();
}

// The streaming thread mixes from a frame track while this thread triggers
// frames and seeks clips: the mixer's lock keeps them apart (run under the
// thread sanitizer too).
TEST(MMX_SoundPlayer, a_frame_track_plays_while_frames_are_shown)
{
    auto first = MMX_SoundOf(MMX_MakeWave(4.0, 22050, 2));
    auto second = MMX_SoundOf(MMX_MakeWave(2.0, 22050, 1, 660.0));
    std::unique_ptr<MMX_SoundBuffer> a(MMX_SoundBuffer::Create(first, 24));
    std::unique_ptr<MMX_SoundBuffer> b(MMX_SoundBuffer::Create(second, 24));
    ASSERT_TRUE(a && b);
    AS_SoundCol collection;
    collection.emplace_back(a.get());
    collection.emplace_back(b.get());
    collection.back().offset = 10;
    auto* mixer = new MMX_FrameTrackDataIterator(22050, 16, 2, 24);
    mixer->AddBuffers(collection);
    auto* output = new PlayerRecordingOutput;
    std::unique_ptr<MMX_SoundPlayer> player(MMX_SoundPlayer::CreateSoundPlayer(mixer, output));
    player->Play();
    ASSERT_TRUE(player->IsPlaying()) << "a frame track never ends";
    for (unsigned long frame = 0; frame < 120; ++frame) {
        // Forward, with a jump back now and then.
        mixer->TriggerFrame(frame % 40 == 39 ? frame / 2 : frame);
        if (frame % 8 == 0)
            PlayerAdvanceOneBuffer(*output);
    }
    EXPECT_TRUE(player->IsPlaying());
    const std::vector<std::int16_t> recorded = output->Recorded();
    EXPECT_GE(recorded.size(), 2u * 8192 * 16);
    EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(), [](std::int16_t v) { return v != 0; }));
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}
