// Clip descriptions as stored in project files, envelopes, and the playing
// of one clip: lengths, loops, volume, ramps and saturation.

#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "MMX_OutsideTools.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundBufferDataIterator.h"
#include "MMX_TestWave.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Point = MMX_EnvelopeDesc::TimeAndLevels;

// Stores the description in a memory file through the same stream operator a project save uses,
// and returns a copy of the bytes, since the memory file dies with this call.
std::vector<unsigned char> ClipWritten(const MMX_SoundBufferDesc& desc)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store << desc;
    return {memory.GetBuffer(), memory.GetBuffer() + memory.GetLength()};
}

// Overwrites sizeof(T) bytes at the offset. The vector is never grown here, so the caller must
// have sized it first, and the type of the argument decides the width: an int8_t touches one byte,
// a double eight.
template <class T> void ClipPutLE(std::vector<unsigned char>& bytes, std::size_t at, T value)
{
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[at + i] = raw[i]; // the tests run on little-endian hosts
}

// The reverse of ClipWritten, for any bytes: they are put in raw, without a length or header, and
// read as a description from a file of the given version. The version picks the form: 31 reads the
// old record of 112 bytes, 32 and later the current one. A stream that ends too early throws
// DB_Exception to the caller.
MMX_SoundBufferDesc ClipReadBack(const std::vector<unsigned char>& bytes, int version)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    if (!bytes.empty())
        store.StoreBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()));
    // Both steps must come before the read: it starts at the stream's position, and the version
    // decides how the bytes are understood.
    store.Rewind();
    store.SetFileVersion(version);
    MMX_SoundBufferDesc desc;
    store >> desc;
    return desc;
}

// An old record: in and out points, frames, loops, fade kind bytes and the
// first three fade records.
std::vector<unsigned char> ClipOldRecord(double in, double out, std::uint32_t start, std::uint32_t stop,
                                         std::uint32_t loops, std::int8_t kindA, std::int8_t kindB,
                                         std::array<std::pair<std::int32_t, std::uint16_t>, 3> fades)
{
    // Bytes 28 and 30, the last two of each fade record and everything from 96 on keep this
    // filler, so a reader that used any of them would show it in the results.
    std::vector<unsigned char> bytes(112, 0xEE); // ignored bytes hold garbage
    ClipPutLE(bytes, 0, in);
    ClipPutLE(bytes, 8, out);
    ClipPutLE(bytes, 16, start);
    ClipPutLE(bytes, 20, stop);
    ClipPutLE(bytes, 24, loops);
    ClipPutLE(bytes, 29, kindA);
    ClipPutLE(bytes, 31, kindB);
    // Eight fade records of 8 bytes fill 32 to 95: a 32-bit position, a 16-bit mark and two bytes
    // of filler. Only the first three come from the caller; the other five hold -7 and 9, values
    // no case expects back.
    for (std::size_t i = 0; i < 8; ++i) {
        ClipPutLE(bytes, 32 + 8 * i, i < 3 ? fades[i].first : std::int32_t(-7));
        ClipPutLE(bytes, 36 + 8 * i, i < 3 ? fades[i].second : std::uint16_t(9));
    }
    return bytes;
}

} // namespace

// Pins the stored layout by offset, so that a change which still reads back its own output, but no
// longer matches existing files, fails here.
TEST(MMX_SoundBufferDesc, the_current_form_is_stored_field_by_field_and_read_back)
{
    MMX_SoundBufferDesc desc;
    desc.in = 0.25f;
    desc.out = 2.5f;
    desc.start = 3;
    desc.stop = 40;
    desc.loopCount = 2;
    desc.volume = 0.75f;
    ASSERT_TRUE(desc.envelope.AddPoint(Point{0.0f, 0.0f, 0.5f}));
    ASSERT_TRUE(desc.envelope.AddPoint(Point{1.5f, 1.0f, 0.25f}));
    const std::vector<unsigned char> bytes = ClipWritten(desc);
    // Seven fields of 4 bytes make 28, and each of the two points adds 12: time, left level, right
    // level.
    ASSERT_EQ(bytes.size(), 28u + 24u);
    // The values are copied out by memcpy because an offset into a byte vector need not be aligned
    // for a float.
    const auto f32 = [&](std::size_t at) {
        float v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    EXPECT_EQ(f32(0), 0.25f);
    EXPECT_EQ(f32(4), 2.5f);
    EXPECT_EQ(u32(8), 3u);
    EXPECT_EQ(u32(12), 40u);
    EXPECT_EQ(u32(16), 2u);
    EXPECT_EQ(f32(20), 0.75f);
    // The point count is the last of the fixed fields; the points follow it directly.
    EXPECT_EQ(u32(24), 2u);
    // The second point starts at 28 + 12 = 40, so its time is at 40 and its right level at 48.
    EXPECT_EQ(f32(28 + 12), 1.5f);
    EXPECT_EQ(f32(28 + 12 + 8), 0.25f);
    EXPECT_EQ(ClipReadBack(bytes, CPersistentStore::kCurrentVersion), desc);

    // A description without points (every file before envelopes had points)
    // is the first 28 bytes and reads with full volume.
    const MMX_SoundBufferDesc plain;
    const std::vector<unsigned char> short28 = ClipWritten(plain);
    EXPECT_EQ(short28.size(), 28u);
    const MMX_SoundBufferDesc back = ClipReadBack(short28, 32);
    EXPECT_EQ(back.volume, 1.0f);
    EXPECT_TRUE(back.envelope.GetPoints().empty());
    // The limit of eight points is not in the 28 bytes; it comes from the description itself.
    EXPECT_EQ(back.envelope.GetMaxPoints(), 8u);
}

// The count at offset 24 comes from the file and cannot be trusted to match what follows it.
TEST(MMX_SoundBufferDesc, a_damaged_point_count_is_refused_and_extra_points_are_dropped)
{
    MMX_SoundBufferDesc desc;
    std::vector<unsigned char> bytes = ClipWritten(desc);
    // The bytes end right after the count, so a negative count, a single point that is not there
    // and a count far too large to allocate must each end in DB_Exception.
    for (std::int32_t count : {-1, 1, 1000000000}) {
        ClipPutLE(bytes, 24, count);
        EXPECT_THROW(ClipReadBack(bytes, 40), DB_Exception) << count;
    }
    // Ten points stored: the clip's eight are kept, the stream stays in step.
    ClipPutLE(bytes, 24, std::int32_t(10));
    // Appends the points in stored order, 12 bytes each. The time is the index, so the last one
    // kept, number 7, shows that the first eight survive and not the last eight.
    for (int i = 0; i < 10; ++i) {
        const std::size_t at = bytes.size();
        bytes.resize(at + 12);
        ClipPutLE(bytes, at, float(i));
        ClipPutLE(bytes, at + 4, 0.5f);
        ClipPutLE(bytes, at + 8, 0.25f);
    }
    const MMX_SoundBufferDesc back = ClipReadBack(bytes, 40);
    ASSERT_EQ(back.envelope.GetPoints().size(), 8u);
    EXPECT_EQ(back.envelope.GetPoints()[7], (Point{7.0f, 0.5f, 0.25f}));
}

// Reads the old record directly through LoadOldFormat, which hands the fade positions back to the
// caller as sample positions, with -1 for a fade that is not there. FixForOldFormat later turns
// them into an envelope.
TEST(MMX_SoundBufferDesc, the_old_record_gives_its_fields_and_fade_positions)
{
    // One combination of the two kind bytes and the first record's mark, with the fade positions
    // it must give.
    struct Case
    {
        std::int8_t kindA, kindB;
        std::uint16_t mark0;
        long fadeIn, fadeOut;
    };
    // Three different positions, so that the result tells which record was used: 11025 is the
    // first, 22050 the second, 44100 the third.
    const std::array<std::pair<std::int32_t, std::uint16_t>, 3> fadesWith0 = {
        {{11025, 0}, {22050, 5}, {44100, 6}}};
    // With mark 0 the positions come from the second and third records: kinds 0 and 3 give a fade
    // in at 22050 and a fade out at 44100. With mark 1 the first record itself gives the fade out,
    // 11025. Mark 2, or kinds 4 and 0 or -1 and -2, give no fade at all.
    for (const Case& c : {Case{1, 0, 0, 22050, -1}, Case{0, 1, 1, -1, 11025}, Case{1, 0, 2, -1, -1},
                          Case{2, -3, 0, 22050, 22050}, Case{0, 3, 0, 22050, 44100}, Case{4, 0, 0, -1, -1},
                          Case{-1, -2, 0, -1, -1}}) {
        auto fades = fadesWith0;
        fades[0].second = c.mark0;
        DB_MemFile memory;
        CPersistentStore store(memory, true);
        const auto record = ClipOldRecord(0.5, 4.0, 2, 30, 3, c.kindA, c.kindB, fades);
        store.StoreBuffer(record.data(), 112);
        store << 1234;
        store.Rewind();
        store.SetFileVersion(31);
        MMX_SoundBufferDesc desc;
        // The old record has no volume, so the load must put back full volume over this value.
        desc.volume = 0.5f;
        // Neither start value is an expected result, so a position that LoadOldFormat left unset
        // would fail the comparison.
        long fadeIn = 0, fadeOut = 0;
        desc.LoadOldFormat(store, fadeIn, fadeOut);
        EXPECT_EQ(desc.in, 0.5f);
        EXPECT_EQ(desc.out, 4.0f);
        EXPECT_EQ(desc.start, 2u);
        EXPECT_EQ(desc.stop, 30u);
        EXPECT_EQ(desc.loopCount, 3u);
        EXPECT_EQ(desc.volume, 1.0f);
        EXPECT_EQ(fadeIn, c.fadeIn) << int(c.kindA) << " " << int(c.kindB) << " " << c.mark0;
        EXPECT_EQ(fadeOut, c.fadeOut) << int(c.kindA) << " " << int(c.kindB) << " " << c.mark0;
        int after = 0;
        store >> after;
        EXPECT_EQ(after, 1234) << "exactly 112 bytes are read";
    }
    // The same record through the stream operator: version 31 selects the old form, and a record
    // cut to 100 of its 112 bytes is refused.
    const auto record = ClipOldRecord(0, 1, 0, 1, 1, 0, 0, fadesWith0);
    EXPECT_THROW(ClipReadBack({record.begin(), record.begin() + 100}, 31), DB_Exception);
    EXPECT_EQ(ClipReadBack(record, 31).out, 1.0f);
}

// Fade positions are samples of the source at the given rate, while envelope times are seconds
// from the start of the clip, so both the rate and the in point enter the conversion.
TEST(MMX_SoundBufferDesc, old_fades_become_an_envelope)
{
    MMX_SoundBufferDesc desc;
    desc.out = 4.0f;
    // 22050 / 22050 puts the end of the fade in at 1 s and 44100 / 22050 the start of the fade out
    // at 2 s; silence is reached at the clip's end, 4 s.
    desc.FixForOldFormat(22050, 44100, 22050);
    EXPECT_EQ(desc.envelope.GetPoints(), (std::vector<Point>{{0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {4, 0, 0}}));
    MMX_SoundBufferDesc looped;
    looped.in = 1.0f;
    looped.out = 3.0f;
    looped.loopCount = 2;
    // The fade out starts 2 s into the source, which is 1 s after the in point, and ends after
    // both passes: 2 × (3 - 1) = 4 s.
    looped.FixForOldFormat(-1, 44100, 22050);
    EXPECT_EQ(looped.envelope.GetPoints(), (std::vector<Point>{{1, 1, 1}, {4, 0, 0}}));
    // A second call replaces the earlier points. 33075 / 22050 is 1.5 s, less the in point of 1 s
    // gives 0.5 s.
    looped.FixForOldFormat(33075, -1, 22050);
    EXPECT_EQ(looped.envelope.GetPoints(), (std::vector<Point>{{0, 0, 0}, {0.5f, 1, 1}}));
    MMX_SoundBufferDesc none;
    none.FixForOldFormat(-1, -1, 22050);
    EXPECT_TRUE(none.envelope.GetPoints().empty());
}

// Covers the envelope's rules: times are never negative and stay in order, levels stay between 0
// and 1, and the number of points never passes the limit given to the constructor.
TEST(MMX_EnvelopeDesc, points_are_added_moved_and_removed_within_their_limits)
{
    MMX_EnvelopeDesc envelope(8);
    EXPECT_TRUE(envelope.AddPoint(Point{1, 0, 0}));
    EXPECT_TRUE(envelope.AddPoint(Point{3, 1, 0.5f}));
    // A point given by time alone takes the levels the envelope already has there, so adding it
    // does not change the sound: halfway between (0, 0) and (1, 0.5) is (0.5, 0.25).
    EXPECT_TRUE(envelope.AddPoint(2.0f));
    EXPECT_EQ(envelope.GetPoints()[1], (Point{2, 0.5f, 0.25f}));
    EXPECT_FALSE(envelope.AddPoint(-1.0f));
    EXPECT_TRUE(envelope.AddPoint(0.5f)); // before the first: its levels
    EXPECT_EQ(envelope.GetPoints()[0], (Point{0.5f, 0, 0}));
    EXPECT_TRUE(envelope.AddPoint(5.0f)); // after the last: its levels
    EXPECT_EQ(envelope.GetPoints().back(), (Point{5, 1, 0.5f}));
    // Five points are there by now, so three more fill the envelope. They share one time, which is
    // allowed.
    while (envelope.GetPoints().size() < 8)
        EXPECT_TRUE(envelope.AddPoint(Point{9, 1, 1}));
    // The limit holds for both ways of adding a point.
    EXPECT_FALSE(envelope.AddPoint(Point{9, 1, 1}));
    EXPECT_FALSE(envelope.AddPoint(4.0f));

    // A point at 0 over a point at 0 takes that point's levels.
    MMX_EnvelopeDesc atZero(8);
    atZero.AddPoint(Point{0, 0.25f, 0.75f});
    EXPECT_TRUE(atZero.AddPoint(0.0f));
    EXPECT_EQ(atZero.GetPoints()[0], (Point{0, 0.25f, 0.75f}));

    MMX_EnvelopeDesc moved(8);
    for (float t : {0.0f, 1.0f, 3.0f})
        moved.AddPoint(Point{t, 0.5f, 0.5f});
    // The time is held between the neighbours at 0 and 3, so 10 becomes 3, and the level 2 becomes
    // 1. The last argument chooses the side: true moves the left level, false the right, and the
    // other side stays.
    moved.MovePoint(1, 10, 2, true);
    EXPECT_EQ(moved.GetPoints()[1], (Point{3, 1, 0.5f}));
    moved.MovePoint(0, -4, -1, false);
    EXPECT_EQ(moved.GetPoints()[0], (Point{0, 0.5f, 0}));
    // The last point has no neighbour after it, so its time has no upper limit.
    moved.MovePoint(2, 1e30f, 0.5f, true);
    EXPECT_EQ(moved.GetPoints()[2].time, 1e30f);
    // Index 3 is one past the end of three points; moving or removing it must do nothing.
    moved.MovePoint(3, 1, 1, true);
    moved.RemovePoint(3);
    EXPECT_EQ(moved.GetPoints().size(), 3u);
    moved.RemovePoint(0);
    EXPECT_EQ(moved.GetPoints()[0].time, 3.0f);
    // The limit is part of the envelope, so a copied description must keep 3 and not fall back to
    // 8.
    MMX_SoundBufferDesc copy;
    copy.envelope = MMX_EnvelopeDesc(3);
    MMX_SoundBufferDesc copied(copy);
    EXPECT_EQ(copied.envelope.GetMaxPoints(), 3u);
}

// Clips enter a shared static list when created or cloned and leave it when destroyed. The counts
// are taken relative to the size at the start, so clips alive elsewhere do not matter.
TEST(MMX_SoundBuffer, clips_are_listed_while_they_live)
{
    auto a = MMX_SoundOf(MMX_MakeWave(0.5), "b.wav");
    auto b = MMX_SoundOf(MMX_MakeWave(0.5), "a.wav");
    const std::size_t before = MMX_SoundBuffer::sSoundBufferList.size();
    std::unique_ptr<MMX_SoundBuffer> first(MMX_SoundBuffer::Create(a, MMX_SoundBufferDesc()));
    std::unique_ptr<MMX_SoundBuffer> second(MMX_SoundBuffer::Create(b, MMX_SoundBufferDesc()));
    std::unique_ptr<MMX_SoundBuffer> third(MMX_SoundBuffer::Clone(first.get()));
    EXPECT_EQ(MMX_SoundBuffer::sSoundBufferList.size(), before + 3);
    EXPECT_EQ(MMX_SoundBuffer::GetSoundBuffer(UT_String("b.wav")), first.get());
    // The old entry must be gone afterwards: the call replaces the list. Names come sorted and
    // once each, although two of the three clips play b.wav.
    std::vector<UT_String> names{UT_String("stale")};
    MMX_SoundBuffer::GetSoundNameList(names);
    EXPECT_EQ(names, (std::vector<UT_String>{UT_String("a.wav"), UT_String("b.wav")}));
    // A lookup by name gives the first listed clip of that name; once that one is destroyed, its
    // clone is found instead.
    first.reset();
    EXPECT_EQ(MMX_SoundBuffer::GetSoundBuffer(UT_String("b.wav")), third.get());
    EXPECT_EQ(third->GetSize(), 60u);
    third.reset();
    second.reset();
    EXPECT_EQ(MMX_SoundBuffer::sSoundBufferList.size(), before);
}

namespace {

// All frames of a clip at the sound's own format, 16-bit.
std::vector<short> ClipPlay(MMX_SoundBufferDataIterator& clip, unsigned long rate, int channels,
                            unsigned long chunk = 1000)
{
    clip.Begin(rate, 16, channels);
    std::vector<short> all;
    std::vector<short> buffer(chunk * static_cast<unsigned long>(channels));
    // The count goes in as the room in the buffer and comes back as the frames delivered, so it is
    // set again before each call; otherwise one short buffer would shrink all the later ones.
    unsigned long frames = chunk;
    while (clip.FillNextBuffer(buffer.data(), frames = chunk))
        all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<long>(frames) * channels);
    return all;
}

// Decodes the sound without any clip around it, as the reference for what a clip should play.
// Positions in the result are samples, so a frame is found at its number times the channels.
std::vector<short> ClipRaw(const UT_SharedPtr<MMX_SoundData>& sound, unsigned long rate, int channels)
{
    std::unique_ptr<MMX_SoundDataIterator> decoder(MMX_SoundDataIterator::CreateSoundIterator(sound));
    decoder->Begin(rate, 16, channels);
    std::vector<short> all;
    std::vector<short> buffer(4096 * static_cast<unsigned long>(channels));
    unsigned long frames = 4096;
    while (decoder->FillNextBuffer(buffer.data(), frames = 4096))
        all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<long>(frames) * channels);
    return all;
}

} // namespace

// Compares the clip sample by sample with the decoded sound, which shows that cutting and looping
// alone leave the samples unchanged.
TEST(MMX_SoundBufferDataIterator, a_clip_plays_its_stretch_its_loops_and_its_frames)
{
    auto sound = MMX_SoundOf(MMX_MakeWave(4.0, 22050));
    MMX_SoundBufferDesc desc;
    desc.in = 1.0f;
    desc.out = 3.0f;
    desc.loopCount = 2;
    // The scene rate of 0 leaves the description's frames out of account: the length is the
    // stretch times its loops, 2 s × 22050 × 2 = 88200 frames.
    MMX_SoundBufferDataIterator looped(sound, desc, 0);
    looped.Begin(22050, 16, 1);
    EXPECT_EQ(looped.GetSampleCount(), 88200u);
    const std::vector<short> raw = ClipRaw(sound, 22050, 1);
    // 1234 does not divide the 44100 frames of a pass, so one buffer runs across the seam between
    // the passes.
    const std::vector<short> played = ClipPlay(looped, 22050, 1, 1234);
    ASSERT_EQ(played.size(), 88200u);
    // Both passes are the stretch, bit for bit: no envelope, volume 1.
    const std::vector<short> stretch(raw.begin() + 22050, raw.begin() + 66150);
    EXPECT_TRUE(std::equal(stretch.begin(), stretch.end(), played.begin()));
    EXPECT_TRUE(std::equal(stretch.begin(), stretch.end(), played.begin() + 44100));

    // At 24 scene frames a second, frames 0 to 48 last 2 s, so only 44100 of the 88200 frames are
    // played.
    desc.start = 0;
    desc.stop = 48;
    MMX_SoundBufferDataIterator framed(sound, desc, 24);
    framed.Begin(22050, 16, 1);
    EXPECT_EQ(framed.GetSampleCount(), 44100u);
    EXPECT_EQ(ClipPlay(framed, 22050, 1).size(), 44100u);

    // Seeks inside and past the end.
    looped.Begin(22050, 16, 1);
    // 100 frames into the second pass, which must sound like 100 frames into the stretch.
    looped.Seek(44100ul + 100);
    std::vector<short> buffer(10);
    unsigned long frames = 10;
    ASSERT_TRUE(looped.FillNextBuffer(buffer.data(), frames));
    EXPECT_EQ(frames, 10u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), stretch.begin() + 100));
    // Seeking exactly to the end is allowed; the next fill then returns false and sets the count
    // to 0.
    looped.Seek(88200ul);
    frames = 10;
    EXPECT_FALSE(looped.FillNextBuffer(buffer.data(), frames));
    EXPECT_EQ(frames, 0u);
    // A sound that cannot be decoded is refused by the constructor, before anything is played.
    EXPECT_THROW(MMX_SoundBufferDataIterator(MMX_SoundOf("junk", "junk.xyz"), desc, 24), std::runtime_error);
}

// The expected level is worked out for each frame on its own, so a ramp that drifts, or restarts
// at a buffer's edge, would be seen.
TEST(MMX_SoundBufferDataIterator, the_envelope_and_volume_shape_the_clip)
{
    auto sound = MMX_SoundOf(MMX_MakeWave(2.0, 8000, 2, 440.0, 0.9));
    const std::vector<short> raw = ClipRaw(sound, 8000, 2);
    MMX_SoundBufferDesc desc;
    desc.out = 2.0f;
    desc.envelope.FadeIn(1.0f);
    for (float volume : {1.0f, 0.5f}) {
        desc.volume = volume;
        MMX_SoundBufferDataIterator clip(sound, desc, 0);
        // Buffers of 777 frames do not end at frame 8000, so the fade's end falls inside one of
        // them and that buffer needs two different slopes.
        const std::vector<short> played = ClipPlay(clip, 8000, 2, 777);
        ASSERT_EQ(played.size(), raw.size());
        // The frames lie at the start, within the ramp, on both sides of its end and in the level
        // part after it. Frame 2000 at volume 0.5 should play at 0.5 × 2000 / 8000 = 0.125.
        for (std::size_t frame : {0ul, 2000ul, 4000ul, 7999ul, 8000ul, 12345ul, 15999ul}) {
            const double level = volume * std::min(1.0, frame / 8000.0);
            for (int c = 0; c < 2; ++c) {
                const double want = raw[frame * 2 + c] * level;
                // Dropping the fraction costs up to one step; the small relative part allows for
                // float rounding in the level.
                EXPECT_NEAR(played[frame * 2 + c], want, 1.0 + std::abs(want) * 1e-6)
                    << frame << " " << volume;
            }
        }
        // From frame 8000 (sample 16000 in stereo) the gain is exactly 1, so the samples must be
        // identical and not merely close.
        if (volume == 1.0f)
            EXPECT_TRUE(std::equal(raw.begin() + 16000, raw.end(), played.begin() + 16000));
    }
    // Left and right follow their own levels.
    desc.volume = 1.0f;
    desc.envelope = MMX_EnvelopeDesc(8);
    // A single point holds its levels for the whole clip: left full, right silent.
    desc.envelope.AddPoint(Point{0, 1, 0});
    MMX_SoundBufferDataIterator sides(sound, desc, 0);
    const std::vector<short> played = ClipPlay(sides, 8000, 2);
    for (std::size_t frame = 0; frame < 16000; frame += 999) {
        EXPECT_EQ(played[frame * 2], raw[frame * 2]);
        EXPECT_EQ(played[frame * 2 + 1], 0);
    }
}

// The arguments after the samples are the count, the gain added per step, the starting gain and
// the distance between treated samples.
TEST(MMX_SoundBufferDataIterator, ramps_saturate_and_truncate_toward_zero)
{
    auto sound = MMX_SoundOf(MMX_MakeWave(0.1));
    MMX_SoundBufferDataIterator clip(sound, MMX_SoundBufferDesc(), 0);
    short wide[] = {30000, -30000, 3, -3, 100};
    // A constant gain of 1.5 would take 30000 to 45000, which must stop at 32767 and not wrap to a
    // negative value. The count of 4 leaves the fifth sample alone.
    clip.ApplyRamp16(wide, 4, 0.0, 1.5, 1);
    EXPECT_EQ(wide[0], 32767);
    EXPECT_EQ(wide[1], -32768);
    EXPECT_EQ(wide[2], 4);  // 4.5
    EXPECT_EQ(wide[3], -4); // -4.5
    EXPECT_EQ(wide[4], 100);
    short strided[] = {1000, 1000, 1000, 1000};
    // With a distance of 2 only one channel of an interleaved pair changes: gain 0.5 for the first
    // sample, 0.75 for the third.
    clip.ApplyRamp16(strided, 2, 0.25, 0.5, 2);
    EXPECT_EQ(strided[0], 500);
    EXPECT_EQ(strided[1], 1000);
    EXPECT_EQ(strided[2], 750);
    unsigned char narrow[] = {255, 0, 129, 127};
    // Unsigned 8-bit samples are silent at 128, so the gain works on the distance from there: 129
    // is +1 and becomes 130, 127 is -1 and becomes 126, and 255 and 0 stay at the ends of the
    // range.
    clip.ApplyRamp8(narrow, 4, 0.0, 2.0, 1);
    EXPECT_EQ(narrow[0], 255);
    EXPECT_EQ(narrow[1], 0);
    EXPECT_EQ(narrow[2], 130);
    EXPECT_EQ(narrow[3], 126);
}

// Lip-sync detection reads clips at 8000 Hz mono: a stereo 44.1 kHz file (or
// its MP3) comes out as ffmpeg mixes and resamples it, looped from its in
// point and cut at the clip's frames, the envelope's left level shaping it.
TEST(MMX_SoundBufferDataIterator, a_clip_reads_at_8000_hz_mono_as_ffmpeg_decodes_it)
{
    for (const char* name : {"tone.wav", "tone.mp3"}) {
        const std::string path = std::string(MMX_SOUND_FIXTURES) + "/" + name;
        std::ifstream file(path, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        auto sound = MMX_SoundOf(bytes, name);
        std::unique_ptr<MMX_SoundBuffer> whole(MMX_SoundBuffer::Create(sound, 24));
        ASSERT_TRUE(whole) << name;
        MMX_SoundBufferDataIterator clip(whole.get(), 24);
        const std::vector<short> ours = ClipPlay(clip, 8000, 1, 4096);
        const std::vector<std::int16_t> theirs = MMX_DecodeWithFFmpeg(path, 8000, 1);
        ASSERT_GE(ours.size(), 11900u) << name;
        // The lengths may differ by 1200 frames, 0.15 s, since MP3 decoders differ in the padding
        // they keep. Together with the check above, this also keeps the subtraction of 200 below
        // from running under zero.
        ASSERT_NEAR(static_cast<double>(ours.size()), static_cast<double>(theirs.size()), 1200.0) << name;
        double error = 0.0, power = 0.0;
        // Both ends are left out, where resamplers differ most.
        const std::size_t count = std::min(ours.size(), theirs.size()) - 200;
        for (std::size_t i = 100; i < count; ++i) {
            error += (double(ours[i]) - theirs[i]) * (double(ours[i]) - theirs[i]);
            power += double(theirs[i]) * theirs[i];
        }
        // The root of the error's energy over the reference's energy, so the limit does not depend
        // on how loud the tone is.
        EXPECT_LT(std::sqrt(error / power), 0.05) << name << ": within 5% of ffmpeg's own";
    }

    // From 0.5 s, a second long, twice, on scene frames 0 to 36 at 24 a
    // second: 8000 × 36 / 24 = 12000 frames, the second pass starting again
    // at the in point. An envelope halving the left side halves the mono.
    auto sound = MMX_SoundOf(MMX_MakeWave(2.0, 44100, 2, 440.0, 0.5), "voice.wav");
    MMX_SoundBufferDesc desc;
    desc.in = 0.5f;
    desc.out = 1.5f;
    desc.loopCount = 2;
    desc.start = 0;
    desc.stop = 36;
    MMX_SoundBufferDataIterator looped(sound, desc, 24);
    EXPECT_EQ(ClipPlay(looped, 8000, 1).size(), 12000u);
    EXPECT_EQ(looped.GetSampleCount(), 12000u);
    const std::vector<short> plain = ClipPlay(looped, 8000, 1);
    // A pass is 8000 frames, so frame 8000 + k repeats frame k; 3999 checks the very last of the
    // 12000 frames.
    for (std::size_t k : {0ul, 1ul, 100ul, 3999ul})
        EXPECT_NEAR(plain[8000 + k], plain[k], 1) << k;
    // The right level of 0 must have no effect on mono; if the two sides were averaged, the gain
    // would be 0.25.
    desc.envelope.AddPoint(Point{0.0f, 0.5f, 0.0f});
    MMX_SoundBufferDataIterator shaped(sound, desc, 24);
    const std::vector<short> half = ClipPlay(shaped, 8000, 1);
    ASSERT_EQ(half.size(), plain.size());
    // The cast drops the fraction toward zero, as the ramp does, so the comparison can be exact.
    for (std::size_t k = 0; k < half.size(); k += 997)
        EXPECT_EQ(half[k], static_cast<short>(plain[k] * 0.5)) << k;
}
