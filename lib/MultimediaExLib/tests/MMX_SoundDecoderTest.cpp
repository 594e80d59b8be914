/*
 * Runs sounds through the decoders and checks the samples, lengths, positions and error codes that
 * come out. Bytes become an MMX_SoundData, a decoder is built on it, Begin sets the output rate,
 * sample size and channel count, and Drain pulls frames until FillNextBuffer returns false. The
 * decoder keeps its position between calls, so the tests call Begin before they seek or read, and
 * call Begin or Seek again for another pass. Expected samples come from ffmpeg, from another pass
 * over the same sound, or from values worked out in the test.
 */
#include "MMX_SoundDecoder.h"
#include "MMX_OutsideTools.h"
#include "MMX_TestWave.h"
#include "QT_Exception.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Fixture(const char* name)
{
    return std::string(MMX_SOUND_FIXTURES) + "/" + name;
}

// A file that can't be opened reads as an empty string, so a missing fixture shows up only when
// the decoder is built. The name goes along with the bytes because its extension decides which
// decoder is chosen.
UT_SharedPtr<MMX_SoundData> FixtureSound(const char* name)
{
    std::ifstream file(Fixture(name), std::ios::binary);
    return MMX_SoundOf(std::string(std::istreambuf_iterator<char>(file), {}), name);
}

// Everything from the current position on, in chunks of the given size.
std::vector<std::int16_t> Drain(MMX_SoundDataIteratorInterface& decoder, unsigned long chunk, int channels,
                                std::size_t limit = ~std::size_t(0))
{
    std::vector<std::int16_t> samples;
    // The buffer holds 16-bit samples, so Drain suits only decoders begun with 16 bits and with
    // this same channel count.
    std::vector<std::int16_t> buffer(chunk * channels);
    unsigned long frames = chunk;
    // The limit counts samples, while the decoder counts frames. With limit 16000, chunk 777 and 2
    // channels, ten reads give 15540 samples and the eleventh asks for 460 / 2 = 230 frames. The
    // limit must be a multiple of the channel count: otherwise room reaches 0 below the limit, and
    // a read of 0 frames succeeds without end.
    const auto room = [&] {
        return static_cast<unsigned long>(std::min<std::size_t>(chunk, (limit - samples.size()) / channels));
    };
    // FillNextBuffer overwrites frames with the number delivered, so the request is set afresh for
    // each read.
    while (samples.size() < limit && decoder.FillNextBuffer(buffer.data(), frames = room()))
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + frames * channels);
    return samples;
}

// Both vectors need at least count samples, and count must not be 0. The result is in 16-bit
// sample steps. The subtraction is done in double because a difference can reach 65535, whose
// square doesn't fit a 32-bit int.
double RmsDifference(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b,
                     std::size_t count)
{
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    return std::sqrt(sum / double(count));
}

struct FormatCase
{
    const char* name;
    // Selects the expected packet count and whether the source length may be off.
    bool compressed;
    // The largest RMS difference from ffmpeg's own decode at 22050 Hz.
    double rms;
};

// The bounds are in 16-bit steps: 200 is about 0.6 percent of full scale, left for lossy coding,
// while 2 leaves room for little more than rounding.
const FormatCase kFormats[] = {
    {"tone.wav", false, 2.0},  {"tone.aiff", false, 2.0}, {"tone.aifc", false, 2.0}, {"tone.au", false, 2.0},
    {"tone.mp3", true, 200.0}, {"tone.m4a", true, 200.0}, {"tone.mov", true, 200.0},
};

} // namespace

// Every format read decodes to the players' format as ffmpeg decodes it, and
// its length is known before decoding.
TEST(MMX_QTSoundDataIterator, every_format_decodes_into_the_players_format)
{
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        auto sound = FixtureSound(c.name);
        std::unique_ptr<MMX_SoundDataIterator> decoder(MMX_SoundDataIterator::CreateSoundIterator(sound));
        ASSERT_NE(decoder, nullptr);
        // The packet count is asked of the concrete class, and the cast also proves which decoder
        // the factory picked.
        auto* qt = dynamic_cast<MMX_QTSoundDataIterator*>(decoder.get());
        ASSERT_NE(qt, nullptr);
        EXPECT_EQ(qt->GetCompressedPacketCount(), c.compressed ? 7 : 0);
        EXPECT_EQ(decoder->GetSourceRate(), 44100u);
        EXPECT_EQ(decoder->GetSourceChannels(), 2u);
        EXPECT_EQ(decoder->GetSourceBits(), 16u);
        // The tone lasts 1.5 seconds, 66150 frames. Stored samples must match that exactly;
        // compressed sound comes in whole packets, so its length may differ by up to 2048 frames.
        EXPECT_NEAR(double(decoder->GetSourceSampleCount()), 1.5 * 44100, c.compressed ? 2048 : 0);

        decoder->Begin(22050, 16, 2);
        // Half the source rate gives half the frames, rounded down: 66150 becomes 33075.
        EXPECT_EQ(decoder->GetSampleCount(), decoder->GetSourceSampleCount() / 2);
        const auto ours = Drain(*decoder, 1000, 2);
        // The length said is the length delivered.
        EXPECT_NEAR(double(ours.size() / 2), double(decoder->GetSampleCount()), 2.0);
        const auto theirs = MMX_DecodeWithFFmpeg(Fixture(c.name), 22050, 2);
        ASSERT_GT(theirs.size(), 40000u);
        // Leaves the last 200 samples, 100 stereo frames, of the shorter decode out, so that
        // differences at the tail don't count. The check above keeps ffmpeg's side well over 200,
        // as the unsigned subtraction would wrap below it.
        const std::size_t common = std::min(ours.size(), theirs.size()) - 200;
        EXPECT_LT(RmsDifference(ours, theirs, common), c.rms);
    }
}

TEST(MMX_QTSoundDataIterator, the_compressed_length_is_the_length_decoded_whole)
{
    for (const char* name : {"tone.mp3", "tone.m4a"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<MMX_SoundDataIterator> decoder(
            MMX_SoundDataIterator::CreateSoundIterator(FixtureSound(name)));
        ASSERT_NE(decoder, nullptr);
        // At the source's own rate and channel count no frames are added or dropped by conversion,
        // so the drained count can be compared exactly.
        decoder->Begin(44100, 16, 2);
        const auto all = Drain(*decoder, 4096, 2);
        EXPECT_EQ(all.size() / 2, decoder->GetSourceSampleCount());
    }
}

TEST(MMX_QTSoundDataIterator, output_is_converted_to_any_size_and_channel_count)
{
    auto sound = FixtureSound("tone.wav");
    MMX_QTSoundDataIterator decoder(sound);
    decoder.Begin(44100, 16, 2);
    const auto stereo = Drain(decoder, 4410, 2);
    // 1.5 seconds at 44100 Hz in two channels. The later loops index into stereo, so a wrong size
    // has to stop the test here.
    ASSERT_EQ(stereo.size(), 2u * 66150);

    // 8 bits: unsigned, 128 for silence, the top byte of the 16-bit sample.
    decoder.Begin(44100, 8, 2);
    std::vector<unsigned char> bytes(2 * 5000);
    unsigned long frames = 5000;
    ASSERT_TRUE(decoder.FillNextBuffer(bytes.data(), frames));
    ASSERT_EQ(frames, 5000u);
    // The odd step makes the loop visit both channels in turn. The tolerance accepts truncation as
    // well as rounding: a sample of 1000 is 3.9 in 8-bit steps, and both 3 and 4 pass.
    for (std::size_t i = 0; i < bytes.size(); i += 97)
        EXPECT_NEAR(int(bytes[i]) - 128, stereo[i] / 256.0, 1.01) << i;
    EXPECT_EQ(bytes[0], 128);

    // Mono: the mean of both channels.
    decoder.Begin(44100, 16, 1);
    const auto mono = Drain(decoder, 1000, 1);
    ASSERT_EQ(mono.size(), 66150u);
    for (std::size_t i = 0; i < mono.size(); i += 101)
        EXPECT_NEAR(mono[i], (stereo[2 * i] + stereo[2 * i + 1]) / 2.0, 40.0) << i;

    // The decoder stands at its end after the mono pass, yet a request for 0 frames succeeds with
    // 0 delivered. Only a request for at least one frame can report the end.
    unsigned long none = 0;
    EXPECT_TRUE(decoder.FillNextBuffer(bytes.data(), none));
    EXPECT_EQ(none, 0u);
}

TEST(MMX_QTSoundDataIterator, a_mono_source_doubles_its_channel_at_half_its_rate)
{
    auto sound = MMX_SoundOf(MMX_MakeWave(1.0, 44100, 1), "mono.wav");
    MMX_QTSoundDataIterator decoder(sound);
    EXPECT_EQ(decoder.GetSourceSampleCount(), 44100u);
    decoder.Begin(22050, 16, 2);
    EXPECT_EQ(decoder.GetSampleCount(), 22050u);
    EXPECT_FLOAT_EQ(decoder.GetPlayTime(), 1.0f);
    const auto samples = Drain(decoder, 512, 2);
    EXPECT_NEAR(double(samples.size() / 2), 22050.0, 1.0);
    // Each frame holds the one source channel twice, so left and right must be equal to the bit,
    // even after rate conversion.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
        ASSERT_EQ(samples[i], samples[i + 1]) << i;
}

// A decode that starts at a sought frame delivers what a decode from the
// start delivers there: exactly for samples stored as they are, closely for
// compressed sources, which begin some packets early.
// A seek to frame 0 after the end reads the source from its start again.
TEST(MMX_QTSoundDataIterator, sought_decodes_match_continuous_ones)
{
    struct Case
    {
        const char* name;
        unsigned long rate;
        // Counted at the output rate, not the source's: 15000 at 22050 Hz is source frame 30000.
        // The 8000 frames read from here must still lie inside the whole decode, or the slice
        // taken from it would run past its end.
        unsigned long frame;
        double rms;
    };
    const Case cases[] = {
        {"tone.wav", 44100, 30001, 0.0},  {"tone.aiff", 44100, 12345, 0.0}, {"tone.au", 44100, 44099, 0.0},
        {"tone.wav", 22050, 15000, 3.0},  {"tone.mp3", 44100, 40000, 60.0}, {"tone.m4a", 44100, 30000, 60.0},
        {"tone.mp3", 22050, 20000, 60.0}, {"tone.mov", 44100, 25000, 60.0}, {"tone.m4a", 44100, 100, 60.0},
        {"tone.wav", 44100, 0, 0.0},      {"tone.wav", 22050, 0, 0.0},      {"tone.aiff", 22050, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.rate) + " " + std::to_string(c.frame));
        MMX_QTSoundDataIterator decoder(FixtureSound(c.name));
        decoder.Begin(c.rate, 16, 2);
        // Draining to the end first means that each seek starts from a decoder that has already
        // finished.
        const auto whole = Drain(decoder, 3000, 2);
        decoder.Seek(c.frame);
        EXPECT_EQ(decoder.GetPosition(), c.frame);
        // The chunk size differs from the first pass, so a match also shows that the samples don't
        // depend on how reads are cut.
        const auto sought = Drain(decoder, 777, 2, 2 * 8000);
        ASSERT_EQ(sought.size(), 2u * 8000);
        const std::vector<std::int16_t> there(whole.begin() + 2 * c.frame,
                                              whole.begin() + 2 * c.frame + sought.size());
        if (c.rms == 0.0)
            EXPECT_EQ(sought, there);
        else
            EXPECT_LE(RmsDifference(sought, there, sought.size()), c.rms);
        // The position advances by the frames delivered, counted at the output rate.
        EXPECT_EQ(decoder.GetPosition(), c.frame + 8000);
    }
}

// Bytes marked as a plain PCM WAV decode as the same bytes unmarked do, at
// their own format and converted, from the start and from a sought frame;
// the mark changes nothing for other formats.
TEST(MMX_QTSoundDataIterator, a_plain_pcm_wave_decodes_as_it_does_unmarked)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    auto fixtureBytes = [](const char* name) {
        std::ifstream file(Fixture(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // Longer than the 32 packets FFmpeg probes.
    const Case cases[] = {{"long.wav", MMX_MakeWave(4.0, 22050, 2, 300.0)},
                          {"speech.wav", MMX_MakeWave(2.5, 22050, 1, 180.0, 0.2)},
                          {"tone.mp3", fixtureBytes("tone.mp3")},
                          {"tone.aiff", fixtureBytes("tone.aiff")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mark is set on the sound before its decoder is built, and the unmarked decoder gets
        // an MMX_SoundData of its own, so the mark can't reach both.
        auto marked = MMX_SoundOf(c.bytes, c.name);
        marked->SetPlainPcmWave(true);
        MMX_QTSoundDataIterator plain(MMX_SoundOf(c.bytes, c.name));
        MMX_QTSoundDataIterator known(marked);
        EXPECT_EQ(known.GetSourceSampleCount(), plain.GetSourceSampleCount());
        EXPECT_EQ(known.GetSourceRate(), plain.GetSourceRate());
        EXPECT_EQ(known.GetSourceBits(), plain.GetSourceBits());
        EXPECT_EQ(known.GetSourceChannels(), plain.GetSourceChannels());
        // Rate 0 is the pass at the source's own rate, 8000 the converted one.
        for (const unsigned long rate : {0ul, 8000ul}) {
            plain.Begin(rate, 16, 1);
            known.Begin(rate, 16, 1);
            const auto expected = Drain(plain, 4096, 1);
            // Without this check two decoders that both deliver nothing would count as equal.
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(Drain(known, 4096, 1), expected);
            // Lies inside even the shortest sound, which has 1.5 * 8000 = 12000 frames in the
            // converted pass. The ul suffix selects the Seek that takes frames; the float one
            // takes seconds.
            plain.Seek(5000ul);
            known.Seek(5000ul);
            EXPECT_EQ(Drain(known, 1000, 1), Drain(plain, 1000, 1));
        }
    }
}

TEST(MMX_QTSoundDataIterator, seeking_places_the_media_cursor_in_source_frames)
{
    MMX_QTSoundDataIterator decoder(MMX_SoundOf(MMX_MakeWave(1.0, 22050, 2), "cursor.wav"));
    decoder.Begin(44100, 16, 2);
    decoder.Seek(1000ul);
    // The position counts output frames and the media cursor source frames: 1000 at 44100 Hz is
    // 500 at 22050 Hz.
    EXPECT_EQ(decoder.GetMediaCursor(), 500);
    // Float seeks are in seconds. A time before the start is held at 0, and 0.5 seconds becomes
    // frame 22050.
    decoder.Seek(-3.0f);
    EXPECT_EQ(decoder.GetPosition(), 0u);
    decoder.Seek(0.5f);
    EXPECT_EQ(decoder.GetPosition(), 22050u);
    // A compressed source near its start steps back no further than 0.
    MMX_QTSoundDataIterator compressed(FixtureSound("tone.mp3"));
    compressed.Begin(44100, 16, 2);
    compressed.Seek(10ul);
    EXPECT_EQ(compressed.GetMediaCursor(), 0);
    std::vector<std::int16_t> buffer(200);
    unsigned long frames = 100;
    EXPECT_TRUE(compressed.FillNextBuffer(buffer.data(), frames));
    EXPECT_EQ(frames, 100u);
}

TEST(MMX_QTSoundDataIterator, bytes_without_a_sound_fail_with_the_code_that_says_why)
{
    struct Case
    {
        std::string bytes;
        const char* name;
        long code;
    };
    std::ifstream movie(Fixture("silent.mov"), std::ios::binary);
    const Case cases[] = {
        {std::string(std::istreambuf_iterator<char>(movie), {}), "silent.mov", QT_Exception::kNullPointer},
        {"", "empty.wav", -43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
        // The import stands outside the try block, so the expected exception has to come from
        // building the decoder.
        sound->ImportFile_priv(c.bytes.data(), static_cast<unsigned long>(c.bytes.size()), UT_String(c.name));
        try {
            std::unique_ptr<MMX_SoundDataIterator> decoder(MMX_SoundDataIterator::CreateSoundIterator(sound));
            ADD_FAILURE() << "no exception";
        } catch (const QT_Exception& exception) {
            EXPECT_EQ(exception.GetCode(), c.code);
        }
    }
    // Damaged bytes fail with the media libraries' code, or decode what is
    // there; they never crash.
    for (const std::string& junk :
         {std::string("not a sound at all"), MMX_MakeWave(1.0).substr(0, 30), std::string(5000, '\xff')}) {
        try {
            MMX_QTSoundDataIterator decoder(MMX_SoundOf(junk, "junk.wav"));
            decoder.Begin(22050, 16, 2);
            Drain(decoder, 1000, 2);
        } catch (const QT_Exception& exception) {
            EXPECT_NE(exception.GetCode(), 0);
        }
    }
}

TEST(MMX_SoundDataIterator, the_decoder_is_chosen_by_the_extension)
{
    const std::string wave = MMX_MakeWave(0.1);
    // The bytes are a valid wave in each case, so the null result is due to the name alone: no
    // extension, nothing before the dot, an extension not handled, and an empty one.
    for (const char* name : {"sound", ".wav", "tone.ogg", "tone."}) {
        auto sound = MMX_SoundOf(wave, name);
        EXPECT_EQ(MMX_SoundDataIterator::CreateSoundIterator(sound), nullptr) << name;
    }
    // Only the part after the last dot counts, and its case doesn't matter.
    std::unique_ptr<MMX_SoundDataIterator> decoder(
        MMX_SoundDataIterator::CreateSoundIterator(MMX_SoundOf(wave, "a.b.WAV")));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->GetName().utf8(), "a.b.WAV");
}

// Raw frames of the players' format in a scratch file are read as they are.
TEST(MMX_ScratchSoundDataIterator, reads_raw_frames_and_nothing_past_its_end)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("scratch.raw").toStdString();
    std::vector<std::int16_t> frames;
    // 2000 samples make 1000 stereo frames. The values run from -3000 to 10993, which fits 16
    // bits, and no two are equal, so a shifted read can't match.
    for (int i = 0; i < 2 * 1000; ++i)
        frames.push_back(static_cast<std::int16_t>(i * 7 - 3000));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(frames.data()),
               static_cast<std::streamsize>(frames.size() * 2 + 3));

    auto sound = MMX_SoundOf(MMX_MakeWave(0.1), "scratched.wav");
    sound->SetScratchFile(PL_FileSpec(UT_String(path)));
    std::unique_ptr<MMX_SoundDataIterator> decoder(MMX_SoundDataIterator::CreateSoundIterator(sound));
    // The scratch file takes precedence over the sound's own bytes and its .wav name.
    ASSERT_NE(dynamic_cast<MMX_ScratchSoundDataIterator*>(decoder.get()), nullptr);
    EXPECT_EQ(decoder->GetSampleCount(), 1000u);
    decoder->Begin(8000, 8, 1); // the file's format stays
    EXPECT_EQ(Drain(*decoder, 300, 2), frames);
    decoder->Seek(998ul);
    // From frame 998 of 1000 two frames remain, which are the last 4 samples.
    EXPECT_EQ(Drain(*decoder, 300, 2), std::vector<std::int16_t>(frames.end() - 4, frames.end()));
    // 1000 is the first frame past the end. Seeking there or further is accepted, and the read
    // then reports the end with a count of 0.
    for (unsigned long beyond : {1000ul, 5000ul}) {
        decoder->Seek(beyond);
        std::int16_t buffer[4];
        unsigned long count = 2;
        EXPECT_FALSE(decoder->FillNextBuffer(buffer, count));
        EXPECT_EQ(count, 0u);
    }
    // The decoder was built on the sound, so it goes first; then clearing the pointer below can
    // release the sound and its file.
    decoder.reset();
    // The sound deletes its scratch file when it goes.
    sound = nullptr;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}
