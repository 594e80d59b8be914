// The mixers: clips placed on scene frames summed with saturation, started on
// their exact first sample, sought, and triggered frame by frame.

#include "MMX_SoundMixer.h"
#include "MMX_SoundBuffer.h"
#include "MMX_TestWave.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A mono 16-bit WAV whose every sample is value.
std::string MixerConstantWave(double seconds, int rate, short value)
{
    std::string bytes = MMX_MakeWave(seconds, rate, 1, 0.0, 0.0);
    // The samples follow the 44-byte header of a plain PCM WAV and are stored low byte first:
    // 1000, hex 03E8, is written as E8 03. A header of another length would shift every sample.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
    return bytes;
}

// Owns the clips that a mixer plays. The collection is filled from plain pointers, so this object
// must outlive the mixer; the tests declare it first for that reason. Holding clips by unique_ptr
// keeps their addresses fixed while the vector grows.
struct MixerClips
{
    std::vector<std::unique_ptr<MMX_SoundBuffer>> clips;
    AS_SoundCol collection;

    // seconds is where the clip's own sound ends, while start and stop are scene frames. The stop
    // frame is exclusive: frames 0 to 10 at 8 frames a second and 8000 Hz give 10000 samples.
    MMX_SoundBuffer* Add(const std::string& wave, float seconds, std::uint32_t start, std::uint32_t stop)
    {
        MMX_SoundBufferDesc desc;
        desc.out = seconds;
        desc.start = start;
        desc.stop = stop;
        clips.emplace_back(MMX_SoundBuffer::Create(MMX_SoundOf(wave), desc));
        collection.emplace_back(clips.back().get());
        return clips.back().get();
    }
};

// Mono only, as the buffer has one sample per frame. atMost is tested between reads, so the result
// can exceed it by part of a chunk unless chunk divides it. The cap matters for the frame mixer,
// which goes on delivering silence and would never end the loop.
std::vector<short> MixerPull(MMX_SoundDataIteratorInterface& mixer, unsigned long chunk,
                             std::size_t atMost = 1u << 24)
{
    std::vector<short> all;
    std::vector<short> buffer(chunk);
    unsigned long frames = chunk;
    while (all.size() < atMost && mixer.FillNextBuffer(buffer.data(), frames = chunk))
        all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<long>(frames));
    return all;
}

} // namespace

TEST(MMX_SoundMixer, sums_saturate_and_silence_stays_silence)
{
    MMX_SoundTrackDataIterator wide(true, 8000, 16, 1, 24);
    short d16[] = {30000, -30000, 100, 7};
    const short s16[] = {10000, -10000, -50, 9};
    // The sums 40000 and -40000 are held at the 16-bit limits instead of wrapping round, and 100 -
    // 50 gives 50.
    wide.MixSoundBuffer(d16, s16, 3);
    EXPECT_EQ(d16[0], 32767);
    EXPECT_EQ(d16[1], -32768);
    EXPECT_EQ(d16[2], 50);
    EXPECT_EQ(d16[3], 7) << "only the frames asked for";
    wide.ClearSoundBuffer(d16, 2);
    EXPECT_EQ(d16[1], 0);
    EXPECT_EQ(d16[2], 50);

    MMX_FrameTrackDataIterator narrow(8000, 8, 2, 24);
    unsigned char d8[] = {200, 100, 128, 0};
    const unsigned char s8[] = {200, 100, 128, 0};
    // Counts are in frames, so 2 stereo frames cover all 4 bytes. 8-bit samples are summed around
    // 128: 200 + 200 is 72 + 72 = 144 above silence, held at 255; 100 + 100 is 56 below it, 72; 0
    // + 0 is held at 0.
    narrow.MixSoundBuffer(d8, s8, 2);
    EXPECT_EQ(d8[0], 255);
    EXPECT_EQ(d8[1], 72);
    EXPECT_EQ(d8[2], 128);
    EXPECT_EQ(d8[3], 0);
    // One stereo frame is two bytes, and silence in 8 bits is 128, not 0.
    narrow.ClearSoundBuffer(d8, 1);
    EXPECT_EQ(d8[0], 128);
    EXPECT_EQ(d8[1], 128);
    EXPECT_EQ(d8[2], 128);
}

TEST(MMX_SoundTrackDataIterator, a_clip_starts_on_its_exact_first_sample_and_ends_the_track)
{
    MixerClips clips;
    // At 24 frames a second and 22050 Hz, frame 24 begins at sample 22050 and frame 48 at 44100,
    // so the first second is silent and the track ends with the clip.
    clips.Add(MixerConstantWave(2.0, 22050, 1000), 2.0f, 24, 48);
    MMX_SoundTrackDataIterator mixer(true, 22050, 16, 1, 24);
    mixer.AddBuffers(clips.collection);
    mixer.Begin(22050, 16, 1);
    EXPECT_EQ(mixer.GetSampleCount(), 44100u);
    const std::vector<short> out = MixerPull(mixer, 1000);
    ASSERT_EQ(out.size(), 44100u);
    EXPECT_EQ(out[22049], 0);
    EXPECT_EQ(out[22050], 1000);
    EXPECT_EQ(out[44099], 1000);
    std::vector<short> buffer(10);
    unsigned long frames = 10;
    EXPECT_FALSE(mixer.FillNextBuffer(buffer.data(), frames));
    EXPECT_EQ(frames, 0u);

    // A seek below the stop frame makes it deliver again, inside the clip.
    mixer.SeekToFrame(30);
    // Frame 30 falls on sample 30 * 22050 / 24 = 27562.5, which is rounded down.
    EXPECT_EQ(mixer.GetPosition(), 27562u);
    frames = 10;
    ASSERT_TRUE(mixer.FillNextBuffer(buffer.data(), frames));
    EXPECT_EQ(buffer[0], 1000);
}

TEST(MMX_SoundTrackDataIterator, silence_ends_a_non_continuous_track_until_the_next_clip)
{
    MixerClips clips;
    clips.Add(MixerConstantWave(2.0, 8000, 500), 2.0f, 0, 10);
    clips.Add(MixerConstantWave(2.0, 8000, 700), 2.0f, 100, 110);
    // With false as the first argument the mixer reports its end where no clip sounds, even though
    // another clip comes later. The caller then asks for the next frame of interest and seeks
    // there.
    MMX_SoundTrackDataIterator mixer(false, 8000, 16, 1, 8);
    mixer.AddBuffers(clips.collection);
    mixer.Begin(8000, 16, 1);
    const std::vector<short> first = MixerPull(mixer, 500);
    EXPECT_EQ(first.size(), 10000u) << "frames 0 to 10";
    EXPECT_EQ(first.back(), 500);
    unsigned long next = 0;
    ASSERT_TRUE(mixer.GetNextInterrestingFrame(next));
    EXPECT_EQ(next, 100u);
    mixer.SeekToFrame(next);
    const std::vector<short> second = MixerPull(mixer, 500);
    EXPECT_EQ(second.size(), 10000u);
    EXPECT_EQ(second.front(), 700);
    // No clip starts after the second one, so there is no further frame to jump to.
    EXPECT_FALSE(mixer.GetNextInterrestingFrame(next));

    MMX_SoundTrackDataIterator empty(true, 8000, 16, 1, 8);
    empty.AddBuffers(AS_SoundCol());
    // Without clips nothing else gives the track a length. Ten frames of 1000 samples are
    // delivered as silence, the last read being cut from 3000 to 1000.
    empty.SetStopFrame(10);
    empty.Begin(8000, 16, 1);
    const std::vector<short> silence = MixerPull(empty, 3000);
    EXPECT_EQ(silence.size(), 10000u);
    EXPECT_EQ(std::count(silence.begin(), silence.end(), 0), 10000);
}

TEST(MMX_SoundTrackDataIterator, a_clip_ending_inside_a_chunk_leaves_the_others_sounding)
{
    MixerClips clips;
    clips.Add(MixerConstantWave(1.0, 8000, 1000), 1.0f, 0, 5);
    clips.Add(MixerConstantWave(3.0, 8000, 2000), 3.0f, 0, 20);
    clips.Add(MixerConstantWave(1.0, 8000, 32000), 1.0f, 2, 4);
    MMX_SoundTrackDataIterator mixer(false, 8000, 16, 1, 8);
    mixer.AddBuffers(clips.collection);
    mixer.Begin(8000, 16, 1);
    // At 1000 samples a frame the third clip ends at 4000 and the first at 5000, both inside the
    // first chunk of 7777. Sample 2500 has all three clips, 35000 in sum and so held at 32767;
    // from 5000 on only the second is left.
    const std::vector<short> out = MixerPull(mixer, 7777);
    ASSERT_EQ(out.size(), 20000u);
    EXPECT_EQ(out[0], 3000);
    EXPECT_EQ(out[2500], 32767);
    EXPECT_EQ(out[4999], 3000);
    EXPECT_EQ(out[5000], 2000);
    EXPECT_EQ(out[19999], 2000);
}

TEST(MMX_SoundTrackDataIterator, seeks_far_into_a_long_scene_place_clips_exactly)
{
    // Key x rate passes 2^32 here: 199990 frames at 48 kHz and 24 frames a
    // second is 9.6e9.
    const std::string wave = MMX_MakeWave(2.0, 48000);
    MixerClips clips;
    clips.Add(wave, 2.0f, 199990, 200020);
    MMX_SoundTrackDataIterator mixer(true, 48000, 16, 1, 24);
    mixer.AddBuffers(clips.collection);
    mixer.Begin(48000, 16, 1);
    // A frame is 48000 / 24 = 2000 samples, so stop frame 200020 ends the track at 400040000.
    EXPECT_EQ(mixer.GetSampleCount(), 400040000u);
    mixer.SeekToFrame(200000);
    EXPECT_EQ(mixer.GetPosition(), 400000000u);
    std::vector<short> got(100);
    unsigned long frames = 100;
    ASSERT_TRUE(mixer.FillNextBuffer(got.data(), frames));

    MMX_SoundBufferDataIterator alone(clips.clips[0].get(), 24);
    alone.Begin(48000, 16, 1);
    // The clip alone counts from its own first sample. Scene frame 200000 is 10 frames into the
    // clip, or 20000 samples; the later seek to 400000123 is matched by 20123.
    alone.Seek(20000ul);
    std::vector<short> want(100);
    frames = 100;
    ASSERT_TRUE(alone.FillNextBuffer(want.data(), frames));
    EXPECT_EQ(got, want);

    // A position between frames is kept exactly.
    mixer.Seek(400000123ul);
    EXPECT_EQ(mixer.GetPosition(), 400000123u);
    frames = 100;
    ASSERT_TRUE(mixer.FillNextBuffer(got.data(), frames));
    alone.Seek(20123ul);
    frames = 100;
    alone.FillNextBuffer(want.data(), frames);
    EXPECT_EQ(got, want);
}

// Playback that skips frames shows frame 5 after frame 2: the clip starting
// on frame 4, never shown, plays from where frame 5 is in it; one that ended
// among the skipped frames stays silent.
TEST(MMX_FrameTrackDataIterator, a_clip_whose_first_frame_is_skipped_plays_from_the_frame_shown)
{
    const std::string wave = MMX_MakeWave(2.0, 8000);
    MixerClips clips;
    clips.Add(wave, 2.0f, 4, 20);
    clips.Add(wave, 0.25f, 3, 4);
    MMX_FrameTrackDataIterator mixer(8000, 16, 1, 8);
    mixer.AddBuffers(clips.collection);
    mixer.Begin(8000, 16, 1);
    MMX_SoundBufferDataIterator alone(clips.clips[0].get(), 8);
    alone.Begin(8000, 16, 1);
    std::vector<short> want(400);
    // Frame 5 is one frame into the clip that starts on frame 4, which is 1000 samples at 8000 Hz
    // and 8 frames a second.
    alone.Seek(1000ul);
    unsigned long frames = 400;
    alone.FillNextBuffer(want.data(), frames);

    mixer.TriggerFrame(2);
    const std::vector<short> before = MixerPull(mixer, 400, 400);
    EXPECT_EQ(std::count(before.begin(), before.end(), 0), 400) << "nothing sounds on frame 2";
    mixer.TriggerFrame(5);
    EXPECT_EQ(MixerPull(mixer, 400, 400), want);
}

TEST(MMX_FrameTrackDataIterator, frames_shown_in_order_continue_and_a_jump_back_repositions)
{
    const std::string wave = MMX_MakeWave(6.0, 8000);
    MixerClips clips;
    clips.Add(wave, 6.0f, 0, 48);
    MMX_FrameTrackDataIterator mixer(8000, 16, 1, 8);
    mixer.AddBuffers(clips.collection);
    mixer.Begin(8000, 16, 1);
    EXPECT_EQ(mixer.GetSampleCount(), 48000u);

    MMX_SoundBufferDataIterator alone(clips.clips[0].get(), 8);
    alone.Begin(8000, 16, 1);
    // Reads the clip by itself as the reference. It seeks on each call, so calls don't depend on
    // one another, and since the clip starts on frame 0 its samples have the same numbers as the
    // scene's.
    const auto clipAt = [&](unsigned long from, unsigned long count) {
        std::vector<short> samples(count);
        alone.Seek(from);
        alone.FillNextBuffer(samples.data(), count);
        return samples;
    };

    std::vector<short> got;
    // Only 400 of a frame's 1000 samples are pulled before the next trigger. Frames that follow in
    // order must not move the clip, so the result is samples 5000 to 6199 in one run, not pieces
    // from 5000, 6000 and 7000.
    for (unsigned long frame : {5ul, 6ul, 7ul}) {
        mixer.TriggerFrame(frame);
        const std::vector<short> part = MixerPull(mixer, 400, 400);
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, clipAt(5000, 1200)) << "one unbroken play from frame 5";

    // Going back from frame 7 to 3 does move the clip, to sample 3000.
    mixer.TriggerFrame(3);
    EXPECT_EQ(MixerPull(mixer, 400, 400), clipAt(3000, 400));

    // Past every clip: silence, and the stream goes on.
    mixer.TriggerFrame(60);
    const std::vector<short> after = MixerPull(mixer, 400, 400);
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), 400);
    // Seek counts samples, 16000 being the start of frame 2, and brings the clip back after the
    // silence without another trigger.
    mixer.Seek(16000ul);
    EXPECT_EQ(MixerPull(mixer, 400, 400), clipAt(16000, 400));
}
